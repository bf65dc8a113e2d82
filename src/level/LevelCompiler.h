// Turns a level file into the scene document of its level: the level
// manager with its parallel arrays, the forklift, the camera rig prefab
// with the five wall sets wired in, the sun, the interface loader, the
// music, the floor, walls and racks, and a prefab instance for every piece
// on the plan. The engine's normal scene loading does the rest.
#pragma once
#include <vector>

#include "level/LevelFile.h"
#include "platform/engine/Reflection.h"

class LevelCompiler {
public:
    static constexpr const char* kManagerName = "LevelManager";
    static constexpr const char* kRodeoManagerName = "RodeoLevelManager";
    static constexpr const char* kCreatorName = "RandomLevelCreator";
    static constexpr const char* kPeopleName = "People";
    static constexpr const char* kPathsName = "Paths";
    static constexpr const char* kPalletsName = "Pallets";
    static constexpr const char* kMarkersName = "Markers";
    static constexpr const char* kZonesName = "DeliveryZones";
    static constexpr const char* kFinishName = "Finish";
    static constexpr const char* kForkliftPrefab = "Forklifts";
    static constexpr const char* kCameraRigPrefab = "CameraRig";
    static constexpr const char* kMainCameraPath = "CameraRig/Main Camera";
    static constexpr int kDoorCells = 3;
    static constexpr int kDoorPocketCells = 4;
    static constexpr float kConveyorHeight = 0.45f;

    static Result<Json> Compile(const LevelFile& level);

    // Travel direction of a belt cell (column and row steps). A pallet that
    // starts on a belt moves towards its one neighbouring arrow that does not
    // point back at it.
    static bool BeltStep(const LevelFile& level, int col, int row, int& dc, int& dr);
    // Number of belt cells whose arrow points into this belt cell.
    static int ConveyorFeeds(const LevelFile& level, int col, int row);
    // The belt that starts at this cell, following the arrows.
    static std::vector<LevelCell> ConveyorPath(const LevelFile& level, int col, int row);
    // A door slides along its wall into the cells after it: east or west of
    // a door along a row, north or south of one along a column. Gives the
    // direction it slides to (a unit vector), or false when neither side
    // has enough wall.
    static bool DoorPocketOpen(const LevelFile& level, const LevelGroup& door, Vector3* slide = nullptr);
};
