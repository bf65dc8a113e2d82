// The test vehicle with a fork carriage on a lift joint, and a loaded pallet:
// the set-up of the fork stability checks.
#pragma once
#include "TestVehicle.h"
#include "platform/physics/ConfigurableJoint.h"

struct ForkliftRig {
    // Forks 5 cm thick, their undersides this far above the floor when lowered.
    static constexpr float kForkClearance = 0.03f;

    TestVehicle vehicle;
    GameObject* carriage = nullptr;
    ConfigurableJoint* lift = nullptr;
    GameObject* pallet = nullptr;

    explicit ForkliftRig(float palletZ) : vehicle({0, 0, 0}) {
        BuildCarriage();
        BuildPallet(palletZ);
    }

    void BuildCarriage() {
        carriage = GameObject::Create("Widelki");
        carriage->SetTag("Widlak");
        carriage->transform()->SetPosition({0, kForkClearance, 1.2f});
        TestVehicle::Part("Plate", carriage->transform(), {0, 0.3f, 0})->AddComponent<BoxCollider>()->SetSize({1.0f, 0.5f, 0.05f});
        for (float x : {-0.3f, 0.3f}) {
            GameObject* fork = TestVehicle::Part("Fork", carriage->transform(), {x, 0.025f, 0.55f});
            fork->SetTag("Widlak");
            fork->AddComponent<BoxCollider>()->SetSize({0.1f, 0.05f, 1.05f});
        }
        Rigidbody* rb = carriage->AddComponent<Rigidbody>();
        rb->SetMass(150);
        lift = carriage->AddComponent<ConfigurableJoint>();
        lift->connectedBody = vehicle.body;
        lift->axis = {0, 0, 1};
        lift->secondaryAxis = {1, 0, 0};  // joint Z points up
        lift->xMotion = lift->yMotion = ConfigurableJointMotion::Locked;
        lift->angularXMotion = lift->angularYMotion = lift->angularZMotion = ConfigurableJointMotion::Locked;
        lift->zDrive.positionSpring = 1e6f;
        lift->zDrive.positionDamper = 5e4f;
    }

    // A 300 kg pallet: deck, three stringers along Z (the forks go between
    // them) and a load, its near edge palletZ ahead of the vehicle's centre.
    void BuildPallet(float palletZ) {
        pallet = GameObject::Create("Paleta");
        pallet->SetTag("Paleta");
        pallet->transform()->SetPosition({0, 0, palletZ + 0.5f});
        TestVehicle::Part("Deck", pallet->transform(), {0, 0.115f, 0})->AddComponent<BoxCollider>()->SetSize({1.2f, 0.03f, 1.0f});
        for (float x : {-0.55f, 0.0f, 0.55f}) {
            TestVehicle::Part("Stringer", pallet->transform(), {x, 0.05f, 0})->AddComponent<BoxCollider>()->SetSize({0.1f, 0.1f, 1.0f});
        }
        TestVehicle::Part("Load", pallet->transform(), {0, 0.53f, 0})->AddComponent<BoxCollider>()->SetSize({1.0f, 0.8f, 0.9f});
        pallet->AddComponent<Rigidbody>()->SetMass(300);
    }

    // Height of the carriage above its lowest place.
    void SetLift(float height) { lift->targetPosition = {0, 0, -height}; }
    Vector3 PalletOnForks() const {
        return carriage->transform()->InverseTransformPoint(pallet->transform()->position());
    }
};
