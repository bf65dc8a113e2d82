/*
 * Turns a parsed level plan, a grid of characters with a legend and options, into the JSON scene
 * of that level. Compile hands the plan to a Compiler, whose Run builds the content objects first;
 * their paths and positions collect in members, which the manager and creator objects then name.
 * That makes the order of calls in Run part of the result. Columns run along +x and rows along -z,
 * so row 0 is the north edge. The conveyor and door helpers read the plan alone and keep no state.
 */
#include "level/LevelCompiler.h"

#include <map>

#include "level/CoursePieces.h"
#include "level/LevelJson.h"
#include "level/LevelPieces.h"
#include "level/LevelWalls.h"

using LevelJson::AddChild;
using LevelJson::AddOverride;
using LevelJson::Component;
using LevelJson::Instance;
using LevelJson::Object;
using LevelJson::Override;
using LevelJson::Vec;

namespace {
// One palette per store. `rackMaterial` is the name of a material, while the fields from `accent`
// on are hex colours.
struct Theme {
    const char* name;
    const char* rackMaterial;
    const char* accent;
    const char* floor;
    const char* floorJoint;
    const char* wall;
    const char* wallTrim;
};

// The harbour store has a darker quay floor and steel-blue walls; the cold
// store white insulated walls over a pale floor.
constexpr Theme kThemes[] = {
    {"warehouse1", "RackWarehouse1", "#f2a516", "#d5d8dc", "#c3c7cc", "#e4e7ea", "#7d8590"},
    {"warehouse2", "RackWarehouse2", "#2e73d8", "#b9bfc6", "#a4abb4", "#cfd9e4", "#3d5a78"},
    {"warehouse3", "RackWarehouse3", "#2fa65a", "#e1e8ec", "#cdd7dd", "#f3f6f8", "#8fb3c9"},
    {"warehouse4", "RackWarehouse4", "#f26b1d", "#dbd7d2", "#c9c4bd", "#e4e7ea", "#7d8590"},
    {"warehouse5", "RackWarehouse5", "#8a3fc4", "#d8d6dc", "#c5c2cb", "#e4e7ea", "#7d8590"},
    // The winter store: a white-grey floor, pale blue walls, racks in cold blue under frost.
    {"winter", "RackWarehouse2", "#7fb2e5", "#e6ebf0", "#d2d9e1", "#dce9f6", "#6f8fb0"},
};

// Bright load colours, one per pallet number.
constexpr const char* kLoadColors[] = {"#e8453c", "#2f80ed", "#27ae60", "#f2c94c", "#9b51e0",
                                       "#f2994a", "#56ccf2", "#eb5757", "#6fcf97", "#bb6bd9"};

// An unknown theme name falls back to the first entry. The reference points into the static table,
// so Compiler can keep it as a member.
const Theme& ThemeOf(const std::string& name) {
    for (const Theme& t : kThemes) {
        if (name == t.name) return t;
    }
    return kThemes[0];
}

// An empty or unknown kind gives the plain pallet, in line with PalletFootprint, which then falls
// back to 1.0 by 1.2 m.
const char* PalletPrefab(const std::string& kind) {
    if (kind == "small") return "PalletSmall";
    if (kind == "large") return "PalletLarge";
    if (kind == "heavy") return "PalletHeavy";
    return "Pallet";
}

// A standing pallet's footprint with a little room around it; the stand's
// front edge stays close to the pallet so the forks reach under it.
constexpr float kStandMargin = 0.1f;

// Rows grow downwards in the plan, so '^' is a row step of -1 and 'v' of +1. For other characters
// the outputs are left as they were.
bool ArrowStep(char c, int& dc, int& dr) {
    switch (c) {
        case '>': dc = 1; dr = 0; return true;
        case '<': dc = -1; dr = 0; return true;
        case '^': dc = 0; dr = -1; return true;
        case 'v': dc = 0; dr = 1; return true;
        default: return false;
    }
}

// A pallet's character takes the place of the belt's arrow in the plan, so the pallet's `onBelt`
// option has to mark the cell as part of the belt.
bool IsBeltPallet(const LevelFile& level, int col, int row) {
    const LevelPallet* p = level.PalletOptions(LevelFile::PalletNumber(level.At(col, row)));
    return p && p->onBelt;
}

}  // namespace

// Finds the step by which the belt leaves a cell. An arrow gives it directly; a pallet on the belt
// has no arrow, so its step comes from the neighbours. In ">1>" the left arrow points into the
// pallet's cell and is skipped, while the right one leads away and gives the step (1, 0).
bool LevelCompiler::BeltStep(const LevelFile& level, int col, int row, int& dc, int& dr) {
    if (ArrowStep(level.At(col, row), dc, dr)) return true;
    if (!IsBeltPallet(level, col, row)) return false;
    int found = 0;
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : steps) {
        int ndc = 0, ndr = 0;
        // Neighbours are tested for arrows alone, so a second belt pallet next to this one gives
        // no direction.
        if (!ArrowStep(level.At(col + s[0], row + s[1]), ndc, ndr)) continue;
        if (ndc == -s[0] && ndr == -s[1]) continue;
        dc = s[0];
        dr = s[1];
        ++found;
    }
    // Two candidates are ambiguous and give false, as does none. With two, `dc` and `dr` still
    // hold the last one, so the result decides whether they may be used.
    return found == 1;
}

namespace {
// Yaw 0 faces north and grows clockwise: a step one row down, (0, 1), gives 180, and one column
// left gives 270.
float YawOfStep(int dc, int dr) {
    if (dc > 0) return 90;
    if (dc < 0) return 270;
    return dr > 0 ? 180 : 0;
}

// The same angles for a world direction, where south is negative z: (0, 0, -1) gives 180, as the
// row step (0, 1) does above.
float YawOfDirection(Vector3 d) {
    if (d.x > 0.5f) return 90;
    if (d.x < -0.5f) return 270;
    return d.z < 0 ? 180 : 0;
}

// Holds the state of one compilation. The counters and path lists grow during Run, so a second Run
// on the same object would repeat paths and shift the numbers; Compile makes a new one per call.
// The level is kept by reference and must outlive it.
class Compiler {
public:
    explicit Compiler(const LevelFile& level) : level_(level), theme_(ThemeOf(level.theme)) {}

    Result<Json> Run() {
        // Content first: the level manager's fields name what it built.
        Json content = Json::array();
        content.push_back(Floor());
        LevelWalls walls(level_, theme_.wall, theme_.wallTrim, theme_.accent);
        content.push_back(walls.ColliderObject());
        // The set of the camera's starting view shows until the camera switches.
        for (int view : LevelWalls::kViews) {
            content.push_back(walls.LookObject(view));
            if (view != 45) content.back()["active"] = false;
        }
        // The candidate places first: the markers and the creator name them.
        if (level_.IsRandom()) randomPlaces_ = RandomPlaces();
        content.push_back(Racks());
        content.push_back(LaneLines());
        // Pallets records the positions Markers needs, and both Pallets and Zones add to
        // `stands_`. Stands therefore runs after the two, or raised pallets and zones would have
        // nothing below them.
        content.push_back(Pallets());
        content.push_back(Markers());
        content.push_back(Zones());
        content.push_back(Stands());
        content.push_back(Finish());
        content.push_back(Letters());
        AddPosterAndLoot(content);
        content.push_back(Obstacles(false));
        // Hard-only pieces stay hidden unless the level manager shows them at hard.
        content.push_back(Obstacles(true));
        content.back()["active"] = false;
        content.push_back(Machinery());
        content.push_back(People());
        content.push_back(Paths());
        // Snow, Snowfall and YardFence return null when the plan has none of their cells, and the
        // object is then left out of the scene.
        if (Json snow = Snow(); !snow.is_null()) content.push_back(std::move(snow));
        if (Json fall = Snowfall(); !fall.is_null()) content.push_back(std::move(fall));
        if (Json fence = YardFence(); !fence.is_null()) content.push_back(std::move(fence));
        // Null unless the level is random. It can be moved away here because the creator works
        // from the recorded paths and not from this object.
        if (!randomPlaces_.is_null()) content.push_back(std::move(randomPlaces_));

        // Built last, because the manager's fields read what Finish, AddPosterAndLoot, Obstacles,
        // Machinery and Snowfall recorded, yet placed first in the scene's list.
        Json objects = Json::array({Manager(), Forklift()});
        if (level_.IsRandom()) objects.push_back(Creator());
        objects.push_back(CameraRig());
        objects.push_back(Sun());
        objects.push_back(Music());
        for (Json& o : content) objects.push_back(std::move(o));
        return Json{{"name", "level " + std::to_string(level_.levelId)}, {"objects", std::move(objects)}};
    }

private:
    // Counts per base name from 1, so three racks become "Rack (1)" to "Rack (3)". Each call uses
    // up a number, so a name that is needed twice must be kept in a variable.
    std::string Numbered(const std::string& base) { return base + " (" + std::to_string(++counters_[base]) + ")"; }

    Vector3 Center(const LevelGroup& g) const { return level_.GroupCenter(g); }
    // Ground size: columns give x, rows give z, and y stays 0, so callers set the height
    // themselves.
    Vector3 Size(const LevelGroup& g) const {
        return {g.widthCells() * LevelFile::kCellSize, 0, g.depthCells() * LevelFile::kCellSize};
    }

    // Rodeo levels get a manager component of their own; with a mode other than bowling or
    // basketball both mode flags are false.
    Json RodeoManager() const {
        Json fields = {{"_palletsContainer", LevelCompiler::kPalletsName},
                       {"_palletsPickupLocations", markerPaths_},
                       {"_palletsDeliveryLocations", zonePaths_},
                       {"_palletsDeliveryLocationsFolder", LevelCompiler::kZonesName},
                       {"_isBowling", level_.mode == "bowling"},
                       {"_isBasketball", level_.mode == "basketball"},
                       {"_leadeboardID", level_.leaderboard},
                       {"_timeForBestScore", level_.bestTime}};
        Json o = Object(LevelCompiler::kRodeoManagerName, {0, 0, 0});
        o["components"] = Json::array({"ui_loader", Component("RodeoLevelManager", fields)});
        return o;
    }

    Json Manager() {
        if (level_.IsRodeo()) return RodeoManager();
        bool reversed = level_.mode == "reversed";
        Json zones = Json::array();
        // The reversed mode takes one delivery place. Zones adds its paths in order of zone
        // number, so index 0 is the lowest-numbered zone.
        for (size_t i = 0; i < zonePaths_.size(); ++i) {
            if (!reversed || i == 0) zones.push_back(zonePaths_[i]);
        }
        // A random level's creator hands the manager the places it drew.
        bool random = level_.IsRandom();
        // A path that stayed empty, because the plan has no finish, loot pallet or yard, is
        // written as null. In a random level the pickup and delivery lists are empty here and go
        // into the creator's fields.
        Json fields = {{"_palletsContainer", LevelCompiler::kPalletsName},
                       {"_palletsPickupLocations", random ? Json::array() : markerPaths_},
                       {"_palletsDeliveryLocations", random ? Json::array() : zones},
                       {"_palletsDeliveryLocationsFolder", LevelCompiler::kZonesName},
                       {"_finishLocation", finishPath_.empty() ? Json(nullptr) : Json(finishPath_)},
                       {"_Checkpoints", checkpointPaths_},
                       {"_lootbox", lootPath_.empty() ? Json(nullptr) : Json(lootPath_)},
                       {"_easyModeToHide", easyHidden_},
                       {"_hardModeToShow", "HardOnly"},
                       {"_ReversedMode", reversed},
                       {"_thisIsTraining", level_.mode == "training"},
                       {"_thisIsPalletsTraining", level_.mode == "pallets"},
                       {"_thisIsChallengesTrainingFork", level_.mode == "letters"},
                       {"_thisIsChallengesTrainingTime", level_.mode == "time"},
                       {"_thisIsChallengesTrainingCrashes", level_.mode == "crashes"},
                       {"_forkCollectTimeHardChallenge", level_.forkCollectTime},
                       {"_finishInTimeEasyChallenge", level_.finishEasyTime},
                       {"_finishInTimeHardChallenge", level_.finishHardTime},
                       {"_experienceForFinishing", level_.experience},
                       {"_snow", snowfallPath_.empty() ? Json(nullptr) : Json(snowfallPath_)},
                       // The random start popup is for the random warehouses; the daily level shows the normal one.
                       {"_RandomMode", level_.IsRandom()},
                       {"_SandboxMode", level_.IsSandbox()}};
        Json o = Object(LevelCompiler::kManagerName, {0, 0, 0});
        o["components"] = Json::array({"ui_loader", Component("LevelManager", fields)});
        if (level_.mode == "tutorial") o["components"].push_back("tutorialLevel");
        return o;
    }

    // Shared by the forklift and the camera rig, so that both start at the cell marked 'S'.
    Vector3 StartPoint() const {
        LevelCell s;
        level_.Find('S', s);
        return level_.CellCenter(s.col, s.row);
    }

    Json Forklift() const {
        return Instance(LevelCompiler::kForkliftPrefab, "Forklift", StartPoint(), LevelFile::YawOf(level_.startFacing));
    }

    Json CameraRig() const {
        // The rig prefab holds the pivot, the orbit camera and the gesture
        // detector; the level wires its wall sets into the camera.
        Json rig = Instance(LevelCompiler::kCameraRigPrefab, LevelCompiler::kCameraRigPrefab, StartPoint());
        // Field names follow the view: view 45 fills `_walls45`, while view 0 fills `_wallsTop`.
        Json walls = Json::object();
        for (int view : LevelWalls::kViews) {
            walls["_walls" + (view == 0 ? std::string("Top") : std::to_string(view))] = LevelWalls::SetName(view);
        }
        AddOverride(rig, Override("Main Camera", "CameraDrag", std::move(walls)));
        return rig;
    }

    Json Sun() const {
        Json sun = Object("Sun", {0, 10, 0});
        sun["rotation"] = Json::array({55, -35, 0});
        sun["components"] = Json::array({Component("Light", {{"intensity", 0.95f}, {"shadowStrength", 0.45f}})});
        return sun;
    }

    Json Music() const {
        Json music = Object("Music", {0, 0, 0});
        // The source starts silent and stopped. A clip is set when the level names one, and the
        // winter track list stays empty for other levels.
        Json source = {{"loop", true}, {"volume", 0.0f}, {"playOnAwake", false}};
        if (!level_.music.empty()) source["clip"] = level_.music;
        Json tracks = Json::array();
        if (level_.IsWinter()) tracks = Json::array({"music_winter_1", "music_winter_2"});
        music["components"] = Json::array({Component("AudioSource", source), Component("MusicPlayer", {{"_WinterInGameMusic", tracks}})});
        return music;
    }

    // Floor asks this twice, once to leave the gap and once to lay the bottom, so both follow the
    // same list of sunken kinds. `e` stays null for characters outside the legend, which are no
    // pit.
    bool IsPitCell(int col, int row) const {
        const LevelLegendEntry* e = level_.KindOf(level_.At(col, row)) == CellKind::Legend ? level_.LegendOf(level_.At(col, row)) : nullptr;
        return e && (e->kind == "plate" || e->kind == "scale" || e->kind == "rollers");
    }

    bool IsIceCell(int col, int row) const {
        const LevelLegendEntry* e = level_.KindOf(level_.At(col, row)) == CellKind::Legend ? level_.LegendOf(level_.At(col, row)) : nullptr;
        return e && e->kind == "ice";
    }

    // Walls, racks and doors count as floor too, so the slab runs on beneath them.
    bool IsFloorCell(int col, int row) const { return level_.KindOf(level_.At(col, row)) != CellKind::Outside; }

    // Concrete slabs four metres square with darker joints, and colliders
    // along each row; pressure plates, scales and roller floors sit in pits
    // the colliders leave open.
    Json Floor() const {
        Json parts = Json::array();
        Json colliders = Json::array();
        const float cell = LevelFile::kCellSize;
        // Class 1: concrete, class 2: ice, where loads slide.
        auto solidFloor = [&](int col, int row) {
            // Class 0 ends a run and lays no collider, which is what leaves the pits open.
            if (!IsFloorCell(col, row) || IsPitCell(col, row)) return 0;
            return IsIceCell(col, row) ? 2 : 1;
        };
        level_.ForEachRowRun(solidFloor, [&](int row, int first, int last, int cls) {
            // A run over columns 2 to 5 spans 2 to 6 cell sizes; the +1 takes in the last cell.
            // The box is 0.5 m high with its centre at -0.25, so its top lies at 0.
            float x0 = first * cell, x1 = (last + 1) * cell, z = level_.CellCenter(first, row).z;
            Json fields = {{"center", Vec({(x0 + x1) / 2, -0.25f, z})}, {"size", Vec({x1 - x0, 0.5f, cell})}};
            if (cls == 2) fields["material"] = {{"dynamicFriction", 0.08f}, {"staticFriction", 0.1f}, {"frictionCombine", 2}};
            colliders.push_back(Component("BoxCollider", fields));
        });
        for (int row = 0; row < level_.height(); ++row) {
            for (int col = 0; col < level_.width(); ++col) {
                if (!IsFloorCell(col, row)) continue;
                Vector3 c = level_.CellCenter(col, row);
                // Drawn for pit cells as well; the gap is made in the colliders alone.
                parts.push_back({{"plane", Json::array({cell, cell})}, {"at", Vec({c.x, 0, c.z})}, {"color", theme_.floor}});
                if (col % 4 == 0 || row % 4 == 0) parts.push_back(JointLine(c, col % 4 == 0, row % 4 == 0));
            }
        }
        for (const LevelGroup& g : level_.GroupsOfKind(CellKind::Legend)) {
            if (!IsPitCell(g.minCol, g.minRow)) continue;
            Vector3 c = Center(g), s = Size(g);
            // The bottom of the pit: 0.3 m high around -0.45, so its top lies 0.3 m below the
            // floor.
            colliders.push_back(Component("BoxCollider", {{"center", Vec({c.x, -0.45f, c.z})}, {"size", Vec({s.x, 0.3f, s.z})}}));
        }
        Json floor = Object("Floor", {0, 0, 0});
        // The ball counts every wall it touches; the floor it rolls on is none.
        floor["tag"] = level_.mode == "basketball" ? "Untagged" : "WallColliders";
        colliders.insert(colliders.begin(), Component("MeshFilter", {{"mesh", {{"name", "Level Floor"}, {"parts", parts}}}}));
        // begin() is taken again because the first insert may move the array. The order becomes
        // mesh, renderer, colliders.
        colliders.insert(colliders.begin() + 1, Component("MeshRenderer", {{"material", "LevelFloor"}, {"castShadows", false}}));
        floor["components"] = colliders;
        return floor;
    }

    // The thin dark line along the west or north edge of a slab.
    Json JointLine(Vector3 c, bool west, bool north) const {
        const float cell = LevelFile::kCellSize, w = 0.04f;
        // The line is shifted inwards by half its width, so its outer side lies on the cell's
        // edge. Being 0.004 high around 0.002, it stands on the floor plane and not in it.
        Vector3 at = c, size{cell, 0.004f, cell};
        if (west) {
            at.x -= cell / 2 - w / 2;
            size.x = w;
        } else if (north) {
            at.z += cell / 2 - w / 2;
            size.z = w;
        }
        return {{"box", Vec(size)}, {"at", Vec({at.x, 0.002f, at.z})}, {"color", theme_.floorJoint}};
    }

    Json Racks() {
        Json racks = Object("Racks", {0, 0, 0});
        for (const LevelGroup& g : level_.GroupsOfKind(CellKind::Rack)) {
            for (LevelCell c : g.cells) {
                // A bay turns along z when it has a rack above or below it in the plan and none
                // beside it. A single bay and a corner keep yaw 0.
                bool alongZ = level_.At(c.col - 1, c.row) != '=' && level_.At(c.col + 1, c.row) != '=' &&
                              (level_.At(c.col, c.row - 1) == '=' || level_.At(c.col, c.row + 1) == '=');
                Json bay = Instance("RackBay", Numbered("Rack"), level_.CellCenter(c.col, c.row), alongZ ? 90.0f : 0.0f);
                AddOverride(bay, Override("Frame", "MeshRenderer", {{"material", theme_.rackMaterial}}));
                // Three kinds of goods and empty bays, mixed along the rack.
                int goods = (c.col * 7 + c.row * 3) % 4;
                // Derived from the cell, so the same plan gives the same goods. Column 4, row 2
                // gives (28 + 6) % 4 = 2 and shows GoodsC; column 3 gives 27 % 4 = 3, which hides
                // GoodsA and shows nothing instead. For 0 the bay is left as the prefab has it.
                if (goods != 0) AddOverride(bay, {{"path", "GoodsA"}, {"active", false}});
                if (goods == 1 || goods == 2) AddOverride(bay, {{"path", goods == 1 ? "GoodsB" : "GoodsC"}, {"active", true}});
                // Winter: snow on the bay's decks and icicles under its beams, placed like the bay.
                if (level_.IsWinter()) {
                    AddChild(racks, Instance("RackFrost", Numbered("RackFrost"), level_.CellCenter(c.col, c.row), alongZ ? 90.0f : 0.0f));
                }
                AddChild(racks, std::move(bay));
            }
        }
        return racks;
    }

    // Pallets, zones and legend pieces count as open, so a rack face behind them still gets its
    // lane line.
    bool OpenFloor(int col, int row) const {
        CellKind k = level_.KindOf(level_.At(col, row));
        return k != CellKind::Wall && k != CellKind::Rack && k != CellKind::Outside && k != CellKind::Door;
    }

    // A yellow line on the floor a little way in front of every rack face
    // that looks onto an aisle.
    Json LaneLines() const {
        Json parts = Json::array();
        const float cell = LevelFile::kCellSize, gap = 0.3f, width = 0.08f;
        for (const LevelGroup& g : level_.GroupsOfKind(CellKind::Rack)) {
            for (LevelCell c : g.cells) {
                Vector3 at = level_.CellCenter(c.col, c.row);
                // Steps are in columns and rows; the offset below negates `dr`, because a row
                // further down lies at a smaller z.
                const struct {
                    int dc, dr;
                } sides[4] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
                for (auto side : sides) {
                    if (!OpenFloor(c.col + side.dc, c.row + side.dr)) continue;
                    // Puts the line's middle 0.3 m outside the rack's cell. Its box reaches from
                    // 0.001 to 0.005 in height, just above the floor joints, whose top is at
                    // 0.004.
                    float offset = cell / 2 + gap;
                    Vector3 p = at + Vector3{side.dc * offset, 0.003f, -side.dr * offset};
                    Vector3 size = side.dc == 0 ? Vector3{cell, 0.004f, width} : Vector3{width, 0.004f, cell};
                    parts.push_back({{"box", Vec(size)}, {"at", Vec(p)}, {"color", "#f5c518"}});
                }
            }
        }
        Json lines = Object("FloorMarkings", {0, 0, 0});
        // With no line to draw the object stays bare, so no empty mesh is written.
        if (parts.empty()) return lines;
        lines["components"] = Json::array({Component("MeshFilter", {{"mesh", {{"name", "Lane Lines"}, {"parts", parts}}}}),
                                           Component("MeshRenderer", {{"material", "LevelFloor"}, {"castShadows", false}})});
        return lines;
    }

    Json Pallets() {
        Json container = Object(LevelCompiler::kPalletsName, {0, 0, 0});
        std::map<int, LevelGroup> byNumber;
        // Sorted by pallet number, which fixes the order of `markerPaths_` and `palletPositions_`
        // whatever the layout of the plan. A second group with the same number would replace the
        // first.
        for (const LevelGroup& g : level_.GroupsOfKind(CellKind::Pallet)) byNumber[LevelFile::PalletNumber(g.symbol)] = g;
        for (const auto& [n, g] : byNumber) {
            const LevelPallet* options = level_.PalletOptions(n);
            // A pallet without options of its own gets the defaults of LevelPallet.
            LevelPallet p = options ? *options : LevelPallet{};
            Vector3 at = Center(g);
            float yaw = p.entryAlongX ? 90.0f : 0.0f;
            // A belt pallet is lifted to the belt and turned along its travel; if BeltStep finds
            // no single direction, it keeps the yaw from its entry side.
            if (p.onBelt) {
                at.y = LevelCompiler::kConveyorHeight;
                int dc = 0, dr = 0;
                if (LevelCompiler::BeltStep(level_, g.minCol, g.minRow, dc, dr)) yaw = YawOfStep(dc, dr);
            }
            // A raised height replaces the belt's. The 0.1 m margin is the sum of both sides, so a
            // plain pallet of 1.0 by 1.2 m gets a stand of 1.1 by 1.3 m.
            if (p.raise.raised()) {
                at.y = p.raise.height;
                Vector3 size = PalletFootprint(p) + Vector3{kStandMargin, 0, kStandMargin};
                AddStand(p.raise, at, size);
            }
            std::string name = "Pallet (" + std::to_string(n) + ")";
            Json pallet = Instance(PalletPrefab(p.kind), name, at, yaw);
            // A negative weight leaves the prefab's value in place; 0 is written like other
            // weights.
            if (p.weight >= 0) AddOverride(pallet, Override(".", "palletBase", {{"_weight", p.weight}}));
            // Steel keeps its own colour; the marker tells heavy loads apart.
            if (p.kind != "heavy") {
                // Ten colours by number: pallet 1 takes the first, pallet 10 the last and pallet
                // 11 the first again.
                AddOverride(pallet, Override("Load", "MeshRenderer",
                                             {{"material", {{"name", "Load " + std::to_string(n)}, {"color", kLoadColors[(n - 1) % 10]}}}}));
            }
            AddChild(container, std::move(pallet));
            // Markers names its objects by position, so this path matches when the pallets are
            // numbered from 1 without gaps.
            markerPaths_.push_back(std::string(LevelCompiler::kMarkersName) + "/Marker (" + std::to_string(n) + ")");
            palletPositions_.push_back(at);
        }
        return container;
    }

    Json Markers() {
        Json markers = Object(LevelCompiler::kMarkersName, {0, 0, 0});
        if (level_.IsRandom()) {
            // One marker per pallet place, by index, switched on with its pallet.
            for (size_t i = 0; i < randomMarkers_.size(); ++i) {
                std::string name = "Marker (" + std::to_string(i + 1) + ")";
                // RandomPlace adds to `randomMarkers_` and `palletPlaces_` together, so marker i
                // stands at pallet place i.
                Json marker = Instance("Marker", name, randomMarkers_[i]);
                marker["active"] = false;
                AddChild(markers, std::move(marker));
                markerPaths_.push_back(std::string(LevelCompiler::kMarkersName) + "/" + name);
            }
            return markers;
        }
        for (size_t i = 0; i < palletPositions_.size(); ++i) {
            // The position includes the height, as Pallets records it after lifting the pallet
            // onto a belt or stand.
            AddChild(markers, Instance("Marker", "Marker (" + std::to_string(i + 1) + ")", palletPositions_[i]));
        }
        return markers;
    }

    Json Zones() {
        Json zones = Object(LevelCompiler::kZonesName, {0, 0, 0});
        std::map<int, LevelGroup> byNumber;
        // The map sorts by zone number, so `zonePaths_` is filled in that order; Manager relies on
        // it for the reversed mode.
        for (const LevelGroup& g : level_.GroupsOfKind(CellKind::Zone)) byNumber[LevelFile::ZoneNumber(g.symbol)] = g;
        // A random level's delivery spots are its zones, switched on when drawn.
        if (level_.IsRandom()) {
            int n = 0;
            for (const LevelGroup& g : level_.GroupsOfKind(CellKind::Legend)) {
                // Spots carry no zone number and are counted from 1 in the order their groups are
                // returned.
                if (level_.LegendOf(g.symbol)->kind == "spots") byNumber[++n] = g;
            }
        }
        for (const auto& [n, g] : byNumber) {
            std::string name = "Zone (" + std::to_string(n) + ")";
            LevelRaise raise = level_.RaiseOf(g.symbol);
            Vector3 at = Center(g), s = Size(g);
            // The stand is just recorded here for Stands to build later, while the zone itself
            // moves up at once.
            if (raise.raised()) {
                AddStand(raise, at, s);
                at.y = raise.height;
            }
            Json zone = Instance("DeliveryZone", name, at);
            // With its centre at 0.175 and a height of 0.35, the trigger starts at the zone's own
            // floor level.
            AddOverride(zone, Override(".", "BoxCollider", {{"size", Vec({s.x, 0.35f, s.z})}, {"center", Vec({0, 0.175f, 0})}}));
            // The frame is 0.05 m and the glow 0.1 m smaller than the group on each side, so the
            // frames of adjoining zones stay 0.1 m apart.
            AddOverride(zone, Override("Frame", "MeshFilter",
                                       {{"mesh", {{"name", "Zone Frame"},
                                                  {"parts", Json::array({{{"frame", {{"size", Json::array({s.x - 0.1f, s.z - 0.1f})},
                                                                                     {"border", 0.16f}, {"height", 0.012f}}}}})}}}}));
            AddOverride(zone, Override("Glow", "MeshFilter",
                                       {{"mesh", {{"name", "Zone Glow"},
                                                  {"parts", Json::array({{{"plane", Json::array({s.x - 0.2f, s.z - 0.2f})}}})}}}}));
            if (level_.IsRandom()) zone["active"] = false;
            AddChild(zones, std::move(zone));
            zonePaths_.push_back(std::string(LevelCompiler::kZonesName) + "/" + name);
        }
        return zones;
    }

    // Pallets raised side by side on the same kind of stand share one: a
    // run of shelf, one dock, one flatbed.
    void AddStand(const LevelRaise& raise, Vector3 center, Vector3 size) {
        // Rectangles are collected and not written as stands at once, because a later pallet or
        // zone may still widen one.
        StandRect r{raise, center.x - size.x / 2, center.x + size.x / 2, center.z - size.z / 2, center.z + size.z / 2};
        for (StandRect& s : stands_) {
            bool same = s.raise.height == raise.height && s.raise.stand == raise.stand;
            // An overlap test on both axes with 0.05 m of slack: a stand that ends at x = 1.10 and
            // one that starts at 1.13 count as touching.
            bool touching = r.x0 <= s.x1 + 0.05f && s.x0 <= r.x1 + 0.05f && r.z0 <= s.z1 + 0.05f && s.z0 <= r.z1 + 0.05f;
            if (!same || !touching) continue;
            // The joined stand is the bounding box of the two, so a shallower one is filled up to
            // the deeper.
            s = {raise, std::min(s.x0, r.x0), std::max(s.x1, r.x1), std::min(s.z0, r.z0), std::max(s.z1, r.z1)};
            return;
        }
        stands_.push_back(r);
    }

    // The shelves, docks and flatbeds under raised pallets and zones.
    Json Stands() {
        Json stands = Object("Stands", {0, 0, 0});
        for (const StandRect& s : stands_) {
            Vector3 center{(s.x0 + s.x1) / 2, 0, (s.z0 + s.z1) / 2}, size{s.x1 - s.x0, 0, s.z1 - s.z0};
            AddChild(stands, LevelPieces::Stand(Numbered("Stand"), s.raise, center, size, theme_.accent));
        }
        return stands;
    }

    // Ground size in x and z: a small pallet is 1.0 by 0.8 m, and with `entryAlongX` the two swap
    // to 0.8 by 1.0 m, in step with the 90 degree yaw set in Pallets.
    static Vector3 PalletFootprint(const LevelPallet& p) {
        float width = p.kind == "large" ? 1.2f : 1.0f;
        float depth = p.kind == "small" ? 0.8f : 1.2f;
        return p.entryAlongX ? Vector3{depth, 0, width} : Vector3{width, 0, depth};
    }

    Json Finish() {
        std::vector<LevelGroup> groups = level_.Groups('E');
        // Without an 'E' in the plan the object is bare, and `finishPath_` stays empty, so the
        // manager's finish is null.
        if (groups.empty()) return Object(LevelCompiler::kFinishName, {0, 0, 0});
        const LevelGroup& g = groups[0];
        bool tutorial = level_.mode == "tutorial";
        Json finish = Instance(tutorial ? "TutorialEnd" : "Finish", LevelCompiler::kFinishName, Center(g));
        Vector3 s = Size(g);
        // 2 m high around a centre at 1 m, so the trigger rises from the floor.
        AddOverride(finish, Override(".", "BoxCollider", {{"size", Vec({s.x, 2.0f, s.z})}, {"center", Vec({0, 1.0f, 0})}}));
        AddOverride(finish, Override("Pattern", "MeshFilter",
                                     {{"mesh", {{"name", "Finish Pattern"}, {"parts", Json::array({{{"plane", Json::array({s.x, s.z})}}})}}}}));
        // A lesson keeps its finish as the scene gives it until its task is
        // done, so it starts hidden: parking at once must not pass the lesson.
        if (level_.IsTraining()) finish["active"] = false;
        finishPath_ = LevelCompiler::kFinishName;
        return finish;
    }

    Json Letters() const {
        Json letters = Object("Letters", {0, 0, 0});
        const char* names[] = {"F", "O", "R", "K"};
        for (int i = 0; i < 4; ++i) {
            LevelCell c;
            // A random level keeps its letters hidden until the creator places them.
            bool random = level_.IsRandom() && FirstOfKind("letters", c);
            // A random level with a letters entry puts the four at one spot, the first candidate
            // cell. Otherwise each letter needs its own cell, and one that is not in the plan is
            // skipped.
            if (!random && !level_.Find(names[i][0], c)) continue;
            Json letter = Instance("Letter", names[i], level_.CellCenter(c.col, c.row));
            if (random) letter["active"] = false;
            // The index doubles as the model variant: CollectibleObject shows child 0 for F, 1 for
            // O, 2 for R and 3 for K.
            AddOverride(letter, Override(".", "CollectibleObject", {{"_collectibleName", names[i]}, {"_childEnable", i}}));
            AddChild(letters, std::move(letter));
        }
        return letters;
    }

    void AddPosterAndLoot(Json& content) {
        LevelCell c;
        if (level_.Find('P', c)) {
            Json poster = Instance("SafetyPoster", "SafetyPoster", level_.CellCenter(c.col, c.row), 45);
            char texture[16];
            // The posters repeat after 42 levels: level 45 gives "poster_03". That is 9
            // characters, well within the buffer.
            std::snprintf(texture, sizeof texture, "poster_%02d", level_.levelId % 42);
            AddOverride(poster, Override("Board/Picture", "MeshRenderer",
                                         {{"material", {{"name", "Poster"}, {"shader", "Lit"}, {"texture", texture}}}}));
            content.push_back(std::move(poster));
        }
        if (level_.Find('L', c)) {
            content.push_back(Instance("LootPallet", "LootPallet", level_.CellCenter(c.col, c.row)));
            lootPath_ = "LootPallet";
        }
    }

    // Called once per value of `hardOnly`; a cone, barrel or box entry lands in exactly one of the
    // two parents by its "hard" flag. The numbering runs on across both calls, so names do not
    // repeat between them.
    Json Obstacles(bool hardOnly) {
        Json parent = Object(hardOnly ? "HardOnly" : "Obstacles", {0, 0, 0});
        for (const LevelGroup& g : level_.GroupsOfKind(CellKind::Legend)) {
            const LevelLegendEntry* e = level_.LegendOf(g.symbol);
            // Nutcrackers go to the ordinary obstacles whatever their flags.
            if (e->kind == "nutcracker" && !hardOnly) {
                // The interface counts a knocked nutcracker by its exact name.
                for (LevelCell c : g.cells) AddChild(parent, Instance("Nutcracker", "Nutcracker", level_.CellCenter(c.col, c.row), 180.0f));
                continue;
            }
            if (e->kind != "cone" && e->kind != "barrel" && e->kind != "box") continue;
            if (e->HasFlag("hard") != hardOnly) continue;
            std::string prefab = e->kind == "cone" ? "Cone" : e->kind == "barrel" ? "Barrel" : "Box";
            for (LevelCell c : g.cells) {
                std::string name = Numbered(prefab);
                // Recorded for the manager's `_easyModeToHide` list, with the parent's name as the
                // first part of the path.
                if (e->HasFlag("noteasy")) easyHidden_.push_back(parent["name"].get<std::string>() + "/" + name);
                // A varied but repeatable turn from 0 to 75 degrees: column 4, row 3 gives 7 % 6 =
                // 1, so 15 degrees.
                AddChild(parent, Instance(prefab, name, level_.CellCenter(c.col, c.row), 15.0f * ((c.col + c.row) % 6)));
            }
        }
        return parent;
    }

    Json Machinery() {
        Json machinery = Object("Machinery", {0, 0, 0});
        Conveyors(machinery);
        for (const LevelGroup& g : level_.Groups('D')) AddChild(machinery, Door(g));
        // Keyed by the order number from the legend, because the groups need not come in that
        // order. If number 2 is met first it is named "Checkpoint (1)", yet its path still follows
        // that of number 1 in the list.
        std::map<int, std::string> checkpoints;
        for (const LevelGroup& g : level_.GroupsOfKind(CellKind::Legend)) {
            const LevelLegendEntry* e = level_.LegendOf(g.symbol);
            if (e->kind == "checkpoint") {
                std::string name = Numbered("Checkpoint");
                // The argument must begin with a number, since std::stoi throws otherwise.
                checkpoints[std::stoi(e->args[0])] = "Machinery/" + name;
                AddChild(machinery, Sized(Instance("Checkpoint", name, Center(g)), g, 2.0f));
            } else if (Json piece = Piece(*e, g); !piece.is_null()) {
                // Piece gives null for kinds that are built elsewhere, such as cones or snow, and
                // they are passed over here.
                AddChild(machinery, std::move(piece));
            }
        }
        for (const auto& [order, path] : checkpoints) checkpointPaths_.push_back(path);
        return machinery;
    }

    // A trigger box of the group's size on the instance's root, and the
    // floor patch that shows it when the instance has one.
    Json Sized(Json instance, const LevelGroup& g, float height, const char* patch = nullptr, const char* mesh = nullptr) const {
        Vector3 s = Size(g);
        // Half the height as centre puts the bottom of the box on the floor: a height of 2 gives a
        // centre at 1.
        AddOverride(instance, Override(".", "BoxCollider", {{"size", Vec({s.x, height, s.z})}, {"center", Vec({0, height / 2, 0})}}));
        if (patch) {
            AddOverride(instance, Override(patch, "MeshFilter", {{"mesh", {{"name", mesh}, {"parts", Json::array({{{"plane", Json::array({s.x, s.z})}}})}}}}));
        }
        return instance;
    }

    // The ball, the pins and the bins: one piece per character.
    Json Loose(const LevelLegendEntry& e, const LevelGroup& g) {
        // The parent's name has a counter of its own: the first group of pins is "BowlingPins
        // (1)", with "BowlingPin (1)" and its followers inside.
        const std::string prefab = e.kind == "ball" ? "Basketball" : e.kind == "pin" ? "BowlingPin" : "RodeoTrash";
        Json group = Object(Numbered(prefab + "s"), {0, 0, 0});
        for (LevelCell c : g.cells) {
            Vector3 at = level_.CellCenter(c.col, c.row);
            // Lifted by its radius, so that the ball rests on the floor and does not sink in.
            if (e.kind == "ball") at.y = CoursePieces::kBallRadius;
            AddChild(group, Instance(prefab, Numbered(prefab), at, e.kind == "trash" ? 20.0f * ((c.col + c.row) % 5) : 0.0f));
        }
        return group;
    }

    // The walkers: each person stands at the first point of their path; the
    // paths are kept apart so that the people's own objects only move.
    Json People() {
        Json people = Object(LevelCompiler::kPeopleName, {0, 0, 0});
        for (const LevelPerson& p : level_.people) {
            // Without a point there is nowhere to stand, so the person is left out.
            if (p.points.empty()) continue;
            std::string name = "Person (" + std::to_string(p.number) + ")";
            // Without a chosen look one is derived: person 3 in level 7 gets (15 + 7) % 16 = 6. As
            // 5 and 16 share no factor, 16 consecutive numbers get 16 different looks.
            int look = p.look >= 0 ? p.look : (p.number * 5 + level_.levelId) % CoursePieces::kPersonLooks;
            std::string prefab = CoursePieces::PersonPrefabName(look) + (level_.IsRodeo() ? "" : "Scenery");
            const LevelWaypoint& first = p.points.front();
            Json person = Instance(prefab, name, level_.CellCenter(first.cell.col, first.cell.row));
            Json points = Json::array();
            for (size_t i = 0; i < p.points.size(); ++i) {
                // These paths must match the names Paths gives its objects: "Person (n)" with
                // "Point 1", "Point 2" and so on below it.
                points.push_back(std::string(LevelCompiler::kPathsName) + "/" + name + "/Point " + std::to_string(i + 1));
            }
            AddOverride(person, Override(".", "HumanAnimatedBase",
                                         {{"_waypoints", points}, {"_loop", p.loop}, {"_pingpong", p.pingpong},
                                          {"_behaviour", p.standing ? 0 : 1}}));
            AddChild(people, std::move(person));
        }
        return people;
    }

    Json Paths() const {
        Json paths = Object(LevelCompiler::kPathsName, {0, 0, 0});
        for (const LevelPerson& p : level_.people) {
            Json path = Object("Person (" + std::to_string(p.number) + ")", {0, 0, 0});
            for (size_t i = 0; i < p.points.size(); ++i) {
                const LevelWaypoint& pt = p.points[i];
                Json point = Object("Point " + std::to_string(i + 1), level_.CellCenter(pt.cell.col, pt.cell.row));
                // Gait, gesture and waiting time are stored per point, so they can differ from
                // stop to stop along one path.
                point["components"] = Json::array({Component("walkPoint", {{"_walkPointBehaviourChangeTo", pt.gait},
                                                                         {"_walkPointidleBreak", pt.gesture},
                                                                         {"_walkPointWaitTime", pt.wait}})});
                AddChild(path, std::move(point));
            }
            AddChild(paths, std::move(path));
        }
        return paths;
    }

    // Makes the object for one legend group. Null tells Machinery that the kind is handled in
    // another step, so a new kind without a branch in either place would stay out of the scene
    // without an error.
    Json Piece(const LevelLegendEntry& e, const LevelGroup& g) {
        Vector3 at = Center(g);
        Facing facing = Facing::North;
        if (e.kind == "scale") {
            LevelFile::ParseFacing(e.Arg("display"), facing);
            return Instance("Scale", Numbered("Scale"), at, LevelFile::YawOf(facing));
        }
        if (e.kind == "truck") {
            LevelFile::ParseFacing(e.args[0], facing);
            return Instance("Truck", Numbered("Truck"), at, LevelFile::YawOf(facing));
        }
        if (e.kind == "gate") {
            // The gate is turned to the longer side of its group; a square group counts as lying
            // along x.
            return Instance("SecurityGate", Numbered("SecurityGate"), at, g.widthCells() >= g.depthCells() ? 0.0f : 90.0f);
        }
        if (e.kind == "tutorial") {
            Json zone = Sized(Instance("TutorialZone", Numbered("TutorialZone"), at), g, 2.0f);
            AddOverride(zone, Override(".", "tutorialElement", {{"_tutorialID", std::stoi(e.args[0])}}));
            return zone;
        }
        if (e.kind == "camera-low") {
            Json zone = Sized(Instance("CameraZone", Numbered("CameraZone"), at), g, 2.5f);
            // The zone acts on the camera, so it gets the path of the main camera.
            AddOverride(zone, Override(".", "CameraTrigger", {{"_cd", LevelCompiler::kMainCameraPath}}));
            return zone;
        }
        if (e.kind == "roof") {
            float height = 0;
            LevelFile::ParseNumber(e.args[0], height);
            return LevelPieces::Roof(Numbered("Roof"), height, at, Size(g), LevelCompiler::kMainCameraPath);
        }
        if (e.kind == "container") return LevelPieces::Container(Numbered("Container"), e.args.empty() ? "red" : e.args[0], at, Size(g));
        if (e.kind == "ice") return LevelPieces::IcePatch(Numbered("Ice"), at, Size(g));
        if (e.kind == "goal") return Sized(Instance("RodeoGoal", "Goal", at), g, 2.0f, "Pattern", "Goal Pattern");
        if (e.kind == "disqualify") {
            return Sized(Instance("DisqualifyZone", Numbered("DisqualifyZone"), at), g, 1.0f, "Pattern", "Disqualify Pattern");
        }
        if (e.kind == "ball" || e.kind == "pin" || e.kind == "trash") return Loose(e, g);
        if (e.kind == "snowball") {
            // Turned a little at the start, as the prefab is, so that rolling it grows it.
            Json ball = Instance("SnowBall", "SnowBall", at + Vector3{0, 0.1f, 0});
            if (e.HasFlag("sandbox")) AddOverride(ball, Override(".", "SnowBall", {{"_useInSandbox", true}}));
            return ball;
        }
        if (e.kind == "plate") return Plate(e, g);
        if (e.kind == "barrier") return Barrier(e, g);
        if (e.kind == "rollers") return Rollers(e, g);
        if (e.kind == "prop") {
            LevelFile::ParseFacing(e.Arg("facing"), facing);
            return Instance(e.args[0], Numbered(e.args[0]), at, LevelFile::YawOf(facing));
        }
        return nullptr;  // crash objects are placed with the obstacles
    }

    Json Plate(const LevelLegendEntry& e, const LevelGroup& g) {
        Json plate = Instance("PressurePlate", Numbered("PressurePlate"), Center(g));
        Vector3 s = Size(g);
        // The plate child is stretched to the group's size, while the root keeps its scale.
        AddOverride(plate, {{"path", "Plate"}, {"scale", Vec({s.x, 1, s.z})}});
        // Plate and barrier are linked by a shared argument: a plate with A moves the arm of
        // "Barrier A". The path has to match the name given in Barrier and its parent Machinery.
        AddOverride(plate, Override("Plate", "PressurePlate", {{"_Mechanism", "Machinery/Barrier " + e.args[0] + "/Arm"}}));
        return plate;
    }

    // The boom lies along the group from its west or north end.
    Json Barrier(const LevelLegendEntry& e, const LevelGroup& g) {
        bool alongX = g.widthCells() >= g.depthCells();
        float length = static_cast<float>(alongX ? g.widthCells() : g.depthCells()) * LevelFile::kCellSize;
        Vector3 first = level_.CellCenter(g.minCol, g.minRow);
        // The post stands 0.45 m from the centre of the first cell, on the side away from the
        // group. With yaw 90 the arm points east along the row, and with yaw 180 it points south,
        // down the plan.
        Vector3 post = alongX ? first + Vector3{-0.45f, 0, 0} : first + Vector3{0, 0, 0.45f};
        Json barrier = Instance("Barrier", "Barrier " + e.args[0], post, alongX ? 90.0f : 180.0f);
        // The arm is stretched along its own z and ends a little short: a length of 4 gives a
        // scale of 3.9.
        AddOverride(barrier, {{"path", "Arm"}, {"scale", Vec({1, 1, length - 0.1f})}});
        return barrier;
    }

    Json Rollers(const LevelLegendEntry& e, const LevelGroup& g) {
        Facing push = Facing::North;
        LevelFile::ParseFacing(e.Arg("push"), push);
        bool sideways = push == Facing::East || push == Facing::West;
        Vector3 s = Size(g);
        Json rollers = Instance("Rollers", Numbered("Rollers"), Center(g), LevelFile::YawOf(push));
        // The scale applies before the rotation, so a sideways push has to swap x and z. A group 3
        // m wide and 1 m deep pushed east gets the scale (1, 1, 3), which the 90 degree yaw turns
        // back to 3 m along x.
        rollers["scale"] = Vec(sideways ? Vector3{s.z, 1, s.x} : Vector3{s.x, 1, s.z});
        Vector3 force = LevelFile::DirectionOf(push) * 900.0f;
        AddOverride(rollers, Override(".", "TransmissionRoller", {{"_forceToApply", Vec(force)}}));
        return rollers;
    }

    Json Door(const LevelGroup& g) const {
        Vector3 slide;
        // Fills `slide` with the direction in which the wall has room for the open leaf.
        LevelCompiler::DoorPocketOpen(level_, g, &slide);
        // The door's origin lies 2.04 m before the opening along its slide, so
        // that the closed leaf stands at 3.54 on the door's own axis.
        Vector3 center = Center(g);
        // Half the door's width back from the centre is where the opening begins. With the origin
        // 2.04 m before that, the closed leaf at 3.54 stands 1.5 m into the opening.
        Vector3 openingStart = center - slide * (LevelCompiler::kDoorCells * LevelFile::kCellSize * 0.5f);
        Vector3 origin = openingStart - slide * 2.04f;
        return Instance("BigDoor", "Door " + std::to_string(g.minCol) + "_" + std::to_string(g.minRow), origin, YawOfDirection(slide));
    }

    void Conveyors(Json& machinery) {
        int index = 0;
        for (int row = 0; row < level_.height(); ++row) {
            for (int col = 0; col < level_.width(); ++col) {
                int dc = 0, dr = 0;
                // A belt begins at a cell that no neighbour leads into, so it is walked from its
                // beginning and not again from its middle. A closed ring has no such cell and gets
                // no belt.
                if (!LevelCompiler::BeltStep(level_, col, row, dc, dr) || LevelCompiler::ConveyorFeeds(level_, col, row) != 0) continue;
                std::vector<LevelCell> path = LevelCompiler::ConveyorPath(level_, col, row);
                ++index;
                // Belt and BeltFrame get the same path and index, because the belt refers to the
                // frame's segments by name.
                AddChild(machinery, Belt(path, index));
                AddChild(machinery, BeltFrame(path, index));
            }
        }
    }

    Json Belt(const std::vector<LevelCell>& path, int index) const {
        // Must match the names BeltFrame gives: segment i + 1 belongs to cell i of the path.
        std::string frame = "Machinery/Conveyor " + std::to_string(index) + " Frame/Segment ";
        Json renderers = Json::array();
        Json components = Json::array();
        Json belt = Object("Conveyor " + std::to_string(index), {0, 0, 0});
        for (size_t i = 0; i < path.size(); ++i) {
            Vector3 c = level_.CellCenter(path[i].col, path[i].row);
            c.y = LevelCompiler::kConveyorHeight;
            // The points lie in order of travel, since ConveyorPath walks the belt from its
            // beginning.
            AddChild(belt, Object("Point " + std::to_string(i + 1), c));
            renderers.push_back(frame + std::to_string(i + 1) + "/Belt");
            // The belt object sits at the origin, so the centres are level positions. The box
            // starts at the belt's height and reaches 0.7 m up, where the loads stand.
            components.push_back(Component("BoxCollider", {{"isTrigger", true},
                                                           {"center", Vec({c.x, c.y + 0.35f, c.z})},
                                                           {"size", Vec({0.9f, 0.7f, 0.9f})}}));
        }
        components.push_back(Component("ConveyorBelt", {{"_Acceleration", 2.0f}, {"_MaxSpeed", 0.5f}, {"_RotateSpeed", 90.0f},
                                                         {"_rotateObjects", true}, {"visualSpeedScalar", 0.6f},
                                                         {"_beltRenderers", renderers}}));
        belt["components"] = components;
        return belt;
    }

    Json BeltFrame(const std::vector<LevelCell>& path, int index) const {
        Json frame = Object("Conveyor " + std::to_string(index) + " Frame", {0, 0, 0});
        for (size_t i = 0; i < path.size(); ++i) {
            int dc = 0, dr = 0;
            // The result needs no check: ConveyorPath takes in a cell only after BeltStep
            // succeeded for it.
            LevelCompiler::BeltStep(level_, path[i].col, path[i].row, dc, dr);
            AddChild(frame, Instance("ConveyorSegment", "Segment " + std::to_string(i + 1),
                                     level_.CellCenter(path[i].col, path[i].row), YawOfStep(dc, dr)));
        }
        return frame;
    }

    // Gives the first cell of the first matching group and leaves `out` untouched when there is
    // none.
    bool FirstOfKind(const char* kind, LevelCell& out) const {
        for (const LevelGroup& g : level_.GroupsOfKind(CellKind::Legend)) {
            if (level_.LegendOf(g.symbol)->kind != kind) continue;
            out = g.cells[0];
            return true;
        }
        return false;
    }

    bool IsKind(int col, int row, std::initializer_list<const char*> kinds) const {
        char c = level_.At(col, row);
        const LevelLegendEntry* e = level_.KindOf(c) == CellKind::Legend ? level_.LegendOf(c) : nullptr;
        if (!e) return false;
        for (const char* k : kinds) {
            if (e->kind == k) return true;
        }
        return false;
    }

    // Snow on the floor, inside in patches and over the yard: a "Snow" zone
    // over each run of snow along a row.
    Json Snow() {
        Json snow = Object("Snow", {0, 0, 0});
        const float cell = LevelFile::kCellSize;
        // Class 0 marks cells without snow. Yard and indoor snow share class 1, so neighbouring
        // cells of both join into one patch.
        level_.ForEachRowRun([&](int col, int row) { return IsKind(col, row, {"snow", "yard"}) ? 1 : 0; },
                             [&](int row, int first, int last, int) {
                                 // The middle of a run is the average of its end cells: columns 2
                                 // to 5 give 3.5, and the patch is scaled to 4 cells.
                                 Vector3 at = (level_.CellCenter(first, row) + level_.CellCenter(last, row)) * 0.5f;
                                 Json patch = Instance("SnowPatch", Numbered("Snow"), at);
                                 patch["scale"] = Vec({(last - first + 1) * cell, 1, cell});
                                 AddChild(snow, std::move(patch));
                             });
        // Without a run no child was added, and null makes Run leave the object out.
        return snow.contains("children") ? snow : Json(nullptr);
    }

    // Falling snow over the yard, one tile every 12 m; the level manager
    // hides it at the lowest qualities.
    Json Snowfall() {
        // Starting the minimum at the size and the maximum at -1 lets the first yard cell set
        // both; a maximum still at -1 means there is no yard.
        int minCol = level_.width(), maxCol = -1, minRow = level_.height(), maxRow = -1;
        for (int row = 0; row < level_.height(); ++row) {
            for (int col = 0; col < level_.width(); ++col) {
                if (!IsKind(col, row, {"yard"})) continue;
                minCol = std::min(minCol, col), maxCol = std::max(maxCol, col);
                minRow = std::min(minRow, row), maxRow = std::max(maxRow, row);
            }
        }
        if (maxCol < 0) return nullptr;
        Json fall = Object("Snowfall", {0, 0, 0});
        const int tile = static_cast<int>(SnowFallTile());
        // The tiles cover the rectangle around the yard, including cells within it that are not
        // yard.
        for (int row = minRow; row <= maxRow; row += tile) {
            for (int col = minCol; col <= maxCol; col += tile) {
                // The last tile is cut at the rectangle's edge, which shifts its centre: for
                // columns 3 to 20 the tiles stand for 3 to 14 and 15 to 20.
                int lastCol = std::min(col + tile - 1, maxCol), lastRow = std::min(row + tile - 1, maxRow);
                Vector3 at = (level_.CellCenter(col, row) + level_.CellCenter(lastCol, lastRow)) * 0.5f;
                AddChild(fall, Instance("SnowFall", Numbered("SnowFall"), at));
            }
        }
        snowfallPath_ = "Snowfall";
        return fall;
    }

    static float SnowFallTile() { return 12.0f; }

    // The yard has no outer wall: a timber fence keeps the forklift on it
    // where it meets the edge of the plan.
    Json YardFence() const {
        Json parts = Json::array();
        Json colliders = Json::array();
        const float cell = LevelFile::kCellSize, height = 1.0f, thick = 0.2f;
        for (int row = 0; row < level_.height(); ++row) {
            for (int col = 0; col < level_.width(); ++col) {
                if (!IsKind(col, row, {"yard"})) continue;
                Vector3 c = level_.CellCenter(col, row);
                const struct {
                    int dc, dr;
                } sides[4] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
                for (auto side : sides) {
                    // A fence stands only where the yard meets the outside; sides towards the
                    // building or more yard stay open.
                    if (level_.KindOf(level_.At(col + side.dc, row + side.dr)) != CellKind::Outside) continue;
                    // Half of the cell less the thickness puts the fence's outer face on the
                    // cell's edge, with its body inside the yard.
                    Vector3 at = c + Vector3{side.dc * (cell - thick) / 2, height / 2, -side.dr * (cell - thick) / 2};
                    Vector3 size = side.dc == 0 ? Vector3{cell, height, thick} : Vector3{thick, height, cell};
                    // Two rails are drawn, at 0.75 and 0.35 m, while the collider is solid from
                    // the floor up to 1 m.
                    parts.push_back({{"box", Vec({size.x, 0.12f, size.z})}, {"at", Vec(at + Vector3{0, 0.25f, 0})}, {"color", "#8a5a32"}});
                    parts.push_back({{"box", Vec({size.x, 0.12f, size.z})}, {"at", Vec(at - Vector3{0, 0.15f, 0})}, {"color", "#8a5a32"}});
                    colliders.push_back(Component("BoxCollider", {{"center", Vec(at)}, {"size", Vec(size)}}));
                }
            }
        }
        if (colliders.empty()) return nullptr;
        Json fence = Object("YardFence", {0, 0, 0});
        fence["tag"] = "WallColliders";
        colliders.insert(colliders.begin(), Component("MeshFilter", {{"mesh", {{"name", "Yard Fence"}, {"parts", parts}}}}));
        colliders.insert(colliders.begin() + 1, Component("MeshRenderer", {{"material", "LevelFloor"}}));
        fence["components"] = colliders;
        return fence;
    }

    // Random levels: every candidate place, switched off, for the creator
    // to switch on. Each place holds its looks as children.
    Json RandomPlaces() {
        Json places = Object("RandomPlaces", {0, 0, 0});
        for (const auto& [symbol, e] : level_.legend) {
            const bool pallets = e.kind == "pallets";
            // These five kinds have to be keys of `kNames` in RandomPlace, whose at() throws for
            // another one.
            if (e.kind != "cones" && e.kind != "obstacles" && !pallets && e.kind != "letters" && e.kind != "special") continue;
            for (const LevelGroup& g : level_.Groups(symbol)) {
                // A special object takes one place at the centre of its group, so a list of one
                // cell makes the loop run once; the other kinds get a place per cell.
                for (const LevelCell& c : e.kind == "special" ? std::vector<LevelCell>{g.cells[0]} : g.cells) {
                    Vector3 at = e.kind == "special" ? Center(g) : level_.CellCenter(c.col, c.row);
                    RandomPlace(places, e, at, pallets && e.Arg("entry") == "ew");
                }
            }
        }
        return places;
    }

    void RandomPlace(Json& places, const LevelLegendEntry& e, Vector3 at, bool alongX) {
        static const std::map<std::string, std::string> kNames = {
            {"cones", "Cone Place"}, {"obstacles", "Obstacle Place"}, {"pallets", "Pallet Place"}, {"letters", "Letter Place"},
            {"special", "Special"}};
        std::string name = Numbered(kNames.at(e.kind));
        std::string path = "RandomPlaces/" + name;
        // A special is the object itself, hidden until drawn, and not a place with looks below it.
        if (e.kind == "special") {
            Facing facing = Facing::North;
            LevelFile::ParseFacing(e.Arg("facing"), facing);
            Json special = Instance(e.args[0], name, at, LevelFile::YawOf(facing));
            special["active"] = false;
            AddChild(places, std::move(special));
            specialPaths_.push_back(path);
            return;
        }
        Json place = Object(name, at);
        // A letter place stays an empty point, because the four letters already exist under
        // Letters and are moved by the creator.
        if (e.kind != "letters") {
            int look = 0;
            for (size_t i = 0; i < e.args.size(); ++i) {
                const std::string& prefab = e.args[i];
                // Arguments are prefab names, apart from the word "entry" and its axis. The list
                // Pallet, entry, ew, PalletSmall gives two pieces, "Pallet 1" and "Pallet 2".
                if (prefab == "entry") {
                    ++i;  // the word after it is the axis
                    continue;
                }
                // Numbered has already raised the counter, so it holds this place's number: place
                // 7 gives 7 % 6 = 1 and 15 degrees, the same for the looks of that place. Pallets
                // stay square to the grid.
                float yaw = e.kind == "pallets" ? (alongX ? 90.0f : 0.0f) : 15.0f * static_cast<float>(counters_[kNames.at(e.kind)] % 6);
                Json piece = Instance(prefab, e.kind == "pallets" ? "Pallet " + std::to_string(++look) : prefab, {0, 0, 0}, yaw);
                piece["active"] = false;
                AddChild(place, std::move(piece));
            }
        }
        AddChild(places, std::move(place));
        // One list per kind, as the creator takes them in separate fields with separate limits.
        if (e.kind == "cones") conePlaces_.push_back(path);
        if (e.kind == "obstacles") obstaclePlaces_.push_back(path);
        if (e.kind == "letters") letterPlaces_.push_back(path);
        if (e.kind == "pallets") {
            palletPlaces_.push_back(path);
            randomMarkers_.push_back(at);
        }
    }

    Json Creator() const {
        Json fields = {{"LettersObjects", Json::array({"Letters/F", "Letters/O", "Letters/R", "Letters/K"})},
                       {"LettersPositions", letterPlaces_},
                       {"ConeSpawnPositions", conePlaces_},
                       {"PotykaczSpawnPositions", obstaclePlaces_},
                       {"PalletsSpawnPositions", palletPlaces_},
                       {"_PalletsPickupObjects", markerPaths_},
                       {"_PalletsDeliveryObjects", zonePaths_},
                       {"_PalletsFolder", LevelCompiler::kPalletsName},
                       {"SpecialObjectsSpawnPositions", specialPaths_}};
        const std::pair<const char*, const char*> ranges[] = {
            {"cones", "Cones"}, {"obstacles", "Potykacz"}, {"pallets", "Pallets"}, {"specials", "SpecialObjects"}};
        for (const auto& [kind, field] : ranges) {
            // Builds a pair of field names per kind: "obstacles" fills `_MinPotykaczToSpawn` and
            // `_MaxPotykaczToSpawn`.
            LevelRange r = level_.RangeOf(kind);
            fields[std::string("_Min") + field + "ToSpawn"] = r.min;
            fields[std::string("_Max") + field + "ToSpawn"] = r.max;
        }
        Json components = Json::array();
        // The day's seed is set before the creator draws.
        if (level_.mode == "daily") components.push_back("DailyDelivery");
        components.push_back(Component("RandomLevelCreator", fields));
        Json o = Object(LevelCompiler::kCreatorName, {0, 0, 0});
        o["components"] = std::move(components);
        return o;
    }

    const LevelFile& level_;
    const Theme& theme_;
    std::string snowfallPath_;
    Json randomPlaces_;
    Json letterPlaces_ = Json::array(), conePlaces_ = Json::array(), obstaclePlaces_ = Json::array();
    Json palletPlaces_ = Json::array(), specialPaths_ = Json::array();
    std::vector<Vector3> randomMarkers_;
    // The last number given out per base name; RandomPlace also reads it for its yaw.
    std::map<std::string, int> counters_;
    Json markerPaths_ = Json::array();
    std::vector<std::string> zonePaths_;
    Json checkpointPaths_ = Json::array();
    // Paths of obstacles flagged "noteasy", from both obstacle parents.
    Json easyHidden_ = Json::array();
    std::vector<Vector3> palletPositions_;
    // The ground borders of a stand that may still grow while pallets and zones are placed.
    struct StandRect {
        LevelRaise raise;
        float x0, x1, z0, z1;
    };
    std::vector<StandRect> stands_;
    std::string finishPath_;
    std::string lootPath_;
};
}  // namespace

// The temporary Compiler lives to the end of the statement, so the level it refers to is still
// there while Run works.
Result<Json> LevelCompiler::Compile(const LevelFile& level) { return Compiler(level).Run(); }

// Counts the neighbours whose belt step leads into this cell. The neighbour to the right, at (1,
// 0), must step (-1, 0), the reverse of the way to it. A pallet on the belt can count as well, as
// BeltStep works out its step.
int LevelCompiler::ConveyorFeeds(const LevelFile& level, int col, int row) {
    int feeds = 0;
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : steps) {
        int dc = 0, dr = 0;
        if (LevelCompiler::BeltStep(level, col + s[0], row + s[1], dc, dr) && dc == -s[0] && dr == -s[1]) ++feeds;
    }
    return feeds;
}

// Follows the belt from a cell to its end, in order of travel. For ">>v" from column 0 it takes
// columns 0, 1 and 2 and goes on one row down. A start that is no belt cell gives an empty path.
std::vector<LevelCell> LevelCompiler::ConveyorPath(const LevelFile& level, int col, int row) {
    std::vector<LevelCell> path;
    int dc = 0, dr = 0;
    while (LevelCompiler::BeltStep(level, col, row, dc, dr)) {
        // Ends the walk when a belt leads back into itself; without this check it would go round
        // for ever.
        for (LevelCell c : path) {
            if (c.col == col && c.row == row) return path;
        }
        path.push_back({col, row});
        col += dc;
        row += dr;
    }
    return path;
}

// Looks for a side of the door where the wall is long enough to take the open leaf. Returns false,
// with `slide` untouched, when neither side is; `slide` may be null when just the answer is
// needed.
bool LevelCompiler::DoorPocketOpen(const LevelFile& level, const LevelGroup& door, Vector3* slide) {
    // One row deep means the door lies along x, which includes a single cell.
    bool alongX = door.depthCells() == 1;
    // Every one of the `kDoorPocketCells` cells from the start outwards must be wall.
    auto wallRun = [&](int startCol, int startRow, int dc, int dr) {
        for (int i = 0; i < kDoorPocketCells; ++i) {
            if (level.KindOf(level.At(startCol + dc * i, startRow + dr * i)) != CellKind::Wall) return false;
        }
        return true;
    };
    struct Option {
        int col, row, dc, dr;
        Vector3 direction;
    };
    // East is tried before west and north before south, so with room on both sides the first wins.
    // One row up the plan is +z, hence the row step -1 beside the direction (0, 0, 1).
    const Option options[2] = {
        alongX ? Option{door.maxCol + 1, door.minRow, 1, 0, {1, 0, 0}} : Option{door.minCol, door.minRow - 1, 0, -1, {0, 0, 1}},
        alongX ? Option{door.minCol - 1, door.minRow, -1, 0, {-1, 0, 0}} : Option{door.minCol, door.maxRow + 1, 0, 1, {0, 0, -1}},
    };
    for (const Option& o : options) {
        if (wallRun(o.col, o.row, o.dc, o.dr)) {
            if (slide) *slide = o.direction;
            return true;
        }
    }
    return false;
}
