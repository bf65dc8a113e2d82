#include "platform/audio/SoundSystemChatter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "platform/core/Log.h"

// What a sound library prints while a device opens, through stdio or straight
// to the descriptor, becomes log lines; the console gets its stream back.
TEST(SoundSystemChatter, TurnsWhatLibrariesPrintIntoLogLinesAndGivesStandardErrorBack) {
    LogCapture::SetEcho(false);
    LogCapture::Clear();
    testing::internal::CaptureStderr();
    {
        const SoundSystemChatter quiet;
        std::fprintf(stderr, "ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default\n");
        const char raw[] = "AL lib: (EE) could not open playback device\n\nno newline at the end";
        ASSERT_EQ(write(STDERR_FILENO, raw, sizeof raw - 1), static_cast<ssize_t>(sizeof raw - 1));
    }
    std::fprintf(stderr, "after\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "after\n");
    std::vector<std::string> texts;
    for (const LogLine& line : LogCapture::Lines()) {
        EXPECT_EQ(line.level, LogLevel::Info);
        texts.push_back(line.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Audio: ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default",
                                               "Audio: AL lib: (EE) could not open playback device",
                                               "Audio: no newline at the end"}));
}
