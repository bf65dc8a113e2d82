/*
 * Holds the dimensions and driving values of the forklift types as plain data and hands them out
 * by number. Each function starts from a default ForkliftDesign and overwrites fields, so whatever
 * it leaves out follows the struct's defaults. Get builds the table on its first call and returns
 * references into it.
 */
#include "forklift/ForkliftDesign.h"

#include <array>
#include <cassert>

namespace {
ForkliftDesign Compact() {
    ForkliftDesign s;
    s.type = 0;
    s.name = "Compact";
    s.roof = RoofStyle::Panel;
    s.frontAxleZ = 0.42f;
    // The rear axle lies one wheel base behind the front one: 0.42 - 1.2 = -0.78, still ahead of
    // the hull's end at -0.98.
    s.wheelBase = 1.2f;
    s.track = 0.84f;
    s.frontWheelRadius = 0.24f;
    s.rearWheelRadius = 0.2f;
    s.wheelWidth = 0.18f;
    s.hullWidth = 0.66f;
    s.hullTop = 0.6f;
    s.rearZ = -0.98f;
    s.counterweightWidth = 0.96f;
    s.counterweightDepth = 0.36f;
    s.counterweightTop = 0.86f;
    s.guardHeight = 1.92f;
    s.seatZ = -0.44f;
    s.carriageZ = 0.8f;
    s.mastWidth = 0.7f;
    s.mastHeight = 1.8f;
    s.carriageWidth = 0.82f;
    s.plateHeight = 0.75f;
    s.forkLength = 1.05f;
    s.mass = 1800;
    s.carriageMass = 120;
    s.centerOfMass = {0, 0.4f, -0.3f};
    s.maxMotorTorque = 460;
    s.brakeTorque = 800;
    // Wherever both are set here, this is about 2.25 times maxMotorTorque: 460 and 1040, 1260 and
    // 2830, 440 and 990.
    s.decelerationForce = 1040;
    s.maxSpeed = 3.6f;
    s.maxSteeringAngle = 38;
    s.maximumHeight = 2.4f;
    s.slowdownHeight = 1.8f;
    return s;
}

// The struct's defaults are this type, so changing a default changes Standard, along with any type
// that does not set that field.
ForkliftDesign Standard() {
    ForkliftDesign s;
    s.type = 1;
    s.name = "Standard";
    return s;
}

ForkliftDesign Heavy() {
    ForkliftDesign s;
    s.type = 2;
    s.name = "Heavy";
    s.roof = RoofStyle::Panel;
    s.heavyDuty = true;
    s.twinFrontWheels = true;
    s.frontAxleZ = 0.58f;
    s.wheelBase = 1.6f;
    s.track = 1.06f;
    s.frontWheelRadius = 0.34f;
    s.rearWheelRadius = 0.28f;
    s.wheelWidth = 0.24f;
    s.hullWidth = 0.82f;
    s.hullTop = 0.8f;
    s.rearZ = -1.34f;
    s.counterweightWidth = 1.24f;
    s.counterweightDepth = 0.55f;
    s.counterweightTop = 1.16f;
    s.guardHeight = 2.2f;
    s.seatZ = -0.6f;
    s.carriageZ = 1.02f;
    s.mastWidth = 0.9f;
    s.mastHeight = 2.3f;
    s.carriageWidth = 1.0f;
    s.plateHeight = 1.0f;
    s.forkLength = 1.15f;
    s.mass = 3500;
    s.carriageMass = 200;
    s.centerOfMass = {0, 0.5f, -0.42f};
    s.maxMotorTorque = 1260;
    s.brakeTorque = 1500;
    s.decelerationForce = 2830;
    s.maxSpeed = 3.3f;
    s.maxSteeringAngle = 36;
    s.maximumHeight = 3.4f;
    s.slowdownHeight = 2.2f;
    return s;
}

// The front wheels are smaller than the rear ones here, 0.18 against 0.22, the reverse of Compact
// and Heavy.
ForkliftDesign Reach() {
    ForkliftDesign s;
    s.type = 3;
    s.name = "Reach";
    s.cab = CabStyle::StandUp;
    s.outriggers = true;
    s.frontAxleZ = 0.55f;
    s.wheelBase = 1.4f;
    s.track = 0.8f;
    s.frontWheelRadius = 0.18f;
    s.rearWheelRadius = 0.22f;
    s.wheelWidth = 0.14f;
    s.hullWidth = 0.78f;
    s.hullTop = 0.95f;
    s.rearZ = -1.1f;
    s.counterweightWidth = 0.9f;
    s.counterweightDepth = 0.4f;
    s.counterweightTop = 1.1f;
    s.guardHeight = 2.15f;
    s.seatZ = -0.5f;
    s.carriageZ = 0.86f;
    s.mastWidth = 0.72f;
    s.mastHeight = 2.6f;
    s.carriageWidth = 0.84f;
    s.plateHeight = 0.9f;
    s.forkLength = 1.1f;
    s.mass = 2300;
    s.carriageMass = 140;
    s.centerOfMass = {0, 0.42f, -0.32f};
    s.maxMotorTorque = 440;
    s.brakeTorque = 900;
    s.decelerationForce = 990;
    s.maxSpeed = 4;
    s.maxSteeringAngle = 38;
    s.maximumHeight = 4;
    s.slowdownHeight = 2.5f;
    return s;
}
}  // namespace

const ForkliftDesign& ForkliftDesign::Get(int type) {
    // The order must match each design's type number, since the number is used directly as the
    // index.
    static const std::array<ForkliftDesign, kCount> kTypes = {Compact(), Standard(), Heavy(), Reach()};
    // The assert disappears in builds with NDEBUG, so callers must keep type within 0 to kCount -
    // 1 themselves.
    assert(type >= 0 && type < kCount);
    return kTypes[static_cast<size_t>(type)];
}
