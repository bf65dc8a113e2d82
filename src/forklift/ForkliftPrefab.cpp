/*
 * Assembles the forklift prefabs as JSON object trees and hands them out by name. Register, run at
 * program start, registers the meshes and then adds Provide, which matches a requested name and
 * builds the tree afresh. In a forklift, Body and the carriage Widelki are siblings with rigid
 * bodies of their own, held together by the carriage's joint. Components find their objects
 * through path strings from the root, such as "Body/Mast", so renaming or moving a node means
 * changing the paths in Customization, Controller and the others too. Meshes are referred to by
 * name.
 */
#include "forklift/ForkliftPrefab.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "forklift/DriverModel.h"
#include "forklift/ForkliftMeshes.h"
#include "forklift/ForkliftDesign.h"
#include "forklift/PrefabJson.h"
#include "platform/engine/SceneLoader.h"
#include "platform/physics/PhysicsTypes.h"

using namespace PrefabJson;
namespace FM = ForkliftMeshes;

namespace ForkliftPrefab {
namespace {
// Decal textures drawn by the art generator: decal_00 .. decal_39.
constexpr int kDecalCount = 40;
// Fork blades sit this far either side of the middle, over the middle of a
// pallet's pockets, so that they go in with a hand's width to spare either way.
constexpr float kForkSpacing = 0.225f;
// The last part of each blade narrows to a slippery point that slides off
// a stringer's end instead of shoving the pallet. Its top stays flat: a
// sloping top would duck the forks under whatever they run into. Its hull
// grows 5 mm round its points, so its top ends 5 mm under the blade's: a
// point standing proud carries a load on its slippery top, and with one a
// centimetre under the blade the forks pitched nose-down under a pallet as
// they lifted it.
constexpr float kTipLength = 0.12f;
constexpr float kTipFriction = 0.1f;
// With the 5 mm of growth the tip ends at 0.08, against 0.085 for the top of the blade's box in
// Fork().
constexpr float kTipTop = 0.075f;
// The wheels rest at this share of their suspension travel.
constexpr float kSuspensionTravel = 0.1f;
constexpr float kSuspensionRest = 0.5f;

const char* const kBaseMaterial = "BaseMaterial";

// Gives "Forklift_0", "Forklift_1" and so on. Build() names the root with it, Chooser() lists it
// and Provide() compares against it, so all three have to use this function.
std::string TypeName(int type) { return "Forklift_" + std::to_string(type); }

std::string DecalName(int n) {
    char buffer[16];
    // Pads to two digits, so 7 gives "Decal_07". Customization() builds its paths from this name
    // and Model() its nodes; both must call it to match.
    std::snprintf(buffer, sizeof buffer, "Decal_%02d", n);
    return buffer;
}

Json Friction(float f) { return {{"dynamicFriction", f}, {"staticFriction", f}}; }

// ---- the appearance component of the whole model

Json Customization() {
    std::vector<std::string> decals;
    // The list position is the decal's number, in the same order in which Model() creates the
    // nodes and picks their textures.
    for (int n = 0; n < kDecalCount; ++n) decals.push_back("Body/Model/Decals/" + DecalName(n));
    Json o = Node("Customization");
    // The groups are the paint groups the mesh builders start from. Group 4 reaches across two
    // bodies, since the mast hangs under Body and the plate under Widelki. A mesh that is not
    // listed here, such as Details, belongs to no colour group.
    AddComponent(o, "CustomizationComponent",
                 {{"_decals", Paths(decals)},
                  {"_ColorMeshesGroup1", Paths({"Body/Model/Guard"})},
                  {"_ColorMeshesGroup2", Paths({"Body/Model/Chassis"})},
                  {"_ColorMeshesGroup3", Paths({"Body/Model/Counterweight"})},
                  {"_ColorMeshesGroup4", Paths({"Body/Mast/MastOuter", "Body/Mast/MastFrame/Drabinka/InnerRails/MastInner",
                                                "Widelki/Plate"})},
                  {"_ColorMeshesGroup5", Paths({"Body/Model/Beacon"})},
                  {"_ColorMeshesGroup6", Paths({"Body/WheelModels/FL/Rim", "Body/WheelModels/FR/Rim",
                                                "Body/WheelModels/RL/Rim", "Body/WheelModels/RR/Rim"})},
                  {"_normalMaterial", kBaseMaterial},
                  {"_lockedMaterial", "BaseDriverLocked"}});
    return o;
}

// ---- body

Json BodyColliders(const ForkliftDesign& s) {
    // Four boxes stand in for the whole body: hull, counterweight, mast and roof. Their edges
    // repeat the numbers in the mesh builders, so a change to the shape has to be made in both
    // places.
    const FM::Layout l = FM::LayoutOf(s);
    const float front = s.carriageZ - 0.16f;
    const float back = s.rearZ + s.counterweightDepth * 0.5f;
    Json list = Json::array();
    // One box from the mast to the middle of the counterweight for both cab styles; in a stand-up
    // truck it also fills the driver's well.
    list.push_back(BoxCollider({s.hullWidth, s.hullTop - 0.14f, front - back}, {0, (0.14f + s.hullTop) / 2, (front + back) / 2}));
    list.push_back(BoxCollider({s.counterweightWidth, s.counterweightTop - 0.12f, s.counterweightDepth},
                               {0, (0.12f + s.counterweightTop) / 2, s.rearZ + s.counterweightDepth / 2}));
    // Closes the mast from side to side. Its front face is 0.10 behind the carriage's origin and
    // the back of the plate's box 0.06 behind it, so 4 cm stay free between them.
    list.push_back(BoxCollider({s.mastWidth, s.mastHeight - 0.1f, 0.14f}, {0, 0.1f + (s.mastHeight - 0.1f) / 2, s.carriageZ - 0.17f}));
    list.push_back(BoxCollider({s.hullWidth, 0.06f, l.frontPillarZ - l.rearPillarZ + 0.1f},
                               {0, s.guardHeight, (l.frontPillarZ + l.rearPillarZ) / 2}));
    return list;
}

Json Controller(const ForkliftDesign& s) {
    // The front axle drives and the rear axle steers. Each entry pairs the fixed wheel collider
    // with the model node that shows it, so left and right must match in both.
    Json axles = Json::array();
    axles.push_back({{"leftWheelCollider", "Body/WheelFL"},
                     {"rightWheelCollider", "Body/WheelFR"},
                     {"leftWheelMesh", "Body/WheelModels/FL"},
                     {"rightWheelMesh", "Body/WheelModels/FR"},
                     {"motor", true},
                     {"steering", false}});
    axles.push_back({{"leftWheelCollider", "Body/WheelRL"},
                     {"rightWheelCollider", "Body/WheelRR"},
                     {"leftWheelMesh", "Body/WheelModels/RL"},
                     {"rightWheelMesh", "Body/WheelModels/RR"},
                     {"motor", false},
                     {"steering", true}});
    // Most values pass straight from the design. drabinkaPoint is derived: 2.05 - 0.9 = 1.15 by
    // default, the carriage height at which the inner mast starts to rise.
    return {{"axleInfos", axles},
            {"maxMotorTorque", s.maxMotorTorque},
            {"maxSteeringAngle", s.maxSteeringAngle},
            {"brakeTorque", s.brakeTorque},
            {"decelerationForce", s.decelerationForce},
            {"maxSpeed", s.maxSpeed},
            {"_rb", "Body"},
            {"SteeringWheel", "Body/SteeringWheel"},
            {"_lookAtTarget", "Body/LookAt"},
            {"_lookAtSource", "Body/Driver/HeadBone"},
            {"_headCameraTransform", "Body/HeadCamera"},
            {"_headCameraRearTransform", "Body/HeadCameraRear"},
            {"_lookAtMinPosX", -1.5f},
            {"_lookAtMaxPosX", 1.5f},
            {"_driverModel", "Body/Driver"},
            {"_arrow", "Body/Arrow"},
            {"_engineAudioSource", "Body/Sounds/Engine"},
            {"_reverseAudioSource", "Body/Sounds/Reverse"},
            {"_engineStartSound", "engine_start"},
            {"_engineStopSound", "engine_stop"},
            {"_smoke", "Body/Smoke"},
            {"Widelki", "Widelki"},
            {"Drabinka", "Body/Mast/MastFrame/Drabinka"},
            {"Drabinka2", "Body/Mast"},
            {"_galaJoint", "Body/Lever"},
            {"speedTranslate", 0.1f},
            {"_maximumHeight", s.maximumHeight},
            {"_slowdownHeight", s.slowdownHeight},
            {"_maximumWychylka", -0.06f},
            {"_drabinkaMoveCorrectionWhenAngled", 0.0f},
            {"drabinkaPoint", s.drabinkaPoint()},
            {"_forksAudioSource", "Body/Sounds/ForkLift"},
            {"_forksAngleAudioSource", "Body/Sounds/ForkTilt"},
            {"_forkStartMoveSound", "fork_start"},
            {"_forkStopMoveSound", "fork_stop"},
            {"_forksCameraTransform", "Widelki/CameraForks"},
            {"_forksCameraLoweredPosition", Vec({0, 0.16f, 0.06f})}};
}

// The collider's node is placed above the wheel's resting centre by the part of the travel used at
// rest: 0.3 + 0.5 * 0.1 = 0.35 for a default front wheel, which then settles at 0.3, its radius.
Json Wheel(const ForkliftDesign& s, const char* name, float x, float z, float radius, bool front) {
    // Placed so that the body's origin rests on the floor.
    const float y = radius + (1 - kSuspensionRest) * kSuspensionTravel;
    Json o = Node(name, {x, y, z});
    // Scaling by the mass keeps the ride alike across types. The front springs are four times as
    // stiff as the rear ones, as the forks carry their load ahead of the front axle: 400000
    // against 100000 for 2500 kg.
    const float springRate = (front ? 160 : 40) * s.mass;
    AddComponent(o, "WheelCollider",
                 {{"radius", radius},
                  {"suspensionDistance", kSuspensionTravel},
                  {"suspensionSpring", {{"spring", springRate}, {"damper", springRate / 10}, {"targetPosition", kSuspensionRest}}},
                  {"forceAppPointDistance", radius},
                  {"mass", 20 + 40 * radius}});
    return o;
}

// Authored where the wheel rests: a forklift that is not driven (in the menu)
// never moves its wheel models.
Json WheelModel(const ForkliftDesign& s, const char* name, float x, float z, float radius, bool front) {
    // Stands at the radius, not at the collider's height, so the tyre just touches the floor. The
    // rim is a child of the tyre and turns with it when the controller moves this node.
    Json o = MeshObject(name, FM::Name(s, front ? FM::kTyreFront : FM::kTyreRear), kBaseMaterial, {x, radius, z});
    AddChild(o, MeshObject("Rim", FM::Name(s, front ? FM::kRimFront : FM::kRimRear), kBaseMaterial));
    return o;
}

Json Model(const ForkliftDesign& s) {
    Json model = Node("Model");
    // The part names double as node names, so "Body/Model/Guard" in Customization() depends on the
    // value of FM::kGuard.
    for (const char* part : {FM::kChassis, FM::kCounterweight, FM::kGuard, FM::kBeacon, FM::kDetails}) {
        AddChild(model, MeshObject(part, FM::Name(s, part), kBaseMaterial));
    }
    Json decals = Node("Decals");
    for (int n = 0; n < kDecalCount; ++n) {
        char texture[16];
        std::snprintf(texture, sizeof texture, "decal_%02d", n);
        Json material = {{"name", "Decal " + std::to_string(n)}, {"shader", "TransparentLit"}, {"texture", texture}, {"castShadows", false}};
        // All decals use the same mesh and differ in their material's texture alone. They lie
        // exactly on top of each other, so one at a time should be active.
        Json decal = MeshObject(DecalName(n), FM::Name(s, FM::kDecals), material);
        // Decal 0 is the one shown until another is chosen.
        if (n != 0) decal["active"] = false;
        AddChild(decals, decal);
    }
    AddChild(model, decals);
    return model;
}

Json Mast(const ForkliftDesign& s) {
    // Placing the node at carriageZ gives the mast meshes the frame they are built in; the
    // carriage starts at the same point.
    Json mast = Node("Mast", {0, 0, s.carriageZ});
    AddChild(mast, MeshObject("MastOuter", FM::Name(s, FM::kMastOuter), kBaseMaterial));
    AddChild(mast, MeshObject("MastCylinder", FM::Name(s, FM::kMastCylinder), kBaseMaterial));
    // The inner stage moves along its local Z, which points up the mast.
    Json frame = Node("MastFrame", {}, {-90, 0, 0});
    Json inner = Node("Drabinka");
    // Undoes the quarter turn of MastFrame, so the upright mesh stays upright while its parent
    // slides along a Z that points up. Without it the rails would lie flat.
    Json rails = Node("InnerRails", {}, {90, 0, 0});
    AddChild(rails, MeshObject("MastInner", FM::Name(s, FM::kMastInner), kBaseMaterial));
    AddChild(inner, rails);
    AddChild(frame, inner);
    AddChild(mast, frame);
    return mast;
}

// A cab control on a hinge to the body: turned by its motor or pulled back
// to rest by its spring.
Json HingedControl(Json control, float mass, float radius, Vector3 axis, Json hinge) {
    // Takes a finished object and the part of the hinge that differs, its spring, motor and
    // limits, and fills in what both controls share. The control gets a rigid body of its own,
    // although it sits under Body in the tree.
    AddComponent(control, "Rigidbody", {{"mass", mass}});
    AddComponent(control, "SphereCollider", {{"radius", radius}});
    hinge["connectedBody"] = "Body";
    hinge["axis"] = Vec(axis);
    hinge["useSpring"] = true;
    AddComponent(control, "HingeJoint", hinge);
    return control;
}

Json SteeringWheelObject(const ForkliftDesign& s) {
    const FM::Layout l = FM::LayoutOf(s);
    const bool seated = s.cab == CabStyle::Seated;
    // The mesh lies flat in its own XZ plane; the tilt towards the driver is set here, steeper for
    // a seated driver than for a standing one.
    Json wheel = MeshObject("SteeringWheel", FM::Name(s, FM::kSteeringWheel), kBaseMaterial, l.steeringWheel,
                            {seated ? -35.0f : -10.0f, 0, 0});
    // The hinge runs along the wheel's own Y, the normal of its plane, so the tilt above does not
    // disturb it. The limits allow 170 degrees either way, just short of a full turn in all.
    return HingedControl(wheel, 2, 0.04f, {0, 1, 0},
                         {{"motor", {{"targetVelocity", 0}, {"force", 40}}},
                          {"spring", {{"spring", 1.5f}, {"damper", 0.2f}, {"targetPosition", 0}}},
                          {"useLimits", true},
                          {"limits", {{"min", -170}, {"max", 170}}}});
}

Json LeverObject(const ForkliftDesign& s) {
    const FM::Layout l = FM::LayoutOf(s);
    Json lever = MeshObject("Lever", FM::Name(s, FM::kLever), kBaseMaterial, l.lever);
    // Turning about X swings the lever forwards and back, at most 45 degrees from upright, and the
    // spring's target of 0 brings it back.
    return HingedControl(lever, 1, 0.03f, {1, 0, 0},
                         {{"spring", {{"spring", 2}, {"damper", 0.3f}, {"targetPosition", 0}}},
                          {"useLimits", true},
                          {"limits", {{"min", -45}, {"max", 45}}}});
}

Vector3 DriverPosition(const ForkliftDesign& s) {
    const FM::Layout l = FM::LayoutOf(s);
    // Standing, seatTop is the floor, so the hips are 0.92 above it: 0.26 + 0.92 = 1.18. Seated,
    // seatTop is already the height of the hips.
    if (s.cab == CabStyle::StandUp) return {-0.04f, l.seatTop + 0.92f, s.seatZ};
    return {0, l.seatTop, s.seatZ + 0.02f};
}

Json Cameras(const ForkliftDesign& s, Json& body) {
    // Both cameras share the driver's eye point, so they follow the seat height and the cab style
    // without numbers of their own.
    const Vector3 eye = DriverPosition(s) + DriverModel::EyePosition();
    Json head = Node("HeadCamera", eye, {8, 0, 0});
    AddComponent(head, "Camera", {{"fieldOfView", 70}, {"nearClipPlane", 0.05f}, {"farClipPlane", 200}});
    head["active"] = false;
    AddChild(body, head);
    Json rear = Node("HeadCameraRear", eye, {8, 180, 0});
    // The rect makes this a small inset in the upper right corner, 28 percent of the screen each
    // way, and the depth of 2 draws it after the cameras with a lower depth.
    AddComponent(rear, "Camera", {{"fieldOfView", 70}, {"nearClipPlane", 0.05f}, {"farClipPlane", 200},
                                  {"rect", Json::array({0.7f, 0.7f, 0.28f, 0.28f})}, {"depth", 2}});
    rear["active"] = false;
    AddChild(body, rear);
    // Three metres ahead at eye height, so a driver looking at it looks level. The controller
    // receives this node as _lookAtTarget.
    AddChild(body, Node("LookAt", {0, eye.y, 3}));
    return body;
}

Json ArrowObject(const ForkliftDesign& s) {
    Json mesh = {{"name", "DirectionArrow"}, {"parts", Json::array({{{"arrow", {{"length", 0.9f}, {"width", 0.55f}, {"thickness", 0.06f}}}}})}};
    // Floats 0.45 above the roof, clear of the beacon, and stays hidden until it is switched on.
    Json o = Node("Arrow", {0, s.guardHeight + 0.45f, -0.1f});
    AddComponent(o, "MeshFilter", {{"mesh", mesh}});
    AddComponent(o, "MeshRenderer", {{"material", {{"name", "DirectionArrow"}, {"shader", "Emissive"}, {"color", "#35e07a"},
                                                   {"emission", "#1a7a40"}, {"castShadows", false}}}});
    o["active"] = false;
    return o;
}

Json SmokeObject(const ForkliftDesign& s) {
    const FM::Layout l = FM::LayoutOf(s);
    Json o = Node("Smoke", l.exhaustTop + Vector3{0, 0.04f, 0});
    AddComponent(o, "ExhaustSmoke");
    // A radius of 0.5 makes a ball one metre across, so a puff's scale is its diameter in metres.
    Json mesh = {{"name", "SmokePuff"}, {"parts", Json::array({{{"sphere", {{"radius", 0.5f}, {"segments", 8}, {"rings", 6}}}}})}};
    Json material = {{"name", "Smoke"}, {"shader", "TransparentLit"}, {"color", "#e4e7ecaa"}, {"castShadows", false}};
    for (int i = 0; i < 5; ++i) {
        Json puff = Node("Puff" + std::to_string(i));
        AddComponent(puff, "MeshFilter", {{"mesh", mesh}});
        AddComponent(puff, "MeshRenderer", {{"material", material}});
        AddChild(o, puff);
    }
    return o;
}

Json Sound(const char* name, const char* clip) {
    // These nodes hold the looping sounds. The short start and stop sounds have no node;
    // Controller() passes their clip names instead.
    Json o = Node(name);
    AddComponent(o, "AudioSource", {{"clip", clip}, {"loop", true}, {"playOnAwake", true}}, false);
    return o;
}

Json Body(const ForkliftDesign& s) {
    Json body = Node("Body");
    body["tag"] = "Widlak";
    AddComponent(body, "Rigidbody", {{"mass", s.mass}, {"angularDrag", 0.5f}});
    // The friction is added here for all the boxes at once. The returned array lives until the
    // loop ends, so editing it in place and copying from it is fine.
    for (Json& collider : BodyColliders(s)) {
        collider["fields"]["material"] = Friction(0.5f);
        body["components"].push_back(collider);
    }
    AddComponent(body, "Forklift_Controller", Controller(s));
    AddComponent(body, "SetCenterOfMass", {{"com", Vec(s.centerOfMass)}});

    Json finish = Node("FinishCollider");
    finish["tag"] = "FinishCollider";
    // A box of its own under its own tag, so that contact with it can be told from contact with
    // the body. With the default measures it lies wholly within the hull's box.
    finish["components"].push_back(BoxCollider({s.hullWidth - 0.1f, 0.4f, 0.9f}, {0, 0.45f, -0.2f}));
    AddChild(body, finish);

    // Half the track is the distance to each wheel's middle; left is -x. Colliders and models must
    // get the same x, z and radius, or the wheels shown would part from those that carry the
    // truck.
    const float x = s.track / 2;
    AddChild(body, Wheel(s, "WheelFL", -x, s.frontAxleZ, s.frontWheelRadius, true));
    AddChild(body, Wheel(s, "WheelFR", x, s.frontAxleZ, s.frontWheelRadius, true));
    AddChild(body, Wheel(s, "WheelRL", -x, s.rearAxleZ(), s.rearWheelRadius, false));
    AddChild(body, Wheel(s, "WheelRR", x, s.rearAxleZ(), s.rearWheelRadius, false));
    Json models = Node("WheelModels");
    AddChild(models, WheelModel(s, "FL", -x, s.frontAxleZ, s.frontWheelRadius, true));
    AddChild(models, WheelModel(s, "FR", x, s.frontAxleZ, s.frontWheelRadius, true));
    AddChild(models, WheelModel(s, "RL", -x, s.rearAxleZ(), s.rearWheelRadius, false));
    AddChild(models, WheelModel(s, "RR", x, s.rearAxleZ(), s.rearWheelRadius, false));
    AddChild(body, models);

    AddChild(body, Model(s));
    AddChild(body, Mast(s));
    AddChild(body, SteeringWheelObject(s));
    AddChild(body, LeverObject(s));
    // The rig is told the path at which it will hang, the same one Controller() uses for
    // _driverModel. Its position is set afterwards, because it depends on the cab.
    Json rig = DriverModel::Rig("Body/Driver", s.cab == CabStyle::StandUp);
    rig["position"] = Vec(DriverPosition(s));
    AddChild(body, rig);
    Cameras(s, body);
    AddChild(body, ArrowObject(s));
    AddChild(body, SmokeObject(s));
    Json sounds = Node("Sounds");
    AddChild(sounds, Sound("Engine", "engine_idle"));
    AddChild(sounds, Sound("Reverse", "reverse_beep"));
    AddChild(sounds, Sound("ForkLift", "fork_lift_motor"));
    AddChild(sounds, Sound("ForkTilt", "fork_tilt_motor"));
    AddChild(body, sounds);
    return body;
}

// ---- carriage

Json CarriageJoint(const ForkliftDesign& s) {
    // Stiff enough that a loaded pallet sags the forks by about a centimetre.
    const float scale = s.carriageMass / 150;
    // The two axes fix the third: (0,0,-1) x (-1,0,0) = (0,1,0), so joint Z points up. In the
    // motion fields 0 is locked and 1 limited, which leaves the lift and the tilt. The travel
    // limit lies 0.3 above maximumHeight, so the carriage does not hit the stop at full height.
    // The drives grow with the carriage's mass: at 150 kg the scale is 1, at 300 kg it is 2.
    return {{"connectedBody", "Body"},
            // Joint Z points up (the lift); a negative turn about joint Y tilts the fork tips up.
            {"axis", Vec({0, 0, -1})},
            {"secondaryAxis", Vec({-1, 0, 0})},
            {"xMotion", 0},
            {"yMotion", 0},
            {"zMotion", 1},
            {"linearLimit", {{"limit", s.maximumHeight + 0.3f}}},
            {"angularXMotion", 0},
            {"angularYMotion", 1},
            {"angularZMotion", 0},
            {"angularYLimit", {{"limit", 12}}},
            // The lift's force tops what the heaviest load weighs a few times
            // over; a carriage held down by something it has caught presses the
            // forklift's nose into its springs with no more than that.
            {"zDrive", {{"positionSpring", 6e6f * scale}, {"positionDamper", 6e5f * scale}, {"maximumForce", 2e4f * scale}}},
            {"angularYZDrive", {{"positionSpring", 5e5f * scale}, {"positionDamper", 3e4f * scale}, {"maximumForce", 2e5f * scale}}}};
}

Json ForkTip(const ForkliftDesign& s) {
    const float heel = s.forkLength - kTipLength;
    std::vector<Vector3> points;
    // Two heights with four points each give a wedge of eight corners, 12 cm wide at the heel and
    // 6 cm at the point. By default it runs from 0.98 to 1.1.
    for (float y : {0.035f, kTipTop}) {
        for (float x : {-0.06f, 0.06f}) points.push_back({x, y, heel});
        for (float x : {-0.03f, 0.03f}) points.push_back({x, y, s.forkLength});
    }
    Json list = Json::array();
    for (Vector3 p : points) list.push_back(Vec(p));
    Json material = Friction(kTipFriction);
    // The lower friction of the two surfaces in contact counts. With an average, a rough pallet
    // would pull the tip's 0.1 up and the point would grip instead of sliding.
    material["frictionCombine"] = static_cast<int>(PhysicMaterialCombine::Minimum);
    return {{"type", "MeshCollider"}, {"fields", {{"points", list}, {"material", material}}}};
}

Json Fork(const ForkliftDesign& s, const char* name, float x) {
    Json fork = MeshObject(name, FM::Name(s, FM::kFork), kBaseMaterial, {x, 0, 0});
    fork["tag"] = "Widlak";
    const float blade = s.forkLength - kTipLength;
    // Ends exactly where ForkTip() begins, 0.98 by default, so the grippy blade and the slippery
    // tip do not overlap. It spans 0.035 to 0.085 in height, like the mesh.
    Json box = BoxCollider({0.12f, 0.05f, blade}, {0, 0.06f, blade / 2});
    box["fields"]["material"] = Friction(1.0f);
    fork["components"].push_back(box);
    fork["components"].push_back(ForkTip(s));
    // The shank, from 0.09 to 0.59 in height, starts 5 mm above the blade's box. Its front face at
    // 0.045 is what stops a pallet driven fully onto the forks.
    fork["components"].push_back(BoxCollider({0.12f, 0.5f, 0.045f}, {0, 0.34f, 0.0225f}));
    return fork;
}

Json Carriage(const ForkliftDesign& s) {
    // A sibling of Body and not its child, as it moves on its own rigid body. It starts at the
    // same point as the Mast node, so plate and rails line up when lowered.
    Json carriage = Node("Widelki", {0, 0, s.carriageZ});
    carriage["tag"] = "Forks";
    AddComponent(carriage, "Rigidbody", {{"mass", s.carriageMass}});
    // The full plate height, backrest included, is solid here although the mesh shows bars with
    // gaps, so a small box cannot slip through.
    carriage["components"].push_back(BoxCollider({s.carriageWidth, s.plateHeight, 0.06f}, {0, 0.14f + s.plateHeight / 2, -0.03f}));
    AddComponent(carriage, "ConfigurableJoint", CarriageJoint(s));
    AddChild(carriage, MeshObject("Plate", FM::Name(s, FM::kPlate), kBaseMaterial));
    AddChild(carriage, Fork(s, "ForkLeft", -kForkSpacing));
    AddChild(carriage, Fork(s, "ForkRight", kForkSpacing));
    // Sits 12 cm above the upper plate bar, 0.14 + 0.405 + 0.12 = 0.665 by default, and 3 cm ahead
    // of the plate, looking down along the forks. As a child of the carriage it rises with it.
    Json cam = Node("CameraForks", {0, 0.14f + s.plateHeight * 0.45f + 0.12f, 0.03f}, {22, 0, 0});
    AddComponent(cam, "Camera", {{"fieldOfView", 60}, {"nearClipPlane", 0.05f}, {"farClipPlane", 60}, {"depth", 1}});
    AddComponent(cam, "ForksCamera", {{"_camera", "Widelki/CameraForks"}});
    AddChild(carriage, cam);
    return carriage;
}

void RegisterMeshes() {
    for (int type = 0; type < ForkliftDesign::kCount; ++type) FM::Register(ForkliftDesign::Get(type));
    DriverModel::RegisterMeshes();
}

std::optional<Result<SceneSource>> Provide(std::string_view name) {
    for (int type = 0; type < ForkliftDesign::kCount; ++type) {
        // The tree is built anew for each request, so a caller may change its copy. An unknown
        // name falls through to nullopt, which says that the prefab is not one of these.
        if (name == TypeName(type)) return SceneSource{Build(ForkliftDesign::Get(type)), "prefab " + std::string(name)};
    }
    if (name == "Forklifts") return SceneSource{Chooser(), "prefab Forklifts"};
    if (name == "ForkliftDriver") return SceneSource{Driver(), "prefab ForkliftDriver"};
    return std::nullopt;
}

// The game's prefabs are known from the start.
const bool kRegistered = [] {
    Register();
    return true;
}();
}  // namespace

Json Build(const ForkliftDesign& s) {
    // Body and Widelki have to hang directly under this root, because the component paths start
    // with those two names.
    Json root = Node(TypeName(s.type));
    AddChild(root, Customization());
    AddChild(root, Body(s));
    AddChild(root, Carriage(s));
    return root;
}

Json Chooser() {
    Json root = Node("Forklifts");
    std::vector<std::string> types;
    for (int type = 0; type < ForkliftDesign::kCount; ++type) {
        // Adds a reference by name instead of the whole tree; the name is one that Provide()
        // answers. Child order and the path list both follow the type number.
        AddChild(root, {{"prefab", TypeName(type)}});
        types.push_back(TypeName(type));
    }
    AddComponent(root, "ForkliftTypeChooser", {{"_forkliftTypes", Paths(types)}});
    return root;
}

Json Driver() {
    // Here the rig is the root itself, hence the path "." in place of "Body/Driver", and false
    // asks for the seated pose. The rig's own name is then replaced by the prefab's.
    Json rig = DriverModel::Rig(".", false);
    rig["name"] = "ForkliftDriver";
    return rig;
}

void Register() {
    static std::once_flag once;
    // Runs the body once even if several threads or the start-up call get here, so the provider is
    // not added twice. The meshes go first, so their names are known before a prefab that uses
    // them can be requested.
    std::call_once(once, [] {
        RegisterMeshes();
        PrefabLibrary::AddProvider(Provide);
    });
}
}  // namespace ForkliftPrefab
