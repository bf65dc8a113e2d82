// Pieces the level files place that the rodeo builds (src/rodeo): the
// level's compiler needs their names and a size, the rodeo their shapes.
// Both read them here, so the level never looks up into the rodeo.
#pragma once
#include <string>

namespace CoursePieces {
// The basketball rests on the floor at its radius.
constexpr float kBallRadius = 0.55f;

// The walking people come in this many looks: prefab "Person" for look 0,
// "Person<n>" for look n (wrapping past the last); the career levels'
// people carry the suffix "Scenery".
constexpr int kPersonLooks = 16;
inline std::string PersonPrefabName(int look) {
    look %= kPersonLooks;
    return look == 0 ? "Person" : "Person" + std::to_string(look);
}
}  // namespace CoursePieces
