#include "level/LevelOverlap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/SceneLoader.h"

namespace {
// The scene roots whose children are solid pieces of the plan.
constexpr const char* kSolidRoots[] = {"Racks", "Stands", "Machinery"};

struct Footprint {
    std::string name, prefab;
    float x0, x1, z0, z1, y0, y1;
};

bool Vec3(const Json* v, float out[3]) {
    if (!v || !v->is_array() || v->size() != 3) return false;
    for (int i = 0; i < 3; ++i) out[i] = (*v)[i].get<float>();
    return true;
}

// Widens `box` (x0, x1, z0, z1 around the prefab's origin) by the solid
// boxes of one object's components.
void AddBoxes(const Json& components, const float at[3], float box[6], bool& found) {
    if (!components.is_array()) return;
    for (const Json& c : components) {
        if (!c.is_object() || c.value("type", "") != "BoxCollider") continue;
        const Json fields = c.value("fields", Json::object());
        if (fields.value("isTrigger", false)) continue;
        float size[3], center[3] = {0, 0, 0};
        if (!Vec3(fields.contains("size") ? &fields["size"] : nullptr, size)) continue;
        if (fields.contains("center")) Vec3(&fields["center"], center);
        const float x = at[0] + center[0], y = at[1] + center[1], z = at[2] + center[2];
        box[4] = std::min(box[4], y - size[1] / 2);
        box[5] = std::max(box[5], y + size[1] / 2);
        box[0] = std::min(box[0], x - size[0] / 2);
        box[1] = std::max(box[1], x + size[0] / 2);
        box[2] = std::min(box[2], z - size[2] / 2);
        box[3] = std::max(box[3], z + size[2] / 2);
        found = true;
    }
}

// The box around a prefab's solid boxes (x0, x1, z0, z1, y0, y1): its root's, or else its
// children's together (a pallet is its deck, stringers and load).
bool PrefabFootprint(const std::string& prefab, float box[6]) {
    Result<SceneSource> source = PrefabLibrary::Load(prefab);
    if (!source.ok()) return false;
    const Json& doc = source->doc;
    box[0] = box[2] = box[4] = 1e9f;
    box[1] = box[3] = box[5] = -1e9f;
    bool found = false;
    const float origin[3] = {0, 0, 0};
    AddBoxes(doc.value("components", Json::array()), origin, box, found);
    if (found) return true;
    for (const Json& child : doc.value("children", Json::array())) {
        float at[3] = {0, 0, 0};
        Vec3(child.contains("position") ? &child["position"] : nullptr, at);
        AddBoxes(child.value("components", Json::array()), at, box, found);
    }
    return found;
}

// A piece's solid box from an override of its root collider, else from its
// prefab; turned by its yaw (the plan's pieces stand square to the grid).
bool FootprintOf(const Json& piece, Footprint& out) {
    const std::string prefab = piece.value("prefab", "");
    float box[6];
    if (prefab.empty() || !PrefabFootprint(prefab, box)) return false;
    for (const Json& o : piece.value("overrides", Json::array())) {
        if (o.value("path", "") != "." || o.value("component", "") != "BoxCollider") continue;
        const Json fields = o.value("fields", Json::object());
        float size[3], center[3] = {0, 0, 0};
        if (!fields.contains("size") || !Vec3(&fields["size"], size)) continue;
        if (fields.contains("center")) Vec3(&fields["center"], center);
        box[0] = center[0] - size[0] / 2, box[1] = center[0] + size[0] / 2;
        box[2] = center[2] - size[2] / 2, box[3] = center[2] + size[2] / 2;
        box[4] = center[1] - size[1] / 2, box[5] = center[1] + size[1] / 2;
    }
    float at[3] = {0, 0, 0};
    Vec3(piece.contains("position") ? &piece["position"] : nullptr, at);
    float yaw = 0;
    if (piece.contains("rotation") && piece["rotation"].is_array() && piece["rotation"].size() == 3) {
        yaw = piece["rotation"][1].get<float>();
    }
    // The plan's pieces stand square to the grid: a quarter turn to the
    // right takes local +z to +x and local +x to -z.
    const int quarters = ((static_cast<int>(std::lround(yaw / 90)) % 4) + 4) % 4;
    for (int q = 0; q < quarters; ++q) {
        const float x0 = box[0], x1 = box[1];
        box[0] = box[2], box[1] = box[3], box[2] = -x1, box[3] = -x0;
    }
    out = {piece.value("name", ""), prefab, at[0] + box[0], at[0] + box[1], at[2] + box[2], at[2] + box[3],
           at[1] + box[4], at[1] + box[5]};
    return true;
}

// Belt segments of one belt run end to end on purpose, and a pallet that
// starts on a belt rides on it.
bool MeantToTouch(const Footprint& a, const Footprint& b) {
    auto belt = [](const Footprint& f) { return f.prefab == "ConveyorSegment"; };
    auto pallet = [](const Footprint& f) { return f.name.rfind("Pallet (", 0) == 0; };
    return (belt(a) && belt(b)) || (belt(a) && pallet(b)) || (pallet(a) && belt(b));
}

std::string Describe(const Footprint& f) { return f.name.empty() ? f.prefab : f.name; }
}  // namespace

std::vector<std::string> LevelOverlap::Check(const LevelFile& level, const Json& sceneDocument) {
    std::vector<Footprint> pieces;
    for (const Json& root : sceneDocument.value("objects", Json::array())) {
        const std::string name = root.value("name", "");
        if (std::find(std::begin(kSolidRoots), std::end(kSolidRoots), name) == std::end(kSolidRoots)) continue;
        for (const Json& piece : root.value("children", Json::array())) {
            Footprint f;
            if (FootprintOf(piece, f)) pieces.push_back(f);
        }
    }
    std::vector<std::string> problems;
    for (size_t i = 0; i < pieces.size(); ++i) {
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            const Footprint &a = pieces[i], &b = pieces[j];
            const float dx = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
            const float dz = std::min(a.z1, b.z1) - std::max(a.z0, b.z0);
            const float dy = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
            if (dx <= kTolerance || dz <= kTolerance || dy <= kTolerance || MeantToTouch(a, b)) continue;
            const float x = (std::max(a.x0, b.x0) + std::min(a.x1, b.x1)) / 2;
            const float z = (std::max(a.z0, b.z0) + std::min(a.z1, b.z1)) / 2;
            const int col = static_cast<int>(std::floor(x / LevelFile::kCellSize));
            const int row = level.height() - 1 - static_cast<int>(std::floor(z / LevelFile::kCellSize));
            char depth[48];
            std::snprintf(depth, sizeof depth, "%.2f m by %.2f m", dx, dz);
            problems.push_back(level.Where(col, row) + Describe(a) + " and " + Describe(b) + " stand in one another (" +
                               depth + ")");
        }
    }
    return problems;
}
