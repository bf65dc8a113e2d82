/*
 * Points the process's standard error descriptor at a temporary file on construction; destruction
 * points it back and logs the captured text line by line.
 */
#include "platform/audio/SoundSystemChatter.h"

#include <unistd.h>

#include "platform/core/Log.h"

SoundSystemChatter::SoundSystemChatter() {
    std::fflush(stderr);
    capture_ = std::tmpfile();
    if (!capture_) return;
    savedStderr_ = dup(STDERR_FILENO);
    if (savedStderr_ < 0 || dup2(fileno(capture_), STDERR_FILENO) < 0) {
        // Nothing is held back rather than anything lost.
        if (savedStderr_ >= 0) close(savedStderr_);
        savedStderr_ = -1;
        std::fclose(capture_);
        capture_ = nullptr;
    }
}

SoundSystemChatter::~SoundSystemChatter() {
    // Restore finishes before the first Log call, so nothing logged here can land in the capture.
    for (const std::string& line : Restore()) Debug::Log("Audio: " + line);
}

std::vector<std::string> SoundSystemChatter::Restore() {
    std::vector<std::string> lines;
    if (!capture_) return lines;
    // Text still buffered in stderr must reach the temporary file before the descriptor is
    // switched back.
    std::fflush(stderr);
    dup2(savedStderr_, STDERR_FILENO);
    close(savedStderr_);
    savedStderr_ = -1;
    std::rewind(capture_);
    std::string line;
    for (int c; (c = std::fgetc(capture_)) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
    }
    // Keeps a last line that has no newline.
    if (!line.empty()) lines.push_back(line);
    std::fclose(capture_);
    capture_ = nullptr;
    return lines;
}
