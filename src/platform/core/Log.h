// The platform log: one line per message, kept in memory so tests and the
// automation `log` command can read what the game said, written to the log
// file once one is open, and echoed to standard error from a chosen level up
// (warnings and errors by default: the game's own chatter stays off the
// player's console).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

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
// Lines below this level are not echoed (they still reach memory and the file).
void SetConsoleLevel(LogLevel lowest);
// At most this many lines are kept; the oldest go first.
void SetCapacity(size_t lines);
// From now on every line also goes to this file, which starts empty; the
// file of the run before is kept beside it as PATH.old. An error names the
// file; the log then goes on without one.
Status OpenFile(const std::string& path);
void CloseFile();
}  // namespace LogCapture
