// The measures and the tuning of each forklift type, in metres, kilograms,
// newton metres and degrees. The body's origin is on the floor under its
// middle, +Z forwards; the carriage's origin is the heel of the forks.
#pragma once
#include <string>

#include "platform/math/Vector.h"

enum class CabStyle { Seated, StandUp };
// Over the driver: an open grid of bars or a closed roof panel.
enum class RoofStyle { Bars, Panel };

struct ForkliftDesign {
    int type = 0;
    std::string name;
    CabStyle cab = CabStyle::Seated;
    RoofStyle roof = RoofStyle::Bars;
    // A window behind the driver and a second exhaust stack.
    bool heavyDuty = false;
    bool twinFrontWheels = false;
    bool outriggers = false;

    // Wheels and body.
    float frontAxleZ = 0.5f;
    float wheelBase = 1.45f;
    float track = 0.96f;
    float frontWheelRadius = 0.3f;
    float rearWheelRadius = 0.24f;
    float wheelWidth = 0.22f;
    float hullWidth = 0.74f;
    float hullTop = 0.72f;
    float rearZ = -1.2f;
    float counterweightWidth = 1.1f;
    float counterweightDepth = 0.45f;
    float counterweightTop = 1.0f;
    float guardHeight = 2.05f;
    float seatZ = -0.55f;

    // Mast and carriage.
    float carriageZ = 0.92f;
    float mastWidth = 0.8f;
    float mastHeight = 2.05f;
    float carriageWidth = 0.9f;
    float plateHeight = 0.9f;
    float forkLength = 1.1f;

    // Physics.
    float mass = 2500;
    float carriageMass = 150;
    Vector3 centerOfMass{0, 0.45f, -0.35f};

    // Drive and forks. The torque gives about 2 m/s² from a standstill, so a
    // short tap of the pedal creeps forwards; the deceleration brake, less
    // the motor torque left on the wheels, stops at about 2.5 m/s².
    float maxMotorTorque = 800;
    float brakeTorque = 1000;
    float decelerationForce = 1800;
    float maxSpeed = 4;
    float maxSteeringAngle = 35;
    float maximumHeight = 3;
    float slowdownHeight = 2;

    float rearAxleZ() const { return frontAxleZ - wheelBase; }
    // The carriage height from which the inner mast stage rises with it.
    float drabinkaPoint() const { return mastHeight - plateHeight; }

    static constexpr int kCount = 4;
    static const ForkliftDesign& Get(int type);
};
