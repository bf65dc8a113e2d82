// One 0.02 s physics step of a level-sized world: a 2,500 kg vehicle with a
// fork carriage and four wheels driving in a circle, 20 loaded pallets and 50
// static boxes on a floor. Measured through the engine (a whole engine frame
// holding one fixed step) beside a bare Bullet world holding the same bodies
// (the vehicle on Bullet's own ray-cast vehicle) stepped directly. The
// argument picks resting pallets that fall asleep (0) or pallets kept awake (1).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace {
// Times the same scene twice, once through the engine's components and once on Bullet directly, so
// that the difference shows what the engine layer adds. Both worlds read their boxes, wheels and
// positions from the shared tables and place functions below, so a change there reaches both,
// while masses, springs and steering are written out in each constructor and have to be changed in
// pairs. Each constructor ends with 250 untimed steps, and each Step picks drive or brake from the
// current speed, wakes the pallets if asked, then advances the world by kStep.
constexpr float kStep = 0.02f;
constexpr int kPallets = 20;
constexpr int kStatics = 50;

// The centre is relative to the owning object's origin, and the size is the full edge length, not
// half of it.
struct Box {
    Vector3 center, size;
};
// Pallet parts relative to the pallet's origin (on the floor).
const Box kPalletParts[] = {{{0, 0.115f, 0}, {1.2f, 0.03f, 1.0f}},
                            {{-0.55f, 0.05f, 0}, {0.1f, 0.1f, 1.0f}},
                            {{0, 0.05f, 0}, {0.1f, 0.1f, 1.0f}},
                            {{0.55f, 0.05f, 0}, {0.1f, 0.1f, 1.0f}},
                            {{0, 0.53f, 0}, {1.0f, 0.8f, 0.9f}}};
const Box kChassis[] = {{{0, 0.75f, 0.1f}, {1.1f, 0.7f, 2.0f}}, {{0, 0.8f, -0.95f}, {1.1f, 0.8f, 0.5f}}};
// The fork undersides are at height 0 of the carriage, so placing it at y 0.03 leaves 3 cm above
// the floor. At z 1.2 its plate starts at 1.175, just ahead of the chassis front at 1.1.
const Box kCarriage[] = {{{0, 0.3f, 0}, {1.0f, 0.5f, 0.05f}}, {{-0.3f, 0.025f, 0.55f}, {0.1f, 0.05f, 1.05f}},
                         {{0.3f, 0.025f, 0.55f}, {0.1f, 0.05f, 1.05f}}};
// The order matters: both worlds drive and brake wheels 0 and 1, at the front, and steer 2 and 3,
// at the rear.
const Vector3 kWheels[] = {{-0.55f, 0.375f, 0.75f}, {0.55f, 0.375f, 0.75f}, {-0.55f, 0.375f, -0.75f}, {0.55f, 0.375f, -0.75f}};

// Five pallets to a row, on the -x side of the vehicle: pallet 7 is column 2 of row 1, at x -16, z
// -3.5.
Vector3 PalletPlace(int i) { return {-12.0f - 2.0f * static_cast<float>(i % 5), 0, -6.0f + 2.5f * static_cast<float>(i / 5)}; }
Vector3 StaticPlace(int i) { return {6.0f + 2.0f * static_cast<float>(i % 5), 0.5f, -12.0f + 2.5f * static_cast<float>(i / 5)}; }

// ---------------------------------------------------------------- engine layer

struct EngineWorld {
    std::unique_ptr<Engine> engine;
    Rigidbody* vehicle = nullptr;
    std::vector<WheelCollider*> wheels;
    std::vector<Rigidbody*> pallets;

    static GameObject* Boxes(const char* name, Vector3 at, const Box* parts, size_t n) {
        GameObject* root = GameObject::Create(name);
        root->transform()->SetPosition(at);
        for (size_t i = 0; i < n; ++i) {
            GameObject* part = GameObject::Create("Part");
            part->transform()->SetParent(root->transform());
            part->transform()->SetLocalPosition(parts[i].center);
            part->AddComponent<BoxCollider>()->SetSize(parts[i].size);
        }
        return root;
    }

    EngineWorld() {
        LogCapture::SetEcho(false);
        engine = std::make_unique<Engine>();
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
        for (int i = 0; i < kStatics; ++i) {
            GameObject* box = GameObject::Create("Static");
            box->transform()->SetPosition(StaticPlace(i));
            box->AddComponent<BoxCollider>();
        }
        for (int i = 0; i < kPallets; ++i) {
            GameObject* p = Boxes("Pallet", PalletPlace(i), kPalletParts, std::size(kPalletParts));
            pallets.push_back(p->AddComponent<Rigidbody>());
            pallets.back()->SetMass(300);
        }
        GameObject* v = Boxes("Vehicle", {0, 0, 0}, kChassis, std::size(kChassis));
        for (Vector3 at : kWheels) {
            GameObject* w = GameObject::Create("Wheel");
            w->transform()->SetParent(v->transform());
            w->transform()->SetLocalPosition(at);
            WheelCollider* wheel = w->AddComponent<WheelCollider>();
            wheel->radius = 0.3f;
            wheel->suspensionDistance = 0.15f;
            // Attached at 0.375 m with a radius of 0.3, a wheel touches the floor with 0.075 m of
            // its 0.15 m travel left while the vehicle's origin is at height 0.
            wheel->suspensionSpring = {150000, 10000, 0.5f};
            wheels.push_back(wheel);
        }
        vehicle = v->AddComponent<Rigidbody>();
        vehicle->SetMass(2500);
        GameObject* c = Boxes("Carriage", {0, 0.03f, 1.2f}, kCarriage, std::size(kCarriage));
        c->AddComponent<Rigidbody>()->SetMass(150);
        auto* lift = c->AddComponent<ConfigurableJoint>();
        lift->connectedBody = vehicle;
        // With x along the vehicle's forward axis and y along its side, the joint's z axis is
        // vertical. Locking x, y and all rotation leaves only the lifting direction, which the
        // drive below holds with a stiff spring.
        lift->axis = {0, 0, 1};
        lift->secondaryAxis = {1, 0, 0};
        lift->xMotion = lift->yMotion = ConfigurableJointMotion::Locked;
        lift->angularXMotion = lift->angularYMotion = lift->angularZMotion = ConfigurableJointMotion::Locked;
        lift->zDrive.positionSpring = 1e6f;
        lift->zDrive.positionDamper = 5e4f;
        lift->targetPosition = {0, 0, -0.3f};
        wheels[2]->steerAngle = wheels[3]->steerAngle = 25;
        for (int i = 0; i < 250; ++i) Step(false);  // pallets settle and sleep
    }

    void Step(bool wakePallets) {
        // Compares squares, so 4 means 2 m/s. Below that the front wheels pull freely; above it
        // the brake torque of 1000 outweighs the 400 of drive, which keeps the speed near the
        // limit.
        bool slow = vehicle->velocity().sqrMagnitude() < 4;
        wheels[0]->motorTorque = wheels[1]->motorTorque = 400;
        wheels[0]->brakeTorque = wheels[1]->brakeTorque = slow ? 0 : 1000;
        if (wakePallets) {
            for (Rigidbody* p : pallets) p->WakeUp();
        }
        engine->Frame(kStep);
    }
};

// ---------------------------------------------------------------- bare Bullet

struct BareWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Members are initialised in the order they are declared, and the world takes pointers to the
    // four above it, so it has to come after them.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // Bullet's bodies and compounds hold plain pointers to their shapes, so the shapes are owned
    // here. One shape can serve many bodies: all pallets share one compound, all static boxes one
    // unit cube.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> pallets;
    btRigidBody* chassis = nullptr;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    std::unique_ptr<btGeneric6DofSpring2Constraint> lift;

    btBoxShape* BoxShape(Vector3 size) {
        // Bullet's box takes half extents, hence the 0.5.
        auto box = std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f);
        btBoxShape* raw = box.get();
        shapes.push_back(std::move(box));
        return raw;
    }

    btCollisionShape* Compound(const Box* parts, size_t n) {
        auto compound = std::make_unique<btCompoundShape>(false);
        for (size_t i = 0; i < n; ++i) {
            btTransform t(btQuaternion::getIdentity(), btVector3(parts[i].center.x, parts[i].center.y, parts[i].center.z));
            compound->addChildShape(t, BoxShape(parts[i].size));
        }
        btCompoundShape* raw = compound.get();
        shapes.push_back(std::move(compound));
        return raw;
    }

    btRigidBody* Body(btCollisionShape* shape, float mass, Vector3 at) {
        btVector3 inertia(0, 0, 0);
        // Mass 0 makes a body static in Bullet; it needs no inertia, so the vector stays zero.
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
        auto body = std::make_unique<btRigidBody>(info);
        // A body has to stay below both speeds for a while before Bullet lets it sleep; the 5 s of
        // settling give the pallets time for that.
        body->setSleepingThresholds(0.1f, 0.1f);
        btRigidBody* raw = body.get();
        world.addRigidBody(raw);
        objects.push_back(std::move(body));
        return raw;
    }

    BareWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Only active bodies get their bounding boxes refreshed each step, so sleeping pallets
        // cost less.
        world.setForceUpdateAllAabbs(false);
        world.getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
        Body(BoxShape({60, 1, 60}), 0, {0, -0.5f, 0});
        btBoxShape* unit = BoxShape({1, 1, 1});
        for (int i = 0; i < kStatics; ++i) Body(unit, 0, StaticPlace(i));
        btCollisionShape* pallet = Compound(kPalletParts, std::size(kPalletParts));
        for (int i = 0; i < kPallets; ++i) pallets.push_back(Body(pallet, 300, PalletPlace(i)));
        chassis = Body(Compound(kChassis, std::size(kChassis)), 2500, {0, 0, 0});
        // Keeps the chassis from ever falling asleep, since the vehicle's wheel forces would not
        // move a sleeping body.
        chassis->setActivationState(DISABLE_DEACTIVATION);
        btRigidBody* carriage = Body(Compound(kCarriage, std::size(kCarriage)), 150, {0, 0.03f, 1.2f});
        // Turns the constraint frame to match the engine's joint: its x points forward, its y
        // sideways and its z up.
        btTransform inCarriage(btQuaternion(btVector3(0, 1, 0), -SIMD_HALF_PI) * btQuaternion(btVector3(1, 0, 0), -SIMD_HALF_PI));
        // The same frame seen from the chassis. Both bodies must still be at their starting places
        // here, so that the constraint begins with zero offset and the locked axes hold the
        // carriage as placed.
        btTransform inChassis = chassis->getWorldTransform().inverse() * carriage->getWorldTransform() * inCarriage;
        lift = std::make_unique<btGeneric6DofSpring2Constraint>(*carriage, *chassis, inCarriage, inChassis);
        // Equal limits lock an axis. All six are locked first, then axis 2, the vertical slide, is
        // freed by a lower limit above the upper one. Its motor has no target speed set, so it
        // works as a brake that holds the height.
        for (int i = 0; i < 6; ++i) lift->setLimit(i, 0, 0);
        lift->setLimit(2, 1, -1);
        lift->enableMotor(2, true);
        lift->setMaxMotorForce(2, 1e6f);
        world.addConstraint(lift.get(), true);

        raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
        btRaycastVehicle::btVehicleTuning tuning;
        // Bullet multiplies these by the chassis mass, so 60 x 2500 gives the engine's spring of
        // 150000 and 4 x 2500 its damper of 10000.
        tuning.m_suspensionStiffness = 60;
        tuning.m_suspensionDamping = 4;
        tuning.m_suspensionCompression = 4;
        // Must exceed a wheel's share of the weight, about 2500 x 9.81 / 4 = 6130 N, or the
        // vehicle would sink.
        tuning.m_maxSuspensionForce = 30000;
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster.get());
        vehicle->setCoordinateSystem(0, 1, 2);
        // As an action the vehicle is updated inside stepSimulation, so Step makes no separate
        // call for it.
        world.addAction(vehicle.get());
        for (int i = 0; i < 4; ++i) {
            btVector3 at(kWheels[i].x, kWheels[i].y, kWheels[i].z);
            vehicle->addWheel(at, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.15f, 0.3f, tuning, i < 2);
        }
        // In radians: 0.44 is about 25 degrees, the engine world's steering angle.
        vehicle->setSteeringValue(btScalar(0.44), 2);
        vehicle->setSteeringValue(btScalar(0.44), 3);
        for (int i = 0; i < 250; ++i) Step(false);
    }

    void Step(bool wakePallets) {
        bool slow = chassis->getLinearVelocity().length2() < 4;
        for (int i = 0; i < 2; ++i) {
            // Bullet wants a force where the engine takes a torque, so 400 is divided by the wheel
            // radius: about 1333 N.
            vehicle->applyEngineForce(slow ? 400 / 0.3f : 0, i);
            vehicle->setBrake(slow ? 0 : 1000 / 0.3f, i);
        }
        if (wakePallets) {
            // Also resets the body's sleep timer, so a pallet woken before every step does not
            // doze off.
            for (btRigidBody* p : pallets) p->activate(true);
        }
        // With 0 substeps allowed, Bullet takes exactly one step of the given length and keeps no
        // leftover time, so each iteration does the same amount of stepping.
        world.stepSimulation(kStep, 0, kStep);
    }
};

void BM_PhysicsStepThroughEngine(benchmark::State& state) {
    // Built before the loop, so construction and settling stay out of the measured time.
    EngineWorld w;
    bool awake = state.range(0) != 0;
    for (auto _ : state) w.Step(awake);
}
BENCHMARK(BM_PhysicsStepThroughEngine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepBareBullet(benchmark::State& state) {
    BareWorld w;
    bool awake = state.range(0) != 0;
    for (auto _ : state) w.Step(awake);
}
BENCHMARK(BM_PhysicsStepBareBullet)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}  // namespace
