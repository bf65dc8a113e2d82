/*
 * Turns a design's measures into the meshes of one forklift. Register stores a build closure per
 * part, each with its own copy of the design; when a closure runs, its builder fills a fresh mesh
 * builder with simple shapes and returns the mesh under the name it was registered with. LayoutOf
 * works out the positions that several parts and the prefab have to agree on. The builders share
 * no state and may run in any order, but they rely on matching offsets: move an edge in one and
 * its neighbours no longer meet.
 */
#include "forklift/ForkliftMeshes.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "forklift/CustomizationComponent.h"
#include "forklift/MeshShapes.h"
#include "forklift/PaletteMeshBuilder.h"
#include "platform/graphics/Assets3D.h"

using namespace MeshShapes;

namespace ForkliftMeshes {
namespace {
constexpr float kPi = 3.14159265f;

// Painted parts start in paint 0: the body colour and dark grey trim.
Vector2 Paint0(int group) {
    // Groups count from 1 and the entries from 0, so group 2 reads entry 1. Group 0 must not be
    // passed: the cast would turn -1 into a huge index.
    return CustomizationComponent::PalettePosition(CustomizationComponent::PaintEntries(0)[static_cast<size_t>(group - 1)]);
}

bool Seated(const ForkliftDesign& s) { return s.cab == CabStyle::Seated; }

// Both sides of the truck.
template <typename F>
void Mirrored(F&& add) {
    // The callback multiplies its x by the sign, so +1 builds the right side and -1 the left.
    // Sizes must stay free of the sign, or the left part would get a negative width.
    add(1.0f);
    add(-1.0f);
}

// Front face of the hull. The 0.16 equals the offset in MastRailZ(), so the hull ends at the
// middle of the outer mast's rails: 0.92 - 0.16 = 0.76 with the default design.
float FrontZ(const ForkliftDesign& s) { return s.carriageZ - 0.16f; }

// Boxes here take a size and a centre, so a span between two edges is written as their difference
// and their mean. A hull from 0.14 to 0.72 becomes 0.58 high, centred at 0.43.
Mesh BuildChassis(const ForkliftDesign& s) {
    PaletteMeshBuilder p;
    MeshBuilder& b = p.Paint(Paint0(2));
    const Layout l = LayoutOf(s);
    const float hw = s.hullWidth / 2;
    const float front = FrontZ(s);
    // The hull runs on to the middle of the counterweight, so no gap shows between them. By
    // default it ends at -0.975 while the counterweight reaches forwards to -0.75.
    const float back = s.rearZ + s.counterweightDepth * 0.5f;
    const float bottom = 0.14f;
    if (Seated(s)) {
        BevelBox(b, {s.hullWidth, s.hullTop - bottom, front - back}, 0.05f, {0, (bottom + s.hullTop) / 2, (front + back) / 2});
        // Cowl in front of the driver, carrying the steering column.
        BevelBox(b, {s.hullWidth * 0.8f, 0.34f, 0.3f}, 0.05f, {0, s.hullTop + 0.15f, l.dashZ + 0.06f});
    } else {
        // Battery block under the mast, a low floor for the standing driver.
        const float well = s.seatZ + 0.32f;
        // The block stops at the well instead of running to the back, which leaves the space
        // behind it open for the driver.
        BevelBox(b, {s.hullWidth, s.hullTop - bottom, front - well}, 0.05f, {0, (bottom + s.hullTop) / 2, (front + well) / 2});
        // The slab is 0.12 thick on a bottom of 0.14, so its top is at 0.26. LayoutOf() repeats
        // that number as the standing driver's floor; change both together.
        Box(b, {s.hullWidth, 0.12f, well - back}, {0, bottom + 0.06f, (well + back) / 2});
        Mirrored([&](float side) {
            BevelBox(b, {0.06f, s.hullTop + 0.12f - bottom, well - back}, 0.02f,
                     {side * (hw - 0.03f), (bottom + s.hullTop + 0.12f) / 2, (well + back) / 2});
        });
        // Console with the steering knob.
        BevelBox(b, {0.26f, 0.2f, 0.3f}, 0.04f, {0.18f, s.hullTop + 0.06f, well - 0.1f});
    }
    // Outer face of the front wheel plus 2 cm: 0.48 + 0.11 + 0.02 = 0.61 with the default track
    // and wheel width.
    const float wheelOuter = s.track / 2 + s.wheelWidth / 2 + 0.02f;
    Mirrored([&](float side) {
        // Mudguards over the front wheels.
        const float top = 2 * s.frontWheelRadius + 0.05f;
        const float x = (hw + wheelOuter) / 2;
        if (!s.outriggers) {
            // The extra 2 cm of width is shared by both edges: with a hull edge at 0.37 and
            // wheelOuter at 0.61 the guard spans 0.36 to 0.62, so it starts 1 cm inside the hull
            // and leaves no slit.
            BevelBox(b, {wheelOuter - hw + 0.02f, 0.05f, 2 * s.frontWheelRadius + 0.16f}, 0.015f, {side * x, top, s.frontAxleZ});
            BevelBox(b, {0.05f, top - 0.18f, 0.35f}, 0.015f, {side * (hw + 0.01f), (top + 0.18f) / 2, s.frontAxleZ - 0.05f});
        } else {
            // Legs reaching forwards to the load wheels.
            const float legX = s.track / 2;
            // Length and centre together put the leg's back end 0.225 behind the front axle and
            // its front end 0.275 ahead of the hull. For an axle at 0.5 and a front at 0.76 that
            // is 0.275 to 1.035.
            BevelBox(b, {0.16f, 0.2f, front - s.frontAxleZ + 0.5f}, 0.03f,
                     {side * legX, 0.2f, (front + s.frontAxleZ + 0.25f) / 2 - 0.1f});
        }
        // Side step between the axles.
        if (Seated(s)) {
            const float z0 = s.rearAxleZ() + s.rearWheelRadius + 0.08f;
            const float z1 = s.frontAxleZ - s.frontWheelRadius - 0.08f;
            // On a short wheelbase the wheels leave no room and z1 falls below z0; the test then
            // drops the step instead of building a box of negative length. By default it runs from
            // -0.63 to 0.12.
            if (z1 > z0) Box(b, {0.1f, 0.05f, z1 - z0}, {side * (hw + 0.05f), 0.3f, (z0 + z1) / 2});
        }
    });
    return p.Build(Name(s, kChassis));
}

Mesh BuildCounterweight(const ForkliftDesign& s) {
    PaletteMeshBuilder p;
    MeshBuilder& b = p.Paint(Paint0(3));
    const Layout l = LayoutOf(s);
    const float bottom = 0.12f;
    const float zc = s.rearZ + s.counterweightDepth / 2;
    BevelBox(b, {s.counterweightWidth, s.counterweightTop - bottom, s.counterweightDepth}, 0.1f,
             {0, (bottom + s.counterweightTop) / 2, zc});
    if (Seated(s)) {
        // Engine cover under the seat.
        const float z0 = s.rearZ + s.counterweightDepth - 0.05f;
        const float z1 = s.seatZ + 0.28f;
        // The cover is sunk 4 cm into the hull and, through z0, 5 cm into the counterweight, so
        // the joints stay closed. Its top is l.hoodTop, the height AddSeat() builds on.
        BevelBox(b, {s.hullWidth + 0.04f, l.hoodTop - s.hullTop + 0.04f, z1 - z0}, 0.06f,
                 {0, (s.hullTop - 0.04f + l.hoodTop) / 2, (z0 + z1) / 2});
    }
    return p.Build(Name(s, kCounterweight));
}

Mesh BuildGuard(const ForkliftDesign& s) {
    PaletteMeshBuilder p;
    MeshBuilder& b = p.Paint(Paint0(1));
    const Layout l = LayoutOf(s);
    // Half a pillar's width in from the hull's edge, which makes the pillars' outer faces flush
    // with the hull: 0.37 - 0.03 = 0.34.
    const float x = s.hullWidth / 2 - 0.03f;
    const float top = s.guardHeight;
    const float rearBase = Seated(s) ? s.counterweightTop - 0.05f : s.counterweightTop - 0.05f;
    Mirrored([&](float side) {
        Box(b, {0.06f, top - s.hullTop, 0.07f}, {side * x, (s.hullTop + top) / 2, l.frontPillarZ});
        Box(b, {0.06f, top - rearBase, 0.07f}, {side * x, (rearBase + top) / 2, l.rearPillarZ});
        // Roof rails.
        Box(b, {0.07f, 0.06f, l.frontPillarZ - l.rearPillarZ + 0.16f}, {side * x, top, (l.frontPillarZ + l.rearPillarZ) / 2});
    });
    const float length = l.frontPillarZ - l.rearPillarZ;
    if (s.roof == RoofStyle::Panel) {
        // Centred 4 cm above the rails' middle, the panel's underside lies inside the rails, whose
        // tops are at +0.03. It overhangs the pillar lines by 12 cm at either end.
        BevelBox(b, {2 * x + 0.14f, 0.06f, length + 0.24f}, 0.03f, {0, top + 0.04f, l.rearPillarZ + length / 2});
    } else {
        const int bars = 5;
        for (int i = 0; i < bars; ++i) {
            // Dividing by bars - 1 puts the first bar on the rear pillars and the last on the
            // front ones. The cast keeps the fraction; five bars over a length of 1.53 stand about
            // 0.38 apart.
            Box(b, {2 * x + 0.05f, 0.04f, 0.05f}, {0, top + 0.01f, l.rearPillarZ + length * static_cast<float>(i) / (bars - 1)});
        }
    }
    // This bar takes the guard's paint; the pane itself is added by AddHeavyDutyKit() to the
    // details mesh, 1 cm further back.
    if (s.heavyDuty) {
        // Frame of the rear window.
        Box(b, {2 * x, 0.05f, 0.05f}, {0, (s.counterweightTop + top) / 2, l.rearPillarZ});
    }
    return p.Build(Name(s, kGuard));
}

Mesh BuildBeacon(const ForkliftDesign& s) {
    PaletteMeshBuilder p;
    const Layout l = LayoutOf(s);
    MeshBuilder& base = p.Paint("rubber_grey");
    Cylinder(base, l.beacon - Vector3{0, 0.05f, 0}, l.beacon - Vector3{0, 0.02f, 0}, 0.07f, 10);
    MeshBuilder& lamp = p.Paint("hivis_orange");
    Cylinder(lamp, l.beacon - Vector3{0, 0.02f, 0}, l.beacon + Vector3{0, 0.05f, 0}, 0.055f, 10);
    // The sphere is centred on the lamp's top edge with the same radius, so its upper half forms a
    // smooth dome and the lower half is hidden in the cylinder.
    Sphere(lamp, l.beacon + Vector3{0, 0.05f, 0}, 0.055f, 10, 5);
    return p.Build(Name(s, kBeacon));
}

void AddSeat(PaletteMeshBuilder& p, const ForkliftDesign& s, const Layout& l) {
    MeshBuilder& seat = p.Paint("seat");
    // The cushion stands on the hood and is 0.1 thick, so its top meets LayoutOf()'s seatTop,
    // where the prefab seats the driver: 0.72 + 0.2 + 0.1 = 1.02.
    BevelBox(seat, {0.46f, 0.1f, 0.42f}, 0.04f, {0, l.hoodTop + 0.05f, s.seatZ});
    BevelBox(seat, {0.46f, 0.5f, 0.1f}, 0.04f, {0, l.hoodTop + 0.32f, s.seatZ - 0.22f}, {-12, 0, 0});
}

void AddLights(PaletteMeshBuilder& p, const ForkliftDesign& s, const Layout& l) {
    const float x = s.hullWidth / 2 - 0.03f;
    MeshBuilder& head = p.Paint("headlight");
    Mirrored([&](float side) {
        BevelBox(head, {0.1f, 0.08f, 0.06f}, 0.015f, {side * x, s.guardHeight - 0.16f, l.frontPillarZ + 0.06f});
    });
    MeshBuilder& tail = p.Paint("tail_light");
    Mirrored([&](float side) {
        // The lamp is 3 cm deep but centred 5 mm behind the counterweight's back, so 2 cm stand
        // out. A face level with the back would flicker against it.
        Box(tail, {0.12f, 0.07f, 0.03f}, {side * (s.counterweightWidth / 2 - 0.14f), s.counterweightTop - 0.14f, s.rearZ - 0.005f});
    });
}

// Yellow and black stripes across the back of the counterweight.
void AddHazardStripes(PaletteMeshBuilder& p, const ForkliftDesign& s) {
    const int stripes = 8;
    const float width = s.counterweightWidth - 0.24f;
    const float y = 0.3f;
    for (int i = 0; i < stripes; ++i) {
        MeshBuilder& b = p.Paint(i % 2 == 0 ? "hazard_yellow" : "hazard_black");
        // Centre of stripe i, half a pitch in from the edge. With a width of 0.86 the pitch is
        // 0.1075 and the first centre is at -0.376.
        const float x = -width / 2 + width * (static_cast<float>(i) + 0.5f) / stripes;
        Box(b, {width / stripes, 0.12f, 0.02f}, {x, y, s.rearZ - 0.005f}, {0, 0, 25});
    }
}

void AddExhaust(PaletteMeshBuilder& p, const ForkliftDesign& s, const Layout& l) {
    MeshBuilder& pipe = p.Paint("steel");
    const Vector3 top = l.exhaustTop;
    // The pipe starts 2 cm inside the counterweight, so no gap shows at its foot, and rises
    // straight, because both ends take x and z from exhaustTop.
    Cylinder(pipe, {top.x, s.counterweightTop - 0.02f, top.z}, top, 0.035f, 8);
    MeshBuilder& tip = p.Paint("rubber_grey");
    Cylinder(tip, top - Vector3{0, 0.04f, 0}, top + Vector3{0, 0.01f, 0}, 0.045f, 8);
}

void AddOutriggerDetails(PaletteMeshBuilder& p, const ForkliftDesign& s) {
    MeshBuilder& b = p.Paint("steel");
    Mirrored([&](float side) {
        // The plate spans 0.29 to 0.33 in height and the leg from BuildChassis() ends at 0.3, so
        // it lies on the leg, sunk by 1 cm.
        Box(b, {0.18f, 0.04f, 0.3f}, {side * s.track / 2, 0.31f, s.frontAxleZ});
    });
}

// Rear window, work lights on the roof and a second exhaust stack.
void AddHeavyDutyKit(PaletteMeshBuilder& p, const ForkliftDesign& s, const Layout& l) {
    const float x = s.hullWidth / 2 - 0.03f;
    MeshBuilder& glass = p.Paint("glass");
    // The pane is 8 cm lower than the opening, which leaves 4 cm free above and below it: 2.05 -
    // 1.0 - 0.08 = 0.97 high by default.
    Box(glass, {2 * x - 0.04f, s.guardHeight - s.counterweightTop - 0.08f, 0.02f},
        {0, (s.counterweightTop + s.guardHeight) / 2, l.rearPillarZ - 0.01f});
    MeshBuilder& lamp = p.Paint("headlight");
    Mirrored([&](float side) {
        BevelBox(lamp, {0.12f, 0.09f, 0.07f}, 0.02f, {side * (x - 0.08f), s.guardHeight + 0.12f, l.frontPillarZ + 0.05f});
    });
    MeshBuilder& pipe = p.Paint("steel");
    // Mirrors the first stack by its x alone, so both keep the same height and depth. The prefab's
    // smoke rises from the first one.
    const Vector3 top{-l.exhaustTop.x, l.exhaustTop.y, l.exhaustTop.z};
    Cylinder(pipe, {top.x, s.counterweightTop - 0.02f, top.z}, top, 0.035f, 8);
}

// Gathers the parts that keep their own swatch colours in one mesh. The prefab lists no colour
// group for it, so a part that should change with the paint belongs in another builder.
Mesh BuildDetails(const ForkliftDesign& s) {
    PaletteMeshBuilder p;
    const Layout l = LayoutOf(s);
    if (Seated(s)) AddSeat(p, s, l);
    AddLights(p, s, l);
    AddHazardStripes(p, s);
    AddExhaust(p, s, l);
    if (s.heavyDuty) AddHeavyDutyKit(p, s, l);
    if (s.outriggers) AddOutriggerDetails(p, s);
    // Floor mat and the column of the steering wheel.
    MeshBuilder& dark = p.Paint("rubber_grey");
    if (Seated(s)) {
        Box(dark, {s.hullWidth - 0.1f, 0.02f, 0.5f}, {0, s.hullTop + 0.01f, l.dashZ - 0.3f});
        // The column begins at 0.3 above the hull, 2 cm below the top of the cowl from
        // BuildChassis(), and ends at the steering wheel's centre, so it follows LayoutOf() if the
        // wheel moves.
        Cylinder(dark, {0, s.hullTop + 0.3f, l.dashZ + 0.02f}, l.steeringWheel, 0.03f, 8);
    }
    // Tilt rams from the body to the mast.
    MeshBuilder& chrome = p.Paint("chrome");
    Mirrored([&](float side) {
        const float x = side * (s.mastWidth / 2 - 0.12f);
        Cylinder(chrome, {x, s.hullTop - 0.1f, FrontZ(s) - 0.2f}, {x, s.hullTop - 0.02f, FrontZ(s) + 0.02f}, 0.035f, 8);
    });
    return p.Build(Name(s, kDetails));
}

// ---- mast, in the outer mast's frame (origin at the carriage's resting place)

float MastRailZ() { return -0.16f; }

Mesh BuildMastOuter(const ForkliftDesign& s) {
    PaletteMeshBuilder p;
    MeshBuilder& b = p.Paint(Paint0(4));
    // Half a rail in from the edge, so the rails' outer faces are exactly mastWidth apart and the
    // cross bars end level with them.
    const float x = s.mastWidth / 2 - 0.04f;
    const float bottom = 0.06f;
    Mirrored([&](float side) {
        Box(b, {0.08f, s.mastHeight - bottom, 0.12f}, {side * x, (bottom + s.mastHeight) / 2, MastRailZ()});
    });
    Box(b, {s.mastWidth, 0.08f, 0.1f}, {0, 0.2f, MastRailZ() - 0.01f});
    Box(b, {s.mastWidth, 0.08f, 0.1f}, {0, s.mastHeight - 0.04f, MastRailZ() - 0.01f});
    Box(b, {s.mastWidth, 0.06f, 0.06f}, {0, s.mastHeight * 0.55f, MastRailZ() - 0.04f});
    return p.Build(Name(s, kMastOuter));
}

Mesh BuildMastCylinder(const ForkliftDesign& s) {
    PaletteMeshBuilder p;
    MeshBuilder& body = p.Paint("steel");
    const float z = MastRailZ() - 0.1f;
    // By default the cylinder ends at 1.64, while the chrome rod in BuildMastInner() starts at
    // 1.54. With the mast lowered, the two overlap by about 10 cm.
    Cylinder(body, {0, 0.1f, z}, {0, s.mastHeight * 0.8f, z}, 0.05f, 10);
    return p.Build(Name(s, kMastCylinder));
}

// In the inner stage's own frame: upright, rising with the carriage.
Mesh BuildMastInner(const ForkliftDesign& s) {
    PaletteMeshBuilder p;
    MeshBuilder& b = p.Paint(Paint0(4));
    // Keeps the inner rails clear of the outer ones: by default they span 0.25 to 0.31 from the
    // middle, and the outer rails begin at 0.32.
    const float x = s.mastWidth / 2 - 0.12f;
    const float bottom = 0.1f;
    const float top = s.mastHeight + 0.04f;
    Mirrored([&](float side) {
        Box(b, {0.06f, top - bottom, 0.1f}, {side * x, (bottom + top) / 2, MastRailZ() + 0.03f});
    });
    Box(b, {2 * x + 0.06f, 0.08f, 0.08f}, {0, top - 0.04f, MastRailZ() + 0.03f});
    MeshBuilder& chrome = p.Paint("chrome");
    Cylinder(chrome, {0, s.mastHeight * 0.75f, MastRailZ() - 0.07f}, {0, top - 0.06f, MastRailZ() - 0.07f}, 0.03f, 8);
    MeshBuilder& pulley = p.Paint("rubber_grey");
    Cylinder(pulley, {-0.12f, top - 0.12f, MastRailZ() - 0.02f}, {0.12f, top - 0.12f, MastRailZ() - 0.02f}, 0.06f, 10);
    return p.Build(Name(s, kMastInner));
}

// ---- carriage, in its own frame

Mesh BuildPlate(const ForkliftDesign& s) {
    PaletteMeshBuilder p;
    MeshBuilder& b = p.Paint(Paint0(4));
    const float w = s.carriageWidth;
    const float low = 0.14f;
    // Height of the upper plate bar, 0.14 + 0.405 = 0.545 by default. The prefab's fork camera
    // repeats the 0.14 and the 0.45 to sit just above it.
    const float plateTop = low + s.plateHeight * 0.45f;
    const float top = low + s.plateHeight;
    // Centred at -0.03 with a depth of 0.06, the plate's front face lies at z = 0, the heel of the
    // forks, so a load pushed home touches it there.
    Box(b, {w, 0.11f, 0.06f}, {0, low + 0.055f, -0.03f});
    Box(b, {w, 0.11f, 0.06f}, {0, plateTop, -0.03f});
    // Load backrest above the plate.
    Mirrored([&](float side) { Box(b, {0.05f, top - low, 0.05f}, {side * (w / 2 - 0.025f), (low + top) / 2, -0.03f}); });
    Box(b, {w, 0.05f, 0.05f}, {0, top - 0.025f, -0.03f});
    const int bars = 5;
    for (int i = 1; i <= bars; ++i) {
        // Dividing by bars + 1 leaves both edges free, since the uprights stand there. For a width
        // of 0.9 the bars come at -0.3, -0.15, 0, 0.15 and 0.3.
        const float x = -w / 2 + w * static_cast<float>(i) / (bars + 1);
        Box(b, {0.03f, top - plateTop, 0.03f}, {x, (plateTop + top) / 2, -0.03f});
    }
    return p.Build(Name(s, kPlate));
}

Mesh BuildFork(const ForkliftDesign& s) {
    PaletteMeshBuilder p;
    MeshBuilder& b = p.Paint("hazard_black");
    const float bottom = 0.035f;
    const float thickness = 0.05f;
    // The shank hangs on the plate, the blade reaches forwards.
    BevelBox(b, {0.12f, 0.55f, 0.045f}, 0.01f, {0, bottom + 0.275f, 0.0225f});
    // The blade spans 0.035 to 0.085 in height, the same as its box collider in the prefab. It
    // stops 8 cm short; the tip box reaches back over its last 3 cm.
    BevelBox(b, {0.12f, thickness, s.forkLength - 0.08f}, 0.01f, {0, bottom + thickness / 2, (s.forkLength - 0.08f) / 2});
    // Tapered tip.
    Box(b, {0.12f, thickness * 0.5f, 0.1f}, {0, bottom + thickness * 0.3f, s.forkLength - 0.06f}, {-8, 0, 0});
    return p.Build(Name(s, kFork));
}

// ---- wheels, in their own frame (axle along X)

Mesh BuildTyre(const ForkliftDesign& s, float radius, bool twin, const char* part) {
    PaletteMeshBuilder p;
    MeshBuilder& b = p.Paint("tyre");
    const float width = s.wheelWidth;
    // More blocks on bigger wheels, with at least ten: a radius of 0.3 gives 14.4, cut to 14, and
    // 0.24 gives 11.
    const int treads = std::max(10, static_cast<int>(radius * 48));
    auto tyre = [&](float x, float w) {
        const Matrix4x4 axle = Matrix4x4::TRS({x, 0, 0}, Quaternion::Euler(0, 0, 90), Vector3::one());
        // Has to be set again for each tyre, because the tread loop leaves the transform of its
        // last block in the builder.
        b.SetTransform(axle);
        const float tread = radius * 0.06f;
        // The tube stays one tread depth inside the radius, and the blocks make up the rest. Its
        // hole, 0.62 of the radius, is the size of the disc in BuildRim().
        b.AddTube(radius - tread, radius * 0.62f, w, 18);
        for (int k = 0; k < treads; ++k) {
            const float a = 2 * kPi * static_cast<float>(k) / treads;
            const Vector3 at{(radius - tread * 0.6f) * std::cos(a), 0, (radius - tread * 0.6f) * std::sin(a)};
            const Vector3 tangent{-std::sin(a), 0, std::cos(a)};
            // Works from right to left: the block is first placed on a circle around the tube's Y
            // axis, its Z along the rim and its X outwards, then the axle turn lays the whole
            // circle over onto X.
            b.SetTransform(axle * Matrix4x4::TRS(at, Quaternion::LookRotation(tangent, Vector3::up()), Vector3::one()));
            // A depth of 1.2 treads centred 0.6 inside the radius brings the outer face exactly to
            // the radius, which the prefab's wheel collider uses too. Half the pitch as length
            // leaves gaps as long as the blocks.
            b.AddBox({tread * 1.2f, w * 0.86f, 2 * kPi * radius / treads * 0.5f});
        }
    };
    if (twin) {
        // Two half-width tyres, 0.28 of the width off centre. For a width of 0.22 that leaves a
        // gap of about 13 mm between them.
        tyre(-width * 0.28f, width * 0.5f);
        tyre(width * 0.28f, width * 0.5f);
    } else {
        tyre(0, width);
    }
    return p.Build(Name(s, part));
}

Mesh BuildRim(const ForkliftDesign& s, float radius, const char* part) {
    PaletteMeshBuilder p;
    MeshBuilder& b = p.Paint(Paint0(6));
    const float w = s.wheelWidth * 0.8f;
    Cylinder(b, {-w / 2, 0, 0}, {w / 2, 0, 0}, radius * 0.62f, 14);
    Cylinder(b, {-w * 0.65f, 0, 0}, {w * 0.65f, 0, 0}, radius * 0.24f, 8);
    // Wheel nuts, so the turning shows.
    for (int k = 0; k < 5; ++k) {
        const float a = 2 * kPi * static_cast<float>(k) / 5;
        const Vector3 at{0, radius * 0.38f * std::cos(a), radius * 0.38f * std::sin(a)};
        // One bar through the disc makes the nuts on both faces: 1.16 times the disc's width lets
        // it stand out by 0.08 w a side, still less than the hub's 0.15 w.
        Box(b, {w * 1.16f, 0.03f, 0.03f}, at);
    }
    return p.Build(Name(s, part));
}

// ---- cab controls

Mesh BuildSteeringWheel(const ForkliftDesign& s) {
    PaletteMeshBuilder p;
    const float r = Seated(s) ? 0.17f : 0.1f;
    MeshBuilder& rim = p.Paint("rubber_grey");
    Torus(rim, {}, {}, r, 0.022f, 20);
    MeshBuilder& spokes = p.Paint("steel");
    for (int k = 0; k < 3; ++k) {
        // The quarter turn points the first spoke along +Z; the others follow at 120 degrees.
        // Everything lies in the XZ plane, because the prefab's hinge turns the wheel about its
        // own Y.
        const float a = 2 * kPi * static_cast<float>(k) / 3 + kPi / 2;
        Cylinder(spokes, {}, {r * std::cos(a), 0, r * std::sin(a)}, 0.012f, 6);
    }
    Cylinder(spokes, {0, -0.02f, 0}, {0, 0.02f, 0}, 0.04f, 10);
    // The knob that makes one-handed turning easy.
    MeshBuilder& knob = p.Paint("tail_light");
    Cylinder(knob, {r, 0, 0}, {r, 0.06f, 0}, 0.018f, 8);
    return p.Build(Name(s, kSteeringWheel));
}

Mesh BuildLever(const ForkliftDesign& s) {
    PaletteMeshBuilder p;
    MeshBuilder& rod = p.Paint("hazard_black");
    Cylinder(rod, {}, {0, 0.22f, 0}, 0.012f, 6);
    MeshBuilder& knob = p.Paint("tail_light");
    Sphere(knob, {0, 0.24f, 0}, 0.03f, 8, 5);
    return p.Build(Name(s, kLever));
}

// Both sides of the counterweight; the decal textures map 0..1 across each.
Mesh BuildDecals(const ForkliftDesign& s) {
    // A plain builder instead of the palette one: the quads need texture coordinates across the
    // whole decal, not the position of a swatch.
    MeshBuilder b;
    const Layout l = LayoutOf(s);
    Mirrored([&](float side) {
        const Vector3 at{side * l.decalCenter.x, l.decalCenter.y, l.decalCenter.z};
        // The sides need opposite quarter turns, as flipping x moves a quad but does not turn it
        // round to face outwards.
        b.SetTransform(Matrix4x4::TRS(at, Quaternion::Euler(0, side > 0 ? -90.0f : 90.0f, 0), Vector3::one()));
        b.AddQuad({l.decalSize, l.decalSize});
    });
    return b.Build(Name(s, kDecals));
}
}  // namespace

// Type 2 and "Fork" give "Forklift2/Fork". Registration, the built mesh and the prefab all go
// through here, so the spelling can change in this one place. Two designs with the same type would
// share their names.
std::string Name(const ForkliftDesign& design, std::string_view part) {
    return "Forklift" + std::to_string(design.type) + "/" + std::string(part);
}

Layout LayoutOf(const ForkliftDesign& s) {
    Layout l{};
    const bool seated = Seated(s);
    l.hoodTop = seated ? s.hullTop + 0.2f : s.hullTop;
    // Seated, this is the top of the cushion; standing, it is the floor of the well, and the
    // prefab adds the height of the hips itself.
    l.seatTop = seated ? l.hoodTop + 0.1f : 0.26f;
    l.dashZ = s.carriageZ - 0.5f;
    l.steeringWheel = seated ? Vector3{0, s.hullTop + 0.62f, l.dashZ - 0.12f}
                             : Vector3{0.18f, s.hullTop + 0.17f, s.seatZ + 0.22f};
    l.lever = seated ? Vector3{0.26f, s.hullTop + 0.32f, l.dashZ + 0.02f} : Vector3{0.26f, s.hullTop + 0.17f, s.seatZ + 0.32f};
    l.frontPillarZ = s.carriageZ - 0.34f;
    l.rearPillarZ = s.rearZ + s.counterweightDepth * 0.55f;
    l.exhaustTop = {-(s.hullWidth / 2 - 0.09f), s.guardHeight * 0.78f, l.rearPillarZ + 0.1f};
    l.beacon = {0, s.guardHeight + 0.1f, l.rearPillarZ + 0.1f};
    // The 4 mm hold the decal just off the counterweight's side, so the two faces do not flicker.
    // The 0.12 is the bottom edge used in BuildCounterweight().
    l.decalCenter = {s.counterweightWidth / 2 + 0.004f, (0.12f + s.counterweightTop) / 2, s.rearZ + s.counterweightDepth / 2};
    // The decal is square, so the shorter edge of the side decides: min(0.45, 0.88) * 0.8 = 0.36
    // by default.
    l.decalSize = std::min(s.counterweightDepth, s.counterweightTop - 0.12f) * 0.8f;
    return l;
}

void Register(const ForkliftDesign& design) {
    // The closures capture this copy by value because they run after Register() has returned, when
    // the caller's design may be gone.
    const ForkliftDesign s = design;
    auto add = [&](const char* part, std::function<Mesh()> build) { MeshLibrary::Register(Name(s, part), std::move(build)); };
    add(kChassis, [s] { return BuildChassis(s); });
    add(kCounterweight, [s] { return BuildCounterweight(s); });
    add(kGuard, [s] { return BuildGuard(s); });
    add(kBeacon, [s] { return BuildBeacon(s); });
    add(kDetails, [s] { return BuildDetails(s); });
    add(kMastOuter, [s] { return BuildMastOuter(s); });
    add(kMastCylinder, [s] { return BuildMastCylinder(s); });
    add(kMastInner, [s] { return BuildMastInner(s); });
    add(kPlate, [s] { return BuildPlate(s); });
    add(kFork, [s] { return BuildFork(s); });
    // Front and rear share one builder, so the part's name is passed in as well. It has to match
    // the name given to add(), or the mesh would carry the other wheel's name.
    add(kTyreFront, [s] { return BuildTyre(s, s.frontWheelRadius, s.twinFrontWheels, kTyreFront); });
    add(kTyreRear, [s] { return BuildTyre(s, s.rearWheelRadius, false, kTyreRear); });
    add(kRimFront, [s] { return BuildRim(s, s.frontWheelRadius, kRimFront); });
    add(kRimRear, [s] { return BuildRim(s, s.rearWheelRadius, kRimRear); });
    add(kSteeringWheel, [s] { return BuildSteeringWheel(s); });
    add(kLever, [s] { return BuildLever(s); });
    add(kDecals, [s] { return BuildDecals(s); });
}
}  // namespace ForkliftMeshes
