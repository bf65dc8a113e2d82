// Level scenes come from level files: asking the scene library for "1"
// finds assets/levels/1.level, checks it and compiles it into the scene
// document. A scene file or another provider of the same name wins over a
// level file. The provider registers itself when the game starts.
#pragma once
#include <optional>
#include <string_view>

#include "platform/engine/SceneLoader.h"

class LevelSceneProvider {
public:
    // Nothing when there is no level file of that name; an error naming the
    // file and the line when the file is broken.
    static std::optional<Result<SceneSource>> Provide(std::string_view name);
};
