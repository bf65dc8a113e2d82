/*
 * Turns the command-line words into an Options value, or into an error message that names what was
 * wrong. ParseOptions walks the words once, from left to right, and stops at the first error.
 * Flags with a number or a path hand their text to small checkers, which either return a converted
 * value or refuse it with a message ready to print. Nothing is opened, created or started here,
 * and no flag is checked against another, so order matters only when a flag is repeated: the last
 * value stays.
 */
#include "app/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

// The defaults named in this text are written by hand, so a changed default in Options (window
// size, frame time) must be changed here too.
const char* UsageText() {
    return R"(Usage: forklift [flags]
  --headless            run without window, GPU or sound device
  --windowed WxH        window size (default 1280x720)
  --fullscreen          start in full screen (F11 toggles)
  --frame-time S        headless frame time in seconds (default 1/60)
  --seed N              seed of the random source (headless default 1)
  --data-dir DIR        persistent data folder (the save file lies beside it)
  --scene NAME          start in a scene directly
  --script FILE         run automation commands from FILE ('-' = stdin)
  --language LOCALE     the device language, e.g. pl_PL.UTF-8
  --frames N            run N frames, then quit
  --screenshot FILE     with --frames: write the last frame as PNG
  --quality N           graphics quality 0 (Low) to 3 (Ultra) for this run
  --stats               print frames per second and CPU time per frame at the end
  --autoplay LEVEL      the autopilot plays LEVEL (or 'all', headless: a table)
  --collect             with --autoplay: collect the letters and the poster too
  --verbose             every log line on the console, not only warnings and errors
  --help                this text
)";
}

namespace {
Result<double> ParseNumber(const std::string& flag, const std::string& text) {
    try {
        size_t used = 0;
        double v = std::stod(text, &used);
        // stod stops quietly at the first character it can't use: "0.5s" gives 0.5 with used = 3
        // of 4, so the length check refuses it. It also reads "nan" and "inf", hence isfinite. The
        // throw lands in the catch below, as do stod's own errors for no number or one out of
        // range.
        if (used != text.size() || !std::isfinite(v)) throw std::invalid_argument(text);
        return v;
    } catch (const std::exception&) {
        return MakeError(flag + " needs a number, got '" + text + "'");
    }
}

// A whole number from 0 to `max`, in plain digits.
Result<uint64_t> ParseWhole(const std::string& flag, const std::string& text, uint64_t max) {
    const Error bad = MakeError(flag + " needs a whole number from 0 to " + std::to_string(max) + ", got '" + text + "'");
    // strtoull would skip leading blanks and accept a sign, turning "-1" into the largest value,
    // so only digits may reach it. The largest 64-bit number has 20 digits.
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos) return bad;
    // strtoull sets errno on overflow but never clears it, so an old ERANGE would refuse a good
    // number. Twenty nines pass the length check and are caught this way.
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE || v > max) return bad;
    return static_cast<uint64_t>(v);
}

// The data folder is created when missing; what stands at its path must be
// a folder (a file there would have the save written beside it under its
// name), and an empty path would silently mean the player's real profile.
Status CheckDataFolder(const std::string& path) {
    if (path.empty()) return MakeError("--data-dir needs a folder, got an empty path");
    std::error_code ec;
    // The error_code form reports a failed lookup without throwing. A path where nothing exists
    // yet passes.
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        return MakeError("--data-dir needs a folder, but '" + path + "' is not one");
    }
    return {};
}

// Refuses only an empty path and a folder; a file that does not exist passes here.
Status CheckScript(const std::string& path) {
    if (path == "-") return {};
    std::error_code ec;
    if (path.empty() || std::filesystem::is_directory(path, ec)) {
        return MakeError("--script needs a file of commands or '-', got '" + path + "'");
    }
    return {};
}

// More frames than this is a typing error: at 1/60 s it is nineteen days.
constexpr uint64_t kMaxFrames = 100'000'000;
}  // namespace

Result<Options> ParseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word as the flag's value and moves the loop's own index past it, so it is
        // not read again as a flag. The word is taken whatever it looks like: "--scene --stats"
        // names a scene "--stats".
        auto value = [&](std::string& out) -> Status {
            if (i + 1 >= args.size()) return MakeError(a + " needs a value");
            out = args[++i];
            return {};
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--windowed") {
            if (Status s = value(v); !s.ok()) return MakeError(s.error());
            int w = 0, h = 0, used = 0;
            char x = 0;
            // The width of 5 keeps each number well inside an int. %n stores the characters read
            // without adding to the count of 3; for "1280x720p" it gives 8 of 9, so the trailing
            // letter is refused.
            if (std::sscanf(v.c_str(), "%5d%c%5d%n", &w, &x, &h, &used) != 3 || used != static_cast<int>(v.size()) ||
                (x != 'x' && x != 'X') || w < 64 || h < 64 || w > 16384 || h > 16384) {
                return MakeError("--windowed needs a size such as 1280x720, got '" + v + "'");
            }
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (a == "--frame-time") {
            if (Status s = value(v); !s.ok()) return MakeError(s.error());
            Result<double> n = ParseNumber(a, v);
            if (!n.ok()) return MakeError(n.error());
            if (*n <= 0 || *n > 1) return MakeError("--frame-time must be above 0 and at most 1 second");
            o.frameTime = *n;
        } else if (a == "--seed") {
            if (Status s = value(v); !s.ok()) return MakeError(s.error());
            Result<uint64_t> n = ParseWhole(a, v, UINT64_MAX);
            if (!n.ok()) return MakeError(n.error());
            o.seed = *n;
        } else if (a == "--frames") {
            if (Status s = value(v); !s.ok()) return MakeError(s.error());
            Result<uint64_t> n = ParseWhole(a, v, kMaxFrames);
            if (!n.ok()) return MakeError(n.error());
            // kMaxFrames fits even a 32-bit long, so the cast loses nothing. 0 is accepted and
            // stays distinct from the default of -1.
            o.frames = static_cast<long>(*n);
        } else if (a == "--data-dir") {
            if (Status s = value(o.dataDir); !s.ok()) return MakeError(s.error());
            if (Status s = CheckDataFolder(o.dataDir); !s.ok()) return MakeError(s.error());
        } else if (a == "--scene") {
            if (Status s = value(o.scene); !s.ok()) return MakeError(s.error());
        } else if (a == "--script") {
            if (Status s = value(o.script); !s.ok()) return MakeError(s.error());
            if (Status s = CheckScript(o.script); !s.ok()) return MakeError(s.error());
        } else if (a == "--language") {
            if (Status s = value(o.language); !s.ok()) return MakeError(s.error());
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--autoplay") {
            if (Status s = value(o.autoplay); !s.ok()) return MakeError(s.error());
        } else if (a == "--collect") {
            o.autoplayCollect = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--quality") {
            if (Status s = value(v); !s.ok()) return MakeError(s.error());
            if (v.size() != 1 || v[0] < '0' || v[0] > '3') return MakeError("--quality needs 0, 1, 2 or 3, got '" + v + "'");
            o.quality = v[0] - '0';
        } else if (a == "--screenshot") {
            if (Status s = value(o.screenshot); !s.ok()) return MakeError(s.error());
        } else {
            return MakeError("unknown flag '" + a + "' (see --help)");
        }
    }
    return o;
}
