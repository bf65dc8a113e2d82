// The physics of an engine: one Bullet world stepped once per engine fixed
// step (0.02 s), kept in step with the scene's bodies, colliders, wheels and
// joints. Installed in every engine (module order 100).
//
// Units and conventions
// - Metres, kilograms, seconds, newtons. Left-handed Y-up space (X right,
//   Y up, Z forward), the same as the transforms; the values go to Bullet
//   unchanged (see BulletMath.h for why that is right).
// - Angles are degrees at every field and call (steerAngle, joint angles and
//   limits, hinge motor speeds in degrees per second), except
//   Rigidbody::angularVelocity (radians per second) and torques (N m).
// - A positive angle about an axis is a turn by Quaternion::AngleAxis(angle,
//   axis): about +Y it turns +Z towards +X, clockwise seen from above.
// - Gravity (0, -9.81, 0) unless set (Physics::SetGravity).
//
// Components
// - Rigidbody, the colliders (BoxCollider, SphereCollider, CapsuleCollider,
//   MeshCollider: a convex hull of points), WheelCollider, HingeJoint and
//   ConfigurableJoint are Behaviours: they take part while enabled and
//   active in the hierarchy, and leave at once when disabled, deactivated
//   or destroyed. A disabled Rigidbody is as if it were not there.
// - A collider belongs to the nearest enabled Rigidbody on its object or
//   above it; the solid colliders of a body form one compound (each at its
//   pose relative to the body, sized by its world scale, sharing the mass by
//   volume). Colliders without a body are static. Triggers are objects of
//   their own that ride on their body.
// - The centre of mass and the inertia come from the colliders unless the
//   centre is set; friction and bounce of a contact come from the two
//   colliders' materials when the contact forms.
// - Layers 0-31: Physics::IgnoreLayerCollision keeps two layers apart. A
//   body's compound collides as the layer of the body's object, a static
//   collider or trigger as its own object's layer, read when it is placed
//   (change a layer, then disable and enable to apply it). Queries test each
//   collider's own current layer.
//
// The step (EngineSystem::OnFixedStep, after every FixedUpdate of the fixed
// step; none while the time scale is 0)
// 1. Structure: what was added, enabled, disabled, reparented or resized
//    since the last step is built or taken out. Queries do this first too,
//    so they see this frame's new and removed objects.
// 2. Teleports: a body whose transform was moved since the physics last
//    wrote it (game code, the automation interface, a moved parent) is put
//    at the transform's pose, and so are the bodies below a moved object. A
//    dynamic body keeps its velocity. A kinematic body travels there during
//    the step with the velocity of that motion and pushes dynamic bodies
//    aside, unless the jump is longer than 0.5 m: then it is only placed.
//    MovePosition / MoveRotation always travel. Static colliders and
//    colliders moved against their body (a part moved by game code) take
//    their new places. Queries in between still see the old places.
// 3. Wheels cast their rays and push (WheelCollider.h); joints update their
//    drives (Joint.h); forces added since the last step act; drag damps
//    (velocity times 1 / (1 + drag dt) per step).
// 4. Bullet steps once (or subSteps times with the step divided). Fast
//    bodies with continuous detection are swept and stopped at what they
//    would have passed.
// 5. Dynamic bodies write their poses into their transforms, parents before
//    children; kinematic bodies moved by MovePosition write their targets.
// 6. Contact and trigger hooks run (ContactReporter.h): Enter, Stay each
//    step while touching and awake, Exit; to the behaviours of the collider's
//    object and of its body's object; the other collider's object's tag is
//    the one to compare. Removing a collider ends its pairs without Exit.
//
// Sleep: bodies slower than 0.1 m/s and 0.1 rad/s for two seconds sleep;
// forces, teleports, joints given new targets, awake bodies touching them
// and net motor torque on their wheels wake them. Kinematic bodies never
// sleep.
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
    static int DepthOf(const Rigidbody& rb);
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
