// Holds what the sound libraries print on standard error while a device is
// opened. Without a sound card ALSA and OpenAL Soft each print several lines
// of their own ("cannot find card '0'", "Could not open playback device")
// that mean no more than "no sound", which the game already says. While an
// object of this class lives, standard error goes to a temporary file; when
// it ends, standard error is restored and every captured line becomes an
// information line of the log (so it reaches the log file, not the console).
#pragma once
#include <cstdio>
#include <string>
#include <vector>

class SoundSystemChatter {
public:
    SoundSystemChatter();
    ~SoundSystemChatter();
    SoundSystemChatter(const SoundSystemChatter&) = delete;
    SoundSystemChatter& operator=(const SoundSystemChatter&) = delete;

private:
    std::vector<std::string> Restore();

    std::FILE* capture_ = nullptr;
    int savedStderr_ = -1;
};
