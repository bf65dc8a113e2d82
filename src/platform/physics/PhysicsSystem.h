// The physics of an engine: one Bullet world stepped once per engine fixed
// step, kept in step with the scene's bodies, colliders, wheels and joints.
//
// Units and conventions
// - Metres, kilograms, seconds, newtons. Left-handed Y-up space (X right,
//   Z forward), the same as the transforms; the values go to Bullet
//   unchanged (see BulletMath.h). Angles are degrees at every field and call
//   (steerAngle, joint angles, limits, motor speeds in degrees per second),
//   except Rigidbody::angularVelocity and torques, which are radians per
//   second and newton metres.
// - A positive angle about an axis turns by Quaternion::AngleAxis(angle,
//   axis): about +Y that turns +Z towards +X, clockwise seen from above.
// - Gravity (0, -9.81, 0) by default (Physics::gravity).
//
// The step (EngineSystem::OnFixedStep, after every FixedUpdate of the fixed step)
// 1. Structure: bodies, colliders, joints and wheels added, enabled,
//    disabled or changed since the last step are built or taken out
//    (queries do the same first, so they see this frame's changes).
// 2. Teleports: a body whose transform moved since the physics last wrote
//    it (game code, the automation interface, a moved parent) is placed at
//    the transform's pose. A dynamic body keeps its velocity. A kinematic
//    body travels there during the step with the velocity of that motion and
//    pushes dynamic bodies, unless the jump is longer than 0.5 m, which is a
//    plain teleport. Static colliders and colliders moved relative to their
//    body (a part moved by game code) take their new place.
// 3. Wheels apply suspension and tyre forces; joints update their drives;
//    forces added since the last step act; drag damps.
// 4. Bullet steps (once, or `subSteps` times with the step divided).
// 5. Dynamic bodies write their poses into their transforms (parents before
//    children).
// 6. Contact and trigger hooks run (see ContactReporter.h).
//
// Bodies fall asleep after two seconds below 0.1 m/s and 0.1 rad/s; forces,
// teleports, new contacts with awake bodies and motor torque wake them.
// Layers 0-31: Physics::IgnoreLayerCollision stops two layers touching; a
// body's compound collides with the layer of the body's object, a static
// collider or trigger with its own object's layer. Queries test each
// collider's own layer.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/math/Vector.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
class Collider;
class CollisionFilter;
class ContactReporter;
class Joint;
class Rigidbody;
class WheelCollider;

class PhysicsSystem final : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // The running engine's physics, or null when there is none.
    static PhysicsSystem* Instance();

    void OnFixedStep(float fixedDeltaTime) override;

    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 g);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const;
    // The layers that a layer collides with, as a mask.
    uint32_t CollisionMaskOf(int layer) const { return layer >= 0 && layer < 32 ? layerMasks_[layer] : ~0u; }
    // Bullet steps per engine fixed step (1 by default).
    int subSteps() const { return subSteps_; }
    void SetSubSteps(int steps) { subSteps_ = steps < 1 ? 1 : steps; }
    bool queriesHitTriggers = true;

    // Builds and removes what changed since the last step; queries call it.
    // Does nothing while Bullet is stepping.
    void Flush();
    btDiscreteDynamicsWorld& world() { return *world_; }
    float lastStep() const { return lastStep_; }
    uint64_t stepCount() const { return stepCount_; }

    // Registration, called by the components as they are enabled and disabled.
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Joint& joint);
    void Remove(Joint& joint);
    void Add(WheelCollider& wheel);
    void Remove(WheelCollider& wheel);
    void MarkDirty() { dirty_ = true; }

private:
    // Structure.
    void ResolveOwners();
    Rigidbody* FindOwner(const Component& c) const;
    void AttachCollider(Collider& c, Rigidbody* owner);
    void DetachCollider(Collider& c);
    void PlaceStandalone(Collider& c);
    void BuildBody(Rigidbody& rb);
    void RebuildShape(Rigidbody& rb);
    void ApplyMode(Rigidbody& rb);
    void ApplyMassProperties(Rigidbody& rb);
    void SortBodiesByDepth();
    void RefreshBroadphase();
    // Per step.
    void StepOnce(float dt, bool first);
    void SyncBody(Rigidbody& rb, float dt);
    void ApplyAccumulated(Rigidbody& rb, float dt, bool first);
    void SyncCollidersOf(Rigidbody& rb);
    void SyncStaticColliders();
    void WriteBack();
    void SweepBack(Rigidbody& rb);
    bool ComputeRelativePose(Collider& c, const Rigidbody* owner);
    static bool MovedWithOwner(const Collider& c, const Rigidbody& owner);

    Vector3 gravity_{0, -9.81f, 0};
    std::array<uint32_t, 32> layerMasks_{};
    int subSteps_ = 1;
    bool dirty_ = false;
    bool stepping_ = false;
    bool flushing_ = false;
    bool depthsDirty_ = false;
    float lastStep_ = 0.02f;
    uint64_t stepCount_ = 0;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<CollisionFilter> filter_;
    std::unique_ptr<ContactReporter> contacts_;

    std::vector<Rigidbody*> bodies_;  // parents before children
    std::vector<Collider*> colliders_;
    std::vector<Collider*> statics_;  // placed colliders without a body
    std::vector<Joint*> joints_;
    std::vector<WheelCollider*> wheels_;
};
