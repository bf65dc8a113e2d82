// A rodeo level loaded headless with its interface: the rodeo manager, the
// people by number and the forklift, with a driver that steers it with the
// on-screen controls.
#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "../level/TestLevels.h"
#include "core/PlayerDataManager.h"
#include "forklift/Forklift_Controller.h"
#include "level_ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "rodeo/HumanAnimatedBase.h"
#include "rodeo/RodeoHuman.h"
#include "rodeo/RodeoLevelManager.h"
#include "support/EngineTest.h"

class RodeoFixture : public EngineTest {
protected:
    void TearDown() override {
        TestLevels::Clear();
        EngineTest::TearDown();
    }

    // Loads a level text as scene `name` ("r_..." so the interface treats it
    // as a rodeo level) and closes the start popup.
    void LoadRodeo(const std::string& text, const std::string& name = "r_9", int levelId = 172) {
        PlayerDataManager::Instance()->SetLevelId(levelId);
        TestLevels::Put(name, text);
        Status loaded = engine->LoadSceneNow(name, LoadSceneMode::Single);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        Frames(1);
        GameObject* manager = GameObject::Find("RodeoLevelManager");
        ASSERT_TRUE(manager);
        rlm = manager->GetComponent<RodeoLevelManager>();
        ui = GameObject::Find("UI Root")->GetComponent<UIManager>();
        ui->HidePopup(nullptr);
        forklift = GameObject::Find("Forklift")->GetComponentInChildren<Forklift_Controller>();
    }

    HumanAnimatedBase* Person(int n) const {
        GameObject* p = GameObject::Find("People/Person (" + std::to_string(n) + ")");
        return p ? p->GetComponent<HumanAnimatedBase>() : nullptr;
    }
    RodeoHuman* HitBox(int n) const { return Person(n)->GetComponentInChildren<RodeoHuman>(); }

    Vector3 Position() const { return forklift->transform()->position(); }
    float Yaw() const { return forklift->transform()->eulerAngles().y; }

    // Drives with the pedal held until `done`, steering towards `target`.
    bool DriveTowards(Vector3 target, float pedal, const std::function<bool()>& done, double maxSeconds = 15) {
        ui->SetControlPressed("forward", true);
        ui->SetForwardButtonSpeed(pedal);
        bool reached = false;
        for (int frame = 0; frame < maxSeconds * 60 && !reached; ++frame) {
            Vector3 d = target - Position();
            float error = std::remainder(std::atan2(d.x, d.z) * 57.29578f - Yaw(), 360.0f);
            ui->SetSteeringWheelInput(std::clamp(error / 25.0f, -1.0f, 1.0f));
            Frames(1);
            reached = done();
        }
        ui->SetControlPressed("forward", false);
        ui->SetSteeringWheelInput(0);
        return reached;
    }

    RodeoLevelManager* rlm = nullptr;
    UIManager* ui = nullptr;
    Forklift_Controller* forklift = nullptr;
};
