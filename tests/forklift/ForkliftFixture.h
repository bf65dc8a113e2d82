// Tests of the real forklift on the real physics: the test yard (a floor,
// the forklift chooser and one loaded pallet) with the in-level interface
// on top, stepped one physics step (0.02 s) per frame.
#pragma once
#include <string>

#include "core/PlayerDataManager.h"
#include "forklift/Forklift_Controller.h"
#include "level_ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineTest.h"
#include "support/TestPaths.h"

class ForkliftFixture : public EngineTest {
protected:
    static constexpr double kStep = 0.02;

    void SetUp() override {
        EngineTest::SetUp();
        std::vector<std::string> roots = Assets::Roots();
        roots.insert(roots.begin(), TestPaths::SourceDir() + "/tests/data/forklift");
        Assets::SetRoots(roots);
    }

    // Loads the yard with a forklift of `type` driven with the buttons.
    void LoadYard(int type = 1) {
        PlayerDataManager::Instance()->ChangeCurrentCustomization(0, type);
        Run("load forklift_yard");
        Steps(1);
        ui = GameObject::Find("UI Root")->GetComponent<UIManager>();
        fc = GameObject::Find("Forklifts/Forklift_" + std::to_string(type) + "/Body")->GetComponent<Forklift_Controller>();
        ui->SetButtonsSteering();
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kStep);
    }
    void StepSeconds(double seconds) { Steps(static_cast<int>(std::lround(seconds / kStep))); }

    void Hold(const char* control, bool held) { ui->SetControlPressed(control, held); }

    // Whether a logged line holds the text.
    static bool Logged(const std::string& text) {
        for (const LogLine& line : LogCapture::Lines()) {
            if (line.text.find(text) != std::string::npos) return true;
        }
        return false;
    }

    Transform* body() const { return fc->transform(); }
    Rigidbody* rb() const { return fc->_rb.get(); }
    // Speed along the forklift's heading (negative when reversing).
    float ForwardSpeed() const { return Vector3::Dot(rb()->velocity(), body()->forward()); }
    Transform* pallet() const { return GameObject::Find("Pallet")->transform(); }
    // The yard's pallet in the carriage's frame.
    Vector3 OnForks() const { return fc->Widelki->transform()->InverseTransformPoint(pallet()->position()); }

    // In, slowly, until the pallet's back meets the carriage; then at rest.
    void DriveIntoThePallet() {
        Hold("forward", true);
        for (int i = 0; i < 1000 && OnForks().z > 0.56f; ++i) {
            ui->SetForwardButtonSpeed(0.3f);
            Steps(1);
        }
        Hold("forward", false);
        StepSeconds(1);
    }

    UIManager* ui = nullptr;
    Forklift_Controller* fc = nullptr;
};
