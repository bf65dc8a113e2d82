// The tutorial level's dialogues: the first one a second in, the chain they
// form when closed, the control groups they switch on, and the end that
// marks the tutorial done.
#include <map>
#include <set>

#include "InterfaceFixture.h"
#include "level_ui/TutorialDialogue.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UITexture.h"

namespace {
TEST(TutorialDialogue, ClosingADialogueLeadsOnAsTheChainSays) {
    const std::pair<int, int> next[] = {{0, 1}, {1, 2}, {2, 3}, {3, 11}, {6, 7}, {7, 13}, {8, 9}, {11, 12}};
    for (auto [closed, opened] : next) EXPECT_EQ(TutorialDialogue::After(closed).nextDialogue, opened) << closed;
    for (int closed : {4, 5, 9, 10, 12, 13, 14}) {
        EXPECT_TRUE(TutorialDialogue::After(closed).backToDriving) << closed;
        EXPECT_EQ(TutorialDialogue::After(closed).nextDialogue, -1) << closed;
    }
    EXPECT_FALSE(TutorialDialogue::After(8).backToDriving);
    EXPECT_TRUE(TutorialDialogue::After(2).enableDriveControlsLater);
    EXPECT_TRUE(TutorialDialogue::After(7).enableForksCameraButton);
    EXPECT_TRUE(TutorialDialogue::After(13).toggleForksCamera);
    EXPECT_EQ(TutorialDialogue::Spoken(4, true), 4);
    EXPECT_EQ(TutorialDialogue::Spoken(4, false), 14);
    EXPECT_EQ(TutorialDialogue::Spoken(5, false), 5);
}

class TutorialChainTest : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        Load(0, 0, "");
    }
    void Close() { ui->HidePopup(nullptr); }
    bool Shown(GameObject* go) const { return go && go->activeSelf(); }
    static void Show(GameObject* go) {
        if (go) go->SetActive(true);
    }
    // The buttons a player can press in the dialogue on screen.
    std::vector<UIButton*> DialogueButtons() const {
        std::vector<UIButton*> found;
        if (!ui->_talkingManager || !ui->_talkingManager->activeInHierarchy()) return found;
        for (UIButton* b : ui->_talkingManager->GetComponentsInChildren<UIButton>()) {
            if (b->enabled()) found.push_back(b);
        }
        return found;
    }
    void Tap(UIButton& button) {
        UIWidget* widget = button.GetComponent<UIWidget>();
        UI::System()->PressSynthetic(*widget);
        Frames(1);
        UI::System()->ReleaseSynthetic(*widget);
        Frames(1);
    }
    // Taps the first button of each dialogue that comes until the controls
    // are free; false if a locked moment had no button, or it never ended.
    bool TapOutOfTheDialogues() {
        for (int tap = 0; tap < 12; ++tap) {
            Seconds(0.4);  // the manager slides in, his window appears
            if (!ui->_controlsLocked) return true;
            std::vector<UIButton*> buttons = DialogueButtons();
            if (buttons.empty()) return false;
            Tap(*buttons.front());
        }
        return !ui->_controlsLocked;
    }
    void DriveOn() {
        Seconds(1.5);
        Close();
        ui->EnableSoundAndMusic();
        ui->SetControlsToButtons();
        ASSERT_TRUE(TapOutOfTheDialogues());
        Seconds(0.5);
    }
};

// Whatever a trigger opens while the player drives, and whenever, the
// manager comes with his bubble and a button, and the chain it starts ends
// with the controls free again.
TEST_F(TutorialChainTest, EveryDialogueATriggerOpensComesWithItsManagerAndAWayBackToDriving) {
    DriveOn();
    for (int id = 0; id < 15; ++id) {
        SCOPED_TRACE("dialogue " + std::to_string(id));
        ui->ShowPopup(id);
        EXPECT_TRUE(ui->_controlsLocked);
        Seconds(0.4);
        EXPECT_TRUE(Shown(ui->_talkingManager));
        EXPECT_TRUE(Shown(ui->_talkingManagerDialogueWindow));
        EXPECT_NEAR(ui->_talkingManagerModel->transform()->localPosition().x, 264, 0.01);
        EXPECT_FALSE(DialogueButtons().empty());
        EXPECT_TRUE(TapOutOfTheDialogues());
        Seconds(0.5);
    }
}

// A zone entered right after a dialogue closed, while the manager slides out,
// keeps him on screen instead of hiding him under the new dialogue.
TEST_F(TutorialChainTest, ADialogueOpenedWhileTheManagerLeavesKeepsHim) {
    DriveOn();
    for (float gap : {0.0f, 0.1f, 0.25f}) {
        SCOPED_TRACE(gap);
        ui->ShowPopup(10);
        Seconds(0.4);
        Close();
        if (gap > 0) Seconds(gap);
        ui->ShowPopup(12);
        Seconds(1);
        EXPECT_TRUE(Shown(ui->_talkingManager));
        EXPECT_TRUE(Shown(ui->_talkingManagerDialogueWindow));
        EXPECT_TRUE(ui->_controlsLocked);
        EXPECT_TRUE(TapOutOfTheDialogues());
        Seconds(0.5);
        EXPECT_FALSE(Shown(ui->_talkingManager));
    }
}

TEST_F(TutorialChainTest, StartsWithTheHudAwayAndTheFirstDialogueASecondIn) {
    EXPECT_FALSE(Shown(ui->_pauseButton));
    EXPECT_FALSE(Shown(ui->_timer));
    EXPECT_FALSE(Shown(ui->forwardButton));
    EXPECT_FALSE(Shown(ui->upButton));
    EXPECT_TRUE(ui->_cameraControlLocked);
    EXPECT_FALSE(Shown(ui->_talkingManager));
    Seconds(1.1);
    EXPECT_TRUE(Shown(ui->_talkingManager));
    EXPECT_EQ(ui->_currentTutorialPopup, 0);
    EXPECT_TRUE(ui->_controlsLocked);
    Seconds(0.4);
    EXPECT_TRUE(Shown(ui->_talkingManagerDialogueWindow));
    EXPECT_NEAR(ui->_talkingManagerModel->transform()->localPosition().x, 264, 0.01);
}

TEST_F(TutorialChainTest, TheChainRunsThroughTheQuestionsAndBackToDriving) {
    Seconds(1.5);
    Close();  // 0 -> 1, the sound question
    EXPECT_EQ(ui->_currentTutorialPopup, 1);
    ui->EnableSoundAndMusic();  // -> 2, the steering question
    EXPECT_EQ(Profile().GetPlayerSettings(0), 1);
    EXPECT_EQ(Profile().GetPlayerSettings(1), 1);
    EXPECT_EQ(ui->_currentTutorialPopup, 2);
    ui->SetControlsToButtons();  // -> 3, the pedals
    EXPECT_EQ(Profile().GetPlayerSettings(2), 1);
    EXPECT_EQ(ui->_currentTutorialPopup, 3);
    EXPECT_FALSE(Shown(ui->forwardButton));
    Seconds(1.1);
    EXPECT_TRUE(Shown(ui->forwardButton));  // control group 4, a second later
    EXPECT_FALSE(Shown(ui->leftButton));
    Close();  // -> 11
    EXPECT_EQ(ui->_currentTutorialPopup, 11);
    Close();  // -> 12
    EXPECT_EQ(ui->_currentTutorialPopup, 12);
    EXPECT_FALSE(Shown(ui->_pauseButton));
    Close();  // back to driving
    EXPECT_FALSE(ui->_controlsLocked);
    EXPECT_TRUE(Shown(ui->_pauseButton));
    EXPECT_TRUE(Shown(ui->_boxesCounter));
    Seconds(0.4);
    EXPECT_FALSE(Shown(ui->_talkingManager));

    // A trigger opens the steering dialogue: buttons steering says 14.
    ui->ShowPopup(4);
    EXPECT_TRUE(ui->_controlsLocked);
    EXPECT_EQ(ui->_currentTutorialPopup, 4);
    ui->PressForward();
    EXPECT_FALSE(ui->GetControls("forward"));
    ui->EnableControls(0);
    EXPECT_TRUE(Shown(ui->leftButton));
    EXPECT_TRUE(Logged("Button Controls set"));
    Close();
    EXPECT_FALSE(ui->_controlsLocked);
}

TEST_F(TutorialChainTest, TheCameraDialoguesCloseOneIntoTheOther) {
    Seconds(1.5);
    ui->ShowPopup(8);
    Close();  // 8 -> 9, still talking
    EXPECT_EQ(ui->_currentTutorialPopup, 9);
    EXPECT_FALSE(Shown(ui->_pauseButton));
    Close();
    EXPECT_TRUE(Shown(ui->_pauseButton));
}

TEST_F(TutorialChainTest, TheEndTriggerOpensTheTutorialSummaryAndMarksLevelZeroDone) {
    Seconds(1.5);
    Close();
    ui->DisableSoundAndMusic();
    EXPECT_EQ(Profile().GetPlayerSettings(0), 0);
    ui->SetControlsToWheel();
    EXPECT_TRUE(ui->_steeringWheelControl);
    ui->_levelFinished = false;
    ui->_isAtStart = false;
    ASSERT_EQ(Profile().GetLevelProgress(0), 0);
    ui->AdBeforeSummary();
    EXPECT_TRUE(Active("TutorialSummary"));
    EXPECT_EQ(Profile().GetLevelProgress(0), 1);
    Seconds(0.4);
    EXPECT_EQ(ui->_levelSummaryScreenTutorial->children().front()->transform()->localPosition().y, 0);
    Run("tap \"UI Root/TutorialSummary/Card/Continue\"");
    EXPECT_EQ(Profile()._goToLevelSelection, 0);
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Encloses(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
           outer.y + outer.height >= inner.y + inner.height;
}

// On a phone and a tablet, every dialogue leaves the controls in sight: the
// manager's picture and his bubble cover none of them, and the controls a
// dialogue explains are ringed where they are.
TEST_F(TutorialChainTest, TheTalkCoversNoControlAndRingsTheOnesItExplains) {
    const int width = Screen::width(), height = Screen::height();
    DriveOn();
    for (bool wheel : {false, true}) {
        for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1600, 1200}}) {
            Screen::SetSize(w, h);
            for (int id = 0; id < 15; ++id) {
                // Every control out, as the lessons leave them, in the mode
                // of this round (the steering question may have changed it).
                wheel ? ui->SetWheelSteering() : ui->SetButtonsSteering();
                for (int group = 0; group <= 5; ++group) ui->EnableControls(group);
                Show(ui->angleButton);
                Show(ui->cameraButton);
                SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + (wheel ? " wheel" : " buttons") +
                             ", dialogue " + std::to_string(id));
                ui->ShowPopup(id);
                Seconds(0.5);
                GameObject* bubble = ui->_talkingManagerDialogueWindow->transform()->Find(
                    "Dialogue" + std::to_string(TutorialDialogue::Spoken(id, ui->_steeringWheelControl)))->gameObject();
                ASSERT_TRUE(bubble->activeSelf());
                const Rect talk[] = {bubble->GetComponent<UISprite>()->screenRect(),
                                     ui->_talkingManagerModel->GetComponentInChildren<UITexture>()->screenRect()};
                for (UIButton* control : ui->_forkliftControls->GetComponentsInChildren<UIButton>(true)) {
                    const UIWidget* widget = control->GetComponent<UIWidget>();
                    ASSERT_TRUE(widget) << control->gameObject()->name();
                    const Rect r = widget->screenRect();
                    for (const Rect& t : talk) {
                        EXPECT_FALSE(Overlap(t, r)) << control->gameObject()->name() << " at " << r.x << "," << r.y
                                                    << " under the talk at " << t.x << "," << t.y;
                    }
                }
                for (UIAnchor* ring : bubble->GetComponentsInChildren<UIAnchor>()) {
                    const UIWidget* target = ring->target ? ring->target->GetComponent<UIWidget>() : nullptr;
                    ASSERT_TRUE(target) << ring->gameObject()->name();
                    EXPECT_GT(target->screenRect().width, 0) << ring->gameObject()->name();
                    EXPECT_TRUE(Encloses(ring->GetComponent<UIWidget>()->screenRect(), target->screenRect()))
                        << ring->gameObject()->name();
                }
                ASSERT_TRUE(TapOutOfTheDialogues());
                Seconds(0.5);
            }
        }
    }
    Screen::SetSize(width, height);
}

// The dialogues that explain a control ring exactly that control.
TEST_F(TutorialChainTest, DialoguesRingTheControlsTheyExplain) {
    const std::map<int, std::set<std::string>> rings = {
        {3, {"ForwardButton", "ReverseButton"}}, {4, {"SteeringWheel"}}, {6, {"UpButton", "DownButton"}},
        {8, {"ViewButton"}}, {10, {"TiltBack", "TiltForward"}}, {13, {"ForksCameraButton"}}, {14, {"LeftButton", "RightButton"}}};
    for (int id = 0; id < 15; ++id) {
        GameObject* bubble = ui->_talkingManagerDialogueWindow->transform()->Find("Dialogue" + std::to_string(id))->gameObject();
        std::set<std::string> ringed;
        for (UIAnchor* ring : bubble->GetComponentsInChildren<UIAnchor>(true)) ringed.insert(ring->target->name());
        const auto expected = rings.find(id);
        EXPECT_EQ(ringed, expected == rings.end() ? std::set<std::string>{} : expected->second) << "dialogue " << id;
    }
}

// The manager is the menu's 3D worker, drawn into his picture by a camera of
// his own that only runs while he is on screen.
TEST_F(TutorialChainTest, TheManagerIsTheMenusWorkerDrawnWhileHeTalks) {
    Seconds(1.5);
    ASSERT_TRUE(Run("exists TalkingManagerStage").get<bool>());
    EXPECT_TRUE(Run("active TalkingManagerStage").get<bool>());
    EXPECT_EQ(Run("get TalkingManagerStage/Manager CustomizationComponent _isManager"), Json(true));
    const Json picture = Run("get TalkingManagerStage/ManagerCamera Camera targetTexture");
    EXPECT_EQ("rt:" + picture.get<std::string>(),
              Run("get \"UI Root/TalkingManager/Rig/Model/Picture\" UITexture texture").get<std::string>());
    DriveOn();
    EXPECT_FALSE(Shown(ui->_talkingManager));
    EXPECT_FALSE(Run("active TalkingManagerStage").get<bool>());
    ui->ShowPopup(5);
    EXPECT_TRUE(Run("active TalkingManagerStage").get<bool>());
}
}  // namespace
