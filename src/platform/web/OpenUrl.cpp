// The desktop opens a web page by starting the system's opener program; in
// the browser there are no programs to start, and the page opens in a new
// tab instead. Only that one program is known here.
#include <emscripten.h>
#include <spawn.h>

#include <cerrno>
#include <cstring>

// clang-format off
EM_JS(int, forklift_open_page, (const char* url), {
    var opened = window.open(UTF8ToString(url), "_blank", "noopener");
    return opened === null ? 0 : 1;
});
// clang-format on

extern "C" int posix_spawnp(pid_t* pid, const char* file, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const argv[], char* const[]) {
    if (std::strcmp(file, "xdg-open") != 0 || !argv[0] || !argv[1]) return ENOSYS;
    forklift_open_page(argv[1]);
    if (pid) *pid = 0;
    return 0;
}
