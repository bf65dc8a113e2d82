#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<LogLine> lines;
    size_t capacity = 100000;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.lines.size() >= s.capacity) {
        s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<long>(s.lines.size() / 2));
    }
    s.lines.push_back({level, std::string(message)});
    if (s.echo) {
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
    }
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
void SetCapacity(size_t lines) { State().capacity = lines < 16 ? 16 : lines; }
}  // namespace LogCapture
