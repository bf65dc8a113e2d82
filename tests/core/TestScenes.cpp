/*
 * Keeps scene documents in a map and serves them to the scene library by name.
 */
#include "TestScenes.h"

#include <map>

#include "platform/engine/SceneLoader.h"

namespace {
// The transparent comparator lets find take a string_view directly.
std::map<std::string, Json, std::less<>>& Documents() {
    static std::map<std::string, Json, std::less<>> documents;
    return documents;
}
}  // namespace

namespace TestScenes {
void Put(const std::string& name, Json document) {
    // The static initialiser adds the provider once; it reads the map on each request, so Clear
    // needs no unregistering.
    static const bool registered = [] {
        SceneLibrary::AddProvider([](std::string_view scene) -> std::optional<Result<SceneSource>> {
            auto it = Documents().find(scene);
            if (it == Documents().end()) return std::nullopt;
            return Result<SceneSource>(SceneSource{it->second, "test scene " + it->first});
        });
        return true;
    }();
    (void)registered;
    Documents()[name] = std::move(document);
}

void Clear() { Documents().clear(); }
}  // namespace TestScenes
