/*
 * Builds the scene JSON for the pieces whose size the plan decides. Each public method makes an
 * Instance of a prefab on the floor and adds overrides to it: a box collider on the root and a
 * mesh of coloured boxes for its Look. Part positions count from the middle of the footprint at
 * floor level, with y up. The collider and the look are computed separately from the same size and
 * height, so a change to one needs the same change in the other.
 */
#include "level/LevelPieces.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "level/LevelJson.h"

using LevelJson::AddOverride;
using LevelJson::Instance;
using LevelJson::Override;
using LevelJson::Vec;

namespace {
Json Box(Vector3 size, Vector3 at, const std::string& color) {
    return {{"box", Vec(size)}, {"at", Vec(at)}, {"color", color}};
}

Json Mesh(const std::string& name, Json parts) { return {{"mesh", {{"name", name}, {"parts", std::move(parts)}}}}; }

// Spans `bottom` to `top` over the footprint and ignores size.y. A roof from 2.5 to 2.7 gets a box
// 0.2 high centred at 2.6.
Json SolidCollider(Vector3 size, float bottom, float top) {
    return {{"size", Vec({size.x, top - bottom, size.z})}, {"center", Vec({0, (bottom + top) / 2, 0})}};
}

// Uprights at the corners, a steel deck on top and, on a tall shelf, a
// lower shelf of cartons: a bay of rack that holds one pallet.
Json ShelfLook(Vector3 s, float h, const std::string& rack) {
    Json parts = Json::array();
    const float post = 0.08f, hx = s.x / 2 - post / 2, hz = s.z / 2 - post / 2;
    for (float x : {-hx, hx}) {
        for (float z : {-hz, hz}) parts.push_back(Box({post, h, post}, {x, h / 2, z}, rack));
    }
    for (float z : {-hz, hz}) parts.push_back(Box({s.x, 0.1f, 0.06f}, {0, h - 0.07f, z}, "#f2a516"));
    parts.push_back(Box({s.x - 0.04f, 0.04f, s.z - 0.04f}, {0, h - 0.02f, 0}, "#9aa3ad"));
    if (h > 1.0f) {
        // Rounds 45% of the height to a tenth of a metre: h = 1.5 gives 0.675, and 6.75 rounds to
        // 7, so 0.7.
        float low = std::round(h * 0.45f * 10) / 10;
        parts.push_back(Box({s.x - 0.1f, 0.03f, s.z - 0.1f}, {0, low, 0}, "#9aa3ad"));
        parts.push_back(Box({0.5f, 0.35f, 0.45f}, {-0.2f, low + 0.19f, 0.1f}, "#c9a26b"));
        parts.push_back(Box({0.35f, 0.28f, 0.4f}, {0.28f, low + 0.15f, -0.15f}, "#b98d52"));
    }
    return parts;
}

// A concrete dock with a yellow edge band and black rubber bumpers.
Json DockLook(Vector3 s, float h) {
    Json parts = Json::array({Box({s.x, h, s.z}, {0, h / 2, 0}, "#b4b9bf")});
    parts.push_back(Box({s.x + 0.02f, 0.06f, s.z + 0.02f}, {0, h - 0.03f, 0}, "#f2c230"));
    for (int side = 0; side < 4; ++side) {
        bool alongX = side < 2;
        float sign = side % 2 == 0 ? 1.0f : -1.0f;
        float length = alongX ? s.x : s.z;
        for (float t : {-0.3f, 0.3f}) {
            // Half the bumper's 0.08 depth is added so that its back rests on the face. It
            // therefore sticks out 0.08 past the footprint and the collider.
            Vector3 at = alongX ? Vector3{t * length, h * 0.55f, sign * (s.z / 2 + 0.04f)}
                                : Vector3{sign * (s.x / 2 + 0.04f), h * 0.55f, t * length};
            Vector3 size = alongX ? Vector3{0.25f, 0.3f, 0.08f} : Vector3{0.08f, 0.3f, 0.25f};
            parts.push_back(Box(size, at, "#2b2d31"));
        }
    }
    return parts;
}

// A semi-trailer's flatbed: a wooden deck on a dark chassis, wheels at one
// end and landing legs at the other.
Json TruckLook(Vector3 s, float h) {
    // The trailer runs along its longer side, or along z when square. The helpers below take
    // (along, height, across) and swap x and z to suit, so the parts are written once for both
    // cases.
    bool alongZ = s.z >= s.x;
    float length = alongZ ? s.z : s.x, width = alongZ ? s.x : s.z;
    auto at = [&](float along, float y, float across) { return alongZ ? Vector3{across, y, along} : Vector3{along, y, across}; };
    auto size = [&](float along, float y, float across) { return alongZ ? Vector3{across, y, along} : Vector3{along, y, across}; };
    Json parts = Json::array();
    parts.push_back(Box(size(length, 0.12f, width), at(0, h - 0.06f, 0), "#a0704a"));
    parts.push_back(Box(size(length, 0.08f, width + 0.04f), at(0, h - 0.16f, 0), "#d94b3d"));
    // Fills the space from 0.55 up to the red layer's underside at h - 0.2. With h = 1.2 it is
    // 0.45 high, centred at 0.775.
    parts.push_back(Box(size(length - 0.2f, h - 0.75f, width * 0.5f), at(0, (h - 0.2f + 0.55f) / 2, 0), "#3a3f47"));
    for (float along : {-length / 2 + 0.6f, -length / 2 + 1.6f}) {
        for (float across : {-width / 2 + 0.2f, width / 2 - 0.2f}) {
            Json wheel = {{"wheel", {{"radius", 0.45f}, {"width", 0.35f}}}, {"at", Vec(at(along, 0.45f, across))},
                          {"rotation", Vec({0, alongZ ? 0.0f : 90.0f, 0})}};
            parts.push_back(wheel);
        }
    }
    for (float across : {-width / 2 + 0.3f, width / 2 - 0.3f}) {
        parts.push_back(Box(size(0.1f, h - 0.2f, 0.1f), at(length / 2 - 1.0f, (h - 0.2f) / 2, across), "#6c737d"));
    }
    return parts;
}

// Container falls back on the "red" entry through at(), which throws when the key is absent, so
// that entry has to stay.
const std::map<std::string, std::string, std::less<>> kContainerColors = {
    {"red", "#c8402f"}, {"blue", "#2f6db5"}, {"green", "#3f8f4f"},
    {"orange", "#e07b26"}, {"grey", "#7f8a94"}, {"white", "#e8ecef"}};

// Corrugated walls (ribs along the long sides), corner posts, and the
// doors' locking bars at one end.
Json ContainerLook(Vector3 s, const std::string& color) {
    const float h = LevelPieces::kContainerHeight;
    bool alongZ = s.z >= s.x;
    float length = alongZ ? s.z : s.x, width = alongZ ? s.x : s.z;
    auto at = [&](float along, float y, float across) { return alongZ ? Vector3{across, y, along} : Vector3{along, y, across}; };
    auto size = [&](float along, float y, float across) { return alongZ ? Vector3{across, y, along} : Vector3{along, y, across}; };
    // The body stops 0.05 short of the footprint on each side. That lets ribs, posts and door bars
    // stand out from the walls and still end within the collider.
    Json parts = Json::array({Box({s.x - 0.1f, h - 0.1f, s.z - 0.1f}, {0, h / 2, 0}, color)});
    for (float along = -length / 2 + 0.35f; along < length / 2 - 0.2f; along += 0.35f) {
        for (float across : {-width / 2 + 0.04f, width / 2 - 0.04f}) {
            parts.push_back(Box(size(0.12f, h - 0.3f, 0.06f), at(along, h / 2, across), color));
        }
    }
    for (float along : {-length / 2 + 0.06f, length / 2 - 0.06f}) {
        for (float across : {-width / 2 + 0.06f, width / 2 - 0.06f}) {
            parts.push_back(Box(size(0.12f, h, 0.12f), at(along, h / 2, across), "#4a4f57"));
        }
    }
    parts.push_back(Box(size(length, 0.1f, width), at(0, h - 0.05f, 0), "#4a4f57"));
    // Fractions of the width, scaled by 0.8: at a width of 2.4 the bars stand 0.96 and 0.288
    // either side of the middle.
    for (float across : {-0.5f, -0.15f, 0.15f, 0.5f}) {
        parts.push_back(Box(size(0.04f, h - 0.4f, 0.05f), at(length / 2 - 0.03f, h / 2, across * width * 0.8f), "#d7dbe0"));
    }
    return parts;
}
}  // namespace

// A stand other than "dock" or "truck" becomes a shelf. Prefab and look are chosen by two separate
// tests, so a new kind has to be added to both. The box runs from the floor to the raise height,
// where the look's top also lies; center.y is dropped.
Json LevelPieces::Stand(const std::string& name, const LevelRaise& raise, Vector3 center, Vector3 size,
                        const std::string& rackColor) {
    const float h = raise.height;
    std::string prefab = raise.stand == "dock" ? "LoadingDock" : raise.stand == "truck" ? "Flatbed" : "RaisedShelf";
    Json parts = raise.stand == "dock" ? DockLook(size, h) : raise.stand == "truck" ? TruckLook(size, h) : ShelfLook(size, h, rackColor);
    Json stand = Instance(prefab, name, {center.x, 0, center.z});
    AddOverride(stand, Override(".", "BoxCollider", SolidCollider(size, 0, h)));
    AddOverride(stand, Override("Look", "MeshFilter", Mesh(prefab, std::move(parts))));
    return stand;
}

// Slats lie across the shorter side and are spaced along the longer one. The solid box takes the
// 0.2 above `height`, the same layer as the frame, and the CameraZone box fills the room from the
// floor to `height`, so the two meet without overlapping.
Json LevelPieces::Roof(const std::string& name, float height, Vector3 center, Vector3 size, const std::string& cameraPath) {
    bool slatsAlongZ = size.x >= size.z;
    float span = slatsAlongZ ? size.x : size.z;
    Json parts = Json::array();
    // A span of 4 gives slats at -1.6, -0.8, 0, 0.8 and 1.6; the next, 2.4, is past the limit of
    // 1.8.
    for (float t = -span / 2 + 0.4f; t < span / 2 - 0.2f; t += 0.8f) {
        Vector3 at = slatsAlongZ ? Vector3{t, height + 0.1f, 0} : Vector3{0, height + 0.1f, t};
        Vector3 s = slatsAlongZ ? Vector3{0.18f, 0.14f, size.z} : Vector3{size.x, 0.14f, 0.18f};
        parts.push_back(Box(s, at, "#e9eef2"));
    }
    for (float sign : {-1.0f, 1.0f}) {
        parts.push_back(Box({size.x, 0.2f, 0.12f}, {0, height + 0.1f, sign * (size.z / 2 - 0.06f)}, "#5f8fb3"));
        parts.push_back(Box({0.12f, 0.2f, size.z}, {sign * (size.x / 2 - 0.06f), height + 0.1f, 0}, "#5f8fb3"));
    }
    Json roof = Instance("LowRoof", name, {center.x, 0, center.z});
    AddOverride(roof, Override(".", "BoxCollider", SolidCollider(size, height, height + kRoofThickness)));
    AddOverride(roof, Override("Look", "MeshFilter", Mesh("Low Roof", std::move(parts))));
    AddOverride(roof, Override("CameraZone", "BoxCollider", SolidCollider(size, 0, height)));
    AddOverride(roof, Override("CameraZone", "CameraTrigger", {{"_cd", cameraPath}}));
    return roof;
}

// A colour missing from the table is painted red. The height is fixed; only the footprint comes
// from `size`.
Json LevelPieces::Container(const std::string& name, const std::string& color, Vector3 center, Vector3 size) {
    auto it = kContainerColors.find(color);
    std::string paint = it != kContainerColors.end() ? it->second : kContainerColors.at("red");
    Json container = Instance("Container", name, {center.x, 0, center.z});
    AddOverride(container, Override(".", "BoxCollider", SolidCollider(size, 0, kContainerHeight)));
    AddOverride(container, Override("Look", "MeshFilter", Mesh("Container", ContainerLook(size, paint))));
    return container;
}

// The sheet fills the first 0.006 above the floor and the streaks lie from 0.006 to 0.010, so they
// rest on top of it.
Json LevelPieces::IcePatch(const std::string& name, Vector3 center, Vector3 size) {
    Json parts = Json::array({Box({size.x - 0.04f, 0.006f, size.z - 0.04f}, {0, 0.003f, 0}, "#b5dcf1")});
    // Pale streaks where the ice has been polished by tyres.
    for (float t = -size.x / 2 + 0.7f; t < size.x / 2 - 0.5f; t += 1.3f) {
        // The sine shifts streaks by up to 0.3 in z without random numbers, so equal sizes give
        // equal patches.
        Json streak = Box({0.12f, 0.004f, std::min(size.z * 0.6f, 2.5f)}, {t, 0.008f, 0.3f * std::sin(t * 3)}, "#eaf7ff");
        streak["rotation"] = Vec({0, 30, 0});
        parts.push_back(streak);
    }
    Json patch = Instance("IceFloor", name, {center.x, 0, center.z});
    AddOverride(patch, Override(".", "BoxCollider", {{"size", Vec({size.x, 1.0f, size.z})}, {"center", Vec({0, 0.5f, 0})}}));
    AddOverride(patch, Override("Look", "MeshFilter", Mesh("Ice", std::move(parts))));
    return patch;
}
