// The level pieces whose size comes from the plan: the stands under raised
// pallets and zones (a rack shelf, a loading dock, a lorry's flatbed), low
// roofs, shipping containers and icy floor. Each is an instance of its
// prefab (assets/prefabs/) with its collider and its look sized to the
// drawn rectangle; the look is built from boxes so that it stays crisp at
// any size.
#pragma once
#include <string>

#include "level/LevelFile.h"
#include "platform/engine/Reflection.h"

class LevelPieces {
public:
    // `center` is on the floor, `size` the footprint (y unused); `rackColor`
    // is the warehouse's rack colour.
    static Json Stand(const std::string& name, const LevelRaise& raise, Vector3 center, Vector3 size,
                      const std::string& rackColor);
    // Slats over the rectangle at `height`, one collider under them, and a
    // camera zone below that lowers the camera while the forklift is under.
    static Json Roof(const std::string& name, float height, Vector3 center, Vector3 size, const std::string& cameraPath);
    static Json Container(const std::string& name, const std::string& color, Vector3 center, Vector3 size);
    static Json IcePatch(const std::string& name, Vector3 center, Vector3 size);

    static constexpr float kContainerHeight = 2.6f;
    static constexpr float kRoofThickness = 0.2f;
};
