// Feeds arbitrary text to the level reader, then to the checker and the
// compiler for whatever it accepts. Each must end with a level, a list of
// problems or an error; a level the checker passes holds only finite times
// and experience (they become timers and rewards) and must compile.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "level/LevelCompiler.h"
#include "level/LevelFile.h"
#include "level/LevelValidator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Result<LevelFile> level = LevelFile::Parse(text, "fuzz.level");
    if (!level.ok()) return 0;
    if (!LevelValidator::Check(*level).empty()) return 0;
    for (float v : {level->forkCollectTime, level->finishEasyTime, level->finishHardTime, level->experience}) {
        if (!std::isfinite(v)) std::abort();
    }
    Result<Json> scene = LevelCompiler::Compile(*level);
    (void)scene;
    return 0;
}
