#include "level/LevelSceneProvider.h"

#include "level/LevelCompiler.h"
#include "level/LevelValidator.h"

namespace {
const bool registered = [] {
    SceneLibrary::AddProvider(&LevelSceneProvider::Provide);
    return true;
}();

// Set while the provider asks the rest of the library, so that it does not
// answer itself.
thread_local bool asking = false;

// A scene file or another provider of the same name (a test's made-up
// scene, for one) comes before a level file.
bool ServedElsewhere(std::string_view name) {
    asking = true;
    bool found = SceneLibrary::Load(name).ok();
    asking = false;
    return found;
}

std::string Joined(const std::vector<std::string>& problems) {
    std::string all;
    for (const std::string& p : problems) all += (all.empty() ? "" : "\n") + p;
    return all;
}
}  // namespace

std::optional<Result<SceneSource>> LevelSceneProvider::Provide(std::string_view name) {
    if (asking || !LevelFile::Exists(name) || ServedElsewhere(name)) return std::nullopt;
    Result<LevelFile> level = LevelFile::Load(name);
    if (!level.ok()) return Result<SceneSource>(MakeError(level.error()));
    if (std::vector<std::string> problems = LevelValidator::Check(*level); !problems.empty()) {
        return Result<SceneSource>(MakeError(Joined(problems)));
    }
    Result<Json> doc = LevelCompiler::Compile(*level);
    if (!doc.ok()) return Result<SceneSource>(MakeError(doc.error()));
    return Result<SceneSource>(SceneSource{std::move(*doc), level->origin});
}
