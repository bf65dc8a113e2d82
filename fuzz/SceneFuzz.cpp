// Feeds arbitrary text to the scene loader twice: as a scene file and as a
// prefab that a scene instantiates. Loading must end with the scene in place
// or with one error naming the place; nothing may crash, hang or leak.
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzEngine.h"
#include "platform/engine/SceneLoader.h"

namespace {
std::string current;

std::optional<Result<SceneSource>> Provide(std::string_view name, std::string_view wanted, const char* origin) {
    if (name != wanted) return std::nullopt;
    Result<Json> doc = ParseJsonText(current, origin);
    if (!doc.ok()) return Result<SceneSource>(MakeError(doc.error()));
    return Result<SceneSource>(SceneSource{std::move(*doc), origin});
}

const bool kProviders = [] {
    SceneLibrary::AddProvider([](std::string_view name) { return Provide(name, "fuzz-scene", "fuzz.scene.json"); });
    SceneLibrary::AddProvider([](std::string_view name) -> std::optional<Result<SceneSource>> {
        if (name != "fuzz-host") return std::nullopt;
        Json doc = {{"objects", Json::array({{{"prefab", "fuzz-prefab"}, {"name", "Instance"}}})}};
        return Result<SceneSource>(SceneSource{std::move(doc), "host.scene.json"});
    });
    PrefabLibrary::AddProvider([](std::string_view name) { return Provide(name, "fuzz-prefab", "fuzz.prefab.json"); });
    return true;
}();
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine& engine = fuzz::TheEngine();
    current.assign(reinterpret_cast<const char*>(data), size);
    for (const char* scene : {"fuzz-scene", "fuzz-host"}) {
        PrefabLibrary::ClearCache();
        (void)engine.LoadSceneNow(scene, LoadSceneMode::Single);
        engine.Frame(1.0 / 60.0);
    }
    fuzz::ForgetLog();
    return 0;
}
