// A career level from scene start: the start popup and its lines, the
// first touch that starts the clock, pausing, and the sound and music
// switches of the pause menu.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "InterfaceFixture.h"
#include "core/FaultyFileSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/UIWidget.h"

namespace {
class LevelStartTest : public InterfaceFixture {};

// Reads in binary mode so that two snapshots compare byte for byte. A file that cannot be opened
// gives an empty string, not an error, so the tests that compare snapshots first assert that a
// save succeeded.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(LevelStartTest, TheStartPopupHoldsTheControlsUntilItCloses) {
    Load(5);
    EXPECT_TRUE(Active("StartPopups/LevelStartPopup"));
    EXPECT_FALSE(Active("ForkliftControls/OnScreenButtons"));
    EXPECT_TRUE(ui->_controlsLocked);
    // The frame rate is held at 30 while the popup stands and goes up to 60 once it has closed.
    EXPECT_EQ(Application::targetFrameRate(), 30);
    EXPECT_EQ(Text("StartPopups/LevelStartPopup/Card/LevelName"), "Level 5");
    EXPECT_EQ(Text("StartPopups/LevelStartPopup/Card/PalletsCount"), "4");
    // The handler is called directly because the button is hidden at this point; the press has to
    // be refused by the lock itself, not just by the missing button.
    ui->PressForward();
    EXPECT_FALSE(ui->GetControls("forward"));

    CloseStartPopup();
    EXPECT_FALSE(ui->_controlsLocked);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_TRUE(Active("ForkliftControls/OnScreenButtons"));
    EXPECT_TRUE(Logged("ShowPopup Called... " + Loc::Get("DeliverThePalletsLabel")));
    // This press goes through the widget on screen, so it also covers the way from the button to
    // the control, which the direct call above skips.
    Run("press \"UI Root/ForkliftControls/OnScreenButtons/BottomRight/ForwardButton\"");
    EXPECT_TRUE(ui->GetControls("forward"));
    Run("release \"UI Root/ForkliftControls/OnScreenButtons/BottomRight/ForwardButton\"");
    EXPECT_FALSE(ui->GetControls("forward"));
    Seconds(1.1);
    EXPECT_FALSE(Active("StartPopups/LevelStartPopup"));
}

// Leaving a level takes its interface along; the next level's interface is
// the one the game reaches, again and again.
TEST_F(LevelStartTest, EveryLevelEnteredAfterAnotherHasItsInterface) {
    // Level 1 comes twice, so a level entered before is covered as well as a new one.
    for (int level : {1, 2, 1}) {
        Load(level, 0, "");
        EXPECT_EQ(UIManager::Instance(), ui) << "level " << level;
        ASSERT_TRUE(engine->LoadSceneNow("mainMenu", LoadSceneMode::Single).ok());
        Frames(1);
    }
    // The message would show that something still asked for the old interface after it was
    // destroyed.
    EXPECT_FALSE(LogCapture::Contains("[Singleton] Instance 'UIManager' already destroyed"));
}

TEST_F(LevelStartTest, TheTimerWaitsForTheFirstTouchOfAControl) {
    Load(5);
    CloseStartPopup();
    Seconds(3);
    EXPECT_EQ(ui->timer, 0);
    EXPECT_EQ(Text("HUD/TopCenter/Timer/TimerLabel"), "00:00");
    EXPECT_TRUE(ui->_isAtStart);
    // Raising the forks is enough to start the clock; the forklift need not be driven.
    Run("press \"UI Root/ForkliftControls/OnScreenButtons/BottomRight/UpButton\"");
    Frames(2);
    Run("release \"UI Root/ForkliftControls/OnScreenButtons/BottomRight/UpButton\"");
    EXPECT_FALSE(ui->_isAtStart);
    Seconds(1.5);
    // The clock has been running since the press, so the two frames before the release count too.
    // At 60 frames a second they add about 0.033, which the tolerance of 0.05 covers.
    EXPECT_NEAR(ui->timer, 1.5, 0.05);
    EXPECT_EQ(Text("HUD/TopCenter/Timer/TimerLabel"), "00:01");
}

TEST_F(LevelStartTest, PausingStopsTheTimerAndTheDelayedCalls) {
    Load(5);
    CloseStartPopup();
    // This touch starts the clock and also brings in the level's task, whose popup and delayed
    // slide-out the rest of the test follows.
    ui->PressForward();
    Seconds(0.5);
    ui->ReleaseForward();
    ASSERT_TRUE(ui->_challengeCurrentlyShowing);  // the level's task, on its way in
    GameObject* hint = ui->_tempChallengePopup;
    Run("tap \"UI Root/ForkliftControls/OnScreenButtons/TopRight/PauseButton\"");
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Active("PauseWidget"));
    EXPECT_EQ(hint->transform()->localPosition().y, 500);  // parked above the screen
    const float timer = ui->timer;
    Seconds(10);
    // The comparison is exact: with the time scale at 0 not even a fraction of a second may be
    // added.
    EXPECT_EQ(ui->timer, timer);
    EXPECT_TRUE(ui->_challengeCurrentlyShowing);  // its slide-out waits too
    EXPECT_EQ(hint->transform()->localPosition().y, 500);
    Run("tap \"UI Root/PauseWidget/PausePanel/Card/Resume\"");
    EXPECT_EQ(Time::timeScale(), 1);
    Seconds(1);
    EXPECT_GT(ui->timer, timer + 0.9f);
    EXPECT_EQ(hint->transform()->localPosition().y, 500);  // not shown again
    Seconds(3);
    // The flag is cleared by the delayed call, not by the pause, which only moved the popup away.
    // It therefore stays set through the ten paused seconds and drops only after game time has run
    // on.
    EXPECT_FALSE(ui->_challengeCurrentlyShowing);
}

TEST_F(LevelStartTest, SoundAndMusicSwitchesAreSavedWhenThePauseMenuCloses) {
    // Setting 0 is the sound and setting 1 the music. Both start switched on and saved, so each
    // tap below has a known result.
    Profile().ChangePlayerSettings(0, 1);
    Profile().ChangePlayerSettings(1, 1);
    ASSERT_TRUE(Profile().SaveUserData().ok());
    Load(5);
    CloseStartPopup();
    const std::string save = Profile().SavePath();
    Run("tap \"UI Root/ForkliftControls/OnScreenButtons/TopRight/PauseButton\"");
    // The snapshot is taken after the pause menu has opened, so anything written by pausing itself
    // does not count as a change.
    const std::string before = FileBytes(save);
    Run("tap \"UI Root/PauseWidget/PausePanel/Card/Settings\"");
    EXPECT_TRUE(Active("PauseWidget/SettingsPanel"));
    EXPECT_FALSE(Active("PauseWidget/PausePanel"));
    Run("tap \"UI Root/PauseWidget/SettingsPanel/Card/Sound\"");
    Run("tap \"UI Root/PauseWidget/SettingsPanel/Card/Music\"");
    EXPECT_EQ(Profile().GetPlayerSettings(0), 0);
    EXPECT_EQ(Profile().GetPlayerSettings(1), 0);
    EXPECT_TRUE(Active("PauseWidget/SettingsPanel/Card/Sound/Off"));
    EXPECT_FALSE(Active("PauseWidget/SettingsPanel/Card/Music/On"));
    EXPECT_EQ(ui->BgMusicPlayer->volume(), 0);
    EXPECT_EQ(FileBytes(save), before);  // in memory only so far
    // The sound is switched back on, which leaves the music as the only real difference when the
    // menu closes.
    Run("tap \"UI Root/PauseWidget/SettingsPanel/Card/Sound\"");
    EXPECT_EQ(Profile().GetPlayerSettings(0), 1);
    Run("tap \"UI Root/PauseWidget/SettingsPanel/Card/Back\"");
    Run("tap \"UI Root/PauseWidget/PausePanel/Card/Resume\"");
    EXPECT_NE(FileBytes(save), before);
    EXPECT_FALSE(ui->_settingsAreDirty);
    // The 7 stands in memory only. Reading 1 after the load shows that the value came from the
    // file and was not simply left over.
    Profile().ChangePlayerSettings(0, 7);
    ASSERT_TRUE(Profile().LoadUserData().ok());
    EXPECT_EQ(Profile().GetPlayerSettings(0), 1);
    EXPECT_EQ(Profile().GetPlayerSettings(1), 0);
}

// On a full disk the pause menu's save fails; the change waits and reaches
// the file at the next pause once there is room again.
TEST_F(LevelStartTest, ASwitchThatCouldNotBeSavedIsSavedAtTheNextPause) {
    Profile().ChangePlayerSettings(0, 1);
    ASSERT_TRUE(Profile().SaveUserData().ok());
    Load(5);
    CloseStartPopup();
    const std::string save = Profile().SavePath();
    const std::string before = FileBytes(save);
    // The failing file system goes in after the level has loaded, so the failure meets the save
    // made by the pause menu. The dirty flag has to survive it, as it is what the next pause goes
    // by.
    Profile().UseFileSystem(FaultyFileSystem::Failing(FaultyFileSystem::Step::Write));
    Run("tap \"UI Root/ForkliftControls/OnScreenButtons/TopRight/PauseButton\"");
    Run("tap \"UI Root/PauseWidget/PausePanel/Card/Settings\"");
    Run("tap \"UI Root/PauseWidget/SettingsPanel/Card/Sound\"");
    Run("tap \"UI Root/PauseWidget/SettingsPanel/Card/Back\"");
    Run("tap \"UI Root/PauseWidget/PausePanel/Card/Resume\"");
    EXPECT_EQ(FileBytes(save), before);
    EXPECT_TRUE(ui->_settingsAreDirty);

    Profile().UseFileSystem(std::make_unique<PosixSaveFileSystem>());
    // No switch is touched during this second pause, so only the flag left by the failed save can
    // cause the write.
    Run("tap \"UI Root/ForkliftControls/OnScreenButtons/TopRight/PauseButton\"");
    Run("tap \"UI Root/PauseWidget/PausePanel/Card/Resume\"");
    EXPECT_FALSE(ui->_settingsAreDirty);
    Profile().ChangePlayerSettings(0, 7);
    ASSERT_TRUE(Profile().LoadUserData().ok());
    // The saved value is the 0 from the tap during the full disk, neither the 1 from the start nor
    // the 7 put in memory.
    EXPECT_EQ(Profile().GetPlayerSettings(0), 0);
}

TEST_F(LevelStartTest, MusicSwitchedOnDuringTheFadeInPlaysAtFullVolumeAtOnce) {
    Profile().ChangePlayerSettings(1, 0);
    Load(5);
    // The toggle comes while the fade-in is still due. The second check a second later makes sure
    // that the fade no longer runs and pulls the volume back towards its own end of 0.7.
    ui->MusicToggle();
    EXPECT_EQ(ui->BgMusicPlayer->volume(), 1);
    Seconds(1);
    EXPECT_EQ(ui->BgMusicPlayer->volume(), 1);
}

TEST_F(LevelStartTest, TheMusicFadesInToSevenTenthsOfTheMusicVolume) {
    Profile().ChangePlayerSettings(1, 1);
    Load(5);
    Seconds(2);
    EXPECT_NEAR(ui->BgMusicPlayer->volume(), 0.25f, 0.01f);
    Seconds(5);
    // By now the fade has reached its end and _smoothStart has dropped, so the volume stays at 0.7
    // and does not climb on to 1.
    EXPECT_FLOAT_EQ(ui->BgMusicPlayer->volume(), 0.7f);
    EXPECT_FALSE(ui->_smoothStart);
}

TEST_F(LevelStartTest, EasyDifficultyHidesTheClockAndLocksAllButTheFirstLine) {
    Load(5, 2);
    EXPECT_FALSE(Active("HUD/TopCenter/Timer"));
    EXPECT_EQ(Text("StartPopups/LevelStartPopup/Card/Difficulty"), Loc::Get("EasyLabel"));
    EXPECT_EQ(Text("StartPopups/LevelStartPopup/Card/Challenges/Line0/Label"), Loc::Get("ChallengeName1Label"));
    for (int line = 1; line <= 5; ++line) {
        EXPECT_EQ(Text("StartPopups/LevelStartPopup/Card/Challenges/Line" + std::to_string(line) + "/Label"),
                  Loc::Get("LockedLabel"))
            << line;
    }
    CloseStartPopup();
    // The brake counts as a first touch too, though it moves nothing.
    ui->PressBrake();
    Seconds(1);
    EXPECT_GT(ui->timer, 0.9f);  // hidden, but it counts
}

TEST_F(LevelStartTest, LinesEarnedBeforeAreStruckThroughOnTheStartPopup) {
    Profile().UnlockChallenge1(5, 2);
    Profile().UnlockChallenge4(5, 1);
    Load(5, 0);
    UILabel* hardLetters = ui->_challengesNamesLabelsOnStart[3];
    EXPECT_EQ(hardLetters->text, "[s]" + Loc::Get("ChallengeName1HardLabel") + " 00:30[/s]");
    EXPECT_EQ(ui->_challengesNamesLabelsOnStart[2]->text, "[s]" + Loc::Get("ChallengeName4Label") + "[/s]");
    EXPECT_EQ(ui->_challengesNamesLabelsOnStart[1]->text, Loc::Get("ChallengeName2Label") + " 01:20");
    EXPECT_EQ(ui->_challengesNamesLabelsOnStart[4]->text, Loc::Get("LockedLabel"));
}

TEST_F(LevelStartTest, HudCountersFoldAndShowANewValueForTwoSeconds) {
    Load(5);
    CloseStartPopup();
    Run("tap \"UI Root/HUD/TopLeft/PalletsCounter/Toggle\"");
    Seconds(0.3);
    // A folded counter is scaled to 0 in width, not switched off, so its text can still be read
    // and updated. The 0.3 seconds leave time for the fold to finish.
    EXPECT_EQ(ui->_palletsDeliveryStatusLabel->transform()->localScale().x, 0);
    ui->RegisterPalletDelivery();
    Seconds(0.3);
    EXPECT_EQ(ui->_palletsDeliveryStatusLabel->transform()->localScale().x, 1);
    EXPECT_EQ(Text("HUD/TopLeft/PalletsCounter/Pill"), "1/4");
    Seconds(2);
    EXPECT_EQ(ui->_palletsDeliveryStatusLabel->transform()->localScale().x, 0);
    ui->UnregisterPalletDelivery();
    Seconds(0.3);
    EXPECT_EQ(Text("HUD/TopLeft/PalletsCounter/Pill"), "0/4");
}
}  // namespace

namespace {
// The event is only queued and takes effect when frames run, so callers step at least one frame
// before they look at the result. A key stays down until its release is queued.
void Key(const char* name, bool down) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.name = name;
    Input::Queue(e);
}

class KeysTest : public InterfaceFixture {};

TEST_F(KeysTest, KeysPressTheOnScreenControlsAndOnlyWhenTheyAreShown) {
    Load(5);
    Key("W", true);
    Frames(2);
    EXPECT_FALSE(ui->GetControls("forward"));  // the pedals are hidden behind the start popup
    // W is still held from before and no new key event is sent. The pedal must go down as soon as
    // it is shown, so the held state counts and not just the moment of the press.
    CloseStartPopup();
    Frames(1);
    EXPECT_TRUE(ui->GetControls("forward"));
    EXPECT_TRUE(ui->forwardButton->GetComponent<UIWidget>()->IsPressed());
    Key("W", false);
    Frames(1);
    EXPECT_FALSE(ui->GetControls("forward"));
    Key("Escape", true);
    Frames(1);
    Key("Escape", false);
    EXPECT_TRUE(ui->pauseWidgetVisible);
    // P closes the menu that Escape opened, so either key works as a switch for the same pause
    // menu.
    Key("P", true);
    Frames(1);
    Key("P", false);
    EXPECT_FALSE(ui->pauseWidgetVisible);
    ui->DisableControls(1);
    Key("R", true);
    Frames(2);
    EXPECT_FALSE(ui->GetControls("up"));  // a switched-off group is out of reach of the keys too
}
}  // namespace
