// The winter props, made in code: the snowball, the nutcracker, snow on the
// floor (a zone tagged "Snow"), the decorated tree, frost for a rack bay and
// a tile of falling snow; and the sandbox's ramp of pallets. Registered with the prefab library at start-up.
#pragma once
#include <optional>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/engine/SceneLoader.h"

namespace SeasonalPrefabs {
// The prefab names this provides.
inline constexpr std::string_view kNames[] = {"SnowBall", "Nutcracker", "SnowPatch", "XmasTree", "RackFrost", "SnowFall", "PalletRamp"};

Json Build(std::string_view name);
void Register();
}  // namespace SeasonalPrefabs
