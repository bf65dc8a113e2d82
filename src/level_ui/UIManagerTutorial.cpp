// The tutorial level's chain of dialogues, spoken by the warehouse manager,
// and the sound question he asks: the tutorial area of the in-level interface.
#include "core/PlayerDataManager.h"
#include "forklift/Forklift_Controller.h"
#include "level_ui/InterfaceBits.h"
#include "level_ui/TutorialArea.h"
#include "level_ui/TutorialDialogue.h"
#include "level_ui/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneLoader.h"
#include "platform/ui/UIEventDelegate.h"
#include "rodeo/ManagerTalking.h"

using namespace InterfaceBits;

namespace {
const Vector3 kManagerOut{2000, -903, 929};
const Vector3 kManagerIn{264, -903, 929};
// Far below the warehouse, out of every level camera's reach.
const Vector3 kManagerStage{0, -300, 0};

// The manager the player met in the menu, standing on his own stage in the
// level, for the picture beside his bubbles.
void PlaceManagerStage(GameObject* talkingManager) {
    ManagerTalking* talking = talkingManager ? talkingManager->GetComponent<ManagerTalking>() : nullptr;
    if (!talking) return;
    Result<GameObject*> stage = SceneLoader::InstantiatePrefab("TalkingManagerStage");
    if (!stage.ok()) {
        Debug::LogWarning("The tutorial's manager cannot be shown: " + stage.error());
        return;
    }
    (*stage)->transform()->SetPosition(kManagerStage);
    (*stage)->SetActive(talking->isActiveAndEnabled());
    talking->_stage = *stage;
}

// The manager's speech bubbles belong to its own behaviour, asked by name.
void Say(GameObject* talkingManager, int dialogue) {
    if (!talkingManager) return;
    UIEventDelegate say{talkingManager, "ManagerTalking", "Say", Json(dialogue)};
    (void)say.Execute();
}
}  // namespace

// The tutorial starts with the HUD and most controls away; the first
// dialogue comes a second in.
void TutorialArea::Prepare() {
    Show(ui_._mirrorOverlay, false);
    ui_._cameraControlLocked = true;
    for (GameObject* go : {ui_._boxesCounter.get(), ui_._crahsesCounter.get(), ui_._forkCounter.get(), ui_._pauseButton.get(), ui_._timer.get()}) {
        Show(go, false);
    }
    for (int group : {0, 1, 4}) ui_.DisableControls(group);
    Show(ui_.angleButton, false);
    Show(ui_.cameraButton, false);
    PlaceManagerStage(_talkingManager);
    ui_.Invoke("EnableFirstPopup", 1.0f);
}

void TutorialArea::ShowDialogue(int id) {
    ui_.DisableForksCamera();
    // The controls lock below, and only the bubble's button unlocks them: a
    // dialogue that opens while the manager is away, or on his way out, brings
    // him back whatever its id, and he stays.
    const bool leaving = ui_.IsInvoking("DisableTalkingManager");
    ui_.CancelInvoke("DisableTalkingManager");
    const bool away = leaving || (!Shown(_talkingManagerDialogueWindow) && !ui_.IsInvoking("ShowDialogueWindow"));
    if (TutorialDialogue::CharacterSlidesIn(id) || away) TweenManagerIn();
    Play(ui_._challengeCompletedSound);
    Show(ui_.levelStartPopup, false);
    Show(_talkingManager, true);
    Say(_talkingManager, TutorialDialogue::Spoken(id, ui_._steeringWheelControl));
    ui_.ReleaseControls();
    ui_._controlsLocked = true;
    _currentTutorialPopup = id;
}

void TutorialArea::Continue() {
    ui_._controlsLocked = false;
    const TutorialStep step = TutorialDialogue::After(_currentTutorialPopup);
    if (step.nextDialogue >= 0) ui_.ShowPopup(step.nextDialogue);
    if (step.enableDriveControlsLater) ui_.Invoke("EnableFirstControls", 1.0f);
    if (step.enableForksCameraButton) ui_.EnableControls(5);
    if (step.toggleForksCamera) ui_.ToggleForksCamera();
    if (step.backToDriving) BackToDriving();
}

void TutorialArea::BackToDriving() {
    for (GameObject* go : {ui_._pauseButton.get(), ui_._boxesCounter.get(), ui_._crahsesCounter.get(), ui_._forkCounter.get()}) {
        Show(go, true);
    }
    TweenManagerOut();
    if (ui_._forksCameraWasOn) ui_.EnableForksCamera();
}

// ================= the manager slides in and out

void TutorialArea::TweenManagerIn() {
    PlaceAt(_talkingManagerModel, kManagerOut);
    MoveTo(_talkingManagerModel, kManagerIn, 0.3f);
    ui_.Invoke("ShowDialogueWindow", 0.3f);
}

void TutorialArea::ShowDialogueWindow() {
    Show(_talkingManagerDialogueWindow, true);
    if (_cameraBg) Show(_cameraBg->parent(), true);
    Show(_cameraBg, true);
}

void TutorialArea::TweenManagerOut() {
    // A window still due to appear would come up after he left.
    ui_.CancelInvoke("ShowDialogueWindow");
    Show(_talkingManagerDialogueWindow, false);
    MoveTo(_talkingManagerModel, kManagerOut, 0.3f, Ease::In);
    ui_._controlsLocked = false;
    Show(_cameraBg, false);
    if (_cameraBg) Show(_cameraBg->parent(), false);
    ui_.Invoke("DisableTalkingManager", 0.3f);
}

void TutorialArea::DisableManager() { Show(_talkingManager, false); }

// ================= the sound question

void TutorialArea::SetSoundAndMusic(int level) {
    const float volume = static_cast<float>(level);
    PlayerDataManager& profile = *PlayerDataManager::Instance();
    profile.ChangePlayerSettings(0, level);
    profile.ChangePlayerSettings(1, level);
    ui_._currentSoundLevel = level;
    ui_._currentMusicLevel = level;
    if (SoundManager* sm = SoundManager::Instance()) {
        sm->SetVolume(volume);
        sm->SetMusicVolume(volume);
    }
    if (AudioSource* own = ui_.GetComponent<AudioSource>()) own->SetVolume(volume);
    if (ui_._countingSoundSource) ui_._countingSoundSource->SetVolume(volume);
    if (ui_.BgMusicPlayer) ui_.BgMusicPlayer->SetVolume(volume);
}

void TutorialArea::EnableSoundAndMusic() {
    SetSoundAndMusic(1);
    if (ui_.BgMusicPlayer) ui_.BgMusicPlayer->Play();
    if (ui_._fController) ui_._fController->SetVolumeMax();
    ui_.HidePopup(nullptr);
}

void TutorialArea::DisableSoundAndMusic() {
    SetSoundAndMusic(0);
    if (ui_._fController) ui_._fController->SetVolumeZero();
    ui_.HidePopup(nullptr);
}

// ================= the interface's names for the tutorial's operations

void UIManager::PrepareTutorial() { tutorial_.Prepare(); }
void UIManager::ShowTutorialDialogue(int id) { tutorial_.ShowDialogue(id); }
void UIManager::ContinueTutorial() { tutorial_.Continue(); }
void UIManager::TweenTalkingManagerIn() { tutorial_.TweenManagerIn(); }
void UIManager::ShowDialogueWindow() { tutorial_.ShowDialogueWindow(); }
void UIManager::TweenTalkingManagerOut() { tutorial_.TweenManagerOut(); }
void UIManager::DisableTalkingManager() { tutorial_.DisableManager(); }
void UIManager::EnableSoundAndMusic() { tutorial_.EnableSoundAndMusic(); }
void UIManager::DisableSoundAndMusic() { tutorial_.DisableSoundAndMusic(); }
