// The game binary: flags, backend choice and the run loop.
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Result<Options> options = ParseOptions(args);
    if (!options.ok()) {
        std::fprintf(stderr, "forklift: %s\n", options.error().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    return RunGame(*options);
}
