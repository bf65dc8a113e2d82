/*
 * Generates the driver meshes from simple shapes and describes the rig that uses them.
 * RegisterMeshes gives the mesh library three builders per driver; each reads its DriverLook and
 * collects shapes by colour in a PaletteMeshBuilder. Rig produces JSON that refers to those meshes
 * by name only, so both sides take their names from MeshName. Body coordinates are relative to the
 * rig and head coordinates to the neck, where Rig places both the head bone and the heads.
 */
#include "forklift/DriverModel.h"

#include <cstdio>

#include "forklift/CustomizationComponent.h"
#include "forklift/DriverLook.h"
#include "forklift/MeshShapes.h"
#include "forklift/PaletteMeshBuilder.h"
#include "forklift/PrefabJson.h"
#include "platform/graphics/Assets3D.h"

using namespace MeshShapes;

namespace DriverModel {
namespace {
// The neck's top, where the head bone sits.
constexpr Vector3 kNeck{0, 0.58f, -0.03f};

// Driver 8 with part "Head" gives "Driver8/Head", without padding. snprintf cuts a name after 47
// characters, far more than the parts used here need.
std::string MeshName(int driver, const char* part) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "Driver%d/%s", driver, part);
    return buffer;
}

// Padded to two digits, so driver 3 is "Driver_03". Rig uses it both as the object's name and
// inside the paths that point to it, so the two stay equal.
std::string ModelName(int driver) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "Driver_%02d", driver);
    return buffer;
}

Vector2 Entry(int paletteEntry) { return CustomizationComponent::PalettePosition(paletteEntry); }

// Calls add with +1 and then -1. Shapes mirror across the middle only if add multiplies its x
// values by that sign; a shape at x = 0 would simply be added twice.
template <typename F>
void BothSides(F&& add) {
    add(1.0f);
    add(-1.0f);
}

// The thighs run forward at a constant height to z 0.4, and the shins drop from there to y -0.33,
// so the boots end up in front of the seat. The rig's origin is at the hips.
void AddLegsSeated(PaletteMeshBuilder& p, const DriverLook& d) {
    MeshBuilder& legs = p.Paint(d.trousers);
    BevelBox(legs, {0.34f, 0.14f, 0.26f}, 0.05f, {0, 0.07f, -0.02f});
    BothSides([&](float s) {
        Capsule(legs, {s * 0.1f, 0.08f, 0}, {s * 0.1f, 0.08f, 0.4f}, 0.075f);
        Capsule(legs, {s * 0.11f, 0.08f, 0.4f}, {s * 0.11f, -0.33f, 0.45f}, 0.065f);
    });
    MeshBuilder& boots = p.Paint("boots");
    BothSides([&](float s) { BevelBox(boots, {0.11f, 0.09f, 0.22f}, 0.03f, {s * 0.11f, -0.39f, 0.5f}); });
}

// Thigh and shin share the point at y -0.44, so the knee closes. The boots reach down to about
// -0.915 (centre -0.87, half of 0.09 below it), so a standing rig's origin belongs that far above
// the floor.
void AddLegsStanding(PaletteMeshBuilder& p, const DriverLook& d) {
    MeshBuilder& legs = p.Paint(d.trousers);
    BevelBox(legs, {0.34f, 0.14f, 0.24f}, 0.05f, {0, 0.04f, -0.02f});
    BothSides([&](float s) {
        Capsule(legs, {s * 0.1f, 0.02f, 0}, {s * 0.1f, -0.44f, 0.03f}, 0.075f);
        Capsule(legs, {s * 0.1f, -0.44f, 0.03f}, {s * 0.1f, -0.82f, 0}, 0.065f);
    });
    MeshBuilder& boots = p.Paint("boots");
    BothSides([&](float s) { BevelBox(boots, {0.11f, 0.09f, 0.22f}, 0.03f, {s * 0.1f, -0.87f, 0.05f}); });
}

void AddTorso(PaletteMeshBuilder& p, const DriverLook& d, bool standing) {
    MeshBuilder& shirt = p.Paint(Entry(d.shirt));
    BevelBox(shirt, {0.38f, 0.42f, 0.24f}, 0.08f, {0, 0.34f, -0.04f});
    // The hand position is the only thing that differs between the two poses here; the lower arms
    // follow it, while torso, shoulders and elbows stay the same.
    const Vector3 hand = standing ? Vector3{0.17f, 0.2f, 0.32f} : Vector3{0.16f, 0.38f, 0.36f};
    BothSides([&](float s) {
        const Vector3 shoulder{s * 0.2f, 0.5f, -0.04f};
        const Vector3 elbow{s * 0.23f, 0.28f, 0.12f};
        Capsule(shirt, shoulder, elbow, 0.055f);
        // The sleeve ends 0.03 behind the hand's centre. Both have a radius of 0.05, so without
        // that offset the sleeve's round end would cover the hand.
        Capsule(shirt, elbow, {s * hand.x, hand.y, hand.z - 0.03f}, 0.05f);
    });
    // Each layer is slightly larger than the one below, so surfaces do not coincide and flicker:
    // the vest stands 0.01 off the shirt on each side (0.4 against 0.38), and the stripes 0.0025
    // off the vest (0.405 against 0.4).
    if (!d.vest.empty()) {
        MeshBuilder& vest = p.Paint(d.vest);
        BevelBox(vest, {0.4f, 0.34f, 0.26f}, 0.08f, {0, 0.36f, -0.04f});
        MeshBuilder& stripes = p.Paint("reflective");
        Box(stripes, {0.405f, 0.035f, 0.265f}, {0, 0.3f, -0.04f});
        Box(stripes, {0.405f, 0.035f, 0.265f}, {0, 0.42f, -0.04f});
    }
    MeshBuilder& skin = p.Paint(d.skin);
    BothSides([&](float s) { Sphere(skin, {s * hand.x, hand.y, hand.z}, 0.05f, 8, 5); });
    // The neck goes 0.02 above kNeck, while the head reaches about 0.01 below it (0.12 - 0.12 x
    // 1.08), so the two overlap and leave no gap.
    Cylinder(skin, {0, 0.5f, -0.03f}, kNeck + Vector3{0, 0.02f, 0}, 0.05f, 8);
}

// The driver number indexes the table directly and must be from 0 to Count() - 1. The pose selects
// legs, hands and mesh name together.
Mesh BuildBody(int driver, bool standing) {
    const DriverLook& d = DriverLook::All()[static_cast<size_t>(driver)];
    PaletteMeshBuilder p;
    if (standing) {
        AddLegsStanding(p, d);
    } else {
        AddLegsSeated(p, d);
    }
    AddTorso(p, d, standing);
    return p.Build(MeshName(driver, standing ? "BodyStanding" : "Body"));
}

void AddHair(PaletteMeshBuilder& p, const DriverLook& d) {
    if (d.hair == HairKind::None) return;
    MeshBuilder& hair = p.Paint(d.hairColor);
    // The base of each style, and all there is of Short. Its top, 0.145 + 0.125 x 0.88 = 0.255,
    // lies just above the skull's 0.2496, so the scalp stays covered.
    Sphere(hair, {0, 0.145f, -0.015f}, 0.125f, 12, 7, {1, 0.88f, 1});
    switch (d.hair) {
        case HairKind::Long: BevelBox(hair, {0.24f, 0.2f, 0.08f}, 0.03f, {0, 0.05f, -0.09f}); break;
        case HairKind::Bun: Sphere(hair, {0, 0.2f, -0.12f}, 0.06f, 8, 5); break;
        case HairKind::Wild:
            BothSides([&](float s) {
                Sphere(hair, {s * 0.12f, 0.15f, -0.02f}, 0.075f, 8, 5);
                Sphere(hair, {s * 0.08f, 0.22f, -0.06f}, 0.07f, 8, 5);
            });
            break;
        default: break;
    }
}

// The hair stays in place under a hat, so a hat has to be wider than the hair's base: the hard
// hat's radius is 0.135 against 0.125. Buns and wild hair can still stick out.
void AddHat(PaletteMeshBuilder& p, const DriverLook& d) {
    switch (d.hat) {
        case HatKind::None: return;
        case HatKind::HardHat: {
            MeshBuilder& hat = p.Paint(Entry(d.hatColor));
            Sphere(hat, {0, 0.17f, 0}, 0.135f, 12, 7, {1, 0.82f, 1.04f});
            Cylinder(hat, {0, 0.155f, 0.01f}, {0, 0.17f, 0.01f}, 0.155f, 14);
            return;
        }
        case HatKind::Cap: {
            MeshBuilder& hat = p.Paint(Entry(d.hatColor));
            Sphere(hat, {0, 0.18f, 0}, 0.128f, 12, 7, {1, 0.62f, 1});
            Box(hat, {0.16f, 0.015f, 0.11f}, {0, 0.17f, 0.13f}, {-8, 0, 0});
            return;
        }
        case HatKind::Beanie: {
            MeshBuilder& hat = p.Paint(Entry(d.hatColor));
            Sphere(hat, {0, 0.18f, -0.005f}, 0.13f, 12, 7, {1, 0.78f, 1});
            Sphere(hat, {0, 0.28f, -0.01f}, 0.035f, 8, 5);
            return;
        }
        case HatKind::Santa: {
            MeshBuilder& hat = p.Paint("gift_red");
            Cone(hat, {0, 0.19f, 0}, {0, 0.4f, -0.1f}, 0.125f, 12);
            MeshBuilder& fur = p.Paint("snow");
            Torus(fur, {0, 0.19f, 0}, {}, 0.12f, 0.03f, 16);
            Sphere(fur, {0, 0.4f, -0.1f}, 0.04f, 8, 5);
            return;
        }
        case HatKind::Clown: {
            MeshBuilder& hat = p.Paint(Entry(d.hatColor));
            Cone(hat, {0, 0.23f, 0}, {0, 0.38f, 0.02f}, 0.07f, 10);
            // The pompom takes palette entry 0 whatever colour the hat has.
            MeshBuilder& pompom = p.Paint(Entry(0));
            Sphere(pompom, {0, 0.39f, 0.02f}, 0.03f, 8, 5);
            return;
        }
    }
}

Mesh BuildHead(int driver) {
    const DriverLook& d = DriverLook::All()[static_cast<size_t>(driver)];
    PaletteMeshBuilder p;
    MeshBuilder& skin = p.Paint(d.skin);
    Sphere(skin, {0, 0.12f, 0}, 0.12f, 14, 9, {1, 1.08f, 1});
    // A red nose replaces this one instead of being laid over it.
    if (!d.redNose) Sphere(skin, {0, 0.1f, 0.12f}, 0.025f, 8, 5);
    MeshBuilder& eyes = p.Paint("black");
    BothSides([&](float s) { Sphere(eyes, {s * 0.045f, 0.145f, 0.108f}, 0.016f, 8, 5); });
    if (d.redNose) {
        MeshBuilder& nose = p.Paint("gift_red");
        Sphere(nose, {0, 0.1f, 0.125f}, 0.04f, 10, 6);
    }
    if (d.glasses) {
        // The frames reuse the builder of the eyes after Paint may have been called again for the
        // nose, so a builder returned by Paint has to stay valid across later calls.
        BothSides([&](float s) { Box(eyes, {0.065f, 0.045f, 0.012f}, {s * 0.048f, 0.145f, 0.118f}); });
        Box(eyes, {0.2f, 0.012f, 0.012f}, {0, 0.16f, 0.118f});
    }
    if (d.beard) {
        MeshBuilder& beard = p.Paint(d.hairColor);
        Sphere(beard, {0, 0.04f, 0.05f}, 0.095f, 10, 6, {1, 0.85f, 0.9f});
    }
    AddHair(p, d);
    AddHat(p, d);
    return p.Build(MeshName(driver, "Head"));
}

Json Material(const char* name) { return name; }
}  // namespace

int Count() { return static_cast<int>(DriverLook::All().size()); }

Quaternion HeadBoneRotation() { return Quaternion::Euler(180, 90, 90); }

// Works out to {0, 0.73, 0.07}, close to the height of the modelled eyes, which are 0.145 above
// the neck.
Vector3 EyePosition() { return kNeck + Vector3{0, 0.15f, 0.1f}; }

// Each builder captures its own copy of n, so it still builds the right driver when it runs after
// the loop has moved on.
void RegisterMeshes() {
    for (int n = 0; n < Count(); ++n) {
        MeshLibrary::Register(MeshName(n, "Body"), [n] { return BuildBody(n, false); });
        MeshLibrary::Register(MeshName(n, "BodyStanding"), [n] { return BuildBody(n, true); });
        MeshLibrary::Register(MeshName(n, "Head"), [n] { return BuildHead(n); });
    }
}

Json Rig(const std::string& path, bool standing) {
    using namespace PrefabJson;
    // With path "Seat/Driver" the first model is "Seat/Driver/Models/Driver_00"; with "." it is
    // "Models/Driver_00".
    const std::string prefix = path == "." ? "" : path + "/";
    Json rig = Node("Driver");
    Json bone = Node("HeadBone", kNeck);
    const Quaternion rest = HeadBoneRotation();
    bone["rotation"] = Json::array({rest.x, rest.y, rest.z, rest.w});
    AddChild(rig, bone);
    Json models = Node("Models");
    std::vector<std::string> modelPaths;
    // The inverse cancels the bone's resting rotation, so a head that follows the resting bone
    // keeps the upright pose it was modelled in.
    const Quaternion offset = Quaternion::Inverse(rest);
    for (int n = 0; n < Count(); ++n) {
        const std::string modelPath = prefix + "Models/" + ModelName(n);
        Json model = Node(ModelName(n));
        AddComponent(model, "MeshFilter", {{"mesh", MeshName(n, standing ? "BodyStanding" : "Body")}});
        // The body has to be a skinned renderer: ShowDriver looks for one to dress, and
        // SwapMaterials passes over it.
        AddComponent(model, "SkinnedMeshRenderer", {{"material", Material("BaseMaterial")}});
        Json head = Node("Head", kNeck);
        AddComponent(head, "MeshFilter", {{"mesh", MeshName(n, "Head")}});
        AddComponent(head, "MeshRenderer", {{"material", Material("BaseMaterial")}});
        AddComponent(head, "SkinnedPart",
                     {{"bone", prefix + "HeadBone"},
                      {"skin", modelPath},
                      {"offsetRotation", Json::array({offset.x, offset.y, offset.z, offset.w})}});
        AddChild(model, head);
        // Only driver 0 starts active, so a single model shows until a choice is applied.
        if (n != 0) model["active"] = false;
        AddChild(models, model);
        // Added in driver order, because SwitchDriver uses the driver number as the index into
        // _humanModels.
        modelPaths.push_back(modelPath);
    }
    AddChild(rig, models);
    // _isAI and _isManager keep their false defaults, so Awake shows the driver from the player's
    // profile.
    AddComponent(rig, "CustomizationComponent",
                 {{"_isHuman", true},
                  {"_humanModels", Paths(modelPaths)},
                  {"_normalMaterial", Material("BaseMaterial")},
                  {"_lockedMaterial", Material("BaseDriverLocked")}});
    return rig;
}
}  // namespace DriverModel
