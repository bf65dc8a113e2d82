/*
 * Takes each message from the Debug functions through Write, which stores it in one process-wide
 * state, copies it to the open file and may echo it to standard error. The LogCapture functions
 * read or change that same state. Its mutex is not recursive, so code that holds it must not call
 * a function that locks it again.
 */
#include "platform/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<LogLine> lines;
    size_t capacity = 100000;
    bool echo = true;
    LogLevel consoleLevel = LogLevel::Warning;
    std::FILE* file = nullptr;
};

LogState& State() {
    // Built on first use, so a message logged from another file's static initialiser already finds
    // it ready.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    return level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
}

void Print(std::FILE* to, LogLevel level, std::string_view message) {
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(to, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

void Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Dropping half at once keeps the shifting of the remaining lines rare: at the default
    // capacity, a write that finds 100000 lines removes the oldest 50000 and ends with 50001.
    if (s.lines.size() >= s.capacity) {
        s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<long>(s.lines.size() / 2));
    }
    s.lines.push_back({level, std::string(message)});
    if (s.file) {
        Print(s.file, level, message);
        // A crash must not take the last lines with it.
        std::fflush(s.file);
    }
    if (s.echo && level >= s.consoleLevel) Print(stderr, level, message);
}
}  // namespace

namespace Debug {
void Log(std::string_view message) { Write(LogLevel::Info, message); }
void LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void LogError(std::string_view message) { Write(LogLevel::Error, message); }
}  // namespace Debug

namespace LogCapture {
const std::vector<LogLine>& Lines() { return State().lines; }
void Clear() {
    std::lock_guard lock(State().mutex);
    State().lines.clear();
}
bool Contains(std::string_view text) {
    std::lock_guard lock(State().mutex);
    for (const LogLine& line : State().lines) {
        if (line.text == text) return true;
    }
    return false;
}
void SetEcho(bool echo) { State().echo = echo; }
void SetConsoleLevel(LogLevel lowest) { State().consoleLevel = lowest; }
// The floor of 16 makes a trim in Write remove at least 8 lines; half of a single line would round
// down to none.
void SetCapacity(size_t lines) { State().capacity = lines < 16 ? 16 : lines; }

Status OpenFile(const std::string& path) {
    // Runs before the lock below because it takes the same mutex itself.
    CloseFile();
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path file(path);
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (fs::exists(file, ec)) fs::rename(file, fs::path(path + ".old"), ec);
    std::FILE* opened = std::fopen(path.c_str(), "w");
    if (!opened) return MakeError("log file '" + path + "' cannot be written: " + std::strerror(errno));
    std::lock_guard lock(State().mutex);
    State().file = opened;
    return {};
}

void CloseFile() {
    std::lock_guard lock(State().mutex);
    if (State().file) std::fclose(State().file);
    State().file = nullptr;
}
}  // namespace LogCapture
