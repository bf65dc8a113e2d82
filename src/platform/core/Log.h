// The platform log: one line per message, written to standard error and kept
// in memory so tests can read what the game said.
#pragma once
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Debug {
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
}  // namespace Debug

namespace LogCapture {
// Every line logged since start-up or the last Clear.
const std::vector<LogLine>& Lines();
void Clear();
// True when a line equal to the text was logged.
bool Contains(std::string_view text);
// Lines are echoed to standard error unless silenced (tests silence them).
void SetEcho(bool echo);
// At most this many lines are kept; the oldest go first.
void SetCapacity(size_t lines);
}  // namespace LogCapture
