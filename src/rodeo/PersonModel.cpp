/*
 * Builds in code what a warehouse person is made of: body meshes, animation clips with their
 * controller, and the prefab tree that ties them together. Register hands these to the libraries
 * once; mesh builders run when called, while the controller is built right away. Provide answers
 * prefab names through Prefab, which calls Body. The parts meet by strings: mesh names from
 * MeshName, joint paths that must match the nodes made in Body, and state parameters that
 * HumanAnimatedBase sets. Length constants are shared between meshes and nodes, so limbs meet at
 * their joints.
 */
#include "rodeo/PersonModel.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "forklift/CustomizationComponent.h"
#include "forklift/DriverLook.h"
#include "forklift/MeshShapes.h"
#include "forklift/PaletteMeshBuilder.h"
#include "forklift/PrefabJson.h"
#include "level/CoursePieces.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/SceneLoader.h"
#include "platform/graphics/Assets3D.h"

using namespace MeshShapes;

namespace PersonModel {
namespace {
// Who walks the warehouse floor: drivers' looks without the clown and the
// winter costume, each with its own build (height and breadth).
struct PersonLook {
    int driver;
    // Body scales y by height and both x and z by breadth: look 1 stands 1.8 * 1.04, about 1.87 m.
    float height, breadth;
};
// The row is the look number and differs from the driver number after the gap at 8: look 8 is
// driver 9, look 15 is driver 21. Reordering rows changes who a given prefab name shows.
constexpr PersonLook kLooks[] = {
    {0, 1.0f, 1.0f},    {1, 1.04f, 1.08f}, {2, 0.97f, 0.96f}, {3, 0.94f, 0.92f}, {4, 0.98f, 0.95f},
    {5, 1.02f, 1.12f},  {6, 1.06f, 1.02f}, {7, 0.95f, 1.05f}, {9, 1.03f, 1.15f}, {10, 0.96f, 0.9f},
    {11, 1.05f, 1.1f},  {12, 0.93f, 0.94f}, {13, 1.01f, 1.0f}, {15, 1.07f, 1.06f}, {17, 0.99f, 0.98f},
    {21, 1.0f, 1.18f},
};
constexpr int kLookCount = static_cast<int>(sizeof kLooks / sizeof kLooks[0]);
static_assert(kLookCount == CoursePieces::kPersonLooks, "the levels place as many looks as there are");

// Joints, in metres from the feet (the person is 1.8 m tall at build 1).
constexpr float kHipHeight = 0.92f;
// End of the thigh mesh and also the shin's offset below it; both uses must stay equal or the knee
// opens.
constexpr float kThigh = 0.45f;
constexpr float kUpperArm = 0.28f;
// These four are offsets from the parent joint: the neck is at 0.92 + 0.06 + 0.57 = 1.55 m above
// the feet.
constexpr Vector3 kWaist{0, 0.06f, 0};
constexpr Vector3 kNeck{0, 0.57f, 0};
constexpr Vector3 kShoulder{0.23f, 0.47f, 0};
constexpr Vector3 kHip{0.1f, -0.02f, 0};
// The hit box: head to shins, clear of the floor so that it never rests on
// it (a pallet set down at someone's feet still reaches it).
constexpr float kHitBoxBottom = 0.12f;
// The box reaches 0.12 + 1.68 = 1.8 m, the height of an unscaled person.
constexpr float kHitBoxHeight = 1.68f;

// Wraps past the end, so 17 reads look 1; a negative look would index before the table.
const DriverLook& Look(int look) { return DriverLook::All()[static_cast<size_t>(kLooks[look % kLookCount].driver)]; }
Vector2 Entry(int paletteEntry) { return CustomizationComponent::PalettePosition(paletteEntry); }

// Gives names such as Person3/Torso. Register and Body both use it, so a mesh is found under the
// name it was stored with.
std::string MeshName(int look, const char* part) { return "Person" + std::to_string(look) + "/" + part; }

Mesh Hips(int look) {
    PaletteMeshBuilder p;
    BevelBox(p.Paint(Look(look).trousers), {0.34f, 0.18f, 0.22f}, 0.05f, {0, 0, 0});
    return p.Build(MeshName(look, "Hips"));
}

Mesh Torso(int look) {
    const DriverLook& d = Look(look);
    PaletteMeshBuilder p;
    BevelBox(p.Paint(Entry(d.shirt)), {0.38f, 0.5f, 0.24f}, 0.08f, {0, 0.27f, 0});
    if (!d.vest.empty()) {
        // The vest is 2 cm wider and deeper than the torso box and the stripes 5 mm more again, so
        // the layers do not share a surface.
        BevelBox(p.Paint(d.vest), {0.4f, 0.4f, 0.26f}, 0.08f, {0, 0.3f, 0});
        MeshBuilder& stripes = p.Paint("reflective");
        Box(stripes, {0.405f, 0.035f, 0.265f}, {0, 0.22f, 0});
        Box(stripes, {0.405f, 0.035f, 0.265f}, {0, 0.36f, 0});
    }
    // The neck starts inside the torso, whose top is at 0.52, and ends 2 cm past the head joint,
    // leaving no gap.
    Cylinder(p.Paint(d.skin), {0, 0.48f, 0}, kNeck + Vector3{0, 0.02f, 0}, 0.05f, 8);
    return p.Build(MeshName(look, "Torso"));
}

Mesh UpperArm(int look) {
    PaletteMeshBuilder p;
    // Limb meshes hang down from their own joint at the origin, so rotating the node swings the
    // limb about that joint.
    Capsule(p.Paint(Entry(Look(look).shirt)), {0, 0, 0}, {0, -kUpperArm, 0}, 0.055f);
    return p.Build(MeshName(look, "UpperArm"));
}

Mesh Forearm(int look) {
    const DriverLook& d = Look(look);
    PaletteMeshBuilder p;
    Capsule(p.Paint(Entry(d.shirt)), {0, 0, 0}, {0, -0.22f, 0}, 0.05f);
    Sphere(p.Paint(d.skin), {0, -0.27f, 0.01f}, 0.052f, 8, 5);
    return p.Build(MeshName(look, "Forearm"));
}

Mesh Thigh(int look) {
    PaletteMeshBuilder p;
    Capsule(p.Paint(Look(look).trousers), {0, 0, 0}, {0, -kThigh, 0}, 0.078f);
    return p.Build(MeshName(look, "Thigh"));
}

Mesh Shin(int look) {
    PaletteMeshBuilder p;
    Capsule(p.Paint(Look(look).trousers), {0, 0, 0}, {0, -0.38f, 0}, 0.066f);
    BevelBox(p.Paint("boots"), {0.11f, 0.09f, 0.24f}, 0.03f, {0, -0.425f, 0.04f});
    return p.Build(MeshName(look, "Shin"));
}

Mesh CarryBox(bool big) {
    PaletteMeshBuilder p;
    Vector3 size = big ? Vector3{0.6f, 0.45f, 0.5f} : Vector3{0.36f, 0.26f, 0.3f};
    BevelBox(p.Paint("cardboard"), size, 0.015f, {0, 0, 0});
    Box(p.Paint("tape"), {size.x + 0.005f, 0.04f, 0.08f}, {0, size.y / 2 - 0.015f, 0});
    return p.Build(big ? "Person/BigBox" : "Person/Box");
}

// ---- animation: standing and the hit key every joint; every gait and
// gesture starts from standing, so it keys only the joints it moves (fewer
// curves for a crowd to play), and what it leaves alone stays as standing
// left it.
const char* const kJoints[] = {"Hips",
                               "Hips/Torso",
                               "Hips/Torso/Head",
                               "Hips/Torso/ArmL",
                               "Hips/Torso/ArmL/ForearmL",
                               "Hips/Torso/ArmR",
                               "Hips/Torso/ArmR/ForearmR",
                               "Hips/ThighL",
                               "Hips/ThighL/ShinL",
                               "Hips/ThighR",
                               "Hips/ThighR/ShinR"};
// Indexes kJoints and Pose::euler alike, so the order must match the list of paths, and
// kJointCount stays last.
enum Joint { kHips, kTorso, kHead, kArmL, kForearmL, kArmR, kForearmR, kThighL, kShinL, kThighR, kShinR, kJointCount };

struct Pose {
    Vector3 euler[kJointCount] = {};
    float hipDrop = 0;  // the hips below their standing height
};

struct ClipDesign {
    std::string name;
    float length;
    bool loop;
    float distance;  // root motion over the clip, forward
    // Times rise from 0 to length. For a looping clip the first and last pose are equal, so the
    // seam does not jump.
    std::vector<std::pair<float, Pose>> keys;
};

// Makes one rotation curve per joint used, then a height curve for the hips and a root curve for
// the travel.
AnimClip Build(const ClipDesign& design, bool everyJoint) {
    AnimClip clip;
    clip.name = design.name;
    clip.length = design.length;
    clip.loop = design.loop;
    for (int j = 0; j < kJointCount; ++j) {
        // A joint counts as moving once one key has a non-zero angle, even if it holds that angle
        // throughout; the arms of a carrier are keyed this way.
        bool moves = std::any_of(design.keys.begin(), design.keys.end(), [j](const auto& k) {
            return k.second.euler[j].x != 0 || k.second.euler[j].y != 0 || k.second.euler[j].z != 0;
        });
        if (!moves && !everyJoint) continue;
        AnimCurve curve;
        curve.path = kJoints[j];
        curve.property = CurveProperty::LocalEulerAngles;
        curve.smooth = true;
        for (const auto& [time, pose] : design.keys) curve.keys.push_back({time, pose.euler[j]});
        clip.curves.push_back(std::move(curve));
    }
    AnimCurve hips;
    hips.path = kJoints[kHips];
    hips.property = CurveProperty::LocalPosition;
    hips.smooth = true;
    // Keyed in every clip, so a gait's bob or a drop does not linger: 0.92 m standing, 0.92 - 0.62
    // = 0.3 m when sitting after a hit.
    for (const auto& [time, pose] : design.keys) hips.keys.push_back({time, {0, kHipHeight - pose.hipDrop, 0}});
    clip.curves.push_back(std::move(hips));
    AnimCurve root;  // the body itself: what root motion moves it by
    root.keys = {{0, {0, 0, 0}}, {design.length, {0, 0, design.distance}}};
    clip.curves.push_back(std::move(root));
    return clip;
}

// Arms hang a little away from the body.
Pose Rest() {
    Pose p;
    p.euler[kArmL] = {0, 0, -6};
    p.euler[kArmR] = {0, 0, 6};
    p.euler[kForearmL] = p.euler[kForearmR] = {-8, 0, 0};
    return p;
}

// One stride: legs swing `swing` degrees either way, knees bend `knee`,
// arms swing opposite; `lean` tilts the body forward.
Pose Stride(float phase, float swing, float knee, float armSwing, float elbow, float lean, float bounce) {
    Pose p = Rest();
    float s = phase;  // +1: left leg forward
    // Negative x swings a leg forward. With swing 24 and phase 1 the left thigh is at -24 and the
    // right at 24.
    p.euler[kThighL] = {-swing * s, 0, 0};
    p.euler[kThighR] = {swing * s, 0, 0};
    // The trailing leg bends fully, the other by a fifth: knee 35 gives 35 and 7. At phase 0
    // neither test holds, so both get 7.
    p.euler[kShinL] = {s < 0 ? knee : knee * 0.2f, 0, 0};
    p.euler[kShinR] = {s > 0 ? knee : knee * 0.2f, 0, 0};
    p.euler[kArmL] = {armSwing * s, 0, -6};
    p.euler[kArmR] = {-armSwing * s, 0, 6};
    p.euler[kForearmL] = p.euler[kForearmR] = {-elbow, 0, 0};
    p.euler[kTorso] = {lean, 0, 0};
    p.hipDrop = bounce;
    return p;
}

ClipDesign Gait(std::string name, float length, float speed, float swing, float knee, float armSwing, float elbow, float lean,
              float bounce) {
    // Distance is speed times length, so changing the cycle time keeps the pace: speed 2 over 0.6
    // s covers 1.2.
    ClipDesign c{std::move(name), length, true, speed * length, {}};
    // Phases run 1, 0, -1, 0, 1: the last key repeats the first, and the bounce falls on the two
    // passing keys.
    c.keys = {{0, Stride(1, swing, knee, armSwing, elbow, lean, 0)},
              {length * 0.25f, Stride(0, swing, knee, armSwing, elbow, lean, bounce)},
              {length * 0.5f, Stride(-1, swing, knee, armSwing, elbow, lean, 0)},
              {length * 0.75f, Stride(0, swing, knee, armSwing, elbow, lean, bounce)},
              {length, Stride(1, swing, knee, armSwing, elbow, lean, 0)}};
    return c;
}

// Carrying: the legs walk, the arms hold the load in front.
ClipDesign Carry(std::string name, float length, float speed, float armUp, float elbow) {
    ClipDesign c = Gait(std::move(name), length, speed, 20, 25, 0, 0, 3, 0.02f);
    for (auto& [time, pose] : c.keys) {
        pose.euler[kArmL] = {-armUp, 0, -4};
        pose.euler[kArmR] = {-armUp, 0, 4};
        pose.euler[kForearmL] = pose.euler[kForearmR] = {-elbow, 0, 0};
    }
    return c;
}

ClipDesign RunScared() {
    ClipDesign c = Gait("RunScared", 0.6f, kRunSpeed, 42, 70, 0, 0, 12, 0.05f);
    int i = 0;
    for (auto& [time, pose] : c.keys) {
        // Keys alternate 20 and -20; there are five, so the last matches the first and the loop
        // closes. The same flap is added to both arms: the left goes between -130 and -170, the
        // right between 170 and 130, so they sway together.
        float flap = (i++ % 2 == 0) ? 20.0f : -20.0f;
        pose.euler[kArmL] = {-20, 0, -150 + flap};
        pose.euler[kArmR] = {-20, 0, 150 + flap};
        pose.euler[kForearmL] = pose.euler[kForearmR] = {-30, 0, 0};
        pose.euler[kHead] = {-10, 25 * (flap > 0 ? 1.0f : -1.0f), 0};
    }
    return c;
}

// A gesture in place: rest, the poses given, rest again.
ClipDesign Gesture(std::string name, float length, std::vector<std::pair<float, Pose>> middle) {
    // No travel and no loop. The times in middle must rise and lie between 0 and length, since
    // they are appended as given.
    ClipDesign c{std::move(name), length, false, 0, {}};
    c.keys.push_back({0, Rest()});
    for (auto& k : middle) c.keys.push_back(std::move(k));
    c.keys.push_back({length, Rest()});
    return c;
}

Pose With(std::initializer_list<std::pair<Joint, Vector3>> joints) {
    Pose p = Rest();
    // Replaces all three angles instead of adding to Rest: an arm given {-88, 0, 0} loses its 6
    // degree hang, while joints not named keep theirs.
    for (const auto& [j, e] : joints) p.euler[j] = e;
    return p;
}

// The names are both clip names and triggers and must equal those in
// HumanAnimatedBase::GestureTriggers. Controller calls this twice, for the clips and for the
// transitions.
std::vector<ClipDesign> Gestures() {
    std::vector<ClipDesign> g;
    Pose waveA = With({{kArmR, {0, 0, 155}}, {kForearmR, {0, 0, 25}}});
    Pose waveB = With({{kArmR, {0, 0, 155}}, {kForearmR, {0, 0, -25}}});
    g.push_back(Gesture("Wave", 2.0f, {{0.3f, waveA}, {0.6f, waveB}, {0.9f, waveA}, {1.2f, waveB}, {1.6f, waveA}}));
    g.push_back(Gesture("LookAround", 3.0f, {{0.7f, With({{kHead, {0, 65, 0}}, {kTorso, {0, 15, 0}}})},
                                            {1.6f, With({{kHead, {0, -65, 0}}, {kTorso, {0, -15, 0}}})},
                                            {2.4f, With({{kHead, {5, 0, 0}}})}}));
    g.push_back(Gesture("Shake", 1.6f, {{0.2f, With({{kHead, {0, 30, 0}}})}, {0.5f, With({{kHead, {0, -30, 0}}})},
                                        {0.8f, With({{kHead, {0, 30, 0}}})}, {1.1f, With({{kHead, {0, -30, 0}}})}}));
    Pose rub = With({{kArmR, {-60, 0, -40}}, {kForearmR, {-100, 0, 0}}, {kHead, {0, -20, 0}}});
    Pose rub2 = With({{kArmR, {-70, 0, -45}}, {kForearmR, {-110, 0, 0}}, {kHead, {0, -20, 0}}});
    g.push_back(Gesture("ShoulderRubbing", 2.4f, {{0.4f, rub}, {0.8f, rub2}, {1.2f, rub}, {1.6f, rub2}, {2.0f, rub}}));
    // The forearms need an explicit zero, because With would leave them at the -8 of Rest.
    Pose stretch = With({{kArmL, {0, 0, -170}}, {kArmR, {0, 0, 170}}, {kForearmL, {0, 0, 0}}, {kForearmR, {0, 0, 0}},
                         {kTorso, {-8, 0, 0}}, {kHead, {-15, 0, 0}}});
    g.push_back(Gesture("ArmStretching", 2.4f, {{0.6f, stretch}, {1.6f, stretch}}));
    Pose talkA = With({{kArmL, {-30, 0, -10}}, {kForearmL, {-70, 0, 0}}, {kArmR, {-20, 0, 10}}, {kForearmR, {-50, 0, 0}}});
    Pose talkB = With({{kArmL, {-20, 0, -15}}, {kForearmL, {-45, 0, 0}}, {kArmR, {-35, 0, 20}}, {kForearmR, {-80, 0, 0}}});
    g.push_back(Gesture("ArmGesture", 2.0f, {{0.3f, talkA}, {0.8f, talkB}, {1.3f, talkA}, {1.7f, talkB}}));
    Pose shade = With({{kArmR, {-100, 0, -35}}, {kForearmR, {-95, 0, 0}}, {kHead, {-5, 30, 0}}});
    Pose shade2 = With({{kArmR, {-100, 0, -35}}, {kForearmR, {-95, 0, 0}}, {kHead, {-5, -30, 0}}});
    g.push_back(Gesture("Looking", 2.6f, {{0.4f, shade}, {1.3f, shade2}, {2.1f, shade}}));
    Pose point = With({{kArmR, {-88, 0, 0}}, {kForearmR, {0, 0, 0}}, {kHead, {0, 10, 0}}, {kTorso, {0, 12, 0}}});
    g.push_back(Gesture("Pointing", 2.0f, {{0.4f, point}, {1.5f, point}}));
    Pose pockets = With({{kArmL, {15, 0, -12}}, {kForearmL, {-25, 0, 0}}, {kArmR, {15, 0, 12}}, {kForearmR, {-25, 0, 0}},
                         {kHead, {25, 0, 0}}, {kTorso, {10, 0, 0}}});
    Pose pockets2 = With({{kArmL, {-5, 0, -15}}, {kForearmL, {-40, 0, 0}}, {kArmR, {20, 0, 10}}, {kForearmR, {-20, 0, 0}},
                          {kHead, {25, 0, 0}}, {kTorso, {10, 10, 0}}});
    g.push_back(Gesture("SearchPockets", 2.4f, {{0.4f, pockets}, {1.0f, pockets2}, {1.6f, pockets}, {2.0f, pockets2}}));
    return g;
}

// Struck: staggers back and sits down hard, and stays there.
ClipDesign Hit() {
    // Not looped, and the last key lies at the clip's end, so the seated pose is what remains. No
    // transition in Controller leaves this state.
    ClipDesign c{"Hit", 0.8f, false, -0.35f, {}};
    Pose struck = With({{kTorso, {-25, 0, 0}}, {kHead, {-20, 0, 0}}, {kArmL, {-40, 0, -60}}, {kArmR, {-40, 0, 60}},
                        {kThighL, {-30, 0, 0}}, {kThighR, {-10, 0, 0}}});
    Pose down = With({{kTorso, {-15, 0, 0}}, {kHead, {10, 0, 0}}, {kArmL, {20, 0, -30}}, {kArmR, {20, 0, 30}},
                      {kThighL, {-85, 0, -10}}, {kThighR, {-85, 0, 10}}, {kShinL, {80, 0, 0}}, {kShinR, {70, 0, 0}}});
    struck.hipDrop = 0.1f;
    down.hipDrop = 0.62f;
    c.keys = {{0, Rest()}, {0.25f, struck}, {0.8f, down}};
    return c;
}

struct Locomotion {
    const char* state;
    const char* condition;  // the movement bool that asks for it; none for Idle
};
constexpr Locomotion kLocomotion[] = {
    {"Idle", nullptr},           {"Carry", "isCarrying"},       {"CarryBig", "isCarryingBigBox"},
    {"Walk", "isWalking"},       {"WalkSilently", "isWalkingSilently"}, {"Run", "isRunning"},
    {"RunScared", "isRunningScared"}, {"Jog", "isJogging"},
};
// Same seven names as HumanAnimatedBase::MovementBools, which are cleared before a new gait is
// set; keep both lists in step.
const char* const kMovementBools[] = {"isWalking", "isWalkingSilently", "isRunning", "isRunningScared",
                                      "isJogging", "isCarrying", "isCarryingBigBox"};
constexpr float kFade = 0.15f;

std::shared_ptr<const AnimatorController> Controller() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Person";
    for (const char* b : kMovementBools) c->parameters.push_back({b, AnimParamType::Bool, 0});
    std::vector<ClipDesign> designs = {
        Gesture("Idle", 3.0f, {{1.5f, With({{kTorso, {2, 0, 0}}, {kHead, {-3, 6, 0}}})}}),
        Gait("Walk", 1.0f, kWalkSpeed, 24, 35, 20, 12, 2, 0.025f),
        Gait("WalkSilently", 1.3f, kSilentWalkSpeed, 16, 40, 8, 45, 18, 0.07f),
        Gait("Jog", 0.7f, kJogSpeed, 32, 60, 28, 75, 6, 0.04f),
        Gait("Run", 0.6f, kRunSpeed, 45, 85, 40, 85, 12, 0.05f),
        RunScared(),
        Carry("Carry", 1.0f, kCarrySpeed, 55, 50),
        Carry("CarryBig", 1.1f, kCarryBigSpeed, 75, 30),
        Hit(),
    };
    // Gesture makes clips that do not loop, and standing must; index 0 relies on Idle being first
    // in the list.
    designs[0].loop = true;
    for (ClipDesign& g : Gestures()) designs.push_back(std::move(g));
    for (const ClipDesign& s : designs) {
        // Idle resets joints a gait or gesture has moved, and Hit must override whatever pose it
        // interrupts.
        c->clips[s.name] = Build(s, s.name == "Idle" || s.name == "Hit");
        c->states.push_back({s.name, s.name, 1});
    }
    c->defaultState = "Idle";
    c->parameters.push_back({"9", AnimParamType::Trigger, 0});
    // Starts from whichever state is playing, so a hit cuts into gaits and gestures alike.
    c->transitions.push_back({"Any", "Hit", {{"9", ConditionMode::If, 0}}, false, 1, 0.1f, false});
    // A gait ends when its bool is cleared, through standing to the next
    // one: few transitions, so that a crowd's animators check little each frame.
    for (const Locomotion& gait : kLocomotion) {
        if (!gait.condition) continue;
        // From walking to running the animator goes Walk, Idle, Run, with two fades of 0.15.
        c->transitions.push_back({"Idle", gait.state, {{gait.condition, ConditionMode::If, 0}}, false, 1, kFade, false});
        c->transitions.push_back({gait.state, "Idle", {{gait.condition, ConditionMode::IfNot, 0}}, false, 1, kFade, false});
    }
    // Gestures start from standing and play to their end.
    for (const ClipDesign& g : Gestures()) {
        c->parameters.push_back({g.name, AnimParamType::Trigger, 0});
        // HumanAnimatedBase clears the movement bools before it sets a gesture trigger, which
        // brings the animator to Idle, where this transition starts.
        c->transitions.push_back({"Idle", g.name, {{g.name, ConditionMode::If, 0}}, false, 1, kFade, false});
        c->transitions.push_back({g.name, "Idle", {}, true, 1, kFade, false});
    }
    return c;
}

Json Part(const std::string& name, const std::string& mesh, Vector3 at) {
    Json part = PrefabJson::Node(name, at);
    PrefabJson::AddComponent(part, "MeshFilter", {{"mesh", mesh}});
    PrefabJson::AddComponent(part, "MeshRenderer", {{"material", "BaseMaterial"}});
    return part;
}

Json Limb(int look, const char* upper, const char* lower, const std::string& upperName, const std::string& lowerName,
          Vector3 at, Vector3 lowerAt) {
    // The lower part is a child of the upper, so it follows the upper's rotation and its own angle
    // is relative to that.
    Json limb = Part(upperName, MeshName(look, upper), at);
    PrefabJson::AddChild(limb, Part(lowerName, MeshName(look, lower), lowerAt));
    return limb;
}

Json Body(int look, bool rodeo) {
    using PrefabJson::AddChild;
    using PrefabJson::AddComponent;
    const int driver = kLooks[look].driver;
    Json body = PrefabJson::Node("Body");
    body["scale"] = PrefabJson::Vec({kLooks[look].breadth, kLooks[look].height, kLooks[look].breadth});
    // Only the picture looks at the limbs (the hit box rides on the body):
    // a crowd nobody draws, as in headless runs, skips their pose.
    AddComponent(body, "Animator",
                 {{"controller", "Person"}, {"applyRootMotion", true},
                  {"cullingMode", static_cast<int>(AnimatorCullingMode::CullUpdateTransforms)}});
    Json hips = Part("Hips", MeshName(look, "Hips"), {0, kHipHeight, 0});
    Json torso = Part("Torso", MeshName(look, "Torso"), kWaist);
    AddChild(torso, Part("Head", "Driver" + std::to_string(driver) + "/Head", kNeck));
    AddChild(torso, Limb(look, "UpperArm", "Forearm", "ArmL", "ForearmL", {-kShoulder.x, kShoulder.y, 0}, {0, -kUpperArm, 0}));
    AddChild(torso, Limb(look, "UpperArm", "Forearm", "ArmR", "ForearmR", kShoulder, {0, -kUpperArm, 0}));
    // The loads, held in front of the chest; the walker shows them.
    Json box = Part("Box", "Person/Box", {0, 0.22f, 0.32f});
    // Hidden until ContinueWalking handles a point that asks for the load.
    box["active"] = false;
    Json bigBox = Part("BigBox", "Person/BigBox", {0, 0.36f, 0.45f});
    bigBox["active"] = false;
    AddChild(torso, box);
    AddChild(torso, bigBox);
    AddChild(hips, torso);
    AddChild(hips, Limb(look, "Thigh", "Shin", "ThighL", "ShinL", {-kHip.x, kHip.y, 0}, {0, -kThigh, 0}));
    AddChild(hips, Limb(look, "Thigh", "Shin", "ThighR", "ShinR", kHip, {0, -kThigh, 0}));
    AddChild(body, hips);
    if (!rodeo) return body;  // scenery: nothing to strike
    Json hitBox = PrefabJson::Node("HitBox");
    AddComponent(hitBox, "Rigidbody", {{"isKinematic", true}, {"useGravity", false}});
    // Centre at 0.12 + 0.84 = 0.96 m. The node hangs on the body and not on the hips, so it does
    // not bob or sink with them.
    AddComponent(hitBox, "CapsuleCollider", {{"isTrigger", true}, {"radius", 0.35f}, {"height", kHitBoxHeight}, {"center", PrefabJson::Vec({0, kHitBoxBottom + kHitBoxHeight / 2, 0})}});
    AddComponent(hitBox, "RodeoHuman");
    AddChild(body, hitBox);
    return body;
}

std::optional<Result<SceneSource>> Provide(std::string_view name) {
    // Tries 16 looks in two variants, 32 names; the scenery variant has the suffix. Other names
    // yield nullopt.
    for (int look = 0; look < kLookCount; ++look) {
        for (bool rodeo : {true, false}) {
            if (name == PrefabName(look) + (rodeo ? "" : "Scenery")) {
                return SceneSource{Prefab(look, rodeo), "prefab " + std::string(name)};
            }
        }
    }
    return std::nullopt;
}

// Runs Register while the program's statics are set up. A later direct call does nothing, thanks
// to the once_flag.
const bool kRegistered = [] {
    Register();
    return true;
}();
}  // namespace

int LookCount() { return kLookCount; }

std::string PrefabName(int look) { return CoursePieces::PersonPrefabName(look); }

Json Prefab(int look, bool rodeo) {
    // Wrapped here because Body reads kLooks directly, without its own modulo.
    look %= kLookCount;
    Json root = PrefabJson::Node(PrefabName(look));
    PrefabJson::AddChild(root, Body(look, rodeo));
    // The walker sits on the root and turns the Body node. The paths must follow the node names in
    // Body; the Animator is on that node too, where HumanAnimatedBase::Start looks for it.
    PrefabJson::AddComponent(root, "HumanAnimatedBase",
                             {{"_BaseTransform", "Body"},
                              {"_carryObject", "Body/Hips/Torso/Box"},
                              {"_carryBigObject", "Body/Hips/Torso/BigBox"}});
    return root;
}

void Register() {
    static std::once_flag once;
    std::call_once(once, [] {
        using Builder = Mesh (*)(int);
        const std::pair<const char*, Builder> parts[] = {{"Hips", Hips},         {"Torso", Torso}, {"UpperArm", UpperArm},
                                                         {"Forearm", Forearm},   {"Thigh", Thigh}, {"Shin", Shin}};
        for (int look = 0; look < kLookCount; ++look) {
            for (const auto& [part, build] : parts) {
                // Captures by value, because the local parts array may be gone by the time the
                // library calls the builder.
                MeshLibrary::Register(MeshName(look, part), [look, build = build] { return build(look); });
            }
        }
        MeshLibrary::Register("Person/Box", [] { return CarryBox(false); });
        MeshLibrary::Register("Person/BigBox", [] { return CarryBox(true); });
        AnimatorControllers::Register("Person", Controller());
        PrefabLibrary::AddProvider(Provide);
    });
}
}  // namespace PersonModel
