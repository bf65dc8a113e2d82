#include "support/Xvfb.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <filesystem>

namespace {
pid_t server = 0;

void StopServer() {
    if (server <= 0) return;
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    server = 0;
}

std::string FindXvfb() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / "Xvfb";
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

// Xvfb picks a free display itself and writes its number to the pipe once it
// accepts clients.
bool StartServer(const std::string& program, std::string& why) {
    int fds[2];
    if (pipe(fds) != 0) {
        why = "cannot make a pipe for Xvfb";
        return false;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execl(program.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (child < 0) {
        close(fds[0]);
        why = "cannot start Xvfb";
        return false;
    }
    server = child;
    std::atexit(StopServer);
    std::string number;
    pollfd reader{fds[0], POLLIN, 0};
    while (poll(&reader, 1, 20000) > 0) {
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        why = "Xvfb did not report a display within 20 s";
        StopServer();
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}
}  // namespace

namespace {
// The GL drivers and the D-Bus client a window loads keep memory until the
// process ends, in libraries loaded and unloaded at run time that the leak
// checker cannot name. Tests that open windows stop recording allocations,
// and the game processes they start skip the leak check.
void IgnoreDriverLeaks() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
#endif
}
}  // namespace

bool Xvfb::EnsureDisplay(std::string& why) {
    IgnoreDriverLeaks();
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return true;
    const std::string program = FindXvfb();
    if (program.empty()) {
        why = "no DISPLAY and Xvfb is not installed (Debian package xvfb)";
        return false;
    }
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    return StartServer(program, why);
}
