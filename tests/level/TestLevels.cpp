/*
 * Keeps level texts by name and turns one into a scene when the scene library asks for it. Provide
 * parses, validates and compiles on every request, and the first step that fails ends it with an
 * error.
 */
#include "TestLevels.h"

#include <map>

#include "level/LevelCompiler.h"
#include "level/LevelValidator.h"
#include "platform/engine/SceneLoader.h"

namespace {
std::map<std::string, std::string, std::less<>>& Texts() {
    static std::map<std::string, std::string, std::less<>> texts;
    return texts;
}

std::optional<Result<SceneSource>> Provide(std::string_view name) {
    auto it = Texts().find(name);
    // An unknown name gives no answer rather than an error. After Clear every name ends here, as
    // the provider stays registered.
    if (it == Texts().end()) return std::nullopt;
    std::string origin = "test level " + it->first;
    Result<LevelFile> level = LevelFile::Parse(it->second, origin);
    if (!level.ok()) return Result<SceneSource>(MakeError(level.error()));
    std::vector<std::string> problems = LevelValidator::Check(*level);
    if (!problems.empty()) return Result<SceneSource>(MakeError(problems[0]));
    Result<Json> doc = LevelCompiler::Compile(*level);
    if (!doc.ok()) return Result<SceneSource>(MakeError(doc.error()));
    return Result<SceneSource>(SceneSource{*doc, origin});
}
}  // namespace

namespace TestLevels {
void Put(const std::string& name, const std::string& text) {
    // A static local runs its initialiser once, so repeated Puts add the provider a single time.
    static const bool registered = [] {
        SceneLibrary::AddProvider(Provide);
        return true;
    }();
    (void)registered;
    Texts()[name] = text;
}

void Clear() { Texts().clear(); }
}  // namespace TestLevels
