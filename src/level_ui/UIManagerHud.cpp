// The in-level interface: start popups, the timer, pause and settings, the
// confirmation panels, the ways out of a level and the HUD counters.
#include "camera/CameraDrag.h"
#include "core/PlayerDataManager.h"
#include "forklift/Forklift_Controller.h"
#include "level/LevelManager.h"
#include "level_ui/InterfaceBits.h"
#include "level_ui/UIManager.h"
#include "level_ui/UIManagerReflect.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/TweenColor.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UILocalize.h"
#include "platform/ui/UISprite.h"
#include "rodeo/RodeoLevelManager.h"

using namespace InterfaceBits;


// Runs the interface of a level from the start popup to the way out. ReflectLevel registers fields
// and operations under their own names, and the strings given to Invoke and CancelInvoke further
// down match operations registered here, so a rename has to reach both. Showing a popup locks the
// controls and closing it unlocks them. Pausing sets the time scale to 0, so resuming, restarting
// and leaving for the menu each put it back to 1. Settings go into PlayerDataManager at once but
// are saved later, through SaveIfDirty. The HUD counters share one open and fold routine, steered
// by a wants-collapse flag per counter.
void UIManager::ReflectLevel(TypeBuilder<UIManager>& t) {
    FIELD(_lm), FIELD(_rlm), FIELD(_fController), FIELD(_cd), FIELD(_rootStart), FIELD(_cameraForks);
    FIELD(_currentDifficulty), FIELD(_thisLevelIsSpecial), FIELD(timer), FIELD(_levelFinished), FIELD(_isAtStart);
    FIELD(_timepaused), FIELD(_controlsLocked), FIELD(_cameraControlLocked), FIELD(_currentSoundLevel);
    FIELD(_currentMusicLevel), FIELD(_settingsAreDirty), FIELD(_currentVolume), FIELD(_smoothStart);
    FIELD(pauseWidgetVisible), FIELD(camerasWidgetVisible), FIELD(_boxesWantToBeCollapsed);
    FIELD(_forkWantToBeCollapsed), FIELD(_crashesWantToBeCollapsed), FIELD(_directionalArrowTarget);
    FIELD(_directionalArrow), FIELD(_summaryDisplayed), FIELD(_ended), FIELD(_rodeoFailed);
    FIELD(_isUsingOnlineFeatures), FIELD(mainCameraAspect);
    FIELD(levelStartPopup), FIELD(levelStartPopupSandbox), FIELD(levelStartPopupRandom);
    FIELD(levelStartPopupTrainingDriving), FIELD(levelStartPopupTrainingPallets), FIELD(levelStartPopupTrainingFork);
    FIELD(levelStartPopupTrainingCrashes), FIELD(levelStartPopupTrainingTime), FIELD(levelStartPopupRodeo);
    FIELD(levelStartPopupTrainingTimeLabel), FIELD(_rodeoTaskDescriptionLabel), FIELD(_levelNameOnStart);
    FIELD(_difficultyLabel), FIELD(_palletsCountLabel), FIELD(TimerLabel), FIELD(_timer), FIELD(_pauseButton);
    FIELD(_boxesCounter), FIELD(_forkCounter), FIELD(_crahsesCounter), FIELD(_uiPallets), FIELD(_uiFork);
    FIELD(_uiCrashes), FIELD(_basketballIcon), FIELD(_bowlingPinIcon), FIELD(_palletsDeliveryStatusLabel);
    FIELD(_CrashesUICountLabel), FIELD(_CrashesUICountLabelAdditionalBg), FIELD(_ForkUICountLabel);
    FIELD(_F), FIELD(_O), FIELD(_R), FIELD(_K), FIELD(_forkLettersTolocalizeInSpecials);
    FIELD(_winterObjectsToEnable), FIELD(_rightBar), FIELD(pauseWidget), FIELD(_pausePanel), FIELD(_settingsPanel);
    FIELD(_SoundOnIcon), FIELD(_SoundOffIcon), FIELD(_MusicOnIcon), FIELD(_MusicOffIcon);
    FIELD(_AreYouSureMenuPanel), FIELD(_AreYouSureRestartPanel), FIELD(_loadingScreen);
    FIELD(_mirrorOverlay), FIELD(_mirrorObject), FIELD(BgMusicPlayer), FIELD(_countingSoundSource);
    FIELD(_clickSound), FIELD(_challengeCompletedSound), FIELD(_baseIconColor), FIELD(_blinkRedIconColor);
    FIELD(_blinkGreenIconColor), FIELD(_lettersNotCollectedColor), FIELD(_normalColor), FIELD(_easyColor);
    FIELD(_hardColor);
    AREA_FIELD(tutorial_, _currentTutorialPopup), AREA_FIELD(tutorial_, _talkingManager);
    AREA_FIELD(tutorial_, _talkingManagerModel), AREA_FIELD(tutorial_, _talkingManagerDialogueWindow);
    AREA_FIELD(tutorial_, _cameraBg);

    OP(ShowPopup), OP(ShowStartPopup), OP(EnableFirstPopup), OP(HidePopup), OP(UpdateLevelStartPopup);
    OP(DisableStartPanel), OP(UpdateTimer), OP(ConvertFloatToTime), OP(TogglePauseWidget), OP(SettingsToggle);
    OP(SoundToggle), OP(MusicToggle), OP(UpdateSettingsIcons), OP(AreYouSureMainMenu), OP(AreYouSureRestart);
    OP(NotSure), OP(RestartLevel), OP(AdBeforeRestart), OP(ContinueToLevelSelection), OP(ContinueToTrening);
    OP(ContinueToRodeo), OP(RestartGame), OP(LoadScene1), OP(LoadScene2), OP(ShowLoadingScreen);
    OP(HideLevelSummaryScreen), OP(ToggleBoxesCount), OP(ToggleCrashesCount), OP(ToggleFORKCount);
    OP(OpenBoxesCount), OP(OpenCrashesCount), OP(OpenFORKCount), OP(CloseBoxesCount), OP(CloseCrashesCount);
    OP(CloseFORKCount), OP(SetDirectionalArrowTarget), OP(ToggleGraphicsLow), OP(ToggleGraphicsMedium);
    OP(ToggleGraphicsHigh), OP(SetPhysicsDefault), OP(SetPhysicsPreset1), OP(SaveBestTime), OP(LoadBestTime);
    OP(ResetPlayerPrefs), OP(QuitApplication), OP(ToggleScreen), OP(ToggleRightBar), OP(PlayCheckpointCollectSound);
    OP(UnlockCustomizationElementsPerLevel);
    OP(EnableSoundAndMusic), OP(DisableSoundAndMusic), OP(TweenTalkingManagerIn), OP(TweenTalkingManagerOut);
    OP(ShowDialogueWindow), OP(DisableTalkingManager);
    OP(SceneName), OP(LevelId);
}

// ================= start popups

void UIManager::ShowStartPopup() { ShowPopup(0); }

// Adds a camera lock to the ordinary first popup. ShowPopup itself sets only _controlsLocked.
void UIManager::EnableFirstPopup() {
    _cameraControlLocked = true;
    ShowPopup(0);
}

// The id matters only in a tutorial level, where it picks the dialogue. Elsewhere the popup is
// chosen from the level's mode, whatever id is passed.
void UIManager::ShowPopup(int _id) {
    if (IsTutorialLevel()) {
        ShowTutorialDialogue(_id);
        return;
    }
    ReleaseControls();
    // Stays set until HidePopup clears it, so a popup that is closed some other way leaves the
    // controls locked.
    _controlsLocked = true;
    ShowLevelStartPopup();
}

// Picks one popup by elimination: rodeo first, then a scene without a level manager, then the
// special modes in table order, and last the ordinary career popup. Each branch returns, so two
// popups are not opened by one call.
void UIManager::ShowLevelStartPopup() {
    if (_rlm) {
        UpdateLevelStartPopup();
        // Leaderboard 1 is the basketball level, 4 the bowling level; the
        // others deliver pallets among people.
        const int board = Rodeo() ? Rodeo()->_leadeboardID : 0;
        // Boards 1 to 5 have a task text; 0, which also stands for a missing rodeo manager, leaves
        // the label as it is. Board 1 gives "ForkliftRodeoGameModeTask2", board 4 gives
        // "ForkliftRodeoGameModeTask3", and 2, 3 and 5 give "ForkliftRodeoGameModeTask1".
        if (board >= 1 && board <= 5 && _rodeoTaskDescriptionLabel) {
            const int task = board == 1 ? 2 : (board == 4 ? 3 : 1);
            const std::string key = "ForkliftRodeoGameModeTask" + std::to_string(task);
            // A label with its own UILocalize gets the key and leaves the translating to that
            // component. A plain label gets the finished text.
            if (UILocalize* loc = _rodeoTaskDescriptionLabel->GetComponent<UILocalize>()) {
                loc->SetKey(key);
            } else {
                SetText(_rodeoTaskDescriptionLabel, Text(key));
            }
        }
        Show(levelStartPopupRodeo, true);
        return;
    }
    // Without a level manager there is no level name or challenge list to fill in, so the popup
    // shows with just its difficulty.
    if (!_lm) {
        Show(levelStartPopup, true);
        FillDifficultyLabel();
        return;
    }
    const LevelManager& lm = *_lm;
    struct Variant {
        bool when;
        GameObject* popup;
        bool fill;
    };
    // Order decides when several flags are set, because the first match wins: a level with both
    // _SandboxMode and _RandomMode gets the sandbox popup. The fill column says whether
    // UpdateLevelStartPopup runs before the popup is shown.
    const Variant variants[] = {
        {lm._thisIsTraining, levelStartPopupTrainingDriving, true},
        {lm._SandboxMode, levelStartPopupSandbox, false},
        {lm._RandomMode, levelStartPopupRandom, false},
        {lm._thisIsPalletsTraining, levelStartPopupTrainingPallets, true},
        {lm._thisIsChallengesTrainingFork, levelStartPopupTrainingFork, true},
        {lm._thisIsChallengesTrainingTime, levelStartPopupTrainingTime, true},
        {lm._thisIsChallengesTrainingCrashes, levelStartPopupTrainingCrashes, true},
    };
    for (const Variant& v : variants) {
        if (!v.when) continue;
        if (v.fill) UpdateLevelStartPopup();
        if (lm._thisIsTraining) Debug::Log("Driving");
        // Tests the level's flag, not the matched row, so the target time is written whenever the
        // flag is set, even if an earlier row supplied the popup.
        if (lm._thisIsChallengesTrainingTime) {
            SetText(levelStartPopupTrainingTimeLabel,
                    Text("ChallengeName2LongLabel") + " " + ConvertFloatToTime(lm._finishInTimeEasyChallenge));
        }
        Show(v.popup, true);
        return;
    }
    // No special mode matched, so this is a career level: the texts are filled in before the popup
    // becomes visible.
    UpdateLevelStartPopup();
    Show(levelStartPopup, true);
    FillDifficultyLabel();
}

// Maps 2 to easy, 1 to hard and anything else to normal. Text and colour repeat the same mapping
// separately, so a new difficulty has to be added to both.
void UIManager::FillDifficultyLabel() {
    if (!_difficultyLabel) return;
    const char* key = _currentDifficulty == 2 ? "EasyLabel" : (_currentDifficulty == 1 ? "HardLabel" : "NormalLabel");
    _difficultyLabel->text = Text(key);
    _difficultyLabel->color = _currentDifficulty == 2 ? _easyColor : (_currentDifficulty == 1 ? _hardColor : _normalColor);
}

void UIManager::UpdateLevelStartPopup() {
    // Training levels carry no level number or challenge lines, so their popups keep the texts
    // they have.
    if (!_lm || _lm->IsTrainingLevel()) return;
    const int id = LevelId();
    // Special levels show a number converted from the id by LevelScoring, behind the workshop
    // name; ordinary levels show the id itself, so id 12 ends in "12".
    if (_thisLevelIsSpecial) {
        SetText(_levelNameOnStart, Text("SantasWorkshopLabel") + " " + Text("LevelLabel") + " " +
                                       std::to_string(LevelScoring::LevelNumber(id, true)));
    } else {
        SetText(_levelNameOnStart, Text("LevelLabel") + " " + std::to_string(id));
    }
    // The same label list is filled first and marked last, so the marks for earned challenges land
    // on lines that already have their text.
    FillChallengeLines(_challengesNamesLabelsOnStart);
    SetChallengesToDifficulty();
    MarkEarnedLines(_challengesNamesLabelsOnStart);
}

void UIManager::DisableStartPanel() { Show(levelStartPopup, false); }

void UIManager::HideStartPopups() {
    for (GameObject* popup : {levelStartPopup.get(), levelStartPopupSandbox.get(), levelStartPopupRandom.get(),
                              levelStartPopupTrainingDriving.get(), levelStartPopupTrainingPallets.get(),
                              levelStartPopupTrainingFork.get(), levelStartPopupTrainingCrashes.get(),
                              levelStartPopupTrainingTime.get(), levelStartPopupRodeo.get()}) {
        // The career popup slides away and is switched off a second later.
        if (popup != levelStartPopup.get()) Show(popup, false);
    }
    // Only starts the slide, 0.3 seconds up to y 1400. The caller has to schedule
    // DisableStartPanel, as HidePopup does, or the popup stays active off its place.
    if (levelStartPopup && levelStartPopup->activeSelf()) MoveTo(levelStartPopup, {0, 1400, 0}, 0.3f, Ease::In);
}

// The parameter is unnamed because the popup to close is not taken from it: every start popup is
// closed. It keeps the signature the operation is registered with.
void UIManager::HidePopup(Ref<GameObject>) {
    Application::SetTargetFrameRate(60);
    Play(_clickSound);
    // In a tutorial the same button moves the dialogue on. The early return leaves _controlsLocked
    // untouched here, so unlocking is up to the tutorial's own steps.
    if (IsTutorialLevel()) {
        ContinueTutorial();
        return;
    }
    HideStartPopups();
    _controlsLocked = false;
    ShowAllControls();
    // One second is longer than the 0.3 second slide started by HideStartPopups, so the popup is
    // switched off only after it has finished moving.
    Invoke("DisableStartPanel", 1.0f);
}

// The level's task as a hint once the start popup has closed.
void UIManager::ShowStartHint() {
    // With no level manager, or in sandbox mode below, there is no task to announce, so the extra
    // rotation button appears in place of a hint.
    if (!_lm) {
        Show(_additionalFrontRotationButton, true);
        return;
    }
    const LevelManager& lm = *_lm;
    if (lm._SandboxMode) {
        Show(_additionalFrontRotationButton, true);
        return;
    }
    // Starts from the delivery text, and each later test that holds overwrites it, so the last
    // true flag wins. This is the reverse of the table in ShowLevelStartPopup, where the first one
    // does.
    std::string hint = Text("DeliverThePalletsLabel");
    if (lm._thisIsTraining) hint = Text("FollowTheCheckpointsLabel");
    if (lm._thisIsChallengesTrainingTime) {
        hint = Text("ChallengeName2Label") + " " + ConvertFloatToTime(lm._finishInTimeEasyChallenge);
    }
    if (lm._thisIsChallengesTrainingFork) hint = Text("ChallengeName1LongLabel");
    if (lm._thisIsChallengesTrainingCrashes) hint = Text("ChallengeName3Label");
    // Borrows the challenge popup for the hint, leaving its two other texts empty.
    ShowChallengeCompletedPopup(hint, "", "", false);
}

// ================= timer

void UIManager::UpdateTimer() {
    // Adds the length of the current frame, so it has to run once per frame: a second call in the
    // same frame would count that frame twice.
    timer += Time::deltaTime();
    SetText(TimerLabel, ConvertFloatToTime(timer));
}

// The running timer and the target times on popups and hints all pass through here, which keeps
// them in one format.
std::string UIManager::ConvertFloatToTime(float _time) const { return LevelScoring::TimeText(_time); }

// ================= pause and settings

void UIManager::TogglePauseWidget() {
    Play(_clickSound);
    // The pauseWidgetVisible flag decides the direction, not the widget's own active state, so
    // code that shows or hides the widget directly must keep the flag in step.
    if (pauseWidgetVisible) {
        Show(pauseWidget, false);
        pauseWidgetVisible = false;
        Time::SetTimeScale(1);
        if (_fController) _fController->ResumeAudioSources();
    } else {
        // Icons are read from the profile before the widget appears, so it opens with the current
        // sound and music state.
        UpdateSettingsIcons();
        Show(pauseWidget, true);
        // Pausing starts on the pause page, even if the widget was last closed while the settings
        // page was showing.
        Show(_pausePanel, true);
        Show(_settingsPanel, false);
        pauseWidgetVisible = true;
        if (_fController) _fController->PauseAudioSources();
        // A challenge popup on its way in is parked above the screen for good.
        if (_tempChallengePopup && _tempChallengePopup->transform()->localPosition().y != 500) {
            PlaceAt(_tempChallengePopup, {0, 500, 0});
        }
        Time::SetTimeScale(0);
    }
    // Runs on opening and on closing. The closing call is the one that catches switches changed
    // while the widget was open.
    SaveIfDirty();
}

void UIManager::SaveIfDirty() {
    PlayerDataManager* profile = PlayerDataManager::Instance();
    // Either sign of change is enough: the flag set by the toggles here, or changes the profile
    // reports itself. With neither, nothing is written.
    if (!profile || (!_settingsAreDirty && !profile->HasUnsavedChanges())) return;
    // A save that fails (a full disk) keeps the change waiting for the next
    // chance: pausing again or leaving the level.
    _settingsAreDirty = !profile->SaveUserData().ok();
}

void UIManager::SettingsToggle() {
    Play(_clickSound);
    // Read once before either panel changes, since the second Show needs the old state. If
    // settings were visible, they close and the pause page opens; otherwise the reverse.
    const bool settingsShown = Shown(_settingsPanel);
    Show(_settingsPanel, !settingsShown);
    Show(_pausePanel, settingsShown);
}

void UIManager::UpdateSettingsIcons() {
    PlayerDataManager& profile = *PlayerDataManager::Instance();
    // Slot 1 of the player settings holds music and slot 0 holds sound; anything above 0 counts as
    // on.
    const bool music = profile.GetPlayerSettings(1) > 0;
    const bool sound = profile.GetPlayerSettings(0) > 0;
    Show(_MusicOnIcon, music);
    Show(_MusicOffIcon, !music);
    Show(_SoundOnIcon, sound);
    Show(_SoundOffIcon, !sound);
    UpdateSteeringButtons();
}

// Flips between 0 and 1. Marking the settings dirty happens here and not in SetSoundLevel, so
// another caller of that method must set the flag itself if the change is to be saved.
void UIManager::SoundToggle() {
    const bool wasOn = PlayerDataManager::Instance()->GetPlayerSettings(0) > 0;
    _settingsAreDirty = true;
    SetSoundLevel(wasOn ? 0 : 1);
    // The click is played only when switching on, and after SetSoundLevel, so that the volume is
    // already up when it starts.
    if (!wasOn) Play(_clickSound);
}

void UIManager::SetSoundLevel(int level) {
    const float volume = static_cast<float>(level);
    _currentSoundLevel = level;
    // Has to come before UpdateSettingsIcons at the end, which reads the level back from the
    // profile.
    PlayerDataManager::Instance()->ChangePlayerSettings(0, level);
    if (SoundManager* sm = SoundManager::Instance()) sm->SetVolume(volume);
    if (_fController) {
        for (AudioSource* s : {_fController->_engineAudioSource.get(), _fController->_forksAudioSource.get(),
                               _fController->_forksAngleAudioSource.get()}) {
            if (s) s->SetVolume(volume);
        }
        // The reverse sound is kept at a third of the others: level 1 gives about 0.33, level 0
        // gives 0.
        if (_fController->_reverseAudioSource) _fController->_reverseAudioSource->SetVolume(volume / 3);
    }
    if (_countingSoundSource) _countingSoundSource->SetVolume(volume);
    UpdateSettingsIcons();
}

void UIManager::MusicToggle() {
    Play(_clickSound);
    _settingsAreDirty = true;
    PlayerDataManager& profile = *PlayerDataManager::Instance();
    // Turns 1 into 0 and 0 into 1. This relies on the stored level being one of those two; a 2
    // would become -1.
    _currentMusicLevel = 1 - profile.GetPlayerSettings(1);
    profile.ChangePlayerSettings(1, _currentMusicLevel);
    // Switched on, the music plays at full volume at once: the fade-in is over.
    _smoothStart = false;
    ApplyMusicVolume(static_cast<float>(_currentMusicLevel));
    UpdateSettingsIcons();
}

// Music may come from the sound manager, from an AudioSource on this object or from BgMusicPlayer.
// Whichever exist get the same volume, and _currentVolume remembers it.
void UIManager::ApplyMusicVolume(float volume) {
    _currentVolume = volume;
    if (SoundManager* sm = SoundManager::Instance()) sm->SetMusicVolume(volume);
    if (AudioSource* own = GetComponent<AudioSource>()) own->SetVolume(volume);
    if (BgMusicPlayer) BgMusicPlayer->SetVolume(volume);
}

// ================= confirmations and leaving

void UIManager::AreYouSureMainMenu() {
    Show(_AreYouSureMenuPanel, true);
    Show(_pausePanel, false);
    // Saves while the question is on screen, so changed settings are written before a yes loads
    // another scene.
    SaveIfDirty();
}

void UIManager::AreYouSureRestart() {
    // Once the summary is up the level is over and no progress can be lost, so the restart happens
    // without asking.
    if (_summaryDisplayed) {
        RestartLevel();
        return;
    }
    Show(_AreYouSureRestartPanel, true);
    Show(_pausePanel, false);
    SaveIfDirty();
}

void UIManager::NotSure() {
    Show(_AreYouSureMenuPanel, false);
    Show(_AreYouSureRestartPanel, false);
    // With the summary displayed, the question did not come from the pause page, so that page is
    // not brought up over it.
    if (!_summaryDisplayed) Show(_pausePanel, true);
}

// Clears the per-attempt state held here, then reloads the current scene. The reload comes last,
// after the counters, letters and panels have been reset.
void UIManager::RestartLevel() {
    _nutcrackersCracked = 0;
    Show(_rootStart, true);
    Play(_clickSound);
    Show(_AreYouSureRestartPanel, false);
    const std::string scene = SceneName();
    timer = 0;
    // A restart chosen from the pause widget arrives with the time scale at 0, and without this
    // line the level would begin frozen.
    Time::SetTimeScale(1);
    _cashAfterSummary = 0;
    _totalCrashesCount = 0;
    SetText(_CrashesUICountLabel, "0");
    // Also puts up the loading screen, which covers the reload below.
    HideLevelSummaryScreen();
    ReleaseControls();
    _levelFinished = false;
    _fCollected = _oCollected = _rCollected = _kCollected = false;
    _forkCollected = false;
    // Returns the four letters to their uncollected look, faded to a quarter, to match the flags
    // cleared above. Letters missing from the scene are skipped.
    for (UILabel* letter : {_F.get(), _O.get(), _R.get(), _K.get()}) {
        if (!letter) continue;
        letter->color = _lettersNotCollectedColor;
        letter->alpha = 0.25f;
    }
    SceneManager::LoadScene(scene, LoadSceneMode::Single);
}

// Does nothing beyond a restart; it exists as a separate operation name registered in
// ReflectLevel.
void UIManager::AdBeforeRestart() { RestartLevel(); }

// Does more than hide: it sets the start state, gives back forklift and camera control, and ends
// with the loading screen showing. It suits a restart, not merely closing the summary.
void UIManager::HideLevelSummaryScreen() {
    _levelFinished = false;
    _isAtStart = true;
    Show(_driverOnSummary, false);
    Show(_forkliftControls, true);
    if (_fController) _fController->ActivateControl();
    _cameraControlLocked = false;
    for (GameObject* screen : {_levelSummaryScreen.get(), _levelSummaryScreenTutorial.get(),
                               _levelSummaryScreenTraining.get(), _levelSummaryScreenRodeo.get(),
                               _levelSummaryScreenRodeoFailed.get()}) {
        Show(screen, false);
    }
    Show(_loadingScreen, true);
    // Emptied so that the next summary fills its bars from 0 and does not begin at the last
    // result.
    for (UIProgressBar* bar : {_summaryFinalPointsProgressBar.get(), _summaryFinalPointsProgressBarRodeo.get()}) {
        if (bar) bar->SetValue(0);
    }
}

// Changes only what is visible. Unlike HideLevelSummaryScreen it leaves controls and level flags
// alone, because its caller LeaveTo is on the way to the menu.
void UIManager::ShowLoadingScreen() {
    Show(_driverOnSummary, false);
    Show(_levelSummaryScreenRodeo, false);
    Show(_levelSummaryScreenRodeoFailed, false);
    Show(_levelSummaryScreen, false);
    Show(_loadingScreen, true);
}

// The shared way back to the menu. The page number is stored in PlayerDataManager before the scene
// loads, since that is how it is handed over; the time scale goes back to 1 because the player may
// be leaving from pause.
void UIManager::LeaveTo(int page, bool clickSound) {
    if (clickSound) Play(_clickSound);
    ShowLoadingScreen();
    Time::SetTimeScale(1);
    PlayerDataManager::Instance()->_goToLevelSelection = page;
    SceneManager::LoadScene("mainMenu", LoadSceneMode::Single);
}

void UIManager::ContinueToLevelSelection() {
    Show(_AreYouSureMenuPanel, false);
    // The page depends on the level id and on whether this is a sandbox or random level;
    // LevelScoring does the choosing.
    LeaveTo(LevelScoring::LevelSelectionPage(LevelId(), SandboxMode() || RandomMode()), true);
}

void UIManager::ContinueToTrening() {
    // Used unchanged when there is no level manager, so the player returns to the page stored
    // last.
    int page = PlayerDataManager::Instance()->_goToLevelSelection;
    if (_lm) {
        const LevelManager& lm = *_lm;
        // With a level manager the stored page is dropped: 100 for driving training, 101 for
        // pallets, 102 for the three challenge trainings, and 0 if none applies. Later tests
        // overwrite earlier ones.
        page = 0;
        if (lm._thisIsTraining) page = 100;
        if (lm._thisIsPalletsTraining) page = 101;
        if (lm._thisIsChallengesTrainingCrashes || lm._thisIsChallengesTrainingFork ||
            lm._thisIsChallengesTrainingTime) {
            page = 102;
        }
    }
    LeaveTo(page, true);
}

void UIManager::ContinueToRodeo() { LeaveTo(199, true); }

// Passes the stored page straight back, so the menu page does not change, and plays no click.
void UIManager::RestartGame() { LeaveTo(PlayerDataManager::Instance()->_goToLevelSelection, false); }

void UIManager::LoadScene1() { SceneManager::LoadScene("1", LoadSceneMode::Single); }
void UIManager::LoadScene2() { SceneManager::LoadScene("2", LoadSceneMode::Single); }

// ================= HUD counters

namespace {
constexpr float kCounterTween = 0.15f;
// Local x positions of the opened labels. Folded, a label goes back to x 0, except the crash
// label, which goes to kCrashesFoldX.
constexpr float kPalletsOpenX = 62.7f, kCrashesOpenX = 55, kLettersOpenX = 60.1f;
constexpr float kCrashesFoldX = -10;

// Reads the state from the label's scale, so a label still shrinking counts as open until it
// reaches exactly 0. A missing label also counts as not folded, which leads the toggles to
// FoldCounter, where it is ignored.
bool Folded(const UILabel* label) { return label && label->transform()->localScale().x == 0; }

// Changes x alone and keeps the current y and z. A duration of 0 or less places the object at
// once.
void TweenX(GameObject* go, float x, float seconds) {
    if (!go) return;
    Vector3 p = go->transform()->localPosition();
    p.x = x;
    if (seconds <= 0) {
        PlaceAt(go, p);
    } else {
        MoveTo(go, p, seconds, Ease::Linear);
    }
}

void Scale(GameObject* go, Vector3 scale, float seconds) {
    if (!go) return;
    if (seconds <= 0) {
        // A scale tween still running would go on writing its own values over the one set here, so
        // it is stopped first.
        if (TweenScale* t = go->GetComponent<TweenScale>()) t->SetEnabled(false);
        go->transform()->SetLocalScale(scale);
        return;
    }
    TweenScale::Begin(*go, seconds, scale);
}
}  // namespace

// Grows the label to full size while sliding it out. If the player had folded this counter, the
// opening is temporary: closeOp runs 2 seconds later and folds it again. For a counter left open,
// nothing is scheduled.
void UIManager::OpenCounter(UILabel* label, float openX, bool& wantsCollapse, const char* closeOp) {
    if (!label) return;
    Scale(label->gameObject(), Vector3::one(), kCounterTween);
    TweenX(label->gameObject(), openX, kCounterTween);
    // The crash counter has a second background that must scale along with its label, here and in
    // FoldCounter.
    if (label == _CrashesUICountLabel.get()) {
        Scale(_CrashesUICountLabelAdditionalBg, Vector3::one(), kCounterTween);
    }
    if (wantsCollapse) Invoke(closeOp, 2.0f);
}

void UIManager::FoldCounter(UILabel* label, float foldX, float seconds) {
    if (!label) return;
    // Only the x scale goes to 0, so the label collapses sideways. This is also the value Folded
    // looks for.
    Scale(label->gameObject(), {0, 1, 1}, seconds);
    TweenX(label->gameObject(), foldX, seconds);
    if (label == _CrashesUICountLabel.get()) Scale(_CrashesUICountLabelAdditionalBg, {0, 1, 1}, seconds);
}

void UIManager::ToggleBoxesCount() {
    Play(_clickSound);
    if (Folded(_palletsDeliveryStatusLabel)) {
        // Cleared before OpenCounter reads it, so a counter opened by hand stays open.
        // CancelInvoke then drops a close still pending from an earlier temporary opening, which
        // would otherwise fold it under the player.
        _boxesWantToBeCollapsed = false;
        CancelInvoke("CloseBoxesCount");
        OpenCounter(_palletsDeliveryStatusLabel, kPalletsOpenX, _boxesWantToBeCollapsed, "CloseBoxesCount");
    } else {
        FoldCounter(_palletsDeliveryStatusLabel, 0, kCounterTween);
        // Remembers the player's choice. A later OpenBoxesCount then shows the counter for 2
        // seconds and lets CloseBoxesCount fold it; the flag stays true through that, so the next
        // opening is temporary too.
        _boxesWantToBeCollapsed = true;
    }
}

void UIManager::ToggleCrashesCount() {
    Play(_clickSound);
    if (Folded(_CrashesUICountLabel)) {
        _crashesWantToBeCollapsed = false;
        CancelInvoke("CloseCrashesCount");
        OpenCounter(_CrashesUICountLabel, kCrashesOpenX, _crashesWantToBeCollapsed, "CloseCrashesCount");
    } else {
        // Folds to x -10 where the other two counters go to 0; CloseCrashesCount uses the same
        // constant, so both ways of folding end in one place.
        FoldCounter(_CrashesUICountLabel, kCrashesFoldX, kCounterTween);
        _crashesWantToBeCollapsed = true;
    }
}

void UIManager::ToggleFORKCount() {
    Play(_clickSound);
    if (Folded(_ForkUICountLabel)) {
        // Works as in ToggleBoxesCount: clear the flag, cancel the pending close, then open.
        _forkWantToBeCollapsed = false;
        CancelInvoke("CloseFORKCount");
        OpenCounter(_ForkUICountLabel, kLettersOpenX, _forkWantToBeCollapsed, "CloseFORKCount");
    } else {
        FoldCounter(_ForkUICountLabel, 0, kCounterTween);
        _forkWantToBeCollapsed = true;
    }
}

// Opens without touching the flag or playing a click, unlike the toggle, so the player's last
// choice still decides whether the counter folds again.
void UIManager::OpenBoxesCount() {
    OpenCounter(_palletsDeliveryStatusLabel, kPalletsOpenX, _boxesWantToBeCollapsed, "CloseBoxesCount");
}
void UIManager::OpenCrashesCount() {
    OpenCounter(_CrashesUICountLabel, kCrashesOpenX, _crashesWantToBeCollapsed, "CloseCrashesCount");
}
void UIManager::OpenFORKCount() {
    OpenCounter(_ForkUICountLabel, kLettersOpenX, _forkWantToBeCollapsed, "CloseFORKCount");
}
void UIManager::CloseBoxesCount() { FoldCounter(_palletsDeliveryStatusLabel, 0, kCounterTween); }
// A duration of 0 folds this counter and the FORK one in a single step, while the pallets counter
// shrinks over 0.15 seconds.
void UIManager::CloseCrashesCount() { FoldCounter(_CrashesUICountLabel, kCrashesFoldX, 0); }
void UIManager::CloseFORKCount() { FoldCounter(_ForkUICountLabel, 0, 0); }

// Jumps to the flash colour, then fades over half a second to _baseIconColor, not to whatever
// colour the label had before.
void UIManager::FlashLabel(UILabel* label, const Color& flash) {
    if (!label) return;
    label->color = flash;
    TweenColor::Begin(*label->gameObject(), 0.5f, _baseIconColor, Ease::In);
}

// ================= arrow, presets and small bindings

void UIManager::SetDirectionalArrowTarget(Ref<GameObject> _go) {
    _directionalArrowTarget = _go;
    // The arrow is visible only while it has a target, so passing an empty reference hides it.
    if (_directionalArrow) _directionalArrow->gameObject()->SetActive(static_cast<bool>(_go));
}

void UIManager::ToggleGraphicsLow() { QualitySettings::SetQualityLevel(0); }
void UIManager::ToggleGraphicsMedium() { QualitySettings::SetQualityLevel(1); }
void UIManager::ToggleGraphicsHigh() { QualitySettings::SetQualityLevel(2); }

// Both physics presets act on the forklift controller directly and do nothing when the level has
// none.
void UIManager::SetPhysicsDefault() {
    if (_fController) _fController->SetDifferentPhysics(400, 1000, 1000, 4);
}

void UIManager::SetPhysicsPreset1() {
    if (_fController) _fController->SetDifferentPhysics(4000, 10000, 5000, 100);
}

void UIManager::SaveBestTime(float _time) {
    // Lower is better, and a tie is not saved. With 42.5 stored, 43 and 42.5 are ignored and 40
    // replaces it. HasKey lets the first time through, since the 0 that LoadBestTime returns for
    // no record could not be beaten.
    if (PlayerPrefs::HasKey("BestTimeSave") && _time >= PlayerPrefs::GetFloat("BestTimeSave")) return;
    PlayerPrefs::SetFloat("BestTimeSave", _time);
    PlayerPrefs::Save();
}

float UIManager::LoadBestTime() { return PlayerPrefs::GetFloat("BestTimeSave", 0); }

// Clears every stored preference, the best time among them.
void UIManager::ResetPlayerPrefs() { PlayerPrefs::DeleteAll(); }
void UIManager::QuitApplication() { Application::Quit(); }

void UIManager::ToggleScreen(Ref<GameObject> _go) {
    if (_go) _go->SetActive(!_go->activeSelf());
}

void UIManager::ToggleRightBar() { ToggleScreen(_rightBar); }

void UIManager::PlayCheckpointCollectSound() { Play(_challengeCompletedSound); }

void UIManager::UnlockCustomizationElementsPerLevel() { Debug::Log("Unlocking elements"); }
