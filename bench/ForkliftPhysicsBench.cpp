// One 0.02 s engine frame (one physics step) of the real forklift driving
// circles at full speed in a yard with 20 loaded pallets and 50 static
// boxes: with the pallets left to sleep, and with all of them kept awake.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScratchEngine.h"
#include "core/PlayerDataManager.h"
#include "level_ui/UIManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Measures the physics cost of a driven forklift among resting or woken pallets. Yard's
// constructor does the untimed work: it lays out floor, boxes and pallets, instantiates the
// prefab, presses the steering buttons and runs the scene up to speed. BM_ForkliftStep then finds
// the same UIManager by its object's name, renews the speed and times one frame per iteration.
constexpr int kPallets = 20;
constexpr int kBoxes = 50;

GameObject* StaticBox(const char* name, Vector3 position, Vector3 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
}

// The parent is set before the local position, so `at` is measured from the pallet's origin, not
// the world's.
void Part(Transform* parent, Vector3 at, Vector3 size) {
    GameObject* go = GameObject::Create("Part");
    go->transform()->SetParent(parent);
    go->transform()->SetLocalPosition(at);
    go->AddComponent<BoxCollider>()->SetSize(size);
}

// A 300 kg pallet: deck, three stringers and its load.
Rigidbody* Pallet(Vector3 position) {
    GameObject* pallet = GameObject::Create("Pallet");
    pallet->transform()->SetPosition(position);
    // The parts stack without gaps: stringers from 0 to 0.11 m, deck from 0.11 to 0.14, load from
    // 0.14 to 0.84.
    Part(pallet->transform(), {0, 0.125f, 0}, {1.2f, 0.03f, 1.0f});
    for (float x : {-0.55f, 0.0f, 0.55f}) Part(pallet->transform(), {x, 0.055f, 0}, {0.1f, 0.11f, 1.0f});
    Part(pallet->transform(), {0, 0.49f, 0}, {1.0f, 0.7f, 0.9f});
    Rigidbody* rb = pallet->AddComponent<Rigidbody>();
    rb->SetMass(300);
    return rb;
}

struct Yard : ScratchEngine {
    std::vector<Rigidbody*> pallets;

    Yard() : ScratchEngine("forklift") {
        PlayerDataManager::Instance()->ChangeCurrentCustomization(0, 1);
        UIManager* ui = GameObject::Create("UI Root")->AddComponent<UIManager>();
        StaticBox("Floor", {0, -0.5f, 0}, {80, 1, 80});
        for (int i = 0; i < kBoxes; ++i) {
            const float a = 6.2832f * static_cast<float>(i) / kBoxes;
            StaticBox("Box", {14 * std::cos(a), 0.5f, 14 * std::sin(a)}, {1, 1, 1});
        }
        for (int i = 0; i < kPallets; ++i) {
            // Two rows of ten, 1.8 m apart, at z 8 and -8: pallet 13 lands at x -3.6, z -8.
            pallets.push_back(Pallet({-9.0f + 1.8f * static_cast<float>(i % 10), 0, i < 10 ? 8.0f : -8.0f}));
        }
        Result<GameObject*> forklift = SceneLoader::InstantiatePrefab("Forklifts");
        if (!forklift.ok()) throw std::runtime_error(forklift.error());
        engine->Frame(0.02);
        ui->SetButtonsSteering();
        ui->PressForward();
        ui->SetForwardButtonSpeed(1);
        ui->PressLeft();
        // Up to speed and the pallets settled (asleep).
        for (int i = 0; i < 250; ++i) {
            // 250 frames of 0.02 s are 5 s of game time; the speed is set anew before each one, as
            // in the timed loop.
            ui->SetForwardButtonSpeed(1);
            engine->Frame(0.02);
        }
    }
};

void BM_ForkliftStep(benchmark::State& state) {
    const bool awake = state.range(0) != 0;
    Yard yard;
    UIManager* ui = GameObject::Find("UI Root")->GetComponent<UIManager>();
    for (auto _ : state) {
        ui->SetForwardButtonSpeed(1);
        if (awake) {
            // Repeated before each frame, since a pallet at rest can fall asleep again; the calls
            // count in the measured time.
            for (Rigidbody* p : yard.pallets) p->WakeUp();
        }
        yard.engine->Frame(0.02);
    }
    state.SetLabel(awake ? "pallets awake" : "pallets asleep");
}
BENCHMARK(BM_ForkliftStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}  // namespace
