// The low-poly meshes of a forklift type, registered with the mesh library
// under "Forklift<type>/<Part>". Painted parts show the colours of paint 0
// until the appearance component repaints them; the other parts point at
// the palette's named swatches.
//
// Frames: body parts are in the body's frame (origin on the floor under
// its middle, +Z forwards); mast parts in the outer mast's frame, whose
// origin is the carriage's resting place; carriage parts in the carriage's
// frame (origin at the heel of the forks); a wheel's parts in its own frame
// (axle along X).
#pragma once
#include <string>
#include <string_view>

#include "forklift/ForkliftDesign.h"

namespace ForkliftMeshes {
// The painted parts and the parts with their own colours.
inline constexpr const char* kChassis = "Chassis";            // group 2
inline constexpr const char* kCounterweight = "Counterweight";  // group 3
inline constexpr const char* kGuard = "Guard";                // group 1
inline constexpr const char* kBeacon = "Beacon";              // group 5
inline constexpr const char* kDetails = "Details";
inline constexpr const char* kMastOuter = "MastOuter";        // group 4
inline constexpr const char* kMastCylinder = "MastCylinder";
inline constexpr const char* kMastInner = "MastInner";        // group 4
inline constexpr const char* kPlate = "Plate";                // group 4
inline constexpr const char* kFork = "Fork";
inline constexpr const char* kTyreFront = "TyreFront";
inline constexpr const char* kTyreRear = "TyreRear";
inline constexpr const char* kRimFront = "RimFront";          // group 6
inline constexpr const char* kRimRear = "RimRear";            // group 6
inline constexpr const char* kSteeringWheel = "SteeringWheel";
inline constexpr const char* kLever = "Lever";
inline constexpr const char* kDecals = "Decals";

std::string Name(const ForkliftDesign& design, std::string_view part);
// Registers every part of the type (building happens when a mesh is first used).
void Register(const ForkliftDesign& design);

// Where things sit on the model, shared with the prefab.
struct Layout {
    float hoodTop;       // top of the engine cover the seat stands on
    float seatTop;       // the driver's hips
    float dashZ;         // the steering column
    Vector3 steeringWheel;
    Vector3 lever;
    Vector3 exhaustTop;
    Vector3 beacon;
    float frontPillarZ, rearPillarZ;
    Vector3 decalCenter;  // centre of the right-hand decal, on the counterweight
    float decalSize;
};
Layout LayoutOf(const ForkliftDesign& design);
}  // namespace ForkliftMeshes
