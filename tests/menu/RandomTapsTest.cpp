// A seeded player who taps whatever button is on screen, in the menu and in a
// level, wherever the taps lead: the game must never log an error or get
// stuck without a button to press. And a seeded driver in every level and
// the tutorial, holding random driving controls and answering every popup:
// locked controls always come with a popup button that frees them, and no
// place the forklift can be driven to holds it fast.
//
// The suite drives a short sample (one seed, 20 s a level); a long run:
//   FORKLIFT_RANDOM_DRIVE_SECONDS=600 FORKLIFT_RANDOM_DRIVE_SEEDS=20
//   build/release/forklift_tests --gtest_filter='Levels/RandomDriveTest.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <utility>

#include "core/PlayerDataManager.h"
#include "forklift/Forklift_Controller.h"
#include "level/LevelFile.h"
#include "level_ui/UIManager.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIWidget.h"
#include "support/EngineTest.h"

namespace {
using RandomTapsTest = EngineTest;

std::vector<UIWidget*> ShownButtons() {
    std::vector<UIWidget*> found;
    for (int s = 0; s < SceneManager::sceneCount(); ++s) {
        for (const auto& root : SceneManager::GetSceneAt(s)->roots()) {
            if (!root->activeInHierarchy()) continue;
            for (UIButton* button : root->GetComponentsInChildren<UIButton>()) {
                UIWidget* widget = button->GetComponent<UIWidget>();
                if (button->enabled() && widget && widget->enabled()) found.push_back(widget);
            }
        }
    }
    return found;
}

TEST_F(RandomTapsTest, SeededTapsThroughMenuAndLevelsLogNoError) {
    ASSERT_TRUE(engine->LoadSceneNow("Start", LoadSceneMode::Single).ok());
    Frames(3);
    // A player past the tutorial, so the menu stays up.
    PlayerDataManager::Instance()->ChangeLevelProgress(0, 1);
    PlayerDataManager::Instance()->RemoveJustCreatedSaveFlag();
    // A tap on the menu's quit question's yes ends the game (a level's
    // summary leads back to the menu too), and nothing runs after that.
    const std::pair<const char*, unsigned> runs[] = {{"1", 8}, {"5", 11}, {"mainMenu", 3}};
    for (auto [scene, seed] : runs) {
        if (engine->quitRequested()) break;
        SCOPED_TRACE(std::string(scene) + ", seed " + std::to_string(seed));
        ASSERT_TRUE(engine->LoadSceneNow(scene, LoadSceneMode::Single).ok());
        Frames(3);

        std::mt19937 random(seed);
        const int waits[] = {1, 5, 30, 90};
        int idle = 0;
        for (int step = 0; step < 250 && !engine->quitRequested(); ++step) {
            const std::vector<UIWidget*> buttons = ShownButtons();
            if (buttons.empty()) {
                ASSERT_LT(++idle, 20) << "no button to press for 10 seconds in " << SceneManager::GetActiveScene()->name();
                Seconds(0.5);
                continue;
            }
            idle = 0;
            Ref<UIWidget> widget = buttons[random() % buttons.size()];
            UI::System()->PressSynthetic(*widget);
            Frames(1);
            if (widget) UI::System()->ReleaseSynthetic(*widget);
            // The game's loop runs no frame after a quit, so neither does this.
            for (int f = waits[random() % 4]; f > 0 && !engine->quitRequested(); --f) Frames(1);
        }
        for (const LogLine& line : LogCapture::Lines()) {
            EXPECT_NE(line.level, LogLevel::Error) << line.text;
        }
        LogCapture::Clear();
    }
}

// ================= random driving

int EnvNumber(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

bool Under(const GameObject& go, const char* ancestor) {
    for (const Transform* t = go.transform(); t; t = t->parent()) {
        if (t->gameObject()->name() == ancestor) return true;
    }
    return false;
}

bool OnScreen(const UIWidget& w) {
    const Rect r = w.screenRect();
    return r.width > 0 && r.height > 0 && r.x + r.width > 0 && r.y + r.height > 0 && r.x < Screen::width() &&
           r.y < Screen::height();
}

class RandomDriveTest : public EngineTest, public testing::WithParamInterface<std::string> {
protected:
    static constexpr double kStuckSeconds = 3;
    static constexpr double kPopupSlideSeconds = 0.5;

    UIManager* Ui() const {
        GameObject* root = GameObject::Find("UI Root");
        return root ? root->GetComponent<UIManager>() : nullptr;
    }
    Vector3 Where() const { return forklift ? forklift->transform()->position() : Vector3{}; }
    bool Ended() const { return ui && ui->_levelFinished && !ui->_isAtStart; }

    // The popups' buttons (anything outside the driving panel and the HUD),
    // and the driving controls proper (the pause button is left alone, it
    // only stops the clock).
    std::vector<UIWidget*> PopupButtons() const {
        std::vector<UIWidget*> found;
        for (UIWidget* w : ShownButtons()) {
            if (!Under(*w->gameObject(), "ForkliftControls") && !Under(*w->gameObject(), "HUD") && OnScreen(*w)) {
                found.push_back(w);
            }
        }
        return found;
    }
    std::vector<UIWidget*> DrivingButtons() const {
        std::vector<UIWidget*> found;
        for (UIWidget* w : ShownButtons()) {
            const GameObject& go = *w->gameObject();
            if ((Under(go, "BottomLeft") || Under(go, "BottomRight")) && Under(go, "ForkliftControls")) found.push_back(w);
        }
        return found;
    }

    // One frame, with the checks every frame gets.
    void Step() {
        Frames(1);
        // A popup takes a moment to slide in, or out once answered.
        const bool stranded = ui && ui->_controlsLocked && !Ended() && PopupButtons().empty();
        lockedWithoutButton = stranded ? lockedWithoutButton + kFrame : 0;
        ASSERT_LE(lockedWithoutButton, kPopupSlideSeconds)
            << "controls locked with no popup button at " << Where().x << "," << Where().z << " in " << GetParam();
        WatchForStuck();
    }

    // Motor on and no movement for three seconds: the forklift may only be
    // nosing into a wall, so it gets a fair try at every way out a player has
    // (each pedal, steered either way, with the forks lowered or raised); if none moves
    // it, the place holds it fast.
    void WatchForStuck() {
        if (!forklift || !ui || ui->_controlsLocked || Ended()) {
            stillFor = 0;
            return;
        }
        const bool motor = ui->GetControls("forward") || ui->GetControls("brake");
        if (!motor || Vector3::Distance(Where(), stillAt) > 0.05f) {
            stillFor = 0;
            stillAt = Where();
            return;
        }
        stillFor += kFrame;
        if (stillFor < kStuckSeconds) return;
        stillFor = 0;
        ReleaseAll();
        const Vector3 before = Where();
        if (TryToFree(before)) {
            ++escapes;
            return;
        }
        ADD_FAILURE() << "stuck in " << GetParam() << " at " << before.x << "," << before.y << "," << before.z
                      << " yaw " << forklift->transform()->eulerAngles().y;
    }

    bool TryToFree(Vector3 from) {
        // Raised forks caught on something come down first, as a driver's would.
        const std::vector<std::pair<std::vector<const char*>, int>> ways = {
            {{"forward"}, 90},         {{"brake"}, 90},          {{"forward", "left"}, 90}, {{"forward", "right"}, 90},
            {{"brake", "left"}, 90},   {{"brake", "right"}, 90}, {{"down"}, 240},           {{"brake"}, 90},
            {{"forward"}, 90},         {{"up", "brake"}, 90},    {{"up", "forward"}, 90}};
        for (const auto& [way, frames] : ways) {
            for (const char* control : way) ui->SetControlPressed(control, true);
            for (int f = 0; f < frames && !ui->_controlsLocked; ++f) {
                ui->SetForwardButtonSpeed(1);
                ui->SetReverseButtonSpeed(1);
                Frames(1);
            }
            ui->ReleaseControls();
            // A zone that opened a dialogue was reached: it moved.
            if (ui->_controlsLocked || Vector3::Distance(Where(), from) > 0.1f) return true;
        }
        return false;
    }

    void ReleaseAll() {
        for (Ref<UIWidget>& held : holding) {
            if (held) UI::System()->ReleaseSynthetic(*held);
        }
        holding.clear();
        if (ui) ui->ReleaseControls();
    }

    void Tap(UIWidget& w) {
        Ref<UIWidget> widget = &w;
        UI::System()->PressSynthetic(w);
        Step();
        if (widget) UI::System()->ReleaseSynthetic(*widget);
    }

    // A random hold of up to three driving controls with a random pedal travel.
    void Hold(std::mt19937& random) {
        std::vector<UIWidget*> controls = DrivingButtons();
        if (controls.empty()) {
            Step();
            return;
        }
        const int count = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < count; ++i) {
            UIWidget* w = controls[random() % controls.size()];
            UI::System()->PressSynthetic(*w);
            holding.emplace_back(w);
        }
        const float travel[] = {0, 0.3f, 0.6f, 1};
        const float pedal = travel[random() % 4];
        const int frames = 10 + static_cast<int>(random() % 140);
        for (int f = 0; f < frames && !HasFatalFailure() && !ui->_controlsLocked && !Ended(); ++f) {
            ui->SetForwardButtonSpeed(pedal);
            ui->SetReverseButtonSpeed(pedal);
            Step();
        }
        ReleaseAll();
    }

    // Answers the popups until the controls are free; a lock that outlasts
    // many answers has no way out.
    void Answer(std::mt19937& random) {
        for (int tap = 0; tap < 40 && ui->_controlsLocked && !Ended() && !HasFatalFailure(); ++tap) {
            for (int f = 0; f < 25; ++f) Step();
            std::vector<UIWidget*> buttons = PopupButtons();
            if (buttons.empty()) continue;
            Tap(*buttons[random() % buttons.size()]);
        }
        EXPECT_TRUE(!ui->_controlsLocked || Ended()) << "40 popup answers did not free the controls in " << GetParam();
    }

    void DriveAround(unsigned seed, double seconds) {
        Result<LevelFile> file = LevelFile::Load(GetParam());
        ASSERT_TRUE(file.ok()) << file.error();
        Profile().SetLevelId(file->levelId);
        ASSERT_TRUE(engine->LoadSceneNow(GetParam(), LoadSceneMode::Single).ok());
        Frames(2);
        ui = Ui();
        ASSERT_TRUE(ui);
        GameObject* chooser = GameObject::Find("Forklift");
        forklift = chooser ? chooser->GetComponentInChildren<Forklift_Controller>() : nullptr;
        ASSERT_TRUE(forklift);
        std::mt19937 random(seed);
        const uint64_t end = engine->frameCount() + static_cast<uint64_t>(seconds / kFrame);
        while (engine->frameCount() < end && !Ended() && !HasFailure()) {
            if (ui->_controlsLocked) {
                Answer(random);
            } else {
                Hold(random);
            }
        }
    }

    PlayerDataManager& Profile() { return *PlayerDataManager::Instance(); }

    UIManager* ui = nullptr;
    Forklift_Controller* forklift = nullptr;
    std::vector<Ref<UIWidget>> holding;
    Vector3 stillAt;
    double stillFor = 0;
    double lockedWithoutButton = 0;
    int escapes = 0;  // motor on and still for three seconds, then driven free
};

TEST_P(RandomDriveTest, LockedControlsAlwaysHaveAWayOutAndNoPlaceHoldsTheForkliftFast) {
    ASSERT_TRUE(engine->LoadSceneNow("Start", LoadSceneMode::Single).ok());
    Frames(3);
    Profile().RemoveJustCreatedSaveFlag();
    Profile().ChangePlayerSettings(2, 1);  // buttons steering, unless the tutorial asks again
    const int seeds = EnvNumber("FORKLIFT_RANDOM_DRIVE_SEEDS", 1);
    const int seconds = EnvNumber("FORKLIFT_RANDOM_DRIVE_SECONDS", 20);
    for (int s = 0; s < seeds && !HasFailure(); ++s) {
        SCOPED_TRACE("seed " + std::to_string(s + 1));
        DriveAround(static_cast<unsigned>(s + 1), seconds);
    }
    RecordProperty("escapes", escapes);
}

// Every level file the game ships: the tutorial, the career, the training.
INSTANTIATE_TEST_SUITE_P(Levels, RandomDriveTest, testing::ValuesIn(LevelFile::ListNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return "Level" + info.param; });
}  // namespace
