// The in-level interface: the tutorial level's chain of dialogues, spoken by
// the warehouse manager, and the sound question it asks.
#include "core/PlayerDataManager.h"
#include "forklift/Forklift_Controller.h"
#include "level_ui/InterfaceBits.h"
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
void UIManager::PrepareTutorial() {
    Show(_mirrorOverlay, false);
    _cameraControlLocked = true;
    for (GameObject* go : {_boxesCounter.get(), _crahsesCounter.get(), _forkCounter.get(), _pauseButton.get(), _timer.get()}) {
        Show(go, false);
    }
    for (int group : {0, 1, 4}) DisableControls(group);
    Show(angleButton, false);
    Show(cameraButton, false);
    PlaceManagerStage(_talkingManager);
    Invoke("EnableFirstPopup", 1.0f);
}

void UIManager::ShowTutorialDialogue(int id) {
    DisableForksCamera();
    // The controls lock below, and only the bubble's button unlocks them: a
    // dialogue that opens while the manager is away, or on his way out, brings
    // him back whatever its id, and he stays.
    const bool leaving = IsInvoking("DisableTalkingManager");
    CancelInvoke("DisableTalkingManager");
    const bool away = leaving || (!Shown(_talkingManagerDialogueWindow) && !IsInvoking("ShowDialogueWindow"));
    if (TutorialDialogue::CharacterSlidesIn(id) || away) TweenTalkingManagerIn();
    Play(_challengeCompletedSound);
    Show(levelStartPopup, false);
    Show(_talkingManager, true);
    Say(_talkingManager, TutorialDialogue::Spoken(id, _steeringWheelControl));
    ReleaseControls();
    _controlsLocked = true;
    _currentTutorialPopup = id;
}

void UIManager::ContinueTutorial() {
    _controlsLocked = false;
    const TutorialStep step = TutorialDialogue::After(_currentTutorialPopup);
    if (step.nextDialogue >= 0) ShowPopup(step.nextDialogue);
    if (step.enableDriveControlsLater) Invoke("EnableFirstControls", 1.0f);
    if (step.enableForksCameraButton) EnableControls(5);
    if (step.toggleForksCamera) ToggleForksCamera();
    if (step.backToDriving) BackToDriving();
}

void UIManager::BackToDriving() {
    for (GameObject* go : {_pauseButton.get(), _boxesCounter.get(), _crahsesCounter.get(), _forkCounter.get()}) {
        Show(go, true);
    }
    TweenTalkingManagerOut();
    if (_forksCameraWasOn) EnableForksCamera();
}

// ================= the manager slides in and out

void UIManager::TweenTalkingManagerIn() {
    PlaceAt(_talkingManagerModel, kManagerOut);
    MoveTo(_talkingManagerModel, kManagerIn, 0.3f);
    Invoke("ShowDialogueWindow", 0.3f);
}

void UIManager::ShowDialogueWindow() {
    Show(_talkingManagerDialogueWindow, true);
    if (_cameraBg) Show(_cameraBg->parent(), true);
    Show(_cameraBg, true);
}

void UIManager::TweenTalkingManagerOut() {
    // A window still due to appear would come up after he left.
    CancelInvoke("ShowDialogueWindow");
    Show(_talkingManagerDialogueWindow, false);
    MoveTo(_talkingManagerModel, kManagerOut, 0.3f, Ease::In);
    _controlsLocked = false;
    Show(_cameraBg, false);
    if (_cameraBg) Show(_cameraBg->parent(), false);
    Invoke("DisableTalkingManager", 0.3f);
}

void UIManager::DisableTalkingManager() { Show(_talkingManager, false); }

// ================= the sound question

void UIManager::SetSoundAndMusic(int level) {
    const float volume = static_cast<float>(level);
    PlayerDataManager& profile = *PlayerDataManager::Instance();
    profile.ChangePlayerSettings(0, level);
    profile.ChangePlayerSettings(1, level);
    _currentSoundLevel = level;
    _currentMusicLevel = level;
    if (SoundManager* sm = SoundManager::Instance()) {
        sm->SetVolume(volume);
        sm->SetMusicVolume(volume);
    }
    if (AudioSource* own = GetComponent<AudioSource>()) own->SetVolume(volume);
    if (_countingSoundSource) _countingSoundSource->SetVolume(volume);
    if (BgMusicPlayer) BgMusicPlayer->SetVolume(volume);
}

void UIManager::EnableSoundAndMusic() {
    SetSoundAndMusic(1);
    if (BgMusicPlayer) BgMusicPlayer->Play();
    if (_fController) _fController->SetVolumeMax();
    HidePopup(nullptr);
}

void UIManager::DisableSoundAndMusic() {
    SetSoundAndMusic(0);
    if (_fController) _fController->SetVolumeZero();
    HidePopup(nullptr);
}
