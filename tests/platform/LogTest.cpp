/*
 * Checks the three places a log line can go: the list in memory, the console on stderr and a log
 * file. Memory takes every line, the console filters by level, and the file is written line by
 * line. The log's state is shared by the whole process, so tests clear the lines or set the echo
 * before they rely on them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace {
// A file that is missing or cannot be opened reads as an empty string, the same as an empty file.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Echo on for the case, off again after it, whatever it asserted.
struct Echoing {
    // Being a destructor's work, the reset also happens when the scope is left early. Warning is
    // the level it puts back.
    explicit Echoing(LogLevel lowest) {
        LogCapture::SetConsoleLevel(lowest);
        LogCapture::SetEcho(true);
    }
    ~Echoing() {
        LogCapture::SetEcho(false);
        LogCapture::SetConsoleLevel(LogLevel::Warning);
    }
};
}  // namespace

TEST(Log, KeepsEveryLineInOrderWithItsLevel) {
    LogCapture::SetEcho(false);
    LogCapture::Clear();
    Debug::Log("first");
    Debug::LogWarning("second");
    Debug::LogError("third");
    const auto& lines = LogCapture::Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "first");
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(lines[2].level, LogLevel::Error);
    EXPECT_TRUE(LogCapture::Contains("second"));
    // Contains compares whole lines: part of one is not a match.
    EXPECT_FALSE(LogCapture::Contains("secon"));
}

// The console hears warnings and errors; verbose, everything. Memory keeps all.
TEST(Log, TheConsoleHearsWarningsAndErrorsUnlessVerbose) {
    const struct {
        LogLevel lowest;
        const char* heard;
    } cases[] = {{LogLevel::Warning, "warning: careful\nerror: broken\n"},
                 {LogLevel::Info, "chatter\nwarning: careful\nerror: broken\n"},
                 {LogLevel::Error, "error: broken\n"}};
    for (const auto& c : cases) {
        LogCapture::Clear();
        std::string console;
        {
            // Declared inside the inner block, so the echo is off again before the expectations
            // run.
            const Echoing echo(c.lowest);
            testing::internal::CaptureStderr();
            Debug::Log("chatter");
            Debug::LogWarning("careful");
            Debug::LogError("broken");
            console = testing::internal::GetCapturedStderr();
        }
        EXPECT_EQ(console, c.heard);
        EXPECT_EQ(LogCapture::Lines().size(), 3u);
    }
}

TEST(Log, TheFileGetsEveryLineAndKeepsThePreviousRunBesideIt) {
    LogCapture::SetEcho(false);
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "forklift_log_test" / "data";
    // Removes the parent as well, so OpenFile has to create the folders itself.
    std::filesystem::remove_all(dir.parent_path());
    const std::string path = (dir / "game.log").string();

    ASSERT_TRUE(LogCapture::OpenFile(path).ok());  // the folder is made
    Debug::Log("first run");
    // Opening the same path again moves the earlier file to ".old" and starts an empty one.
    ASSERT_TRUE(LogCapture::OpenFile(path).ok());
    Debug::Log("This - position = 1,2");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    // Every line is on disk at once, before the file is closed.
    EXPECT_EQ(ReadFile(path), "This - position = 1,2\nwarning: careful\nerror: broken\n");
    LogCapture::CloseFile();
    Debug::Log("after closing");
    EXPECT_EQ(ReadFile(path), "This - position = 1,2\nwarning: careful\nerror: broken\n");
    EXPECT_EQ(ReadFile(path + ".old"), "first run\n");
    std::filesystem::remove_all(dir.parent_path());
}

TEST(Log, AFileThatCannotBeWrittenIsAnErrorNamingIt) {
    const std::filesystem::path blocker = std::filesystem::path(testing::TempDir()) / "forklift_log_blocker";
    // The temporary stream closes at the end of this statement. A regular file now stands where
    // the folder is needed, so opening the log must fail.
    std::ofstream(blocker) << "a file where the folder should be";
    const std::string path = (blocker / "game.log").string();
    Status opened = LogCapture::OpenFile(path);
    ASSERT_FALSE(opened.ok());
    EXPECT_NE(opened.error().find(path), std::string::npos) << opened.error();
    std::filesystem::remove(blocker);
}
