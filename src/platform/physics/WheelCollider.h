// A wheel: a ray cast down the wheel's local -Y from its centre, a spring
// and damper suspension and slip-based tyre grip, acting on the body the
// wheel belongs to at each fixed step.
//
// - The wheel hangs from center() (local): fully compressed there, fully
//   extended suspensionDistance below. At rest it sits at
//   suspensionSpring.targetPosition (0 extended, 1 compressed) under its
//   share of the body's weight (sprungMass, shared by the body's wheels from
//   their places around the centre of mass); spring and damper (N/m, N s/m)
//   act around that. Suspension and tyre forces act at
//   forceAppPointDistance above the bottom of the wheel.
// - motorTorque and brakeTorque are newton metres at the axle (force at the
//   ground = torque / radius). A brake holds the wheel still up to its
//   torque and never turns it backwards.
// - steerAngle, degrees, turns the wheel about its local +Y by
//   Quaternion::AngleAxis: a positive angle points the wheel's front to the
//   right (+X), clockwise seen from above. Steered front wheels turn the
//   vehicle right with positive angles; steered rear wheels (a forklift)
//   turn it left.
// - Tyres roll without longitudinal slip up to their grip, the load times
//   forwardFriction at its extremum. Sideways grip is the load times
//   sidewaysFriction evaluated at the slip angle (radians) between the
//   wheel's heading and its motion; at walking pace the tyre holds with its
//   extremum grip. Grip never pushes a wheel past standing still.
// - rpm is positive while the wheel rolls forwards (along its local +Z).
#pragma once
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"

#include <memory>

class PhysicsSystem;
class WheelContact;
class btRigidBody;

struct WheelHit {
    Vector3 point;        // where the ray met the ground
    Vector3 normal;       // ground normal there
    Vector3 forwardDir;   // the tyre's rolling direction along the ground
    Vector3 sidewaysDir;  // to the tyre's right along the ground
    float force = 0;      // suspension force (N)
    float forwardSlip = 0;   // share of the forward grip in use, -1 .. 1
    float sidewaysSlip = 0;  // slip angle, radians, positive when sliding right
    Collider* collider = nullptr;
};

class WheelCollider final : public Collider {
    COMPONENT(WheelCollider)
public:
    // Ground steeper than this (the cosine of 60 degrees) is a step's side.
    static constexpr float kSteepestGround = 0.5f;
    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    JointSpring suspensionSpring{35000, 4500, 0.5f};
    float forceAppPointDistance = 0;
    float mass = 20;
    float wheelDampingRate = 0.25f;
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque = 0;
    float brakeTorque = 0;
    float steerAngle = 0;

    float rpm() const { return rpm_; }
    bool isGrounded() const { return grounded_; }
    float sprungMass() const { return sprungMass_; }
    WheelCollider();
    ~WheelCollider() override;
    // Centre and rotation (steer and spin) of the wheel model.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    bool GetGroundHit(WheelHit& hit) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;

    // One step of a body's wheels: weight shares, suspension, then grip.
    static void StepVehicle(PhysicsSystem& system, Rigidbody& body, float dt);
    static void ShareWeight(Rigidbody& body);
    void Suspend(PhysicsSystem& system, float dt);
    void Grip(PhysicsSystem& system, float dt);
    // Takes the grip out of the world (the wheel, its body or its ground goes).
    void DropContact(PhysicsSystem& system);
    void AfterStep(float dt);
    void SpinFree(float dt);
    Vector3 SteeredForward() const;

    bool wheelRegistered_ = false;
    bool grounded_ = false;
    float springLength_ = 0;  // from the centre down to the wheel's axle
    float lastCompression_ = -1;
    float sprungMass_ = 0;
    float load_ = 0;
    float angularVelocity_ = 0;  // radians per second, positive rolling forwards
    float rpm_ = 0;
    float spinAngle_ = 0;        // degrees
    WheelHit hit_;
    btRigidBody* ground_ = nullptr;
    std::unique_ptr<WheelContact> contact_;
};
