/*
 * Turns the text of a level file into a LevelFile and answers questions about the plan it holds.
 * Load finds a file by name, LoadFile checks its size and reads it, and Parse runs a Parser over
 * the text line by line, as header lines or as rows of the floor plan. The first error ends the
 * parse with a message that names file and line. Once the last line is read, the rows are padded
 * to one width and each character is checked. Lookups such as At, KindOf and Groups work on those
 * padded rows and on the header settings.
 */
#include "level/LevelFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>

#include "platform/core/Assets.h"

namespace {
// Kinds that LegendLine accepts. The words after the kind are stored without a check here, so a
// misspelt argument passes the parser.
const std::set<std::string, std::less<>> kLegendKinds = {
    "cone", "barrel", "box", "scale", "truck", "plate", "barrier", "rollers",
    "gate", "tutorial", "checkpoint", "camera-low", "prop", "roof", "ice", "container",
    "ball", "pin", "goal", "trash", "disqualify",
    // winter levels and the sandbox
    "snow", "yard", "nutcracker", "snowball",
    // the candidate places of random levels
    "letters", "cones", "obstacles", "pallets", "spots", "special"};
const std::set<std::string, std::less<>> kThemes = {"warehouse1", "warehouse2", "warehouse3", "warehouse4",
                                                    "warehouse5", "winter"};
const std::set<std::string, std::less<>> kPalletKinds = {"small", "standard", "large", "heavy"};
const std::set<std::string, std::less<>> kStands = {"shelf", "dock", "truck"};

// Characters with a fixed meaning; the legend may not redefine them.
bool IsCoreSymbol(char c) {
    // Matches the characters that KindOf settles before it asks the legend, so a legend entry for
    // one of them could not take effect. Keep the two in step. 'A', 'B' and 'X' are left out on
    // purpose of this rule: LegendOf gives them a default that a file may replace.
    return std::string_view("#. S0123456789abcdefghijEFORKPL=><^vD").find(c) != std::string_view::npos;
}

// Splits at any run of white space, so several blanks between two words count as one and no word
// is empty.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool ParseFloat(const std::string& word, float& out) { return LevelFile::ParseNumber(word, out); }

// The whole word must be a number: "12kg" stops at the 'k' and fails, as do an empty word, a
// leading plus and a value too large for int. out may already hold the 12 when this returns false,
// so use it only after true.
bool ParseInt(const std::string& word, int& out) {
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && p == end;
}

// The result is a view into the caller's text, not a copy, and is valid only as long as that text.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// Keeps a reference to the level and a view of the text, so both must outlive it. Run is meant for
// one call, since the line count and the map flags are not reset.
class Parser {
public:
    Parser(LevelFile& level, std::string_view text) : level_(level), text_(text) {}

    Status Run() {
        size_t pos = 0;
        while (pos <= text_.size()) {
            size_t end = text_.find('\n', pos);
            if (end == std::string_view::npos) end = text_.size();
            std::string_view raw = text_.substr(pos, end - pos);
            if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
            // For "level 1\n" the second turn finds an empty rest at the end of the text. Stopping
            // before the count goes up keeps line_ at 1, so the errors below name the last real
            // line.
            if (end == text_.size() && raw.empty() && line_ > 0) break;  // the newline that ends the last line
            ++line_;
            Status s = inMap_ ? MapLine(raw) : HeaderLine(raw);
            if (!s.ok()) return s;
            if (end == text_.size()) break;
            pos = end + 1;
        }
        if (inMap_) return Fail(line_, "the floor plan has no closing 'end' line");
        if (!sawMap_) return Fail(line_, "no floor plan: a 'map' line, the plan and an 'end' line");
        if (level_.levelId < 0) return Fail(1, "no 'level' line giving the level id");
        // Must come before CheckSymbols, which reads every column of every row through At; shorter
        // rows would be indexed past their end.
        PadRows();
        return CheckSymbols();
    }

private:
    Status Fail(int line, const std::string& message) const {
        return MakeError(level_.origin + ":" + std::to_string(line) + ": " + message);
    }

    Status HeaderLine(std::string_view raw) {
        std::string_view line = Trimmed(raw);
        // A comment must have a line to itself. In "level 3 // first" the slashes count as words
        // and the line is refused.
        if (line.empty() || line.starts_with("//")) return {};
        std::vector<std::string> w = Words(line);
        if (w.empty()) return {};  // only blanks of another kind (a form feed)
        const std::string& key = w[0];
        if (key == "map") {
            if (sawMap_) return Fail(line_, "a second floor plan");
            // inMap_ falls back to false at 'end' while sawMap_ stays set, which is how a second
            // plan is noticed. Header lines may go on after 'end'.
            inMap_ = sawMap_ = true;
            level_.firstMapLine = line_ + 1;
            return {};
        }
        if (key == "level") return LevelLine(w);
        if (key == "theme") return ThemeLine(w);
        if (key == "music") return OneWord(w, level_.music);
        if (key == "times") return TimesLine(w);
        if (key == "experience") return Number(w, level_.experience);
        if (key == "start") return StartLine(w);
        if (key == "mode") return ModeLine(w);
        if (key == "pallet") return PalletLine(w);
        if (key == "zone") return ZoneLine(w);
        if (key == "legend") return LegendLine(w);
        if (key == "leaderboard") return LeaderboardLine(w);
        if (key == "besttime") return BestTimeLine(w);
        if (key == "person") return PersonLine(w);
        if (key == "random") return RandomLine(w);
        if (key == "point") return PointLine(w);
        return Fail(line_, "unknown header line '" + key + "'");
    }

    Status LevelLine(const std::vector<std::string>& w) {
        if (w.size() != 2 || !ParseInt(w[1], level_.levelId) || level_.levelId < 0 || level_.levelId > 249) {
            return Fail(line_, "expected 'level ID' with an id from 0 to 249");
        }
        level_.levelLine = line_;
        return {};
    }

    Status ThemeLine(const std::vector<std::string>& w) {
        if (w.size() != 2 || !kThemes.count(w[1])) return Fail(line_, "expected 'theme warehouse1' .. 'theme warehouse5' or 'theme winter'");
        level_.theme = w[1];
        return {};
    }

    Status OneWord(const std::vector<std::string>& w, std::string& out) {
        if (w.size() != 2) return Fail(line_, "expected '" + w[0] + " NAME'");
        out = w[1];
        return {};
    }

    // Zero is accepted here, unlike in the lines for times and best time, which need more than
    // zero.
    Status Number(const std::vector<std::string>& w, float& out) {
        if (w.size() != 2 || !ParseFloat(w[1], out) || out < 0) return Fail(line_, "expected '" + w[0] + " NUMBER'");
        return {};
    }

    Status TimesLine(const std::vector<std::string>& w) {
        // The key word plus whole pairs makes an odd count: 'times fork 20 easy 60' has five
        // words. One pair is enough, the order is free, and a time that is not named keeps the
        // value it had.
        if (w.size() < 3 || w.size() % 2 == 0) return Fail(line_, "expected 'times fork S easy S hard S'");
        for (size_t i = 1; i + 1 < w.size(); i += 2) {
            float seconds = 0;
            if (!ParseFloat(w[i + 1], seconds) || seconds <= 0) return Fail(line_, "'" + w[i + 1] + "' is not a time in seconds");
            if (w[i] == "fork") {
                level_.forkCollectTime = seconds;
            } else if (w[i] == "easy") {
                level_.finishEasyTime = seconds;
            } else if (w[i] == "hard") {
                level_.finishHardTime = seconds;
            } else {
                return Fail(line_, "unknown time '" + w[i] + "' (fork, easy, hard)");
            }
        }
        return {};
    }

    Status StartLine(const std::vector<std::string>& w) {
        if (w.size() != 2 || !LevelFile::ParseFacing(w[1], level_.startFacing)) {
            return Fail(line_, "expected 'start north', 'start east', 'start south' or 'start west'");
        }
        return {};
    }

    Status ModeLine(const std::vector<std::string>& w) {
        // The word is stored before it is checked because IsTraining, IsRodeo and the others take
        // no argument and judge the level itself. A bad mode left behind does no harm, as the
        // failed parse drops the level.
        if (w.size() == 2) level_.mode = w[1];
        level_.modeLine = line_;
        if (w.size() != 2 || !(level_.mode == "reversed" || level_.mode == "tutorial" || level_.IsTraining() || level_.IsRodeo() ||
                               level_.IsRandom() || level_.IsSandbox())) {
            return Fail(line_,
                        "expected 'mode reversed', 'mode tutorial', a training kind: 'mode training', "
                        "'mode pallets', 'mode letters', 'mode time' or 'mode crashes', a rodeo kind: "
                        "'mode rodeo', 'mode basketball' or 'mode bowling', or 'mode random', 'mode daily', 'mode sandbox'");
        }
        return {};
    }

    // "random cones 2-5": how many of a kind a random level draws, both ends included.
    Status RandomLine(const std::vector<std::string>& w) {
        // These are the plural words of 'random' lines. The legend kind for the last one is
        // "special", without the s, so the two sets are not interchangeable.
        static const std::set<std::string, std::less<>> kinds = {"cones", "obstacles", "pallets", "specials"};
        const char* usage = "expected 'random KIND MIN-MAX' with KIND cones, obstacles, pallets or specials";
        if (w.size() != 3 || !kinds.count(w[1])) return Fail(line_, usage);
        // The first dash splits the range, so "2-5" gives 2 and 5. "-1-3" has nothing before its
        // dash and fails as a number; "1--3" gives 1 and -3 and is refused below as empty.
        size_t dash = w[2].find('-');
        LevelRange r;
        r.line = line_;
        if (dash == std::string::npos || !ParseInt(w[2].substr(0, dash), r.min) || !ParseInt(w[2].substr(dash + 1), r.max)) {
            return Fail(line_, usage);
        }
        // Equal ends pass, so "3-3" is a valid range with a single value.
        if (r.min < 0 || r.min > r.max) return Fail(line_, "the range '" + w[2] + "' is empty: the smaller number comes first");
        if (level_.randomRanges.count(w[1])) return Fail(line_, "'random " + w[1] + "' is given twice");
        level_.randomRanges[w[1]] = r;
        return {};
    }

    Status LeaderboardLine(const std::vector<std::string>& w) {
        if (w.size() != 2 || !ParseInt(w[1], level_.leaderboard) || level_.leaderboard < 1 || level_.leaderboard > 5) {
            return Fail(line_, "expected 'leaderboard N' with the rodeo leaderboard N from 1 to 5");
        }
        level_.leaderboardLine = line_;
        return {};
    }

    Status BestTimeLine(const std::vector<std::string>& w) {
        if (w.size() != 2 || !ParseFloat(w[1], level_.bestTime) || level_.bestTime <= 0) {
            return Fail(line_, "expected 'besttime S': the seconds of a run that earn the full time bonus");
        }
        level_.bestTimeLine = line_;
        return {};
    }

    // The position in the list is the number that gets stored, and -1 means the word is not in it.
    static int IndexOf(const std::vector<std::string>& names, const std::string& word) {
        auto it = std::find(names.begin(), names.end(), word);
        return it == names.end() ? -1 : static_cast<int>(it - names.begin());
    }

    static std::string Listed(const std::vector<std::string>& names) {
        std::string all;
        for (const std::string& n : names) all += (all.empty() ? "" : ", ") + n;
        return all;
    }

    Status PersonLine(const std::vector<std::string>& w) {
        LevelPerson p;
        p.line = line_;
        if (w.size() < 2 || !ParseInt(w[1], p.number) || p.number < 1 || p.number > LevelFile::kMaxPeople) {
            return Fail(line_, "expected 'person N' with N from 1 to " + std::to_string(LevelFile::kMaxPeople));
        }
        // Numbers must be unique because Person and PointLine look people up by number.
        if (level_.Person(p.number)) return Fail(line_, "person " + w[1] + " is described twice");
        for (size_t i = 2; i < w.size(); ++i) {
            if (w[i] == "loop") {
                p.loop = true;
            } else if (w[i] == "pingpong") {
                p.pingpong = true;
            } else if (w[i] == "standing") {
                // Taken only together with a number of zero or more. With the number missing or
                // negative, the branch below reports 'look' itself as the unknown word.
                p.standing = true;
            } else if (w[i] == "look" && i + 1 < w.size() && ParseInt(w[i + 1], p.look) && p.look >= 0) {
                // Steps over the number, which would otherwise be read as the next setting.
                ++i;
            } else {
                return Fail(line_, "unknown person setting '" + w[i] + "' (loop, pingpong, standing, look N)");
            }
        }
        if (p.loop && p.pingpong) return Fail(line_, "a path either loops or goes back and forth (pingpong), not both");
        level_.people.push_back(p);
        return {};
    }

    Status PointLine(const std::vector<std::string>& w) {
        LevelWaypoint pt;
        pt.line = line_;
        int number = 0, col = 0, row = 0;
        // Only the lower bounds are tested: the header may stand before the map, so the size of
        // the plan may not be known yet.
        if (w.size() < 4 || !ParseInt(w[1], number) || !ParseInt(w[2], col) || !ParseInt(w[3], row) || col < 1 || row < 1) {
            return Fail(line_, "expected 'point N COLUMN ROW [GAIT] [wait S] [gesture NAME]' with the plan's column and "
                               "row counted from 1");
        }
        // Points into level_.people. It stays valid because nothing is added to that vector before
        // the point is stored.
        LevelPerson* person = nullptr;
        for (LevelPerson& p : level_.people) {
            if (p.number == number) person = &p;
        }
        if (!person) return Fail(line_, "a point of person " + w[1] + ", who has no 'person " + w[1] + "' line before it");
        // The file counts from 1 and the cells from 0: 'point 1 5 3' gives column 4, row 2.
        pt.cell = {col - 1, row - 1};
        for (size_t i = 4; i < w.size(); ++i) {
            // "random" is both a gait and a gesture. Standing alone it is read here as the gait;
            // after 'gesture' the branch below has already consumed it, so 'run gesture random'
            // keeps the gait run.
            int gait = IndexOf(LevelFile::Gaits(), w[i]);
            if (gait >= 0) {
                pt.gait = gait;
            } else if (w[i] == "wait" && i + 1 < w.size()) {
                if (!ParseFloat(w[++i], pt.wait) || pt.wait < 0) return Fail(line_, "a wait is a number of seconds");
            } else if (w[i] == "gesture" && i + 1 < w.size()) {
                pt.gesture = IndexOf(LevelFile::Gestures(), w[++i]);
                if (pt.gesture < 0) return Fail(line_, "unknown gesture '" + w[i] + "' (" + Listed(LevelFile::Gestures()) + ")");
            } else {
                return Fail(line_, "unknown point setting '" + w[i] + "' (a gait: " + Listed(LevelFile::Gaits()) +
                                       "; wait S; gesture NAME)");
            }
        }
        person->points.push_back(pt);
        return {};
    }

    Status PalletLine(const std::vector<std::string>& w) {
        LevelPallet p;
        p.line = line_;
        if (w.size() < 2 || !ParseInt(w[1], p.number) || p.number < 1 || p.number > 10) {
            return Fail(line_, "expected 'pallet N' with N from 1 to 10");
        }
        if (level_.PalletOptions(p.number)) return Fail(line_, "pallet " + w[1] + " is described twice");
        for (size_t i = 2; i < w.size(); ++i) {
            if (kPalletKinds.count(w[i])) {
                p.kind = w[i];
            } else if (w[i] == "weight" && i + 1 < w.size()) {
                // ParseInt refuses fractions, so "12.5" fails here. Zero is allowed.
                if (!ParseInt(w[++i], p.weight) || p.weight < 0 || p.weight > 9999) {
                    return Fail(line_, "a weight is a whole number of kilograms up to 9999");
                }
            } else if (w[i] == "belt") {
                p.onBelt = true;
            } else if (w[i] == "height" || w[i] == "on") {
                // RaiseWord takes i by reference and leaves it on the value, so the loop goes on
                // with the word after it.
                if (Status s = RaiseWord(w, i, p.raise); !s.ok()) return s;
            } else if (w[i] == "entry" && i + 1 < w.size()) {
                const std::string& axis = w[++i];
                if (axis != "ns" && axis != "ew") return Fail(line_, "entry is 'ns' or 'ew'");
                // "ew" means along x because east is +x in DirectionOf.
                p.entryAlongX = axis == "ew";
            } else {
                return Fail(line_, "unknown pallet setting '" + w[i] +
                                       "' (small, standard, large, heavy, weight KG, entry ns|ew, belt, height M, on STAND)");
            }
        }
        level_.pallets.push_back(p);
        return {};
    }

    // "height M" or "on STAND" at w[i]; moves i past its value.
    Status RaiseWord(const std::vector<std::string>& w, size_t& i, LevelRaise& raise) {
        // The caller has made sure that w[i] is "height" or "on". Once i has moved, that word is
        // w[i - 1], and anything but "on" is read as a height.
        if (i + 1 >= w.size()) return Fail(line_, "'" + w[i] + "' needs a value");
        const std::string& value = w[++i];
        if (w[i - 1] == "on") {
            if (!kStands.count(value)) return Fail(line_, "a raised place stands 'on shelf', 'on dock' or 'on truck'");
            raise.stand = value;
            return {};
        }
        if (!ParseFloat(value, raise.height) || raise.height <= 0) {
            return Fail(line_, "'" + value + "' is not a height in metres above the floor");
        }
        return {};
    }

    Status ZoneLine(const std::vector<std::string>& w) {
        LevelZone z;
        z.line = line_;
        // ZoneNumber gives 0 for a character that is no zone, so the range 'a' to 'j' is defined
        // in that one place.
        if (w.size() < 2 || w[1].size() != 1 || LevelFile::ZoneNumber(w[1][0]) == 0) {
            return Fail(line_, "expected 'zone C height M' with C a zone character from 'a' to 'j'");
        }
        z.symbol = w[1][0];
        if (level_.ZoneOptions(z.symbol)) return Fail(line_, "zone '" + w[1] + "' is described twice");
        for (size_t i = 2; i < w.size(); ++i) {
            if (w[i] != "height" && w[i] != "on") return Fail(line_, "unknown zone setting '" + w[i] + "' (height M, on STAND)");
            if (Status s = RaiseWord(w, i, z.raise); !s.ok()) return s;
        }
        level_.zones.push_back(z);
        return {};
    }

    Status LegendLine(const std::vector<std::string>& w) {
        // A symbol is one byte, because the plan is read byte by byte. A character that UTF-8
        // stores in several bytes is refused.
        if (w.size() < 3 || w[1].size() != 1) return Fail(line_, "expected 'legend CHARACTER KIND ...'");
        char symbol = w[1][0];
        if (IsCoreSymbol(symbol)) return Fail(line_, "'" + w[1] + "' has a fixed meaning and cannot be redefined");
        if (!kLegendKinds.count(w[2])) return Fail(line_, "unknown legend kind '" + w[2] + "'");
        // Only entries from the file are in this map, so the first 'legend A ...' replaces the
        // built-in cone and a second one is an error.
        if (level_.legend.count(symbol)) return Fail(line_, "'" + w[1] + "' is defined twice");
        LevelLegendEntry e;
        e.symbol = symbol;
        e.kind = w[2];
        // Empty when nothing follows the kind; the size test above keeps begin() + 3 within the
        // vector. HasFlag and Arg read these words later.
        e.args.assign(w.begin() + 3, w.end());
        e.line = line_;
        level_.legend[symbol] = std::move(e);
        return {};
    }

    Status MapLine(std::string_view raw) {
        // Tested before the tab check, so an 'end' indented with a tab still closes the plan.
        // Blanks around the word don't matter.
        if (Trimmed(raw) == "end") {
            inMap_ = false;
            if (level_.rows.empty()) return Fail(line_, "the floor plan is empty");
            return {};
        }
        if (raw.find('\t') != std::string_view::npos) return Fail(line_, "a tab in the floor plan (use spaces)");
        // Blanks at the end are cut before the width is measured, so they don't count against the
        // limit. PadRows puts back as many as the widest row needs. A blank line stays in the plan
        // as a row, which keeps the rows in step with the file's lines.
        std::string row(raw);
        while (!row.empty() && row.back() == ' ') row.pop_back();
        if (row.size() > static_cast<size_t>(LevelFile::kMaxPlanColumns)) {
            return Fail(line_, "the floor plan is wider than " + std::to_string(LevelFile::kMaxPlanColumns) + " characters");
        }
        if (level_.rows.size() >= static_cast<size_t>(LevelFile::kMaxPlanRows)) {
            return Fail(line_, "the floor plan is longer than " + std::to_string(LevelFile::kMaxPlanRows) + " rows");
        }
        level_.rows.push_back(row);
        return {};
    }

    // Fills with ' ', which KindOf reads as Outside, so a short row simply ends where the building
    // does.
    void PadRows() {
        size_t width = 0;
        for (const std::string& r : level_.rows) width = std::max(width, r.size());
        for (std::string& r : level_.rows) r.resize(width, ' ');
    }

    // Runs after the last line, not while the rows are read, so that legend lines may also follow
    // the map. Where already supplies file, line and column, hence MakeError and not Fail.
    Status CheckSymbols() const {
        for (int row = 0; row < level_.height(); ++row) {
            for (int col = 0; col < level_.width(); ++col) {
                char c = level_.At(col, row);
                if (level_.KindOf(c) == CellKind::Unknown) {
                    return MakeError(level_.Where(col, row) + "'" + std::string(1, c) + "' is not in the legend");
                }
            }
        }
        return {};
    }

    LevelFile& level_;
    std::string_view text_;
    // Counts from 1 once reading starts; 0 means that no line has been read.
    int line_ = 0;
    bool inMap_ = false;
    bool sawMap_ = false;
};

std::string TooLarge(const std::string& origin, uintmax_t bytes) {
    return origin + ": the file holds " + std::to_string(bytes) + " bytes; a level file is at most " +
           std::to_string(LevelFile::kMaxFileBytes) + " bytes";
}

LevelLegendEntry DefaultEntry(char symbol, const char* kind) {
    LevelLegendEntry e;
    e.symbol = symbol;
    e.kind = kind;
    return e;
}
}  // namespace

bool LevelLegendEntry::HasFlag(std::string_view flag) const {
    // Compares whole words at any position, so the value that follows a key matches as well.
    return std::find(args.begin(), args.end(), flag) != args.end();
}

// Gives the word after the first match of the key. The result is empty both when the key is absent
// and when it is the last word, so callers can't tell these apart.
std::string LevelLegendEntry::Arg(std::string_view key) const {
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == key) return args[i + 1];
    }
    return "";
}

Result<LevelFile> LevelFile::Parse(std::string_view text, const std::string& origin) {
    // Repeats the limit of LoadFile because text can also arrive here without a file, or from a
    // file whose size could not be read.
    if (text.size() > kMaxFileBytes) return MakeError(TooLarge(origin, text.size()));
    LevelFile level;
    level.origin = origin;
    Status s = Parser(level, text).Run();
    // An error can leave the level half filled, so only the message is passed on.
    if (!s.ok()) return MakeError(s.error());
    return level;
}

Result<LevelFile> LevelFile::Load(std::string_view name) {
    std::string relative = "levels/" + std::string(name) + ".level";
    std::optional<std::string> path = Assets::Find(relative);
    if (!path) return MakeError("no level file named '" + std::string(name) + "' (" + relative + ")");
    return LoadFile(*path);
}

Result<LevelFile> LevelFile::LoadFile(const std::string& path) {
    // With an error code file_size does not throw. If the size can't be read, the test is skipped
    // and ReadTextFile gets to report the failure.
    std::error_code error;
    uintmax_t bytes = std::filesystem::file_size(path, error);
    // Refuses a large file before its text is loaded into memory.
    if (!error && bytes > kMaxFileBytes) return MakeError(TooLarge(Assets::DisplayPath(path), bytes));
    Result<std::string> text = ReadTextFile(path);
    if (!text.ok()) return MakeError(text.error());
    return Parse(*text, Assets::DisplayPath(path));
}

bool LevelFile::Exists(std::string_view name) {
    // A name is a bare file stem. One with a slash or two dots would lead to another folder, so it
    // counts as not existing.
    if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos) return false;
    return Assets::Find("levels/" + std::string(name) + ".level").has_value();
}

std::vector<std::string> LevelFile::ListNames() {
    std::vector<std::string> names;
    for (const std::string& file : Assets::List("levels", ".level")) {
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole string.
        // "levels/yard.level" becomes "yard.level" and then "yard".
        std::string stem = file.substr(file.rfind('/') + 1);
        names.push_back(stem.substr(0, stem.size() - std::string(".level").size()));
    }
    return names;
}

char LevelFile::At(int col, int row) const {
    // A position off the plan reads as ' ', the same as Outside, so callers can look at neighbours
    // without testing the edges.
    return Inside(col, row) ? rows[static_cast<size_t>(row)][static_cast<size_t>(col)] : ' ';
}

CellKind LevelFile::KindOf(char c) const {
    switch (c) {
        case ' ': return CellKind::Outside;
        case '.': return CellKind::Floor;
        case '#': return CellKind::Wall;
        case 'S': return CellKind::Start;
        case 'E': return CellKind::Finish;
        case 'F': case 'O': case 'R': case 'K': return CellKind::Letter;
        case 'P': return CellKind::Poster;
        case 'L': return CellKind::Loot;
        case '=': return CellKind::Rack;
        case '>': case '<': case '^': case 'v': return CellKind::Conveyor;
        case 'D': return CellKind::Door;
        default: break;
    }
    // Both number functions return 0 for a character that is not theirs, so a digit ends here, 'a'
    // to 'j' on the next line, and the rest is left to the legend.
    if (PalletNumber(c) > 0) return CellKind::Pallet;
    if (ZoneNumber(c) > 0) return CellKind::Zone;
    return LegendOf(c) ? CellKind::Legend : CellKind::Unknown;
}

const LevelLegendEntry* LevelFile::LegendOf(char symbol) const {
    // The file's own entry wins over the built-in ones below. The pointer leads into this level's
    // legend or to a static entry, so the caller doesn't own it and must not keep it longer than
    // the level.
    if (auto it = legend.find(symbol); it != legend.end()) return &it->second;
    static const LevelLegendEntry cone = DefaultEntry('A', "cone");
    static const LevelLegendEntry barrel = DefaultEntry('B', "barrel");
    static const LevelLegendEntry box = DefaultEntry('X', "box");
    switch (symbol) {
        case 'A': return &cone;
        case 'B': return &barrel;
        case 'X': return &box;
        default: return nullptr;
    }
}

// Null means that the file has no 'pallet' line for this number, which is no error. The pointer
// leads into the vector, so adding a pallet can invalidate it.
const LevelPallet* LevelFile::PalletOptions(int number) const {
    for (const LevelPallet& p : pallets) {
        if (p.number == number) return &p;
    }
    return nullptr;
}

const LevelZone* LevelFile::ZoneOptions(char symbol) const {
    for (const LevelZone& z : zones) {
        if (z.symbol == symbol) return &z;
    }
    return nullptr;
}

LevelRaise LevelFile::RaiseOf(char symbol) const {
    // For a character that is no pallet the number is 0. PalletLine admits only 1 to 10, so
    // nothing matches and the zones are tried next.
    if (const LevelPallet* p = PalletOptions(PalletNumber(symbol))) return p->raise;
    if (const LevelZone* z = ZoneOptions(symbol)) return z->raise;
    return {};
}

std::string LevelFile::Where(int col, int row) const {
    // With firstMapLine 13, column 4 and row 2 give ":15:5: ", since editors count from 1.
    return origin + ":" + std::to_string(firstMapLine + row) + ":" + std::to_string(col + 1) + ": ";
}

std::string LevelFile::WhereLine(int line) const { return origin + ":" + std::to_string(line) + ": "; }

Vector3 LevelFile::CellCenter(int col, int row) const {
    // Row 0 is the top line of the plan and the north edge, so z falls as the row grows. In a plan
    // of 10 rows, row 0 lies at 9.5 cells and row 9 at 0.5.
    return {(static_cast<float>(col) + 0.5f) * kCellSize, 0, (static_cast<float>(height() - row) - 0.5f) * kCellSize};
}

// The middle of the bounding box, not the mean of the cells: columns 2 to 4 give 3.5 cells. For an
// L-shaped group the point may lie on a cell outside the group.
Vector3 LevelFile::GroupCenter(const LevelGroup& g) const {
    Vector3 a = CellCenter(g.minCol, g.minRow);
    Vector3 b = CellCenter(g.maxCol, g.maxRow);
    return (a + b) * 0.5f;
}

// Flood fill over equal characters. Cells join along their sides only, so two that touch at a
// corner form separate groups. The groups come in the order in which a row by row scan meets their
// first cell.
std::vector<LevelGroup> LevelFile::Groups(char symbol) const {
    std::vector<LevelGroup> groups;
    std::vector<bool> seen(static_cast<size_t>(width() * height()), false);
    auto index = [this](int col, int row) { return static_cast<size_t>(row * width() + col); };
    for (int row = 0; row < height(); ++row) {
        for (int col = 0; col < width(); ++col) {
            if (At(col, row) != symbol || seen[index(col, row)]) continue;
            LevelGroup g;
            g.symbol = symbol;
            g.minCol = g.maxCol = col;
            g.minRow = g.maxRow = row;
            std::vector<LevelCell> stack{{col, row}};
            // Cells are marked when they are pushed, not when they are popped, so a cell with
            // several neighbours in the group enters the stack once.
            seen[index(col, row)] = true;
            while (!stack.empty()) {
                LevelCell c = stack.back();
                stack.pop_back();
                g.cells.push_back(c);
                g.minCol = std::min(g.minCol, c.col);
                g.maxCol = std::max(g.maxCol, c.col);
                g.minRow = std::min(g.minRow, c.row);
                g.maxRow = std::max(g.maxRow, c.row);
                const LevelCell next[4] = {{c.col + 1, c.row}, {c.col - 1, c.row}, {c.col, c.row + 1}, {c.col, c.row - 1}};
                for (LevelCell n : next) {
                    // At answers ' ' off the plan, which would match when the symbol is ' '
                    // itself. Inside stops that before seen is indexed out of range.
                    if (At(n.col, n.row) == symbol && Inside(n.col, n.row) && !seen[index(n.col, n.row)]) {
                        seen[index(n.col, n.row)] = true;
                        stack.push_back(n);
                    }
                }
            }
            // The stack yields cells in fill order; sorting gives callers top to bottom, then left
            // to right.
            std::sort(g.cells.begin(), g.cells.end(),
                      [](LevelCell a, LevelCell b) { return a.row != b.row ? a.row < b.row : a.col < b.col; });
            groups.push_back(std::move(g));
        }
    }
    return groups;
}

std::vector<LevelGroup> LevelFile::GroupsOfKind(CellKind kind) const {
    // Grouping goes by character, not by kind: a '>' next to a '^' gives two groups although both
    // are conveyors. The set orders the result by character code.
    std::set<char> symbols;
    for (const std::string& r : rows) {
        for (char c : r) {
            if (KindOf(c) == kind) symbols.insert(c);
        }
    }
    std::vector<LevelGroup> all;
    for (char c : symbols) {
        std::vector<LevelGroup> g = Groups(c);
        all.insert(all.end(), g.begin(), g.end());
    }
    return all;
}

void LevelFile::ForEachRowRun(const std::function<int(int, int)>& classOf,
                              const std::function<void(int, int, int, int)>& run) const {
    // Class 0 means skip. Classes 1 1 0 2 in a row give run(row, 0, 1, 1) and run(row, 3, 3, 2),
    // with both ends included. The cell that ends a run is classified again as the next start, so
    // classOf must give the same answer each time.
    for (int row = 0; row < height(); ++row) {
        for (int col = 0; col < width();) {
            int cls = classOf(col, row);
            int end = col;
            while (cls != 0 && end + 1 < width() && classOf(end + 1, row) == cls) ++end;
            if (cls != 0) run(row, col, end, cls);
            col = end + 1;
        }
    }
}

// Finds the first match from the top row down and from the left. out is left untouched when there
// is none.
bool LevelFile::Find(char symbol, LevelCell& out) const {
    for (int row = 0; row < height(); ++row) {
        size_t col = rows[static_cast<size_t>(row)].find(symbol);
        if (col != std::string::npos) {
            out = {static_cast<int>(col), row};
            return true;
        }
    }
    return false;
}

// "nan" and "inf" read as numbers but mean nothing as a time or a height.
bool LevelFile::ParseNumber(const std::string& word, float& out) {
    // from_chars ignores the locale, so the decimal sign is a point: "1,5" stops at the comma and
    // fails.
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// One character stands for each pallet, so '0' serves as number 10 and the result 0 is free to
// mean no pallet.
int LevelFile::PalletNumber(char c) {
    if (c >= '1' && c <= '9') return c - '0';
    return c == '0' ? 10 : 0;
}

// The position of a name is the number stored in a waypoint, so a new gait inserted in the middle
// would shift the numbers of those after it: walk is 2, run is 6.
const std::vector<std::string>& LevelFile::Gaits() {
    static const std::vector<std::string> names = {"stand", "random", "walk", "carry", "carry-big",
                                                   "silent", "run", "scared", "jog"};
    return names;
}

// As with the gaits, the order fixes the stored numbers: none is 0, wave is 2.
const std::vector<std::string>& LevelFile::Gestures() {
    static const std::vector<std::string> names = {"none", "random", "wave", "look-around", "shake", "shoulder-rubbing",
                                                   "arm-stretching", "arm-gesture", "looking", "pointing", "search-pockets"};
    return names;
}

const LevelPerson* LevelFile::Person(int number) const {
    for (const LevelPerson& p : people) {
        if (p.number == number) return &p;
    }
    return nullptr;
}

// 'a' is 1 and 'j' is 10; 0 means no zone.
int LevelFile::ZoneNumber(char c) { return c >= 'a' && c <= 'j' ? c - 'a' + 1 : 0; }

// The match is exact and in lower case. out keeps its value when the word is unknown.
bool LevelFile::ParseFacing(std::string_view word, Facing& out) {
    static const std::pair<const char*, Facing> names[] = {
        {"north", Facing::North}, {"east", Facing::East}, {"south", Facing::South}, {"west", Facing::West}};
    for (const auto& [name, facing] : names) {
        if (word == name) {
            out = facing;
            return true;
        }
    }
    return false;
}

// Unit vectors on the floor, with north as +z and east as +x. This agrees with CellCenter, where
// rows nearer the top have the larger z.
Vector3 LevelFile::DirectionOf(Facing facing) {
    switch (facing) {
        case Facing::North: return {0, 0, 1};
        case Facing::East: return {1, 0, 0};
        case Facing::South: return {0, 0, -1};
        case Facing::West: return {-1, 0, 0};
    }
    // Reached only by a value that is none of the four directions; it counts as north.
    return {0, 0, 1};
}
