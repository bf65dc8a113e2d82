/*
 * Builds five level pieces as Json trees of nodes, components and drawn parts. During static
 * initialization kRegistered hands Provide to PrefabLibrary, and a request by name then runs the
 * matching builder and returns its tree as a SceneSource. Colliders and drawn parts are given
 * separately, so a change of size has to be made in both.
 */
#include "rodeo/RodeoPrefabs.h"

#include "forklift/PrefabJson.h"
#include "platform/engine/SceneLoader.h"

using namespace PrefabJson;

namespace RodeoPrefabs {
namespace {
Json Mesh(const std::string& name, Json parts) { return {{"name", name}, {"parts", std::move(parts)}}; }

Json Drawn(Json& object, const std::string& name, Json parts, const char* material = "LevelProp") {
    AddComponent(object, "MeshFilter", {{"mesh", Mesh(name, std::move(parts))}});
    return AddComponent(object, "MeshRenderer", {{"material", material}});
}

// The name must match exactly. A nullopt says that it isn't one of these prefabs, as distinct from
// a Result that failed.
std::optional<Result<SceneSource>> Provide(std::string_view name) {
    const std::pair<const char*, Json (*)()> prefabs[] = {
        {"Basketball", Ball}, {"BowlingPin", Pin}, {"RodeoGoal", Goal}, {"RodeoTrash", Trash}, {"DisqualifyZone", DisqualifyZone}};
    for (const auto& [prefab, build] : prefabs) {
        if (name == prefab) return SceneSource{build(), "prefab " + std::string(name)};
    }
    return std::nullopt;
}

// The value isn't read; its initializer does the registration, so no other code has to call in.
const bool kRegistered = [] {
    PrefabLibrary::AddProvider(Provide);
    return true;
}();
}  // namespace

// A big orange ball with its black seams, light enough to push.
Json Ball() {
    // The root is the ball's centre, so it is raised by one radius to rest on a floor at height 0.
    Json ball = Node("Basketball", {0, kBallRadius, 0});
    AddComponent(ball, "Rigidbody", {{"mass", 12}, {"angularDrag", 0.05f}});
    AddComponent(ball, "SphereCollider", {{"radius", kBallRadius}});
    AddComponent(ball, "Basketball");
    Json parts = Json::array({{{"sphere", {{"radius", kBallRadius}, {"segments", 20}, {"rings", 12}}}, {"color", "#e8721c"}}});
    // Three rings at right angles to one another. Their centre line lies 0.5 percent outside the
    // ball's radius, so a little more than half of each tube stands clear of the sphere.
    for (Vector3 r : {Vector3{0, 0, 0}, Vector3{90, 0, 0}, Vector3{0, 0, 90}}) {
        parts.push_back({{"torus", {{"major", kBallRadius * 1.005f}, {"minor", 0.012f}, {"majorSegments", 32}}},
                         {"rotation", Vec(r)}, {"color", "#1d1d1d"}});
    }
    Drawn(ball, "Basketball", parts);
    return ball;
}

// A white pin with two red rings, standing on its foot.
Json Pin() {
    Json pin = Node("BowlingPin");
    AddComponent(pin, "Rigidbody", {{"mass", 2}, {"angularDrag", 0.2f}});
    AddComponent(pin, "CapsuleCollider", {{"radius", 0.16f}, {"height", kPinHeight}, {"center", Vec({0, kPinHeight / 2, 0})}});
    AddComponent(pin, "BowlingPin");
    // Stacked from the foot up: base 0 to 0.12, belly 0.12 to 0.44, neck 0.4 to 0.7, head 0.7 to
    // 0.9, which meets kPinHeight. These heights are written out, so changing the constant alters
    // only the capsule.
    Json parts = Json::array({
        {{"cylinder", {{"radius", 0.1f}, {"height", 0.12f}, {"segments", 14}}}, {"at", Vec({0, 0.06f, 0})}, {"color", "#f4f4f0"}},
        {{"sphere", {{"radius", 0.16f}, {"segments", 14}, {"rings", 8}}}, {"at", Vec({0, 0.28f, 0})}, {"color", "#f4f4f0"}},
        {{"cylinder", {{"radius", 0.075f}, {"height", 0.3f}, {"segments", 14}}}, {"at", Vec({0, 0.55f, 0})}, {"color", "#f4f4f0"}},
        {{"cylinder", {{"radius", 0.08f}, {"height", 0.04f}, {"segments", 14}}}, {"at", Vec({0, 0.6f, 0})}, {"color", "#d6342b"}},
        {{"cylinder", {{"radius", 0.08f}, {"height", 0.04f}, {"segments", 14}}}, {"at", Vec({0, 0.66f, 0})}, {"color", "#d6342b"}},
        {{"sphere", {{"radius", 0.1f}, {"segments", 14}, {"rings", 8}}}, {"at", Vec({0, 0.8f, 0})}, {"color", "#f4f4f0"}},
    });
    Drawn(pin, "BowlingPin", parts);
    return pin;
}

// The goal: a trigger over a chequered patch of floor with a post and hoop
// behind it; the level sizes the trigger and the patch.
Json Goal() {
    Json goal = Node("RodeoGoal");
    goal["tag"] = "RodeoFinishTrigger";
    // Centred at 1 with a height of 2, the trigger starts at the floor. It is the goal's one
    // collider: the hoop is drawn but stops nothing.
    AddComponent(goal, "BoxCollider", {{"isTrigger", true}, {"size", Vec({3, 2, 3})}, {"center", Vec({0, 1, 0})}});
    Json patch = Node("Pattern", {0, 0.006f, 0});
    Drawn(patch, "Goal Pattern", Json::array({{{"plane", Json::array({3, 3})}, {"color", "#f29b1d"}}}), "LevelFloor");
    AddChild(goal, patch);
    Json hoop = Node("Hoop");
    // The ring's outer radius is 0.3 + 0.025 = 0.325, so with its centre at -0.33 it ends at
    // -0.005, just short of the board's front face at 0.05 - 0.03 = 0.02.
    Drawn(hoop, "Goal Hoop",
          Json::array({{{"cylinder", {{"radius", 0.06f}, {"height", 3.2f}}}, {"at", Vec({0, 1.6f, 0})}, {"color", "#4a4f57"}},
                       {{"box", Json::array({1.4f, 0.9f, 0.06f})}, {"at", Vec({0, 3.2f, 0.05f})}, {"color", "#ffffff"}},
                       {{"torus", {{"major", 0.3f}, {"minor", 0.025f}}}, {"at", Vec({0, 2.9f, -0.33f})}, {"color", "#e8452c"}}}));
    AddChild(goal, hoop);
    return goal;
}

// A wheelie bin: the ball bumps it and loses speed.
Json Trash() {
    Json bin = Node("RodeoTrash");
    bin["tag"] = "RodeoTrash";
    // Solid rather than a trigger, so the ball collides with it.
    AddComponent(bin, "BoxCollider", {{"size", Vec({0.7f, 1.1f, 0.75f})}, {"center", Vec({0, 0.55f, 0})}});
    Drawn(bin, "Rodeo Bin",
          Json::array({{{"bevelBox", {{"size", Json::array({0.66f, 1.0f, 0.7f})}, {"bevel", 0.03f}}}, {"at", Vec({0, 0.52f, 0})}, {"color", "#2f7d3b"}},
                       {{"box", Json::array({0.72f, 0.06f, 0.78f})}, {"at", Vec({0, 1.05f, 0})}, {"color", "#245e2d"}},
                       {{"cylinder", {{"radius", 0.08f}, {"height", 0.05f}}}, {"at", Vec({0.25f, 0.08f, -0.33f})}, {"rotation", Vec({0, 0, 90})}, {"color", "#1d1d1d"}},
                       {{"cylinder", {{"radius", 0.08f}, {"height", 0.05f}}}, {"at", Vec({-0.25f, 0.08f, -0.33f})}, {"rotation", Vec({0, 0, 90})}, {"color", "#1d1d1d"}}}));
    return bin;
}

// Red and white hatching on the floor; the forklift's finish collider in it
// fails the run.
Json DisqualifyZone() {
    Json zone = Node("DisqualifyZone");
    // Covers the same 2 by 2 as the patch below. A level that resizes one has to resize the other,
    // or the paint no longer shows where the run fails.
    AddComponent(zone, "BoxCollider", {{"isTrigger", true}, {"size", Vec({2, 1, 2})}, {"center", Vec({0, 0.5f, 0})}});
    AddComponent(zone, "DiscqualifyScript");
    Json patch = Node("Pattern", {0, 0.005f, 0});
    Drawn(patch, "Disqualify Pattern", Json::array({{{"plane", Json::array({2, 2})}, {"color", "#d93a2f"}}}), "LevelFloor");
    AddChild(zone, patch);
    return zone;
}
}  // namespace RodeoPrefabs
