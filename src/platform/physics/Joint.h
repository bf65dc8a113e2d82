// Base of the joints: this object's body joined to connectedBody (or to the
// world when it is null). The joint's frame sits at `anchor` (local to this
// object) with its X along `axis`; the connected side's frame is where that
// frame was when the joint was built, so the pose at that moment is the
// joint's rest pose. It is built when it and both bodies are enabled, and
// built afresh after any of them was disabled, deactivated or replaced, or
// after anchor, axes or connectedBody change; a body's centre of mass moving
// keeps the rest pose. Positions and angles of a joint measure the connected
// body's frame relative to this body's frame, in joint axes.
//
// Drives and springs are implicit (stable at any stiffness): each step the
// force is spring * (target - position) + damper * (targetVelocity - velocity)
// evaluated at the end of the step, capped at the drive's maximum force.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Quaternion.h"

class btGeneric6DofSpring2Constraint;
class PhysicsSystem;
class Rigidbody;

class Joint : public Behaviour {
    COMPONENT(Joint)
public:
    Joint();
    ~Joint() override;

    Ref<Rigidbody> connectedBody;
    Vector3 anchor;
    Vector3 axis{1, 0, 0};
    // When set, connectedAnchor is filled in (in the connected body's local
    // space, or world space) when the joint is built; otherwise it is used.
    bool autoConfigureConnectedAnchor = true;
    Vector3 connectedAnchor;
    // Whether the two joined bodies collide with each other.
    bool enableCollision = false;

    void OnEnable() override;
    void OnDisable() override;

protected:
    enum class Motion { Locked, Limited, Free };
    // What one of the six axes does this step: 0-2 move along the joint's X,
    // Y, Z; 3-5 turn about them (radians). Positions follow the class comment.
    struct Axis {
        Motion motion = Motion::Locked;
        float low = 0, high = 0;
        bool drive = false;
        float spring = 0, damper = 0;
        bool velocityOnly = false;  // a motor: reach targetVelocity, no spring
        float maxForce = 0;
        float target = 0, targetVelocity = 0;
    };
    using Axes = std::array<Axis, 6>;

    // The joint frame's second axis in local space; its third is X cross Y.
    virtual Vector3 secondaryAxisLocal() const;
    // Fills in the six axes for this step.
    virtual void Setup(Axes& axes) const = 0;
    // Readings of the last step (or of the moment the joint was built).
    float axisPosition(int i) const { return positions_[static_cast<size_t>(i)]; }
    float axisVelocity(int i) const { return velocities_[static_cast<size_t>(i)]; }
    bool built() const { return constraint_ != nullptr; }
    // The connected body's joint frame relative to this body's.
    Quaternion relativeRotation() const { return relativeRotation_; }
    // Reads the current positions and velocities from the bodies.
    void ReadState() const;

private:
    friend class PhysicsSystem;
    struct Snapshot {
        Vector3 anchor, axis, secondary, connectedAnchor;
        bool autoConfigure = true, enableCollision = false;
        const Rigidbody* connected = nullptr;
        bool operator==(const Snapshot&) const = default;
    };

    Rigidbody* OwnBody() const;
    Rigidbody* ConnectedBody() const;
    Snapshot TakeSnapshot() const;
    bool NeedsBuild() const;
    void Build(PhysicsSystem& system);
    // Takes the constraint out; unless it is only being rebuilt, the next
    // build takes the rest pose afresh from where the bodies are then.
    void TearDown(PhysicsSystem& system, bool rebuilding = false);
    void CaptureFrames(Rigidbody& a, Rigidbody* b);
    bool Uses(const Rigidbody& body) const { return bodyA_ == &body || bodyB_ == &body; }
    void WakeBodies();
    void UpdateDrives(float dt);
    void Apply(const Axes& axes, float dt);
    float MixingOf(const Axis& a, int i, float dt) const;
    bool DriveIsStiff(const Axis& a, int i, float dt) const;
    float ErrorOf(const Axis& a, int i) const;
    void DriveRow(const Axis& a, int i, float dt);
    void DriveByForce(const Axis& a, int i);

    bool registered_ = false;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint_;
    Rigidbody* bodyA_ = nullptr;
    Rigidbody* bodyB_ = nullptr;
    uint32_t generationA_ = 0, generationB_ = 0;
    // The two frames in their bodies' transform spaces (B's in world space
    // without a connected body), kept from the first build.
    bool framesCaptured_ = false;
    Snapshot captured_;
    Vector3 framePositionA_, framePositionB_;
    Quaternion frameRotationA_, frameRotationB_;
    Axes lastAxes_{};
    mutable std::array<float, 6> positions_{};
    mutable std::array<float, 6> velocities_{};
    mutable std::array<float, 6> inverseMasses_{};
    mutable Quaternion relativeRotation_;  // of each axis' row, 1/kg or 1/(kg m^2)
};
