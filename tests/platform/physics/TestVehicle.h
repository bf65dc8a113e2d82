// A small warehouse vehicle for the wheel and fork tests: a 2,500 kg
// compound body (chassis and counterweight), four wheels of 0.3 m radius on
// a 1.5 m wheelbase and 1.1 m track, driven at the front, steered at the rear.
#pragma once
#include <array>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

struct TestVehicle {
    static constexpr float kWheelbase = 1.5f;
    static constexpr float kRadius = 0.3f;

    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    // Front left, front right, rear left, rear right.
    std::array<WheelCollider*, 4> wheels{};

    static GameObject* Part(const char* name, Transform* parent, Vector3 local) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent);
        go->transform()->SetLocalPosition(local);
        return go;
    }

    explicit TestVehicle(Vector3 position, float mass = 2500) {
        root = GameObject::Create("Vehicle");
        root->SetTag("Widlak");
        root->transform()->SetPosition(position);
        Part("Chassis", root->transform(), {0, 0.75f, 0.1f})->AddComponent<BoxCollider>()->SetSize({1.1f, 0.7f, 2.0f});
        Part("Counterweight", root->transform(), {0, 0.8f, -0.95f})->AddComponent<BoxCollider>()->SetSize({1.1f, 0.8f, 0.5f});
        const Vector3 places[4] = {{-0.55f, 0.375f, 0.75f}, {0.55f, 0.375f, 0.75f}, {-0.55f, 0.375f, -0.75f}, {0.55f, 0.375f, -0.75f}};
        const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
        for (int i = 0; i < 4; ++i) {
            WheelCollider* w = Part(names[i], root->transform(), places[i])->AddComponent<WheelCollider>();
            w->radius = kRadius;
            w->suspensionDistance = 0.15f;
            w->suspensionSpring = {150000, 10000, 0.5f};
            w->forceAppPointDistance = 0.2f;
            wheels[static_cast<size_t>(i)] = w;
        }
        body = root->AddComponent<Rigidbody>();
        body->SetMass(mass);
    }

    void Drive(float torque, float brake) {
        for (int i = 0; i < 2; ++i) {
            wheels[static_cast<size_t>(i)]->motorTorque = torque;
            wheels[static_cast<size_t>(i)]->brakeTorque = brake;
        }
    }
    void Steer(float degrees) {
        wheels[2]->steerAngle = degrees;
        wheels[3]->steerAngle = degrees;
    }
    // Forward speed along the vehicle's heading.
    float speed() const { return Vector3::Dot(body->velocity(), root->transform()->forward()); }
    // The middle of the front (fixed) axle.
    Vector3 frontAxle() const { return root->transform()->TransformPoint({0, 0, 0.75f}); }

    // The game's own speed rule: full torque below the limit, brakes above it.
    void HoldSpeed(float limit, float torque, float brake) {
        if (speed() < limit) {
            Drive(torque, 0);
        } else {
            Drive(torque, brake);
        }
    }
};
