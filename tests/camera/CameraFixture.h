// An orbit camera built in code: the interface on "UI Root", the gesture
// detector, the pivot, the five wall sets (and, when asked, an outside
// look), and the main camera with its CameraDrag, started and run one frame.
#pragma once
#include <array>
#include <string>

#include "camera/CameraDrag.h"
#include "camera/SwipeManager.h"
#include "level_ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "support/EngineTest.h"

class CameraFixture : public EngineTest {
protected:
    static constexpr int kSetYaws[5] = {0, 45, 135, 225, 315};

    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetDpi(0);
        ui = GameObject::Create("UI Root")->AddComponent<UIManager>();
        GameObject::Create("Swipes")->AddComponent<SwipeManager>();
        pivot = GameObject::Create("Pivot")->transform();
        for (size_t i = 0; i < sets.size(); ++i) {
            sets[i] = GameObject::Create(kSetYaws[i] == 0 ? "WallsTop" : "Walls" + std::to_string(kSetYaws[i]));
            // Every set shows at first, so the camera's start has to choose.
            sets[i]->SetActive(true);
        }
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetEulerAngles({30, 45, 0});
        cam = go->AddComponent<Camera>();
        cam->orthographic = true;
        drag = go->AddComponent<CameraDrag>();
        drag->_rotationTarget = pivot;
        drag->rotationSpeed = 6;
        drag->minimumCameraSize = 2;
        drag->maximumCameraSize = 8;
        drag->_wallsTop = sets[0];
        drag->_walls45 = sets[1];
        drag->_walls135 = sets[2];
        drag->_walls225 = sets[3];
        drag->_walls315 = sets[4];
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        Screen::SetDpi(0);
        EngineTest::TearDown();
    }

    // Starts the camera (after any changes the test made to its settings).
    void Begin() {
        Frames(1);
        cam->orthographicSize = 5;
    }
    void Step(const std::string& command) {
        Run(command);
        Frames(1);
    }

    // The one wall set shown ("WallsTop", "Walls45", ...), "" for none, or
    // the names joined when several show.
    std::string ShownWalls() const {
        std::string shown;
        for (GameObject* set : sets) {
            if (!set->activeSelf()) continue;
            shown += (shown.empty() ? "" : "+") + set->name();
        }
        return shown;
    }

    UIManager* ui = nullptr;
    Transform* pivot = nullptr;
    std::array<GameObject*, 5> sets{};
    Camera* cam = nullptr;
    CameraDrag* drag = nullptr;
};
