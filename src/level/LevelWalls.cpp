/*
 * Turns the wall cells of a level grid into JSON scene objects: boxes to draw for one camera view,
 * and full-height box colliders that ignore the view. Both walk the grid in row runs of equal
 * class, so neighbouring cells share one box. For drawing, the class depends on whether open floor
 * lies behind the cell as that camera sees it.
 */
#include "level/LevelWalls.h"

#include "level/LevelJson.h"

namespace {
// Cells a camera at this yaw looks across a wall into: the wall's
// neighbours along the two horizontal parts of the view direction and the
// diagonal between them.
void ViewSteps(int view, int& dCol, int& dRow) {
    switch (view) {
        case 45: dCol = 1; dRow = -1; break;
        case 135: dCol = 1; dRow = 1; break;
        case 225: dCol = -1; dRow = 1; break;
        default: dCol = -1; dRow = -1; break;  // 315
    }
}
}  // namespace

std::string LevelWalls::SetName(int view) { return view == 0 ? "WallsTop" : "Walls" + std::to_string(view); }

// Only a reference to the level is kept, so the level must outlive this object.
LevelWalls::LevelWalls(const LevelFile& level, std::string wallColor, std::string trimColor, std::string accentColor)
    : level_(level), wallColor_(std::move(wallColor)), trimColor_(std::move(trimColor)), accentColor_(std::move(accentColor)) {}

bool LevelWalls::IsWall(int col, int row) const { return level_.KindOf(level_.At(col, row)) == CellKind::Wall; }

// Doors do not count as open, so a wall with only a door behind it stays tall.
bool LevelWalls::OpenFloor(int col, int row) const {
    CellKind k = level_.KindOf(level_.At(col, row));
    return k != CellKind::Wall && k != CellKind::Outside && k != CellKind::Door;
}

bool LevelWalls::TallIn(int view, int col, int row) const {
    if (view == 0) return true;
    int dc = 0, dr = 0;
    ViewSteps(view, dc, dr);
    // At view 45, cell (4, 6) is tall only if (5, 6), (4, 5) and (5, 5) all lack open floor. For
    // walls on the grid's edge this asks about cells outside it.
    return !OpenFloor(col + dc, row) && !OpenFloor(col, row + dr) && !OpenFloor(col + dc, row + dr);
}

Json LevelWalls::WallPart(float x0, float x1, float z, float height) const {
    return {{"box", LevelJson::Vec({x1 - x0, height, LevelFile::kCellSize})},
            {"at", LevelJson::Vec({(x0 + x1) * 0.5f, height * 0.5f, z})},
            {"color", wallColor_}};
}

Json LevelWalls::LookObject(int view) const {
    Json parts = Json::array();
    const float cell = LevelFile::kCellSize;
    // Class 1: a tall wall cell, class 2: a low one.
    auto classOf = [&](int col, int row) { return IsWall(col, row) ? (TallIn(view, col, row) ? 1 : 2) : 0; };
    level_.ForEachRowRun(classOf, [&](int row, int first, int last, int cls) {
        bool tall = cls == 1;
        // The last cell is inclusive: cells 2 to 4 span from 2 to 5 cell sizes, centred at 3.5.
        float x0 = static_cast<float>(first) * cell, x1 = static_cast<float>(last + 1) * cell;
        float z = level_.CellCenter(first, row).z;
        float h = tall ? kTallHeight : kLowHeight;
        parts.push_back(WallPart(x0, x1, z, h));
        // A dark cap and a coloured band make the walls read as walls from above.
        parts.push_back({{"box", LevelJson::Vec({x1 - x0 + 0.02f, 0.08f, cell + 0.02f})},
                         {"at", LevelJson::Vec({(x0 + x1) * 0.5f, h + 0.04f, z})},
                         {"color", trimColor_}});
        // The band spans heights 0.85 to 1.15, above the 0.35 of a low wall, so only tall runs get
        // one.
        if (tall) {
            parts.push_back({{"box", LevelJson::Vec({x1 - x0 + 0.02f, 0.3f, cell + 0.02f})},
                             {"at", LevelJson::Vec({(x0 + x1) * 0.5f, 1.0f, z})},
                             {"color", accentColor_}});
        }
    });
    Json set = LevelJson::Object(SetName(view), {0, 0, 0});
    // A view without walls still yields its named object, just with no mesh or renderer.
    if (!parts.empty()) {
        set["components"] = Json::array(
            {LevelJson::Component("MeshFilter", {{"mesh", {{"name", "Level " + SetName(view)}, {"parts", parts}}}}),
             LevelJson::Component("MeshRenderer", {{"material", "LevelWall"}})});
    }
    return set;
}

Json LevelWalls::ColliderObject() const {
    Json colliders = Json::array();
    const float cell = LevelFile::kCellSize;
    // All wall cells share one class, so a run is not split where a look changes height.
    auto classOf = [&](int col, int row) { return IsWall(col, row) ? 1 : 0; };
    level_.ForEachRowRun(classOf, [&](int row, int first, int last, int) {
        float x0 = static_cast<float>(first) * cell, x1 = static_cast<float>(last + 1) * cell;
        float z = level_.CellCenter(first, row).z;
        colliders.push_back(LevelJson::Component(
            "BoxCollider", {{"center", LevelJson::Vec({(x0 + x1) * 0.5f, kTallHeight * 0.5f, z})},
                            {"size", LevelJson::Vec({x1 - x0, kTallHeight, cell})}}));
    });
    Json walls = LevelJson::Object("WallColliders", {0, 0, 0});
    walls["tag"] = "WallColliders";
    walls["components"] = colliders;
    return walls;
}
