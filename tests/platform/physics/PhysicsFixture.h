// Shared set-up for physics tests: an engine stepped one fixed step (0.02 s)
// per frame, and helpers that build bodies and static boxes.
#pragma once
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineTest.h"

class PhysicsFixture : public EngineTest {
protected:
    static constexpr double kStep = 0.02;

    // One engine frame of exactly one fixed step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kStep);
    }
    void StepSeconds(double seconds) { Steps(static_cast<int>(std::lround(seconds / kStep))); }

    GameObject* StaticBox(const std::string& name, Vector3 position, Vector3 size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    // A floor whose top is at y = 0.
    GameObject* Floor(float half = 50) { return StaticBox("Floor", {0, -0.5f, 0}, {2 * half, 1, 2 * half}); }

    Rigidbody* DynamicBox(const std::string& name, Vector3 position, Vector3 size, float mass) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->SetSize(size);
        Rigidbody* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }

    PhysicsSystem& physics() { return *PhysicsSystem::Instance(); }
};
