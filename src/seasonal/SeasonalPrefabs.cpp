/*
 * Builds the winter props and the pallet ramp as JSON node trees. Small helpers describe coloured
 * shapes, Look bundles them into one mesh with a renderer, and each prefab function adds its
 * colliders and behaviours. At start-up Register adds Provide to the prefab library; Provide
 * accepts a name found in kNames and passes it to Build, which picks the function. A new prefab
 * therefore needs both an entry in kNames and a branch in Build.
 */
#include "seasonal/SeasonalPrefabs.h"

#include <cmath>
#include <mutex>
#include <string>

#include "forklift/PrefabJson.h"
#include "seasonal/SnowBall.h"
#include "seasonal/SnowFall.h"

namespace SeasonalPrefabs {
namespace {
using PrefabJson::AddChild;
using PrefabJson::AddComponent;
using PrefabJson::Node;
using PrefabJson::Vec;

constexpr const char* kSnow = "#f1f5fb";
constexpr const char* kIce = "#d4e9f7";

// The shape's name is itself the key for its size, an array for boxes and planes and an object for
// the rest. Rotation and scale are written only when they differ from none and 1, so a plain box
// has just "box", "at" and "color".
Json Part(const char* shape, Json size, Vector3 at, const char* color, Vector3 rotation = {}, Vector3 scale = {1, 1, 1}) {
    Json p = {{shape, std::move(size)}, {"at", Vec(at)}, {"color", color}};
    if (rotation.sqrMagnitude() > 0) p["rotation"] = Vec(rotation);
    if (scale.x != 1 || scale.y != 1 || scale.z != 1) p["scale"] = Vec(scale);
    return p;
}
Json Box(Vector3 size, Vector3 at, const char* color) { return Part("box", Vec(size), at, color); }
// The position is the middle of the shape, not its foot: the tree's tub, 0.35 high, is placed at
// 0.175 to stand on the floor.
Json Round(const char* shape, float radius, float height, Vector3 at, const char* color, Vector3 rotation = {}) {
    return Part(shape, {{"radius", radius}, {"height", height}, {"segments", 12}}, at, color, rotation);
}
Json Ball(float radius, Vector3 at, const char* color, Vector3 scale = {1, 1, 1}) {
    return Part("sphere", {{"radius", radius}, {"segments", 10}, {"rings", 6}}, at, color, {}, scale);
}

// The prefab functions return this result as the finished node. The castShadows key is written
// only to turn shadows off.
Json& Look(Json& o, const std::string& mesh, Json parts, bool shadows = true) {
    AddComponent(o, "MeshFilter", {{"mesh", {{"name", mesh}, {"parts", std::move(parts)}}}});
    Json renderer = {{"material", "LevelProp"}};
    if (!shadows) renderer["castShadows"] = false;
    return AddComponent(o, "MeshRenderer", renderer);
}

// A snowball of 0.1 m radius at scale 1: 1.2 m across at the big grade (6).
// It starts turned a little off every axis, so that rolling in any
// direction changes the y component of its rotation, which is what makes it grow.
Json SnowBallPrefab() {
    Json o = Node("SnowBall", {}, {20, 35, 10});
    o["tag"] = "PhysicalObject";
    AddComponent(o, "Rigidbody", {{"mass", 20}, {"angularDrag", 0.2f}});
    // Matches the radius of the drawn ball below. SnowBall scales the whole node, so both grow
    // together: scale 3 makes each 0.3 m in radius.
    AddComponent(o, "SphereCollider", {{"radius", 0.1f}});
    AddComponent(o, "SnowBall");
    Json parts = Json::array({Ball(0.1f, {}, kSnow)});
    // Clods of earth and leaves picked up on the way show it turning.
    const Vector3 clods[] = {{0.09f, 0.02f, 0}, {-0.03f, 0.08f, 0.05f}, {0, -0.05f, -0.085f}, {-0.06f, -0.06f, 0.05f}};
    // The centres lie 0.092 to 0.099 m from the middle, so the clods are about half sunk into the
    // surface. They are only drawn; the collider stays a smooth sphere.
    for (Vector3 c : clods) parts.push_back(Ball(0.022f, c, "#7a6650"));
    return Look(o, "SnowBall", parts);
}

// A wooden toy soldier, just under a metre tall. Knocking one over counts
// for the nutcracker challenge of a winter level; it is found by its name.
Json NutcrackerPrefab() {
    Json o = Node("Nutcracker");
    o["tag"] = "PhysicalObject";
    AddComponent(o, "Rigidbody", {{"mass", 4}, {"angularDrag", 0.3f}});
    o["components"].push_back(PrefabJson::BoxCollider({0.34f, 0.06f, 0.34f}, {0, 0.03f, 0}));
    // Spans 0.045 to 0.995 m, overlapping the wider foot plate so that no gap is left between the
    // two boxes.
    o["components"].push_back(PrefabJson::BoxCollider({0.26f, 0.95f, 0.2f}, {0, 0.52f, 0}));
    AddComponent(o, "TimePenaltyOnCollision", {{"_penalty", 1}});
    const char* red = "#c41f2c";
    const char* black = "#18181c";
    const char* gold = "#e3b33c";
    const char* white = "#f4f1ea";
    // Stacked from the floor up, each part starting where the last ends: plate to 0.06, boots to
    // 0.22, legs to 0.40, body to 0.67, head to 0.84, hat to 1.04. Changing one height means
    // shifting everything above it. The face looks along +z.
    Json parts = Json::array({
        Part("bevelBox", {{"size", Vec({0.34f, 0.06f, 0.34f})}, {"bevel", 0.01f}}, {0, 0.03f, 0}, "#2f7d3a"),
        Round("cylinder", 0.05f, 0.16f, {-0.06f, 0.14f, 0}, black),
        Round("cylinder", 0.05f, 0.16f, {0.06f, 0.14f, 0}, black),
        Round("cylinder", 0.045f, 0.18f, {-0.06f, 0.31f, 0}, white),
        Round("cylinder", 0.045f, 0.18f, {0.06f, 0.31f, 0}, white),
        Part("bevelBox", {{"size", Vec({0.24f, 0.27f, 0.16f})}, {"bevel", 0.02f}}, {0, 0.535f, 0}, red),
        Box({0.25f, 0.04f, 0.17f}, {0, 0.43f, 0}, black),
        Box({0.05f, 0.035f, 0.02f}, {0, 0.43f, 0.085f}, gold),
        Box({0.03f, 0.2f, 0.01f}, {0, 0.56f, 0.082f}, gold),
        Round("capsule", 0.04f, 0.26f, {-0.155f, 0.54f, 0}, red),
        Round("capsule", 0.04f, 0.26f, {0.155f, 0.54f, 0}, red),
        Ball(0.035f, {-0.155f, 0.41f, 0}, white),
        Ball(0.035f, {0.155f, 0.41f, 0}, white),
        Part("bevelBox", {{"size", Vec({0.16f, 0.17f, 0.15f})}, {"bevel", 0.02f}}, {0, 0.755f, 0}, "#f0c6a2"),
        Box({0.15f, 0.06f, 0.03f}, {0, 0.695f, 0.075f}, white),
        Box({0.025f, 0.02f, 0.01f}, {-0.035f, 0.78f, 0.076f}, black),
        Box({0.025f, 0.02f, 0.01f}, {0.035f, 0.78f, 0.076f}, black),
        Ball(0.018f, {0, 0.745f, 0.08f}, "#d9534f"),
        Round("cylinder", 0.085f, 0.2f, {0, 0.94f, 0}, black),
        Part("torus", {{"major", 0.085f}, {"minor", 0.012f}, {"majorSegments", 16}, {"minorSegments", 6}},
             {0, 0.86f, 0}, gold),
        Ball(0.03f, {0, 1.05f, 0}, gold),
    });
    return Look(o, "Nutcracker", parts);
}

// Snow on the floor: a zone tagged "Snow" one metre square (levels stretch
// it over a rectangle), a thin white layer with a few drifts.
Json SnowPatchPrefab() {
    Json o = Node("SnowPatch");
    o["tag"] = "Snow";
    // The trigger reaches from the floor to 1.5 m, so a ball resting on the patch is inside it.
    // SnowBall checks the tag on the collider's own object, so the tag and this collider must stay
    // on the same node.
    AddComponent(o, "BoxCollider", {{"size", Vec({1, 1.5f, 1})}, {"center", Vec({0, 0.75f, 0})}, {"isTrigger", true}});
    Json look = Node("Look");
    // Raised 12 mm so that the sheet does not coincide with the floor.
    Json parts = Json::array({Part("plane", Json::array({1, 1}), {0, 0.012f, 0}, kSnow)});
    const Vector3 drifts[] = {{-0.3f, 0, -0.25f}, {0.28f, 0, 0.2f}, {0.05f, 0, -0.05f}};
    // Flattened to 0.12 of their height and centred on the floor, the drifts rise about 26 mm.
    for (Vector3 d : drifts) parts.push_back(Ball(0.22f, d, kSnow, {1, 0.12f, 0.8f}));
    Look(look, "SnowPatch", parts, false);
    return AddChild(o, look);
}

// A fir in a tub, 2.6 m to the star, hung with baubles and lights.
Json XmasTreePrefab() {
    Json o = Node("XmasTree");
    // The box reaches 0.65 m out from the trunk, while the lowest branches reach 0.9 m, so their
    // tips can be passed through.
    o["components"].push_back(PrefabJson::BoxCollider({1.3f, 2.5f, 1.3f}, {0, 1.25f, 0}));
    Json parts = Json::array({
        Round("cylinder", 0.36f, 0.35f, {0, 0.175f, 0}, "#a3242b"),
        Part("torus", {{"major", 0.36f}, {"minor", 0.03f}, {"majorSegments", 20}, {"minorSegments", 6}},
             {0, 0.35f, 0}, "#e3b33c"),
        Round("cylinder", 0.09f, 0.4f, {0, 0.5f, 0}, "#6b4424"),
    });
    struct Tier {
        float radius, height, middle;
        const char* color;
    };
    // The cones overlap so that no trunk shows between them: they span 0.5 to 1.5, 1.125 to 1.975
    // and 1.7 to 2.4 m.
    const Tier tiers[] = {{0.9f, 1.0f, 1.0f, "#1f6b3a"}, {0.72f, 0.85f, 1.55f, "#237a42"}, {0.5f, 0.7f, 2.05f, "#2a8a4b"}};
    const char* baubles[] = {"#d7263d", "#e3b33c", "#2f6fd6", "#f4f1ea", "#b83fd1"};
    int n = 0;
    for (const Tier& t : tiers) {
        parts.push_back(Part("cone", {{"radius", t.radius}, {"height", t.height}, {"segments", 14}}, {0, t.middle, 0}, t.color));
        // Baubles round the lower part of each tier, where it is widest.
        const float y = t.middle - t.height * 0.3f;
        // At 0.3 of the height below the middle a cone has 0.8 of its base radius, so the baubles
        // are centred on its surface. The lowest tier gives y = 0.7 and r = 0.72.
        const float r = t.radius * 0.8f;
        // Truncated to 8, 6 and 4 baubles for the three tiers.
        const int count = static_cast<int>(t.radius * 9);
        for (int i = 0; i < count; ++i, ++n) {
            // Odd baubles move on by half a step, which makes the spacing uneven: with 8 to a ring
            // the angles run 0, 67.5, 90, 157.5 degrees. n is not reset between tiers, so the
            // colours carry on, the second tier starting at index 3.
            const float a = 6.2832f * (static_cast<float>(i) + 0.5f * static_cast<float>(n % 2)) / static_cast<float>(count);
            parts.push_back(Ball(0.055f, {r * std::cos(a), y, r * std::sin(a)}, baubles[n % 5]));
        }
        for (int i = 0; i < count; ++i) {
            const float a = 6.2832f * (static_cast<float>(i) + 0.25f) / static_cast<float>(count);
            // Adding 0.3 of the height back puts the lights at the tier's middle, at 0.56 of its
            // radius where the cone has 0.5, so they sit just outside it. The quarter step keeps
            // them off the baubles' angles.
            parts.push_back(Ball(0.025f, {r * 0.7f * std::cos(a), y + t.height * 0.3f, r * 0.7f * std::sin(a)}, "#fff1a8"));
        }
    }
    // Starts at 2.4 m, exactly where the top cone ends.
    parts.push_back(Ball(0.1f, {0, 2.5f, 0}, "#ffd84a", {1, 1, 0.5f}));
    parts.push_back(Round("cone", 0.05f, 0.16f, {0, 2.62f, 0}, "#ffd84a"));
    // Presents under the tree.
    parts.push_back(Box({0.3f, 0.22f, 0.3f}, {0.55f, 0.11f, 0.45f}, "#2f6fd6"));
    parts.push_back(Box({0.26f, 0.3f, 0.22f}, {-0.55f, 0.15f, 0.4f}, "#d7263d"));
    parts.push_back(Box({0.32f, 0.03f, 0.05f}, {0.55f, 0.23f, 0.45f}, "#e3b33c"));
    return Look(o, "XmasTree", parts);
}

// Frost for one metre of rack: snow on the decks and the top beams, icicles
// under the beams. Placed where a rack bay stands.
Json RackFrostPrefab() {
    // Mesh and renderer only: without a collider the frost has no effect on the physics.
    Json o = Node("RackFrost");
    Json parts = Json::array();
    for (float y : {1.33f, 2.43f}) parts.push_back(Box({1.0f, 0.04f, 0.8f}, {0, y, 0}, kSnow));
    for (float z : {-0.42f, 0.42f}) {
        parts.push_back(Box({1.0f, 0.03f, 0.07f}, {0, 2.405f, z}, kSnow));
        int i = 0;
        for (float beam : {1.19f, 2.29f}) {
            for (float x : {-0.36f, -0.12f, 0.15f, 0.38f}) {
                // The remainder runs 0, 3, 2, 1, giving lengths of 0.06, 0.15, 0.12 and 0.09 m:
                // irregular to the eye but the same on every build.
                const float length = 0.06f + 0.03f * static_cast<float>((i++ * 7) % 4);
                // Turned over to point down, with its middle half a length below the beam so that
                // the base touches it. At 1.19 a 0.15 m icicle is centred at 1.115 and ends at
                // 1.04.
                parts.push_back(Round("cone", 0.016f, length, {x, beam - length / 2, z}, kIce, {180, 0, 0}));
            }
        }
    }
    return Look(o, "RackFrost", parts, false);
}

Json SnowFallPrefab() {
    Json o = Node("SnowFall");
    AddComponent(o, "SnowFall");
    // Unlit and double-sided, so flakes keep their white in any light and do not vanish when seen
    // from behind.
    const Json material = {{"name", "Snowflake"}, {"shader", "Unlit"}, {"color", "#ffffff"}, {"doubleSided", true}, {"castShadows", false},
                           {"receiveShadows", false}};
    for (const char* layer : {"Lower", "Upper"}) {
        Json l = Node(layer);
        AddComponent(l, "MeshFilter", {{"mesh", "SnowFlakes"}});
        AddComponent(l, "MeshRenderer", {{"material", material}, {"castShadows", false}});
        AddChild(o, l);
    }
    return o;
}

// The sandbox's ramp of pallets: two slopes of pallet decks either side of
// a stack 0.5 m high, 2.4 m wide, 7.2 m end to end along z. Solid; a
// forklift drives over it.
Json PalletRampPrefab() {
    Json o = Node("PalletRamp");
    const float height = 0.5f, run = 3.0f, top = 1.2f, width = 2.4f;
    // The sloping side of a triangle 3 m long and 0.5 m high: about 3.04 m at 9.46 degrees.
    const float length = std::sqrt(run * run + height * height);
    const float angle = std::atan2(height, run) * 57.29578f;
    Json stack = Node("Stack", {0, 0, 0});
    AddComponent(stack, "BoxCollider", {{"size", Vec({width, height, top})}, {"center", Vec({0, height / 2, 0})}});
    Json parts = Json::array();
    // Four layers of 0.125 m make up the 0.5 m height. The boards of the top layer end at 0.4975,
    // just under the top of the collider.
    for (int layer = 0; layer < 4; ++layer) {
        float y = 0.0625f + 0.125f * layer;
        parts.push_back(Box({width, 0.03f, top}, {0, y + 0.045f, 0}, "#c89b5d"));
        for (float x : {-1.0f, 0.0f, 1.0f}) parts.push_back(Box({0.12f, 0.09f, top}, {x, y - 0.02f, 0}, "#a97c43"));
    }
    Look(stack, "PalletRampStack", parts);
    AddChild(o, stack);
    // Each slope is centred half-way down: at z = 2.1 and y = 0.25 its upper edge meets the stack
    // at z = 0.6, y = 0.5 and its lower edge meets the floor at z = 3.6. Flipping the sign of both
    // offset and angle mirrors it.
    for (int side : {1, -1}) {
        // Each slope leans down away from the stack.
        Json slope = Node(side > 0 ? "SlopeNorth" : "SlopeSouth", {0, height / 2, side * (top / 2 + run / 2)}, {side * angle, 0, 0});
        // Shifted down by half its thickness so that the top face lies in the plane of the node
        // and meets the stack without a step.
        AddComponent(slope, "BoxCollider", {{"size", Vec({width, 0.06f, length})}, {"center", Vec({0, -0.03f, 0})}});
        Json deck = Json::array({Box({width, 0.04f, length}, {0, -0.02f, 0}, "#c89b5d")});
        // Five slats, 0.6 m apart. They stand 22 mm proud of the deck but are not part of the
        // collider, so wheels do not feel them.
        for (float z = -length / 2 + 0.3f; z < length / 2; z += 0.6f) deck.push_back(Box({width, 0.045f, 0.1f}, {0, 0.0f, z}, "#a97c43"));
        // Both slopes pass identical parts, so one mesh name can serve for the two.
        Look(slope, "PalletRampSlope", deck);
        AddChild(o, slope);
    }
    return o;
}

// No value means the name does not belong here. The list is checked first because Build answers an
// unknown name with null Json, not with an error.
std::optional<Result<SceneSource>> Provide(std::string_view name) {
    for (std::string_view known : kNames) {
        if (name == known) return SceneSource{Build(name), "prefab " + std::string(name)};
    }
    return std::nullopt;
}

// Initialising this constant runs the registration during program start-up, without a call from
// elsewhere.
const bool kRegistered = [] {
    Register();
    return true;
}();
}  // namespace

Json Build(std::string_view name) {
    if (name == "SnowBall") return SnowBallPrefab();
    if (name == "Nutcracker") return NutcrackerPrefab();
    if (name == "SnowPatch") return SnowPatchPrefab();
    if (name == "XmasTree") return XmasTreePrefab();
    if (name == "RackFrost") return RackFrostPrefab();
    if (name == "SnowFall") return SnowFallPrefab();
    if (name == "PalletRamp") return PalletRampPrefab();
    return Json();
}

// May be called repeatedly, from several threads too: the once flag keeps the provider from being
// added twice. As a local static, the flag is ready even when the call comes during start-up
// initialisation.
void Register() {
    static std::once_flag once;
    std::call_once(once, [] {
        SnowFallMesh::Register();
        PrefabLibrary::AddProvider(Provide);
    });
}
}  // namespace SeasonalPrefabs
