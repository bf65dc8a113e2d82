#include <gtest/gtest.h>

#include "platform/core/Log.h"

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
    EXPECT_FALSE(LogCapture::Contains("secon"));
}
