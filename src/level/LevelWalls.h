// The walls of a level: one set of colliders tagged "WallColliders" that
// never changes, and five looks the camera switches between: all walls
// tall from above, and for each of the four diagonal views the walls that
// stand between the camera and the floor cut down to a curb.
#pragma once
#include <string>

#include "level/LevelFile.h"
#include "platform/engine/Reflection.h"

class LevelWalls {
public:
    static constexpr float kTallHeight = 3.0f;
    static constexpr float kLowHeight = 0.35f;

    // View yaws of the wall sets; 0 is the top view.
    static constexpr int kViews[5] = {0, 45, 135, 225, 315};
    static std::string SetName(int view);

    LevelWalls(const LevelFile& level, std::string wallColor, std::string trimColor, std::string accentColor);

    // Whether a wall cell keeps its full height in a view.
    bool TallIn(int view, int col, int row) const;
    // The scene object of one look (renderers only).
    Json LookObject(int view) const;
    // The object with every wall collider.
    Json ColliderObject() const;

private:
    bool IsWall(int col, int row) const;
    bool OpenFloor(int col, int row) const;
    Json WallPart(float x0, float x1, float z, float height) const;

    const LevelFile& level_;
    std::string wallColor_, trimColor_, accentColor_;
};
