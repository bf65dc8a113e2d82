// The in-level interface hears the level: each signal the level's objects
// emit lands on the operation of the same meaning, and the forklift's and
// the camera's questions are answered from the controls' state.
#include "core/LevelEvents.h"
#include "forklift/Forklift_Controller.h"
#include "level_ui/UIManager.h"

// Signals from the level are wired to the interface once, and only on the object named "UI Root".
// Most connections run one way, from an event to the operation that handles it. Two are questions:
// the asker passes a structure by reference and the handler fills it from the controls' current
// state.
void UIManager::ConnectLevelEvents() {
    // The level talks to the interface on "UI Root" (Instance() may make
    // another one, which stays out of the level's way).
    if (name() != "UI Root") return;
    LevelEvents& ev = LevelEvents::Get();
    ev.palletDelivered.Connect(this, &UIManager::RegisterPalletDelivery);
    ev.palletWithdrawn.Connect(this, &UIManager::UnregisterPalletDelivery);
    // Lambdas stand where the signal's arguments differ from the operation's, here a plain pointer
    // against a Ref parameter.
    ev.palletVanished.Connect(this, [this](GameObject* tick) { ShowTickAfterPalletDelivered(tick); });
    // A loot pallet picked up in the level opens the same box panel as a first three-star summary.
    ev.lootPalletCollected.Connect(this, &UIManager::ShowBoxCollectPanel);
    ev.checkpointCollected.Connect(this, &UIManager::RegisterCheckpointCollection);
    ev.checkpointChimed.Connect(this, &UIManager::PlayCheckpointCollectSound);
    ev.arrowTargetChanged.Connect(this, [this](GameObject* target) { SetDirectionalArrowTarget(target); });
    // A hint borrows the challenge popup, with the other two texts left empty.
    ev.hintShown.Connect(this, [this](const std::string& text) { ShowChallengeCompletedPopup(text, "", "", false); });
    ev.levelEnded.Connect(this, &UIManager::AdBeforeSummary);
    ev.timePenalty.Connect(this, [this](GameObject* anchor, float seconds) { TimePenaltyOnCollision(anchor, seconds); });
    ev.rodeoFailed.Connect(this, [this](GameObject* what) { FailRodeoMode(what); });
    ev.letterCollected.Connect(this, [this](const std::string& letter) { CollectLetters(letter); });
    ev.posterFound.Connect(this, &UIManager::CompletePostersChallenge);
    ev.snowballGrew.Connect(this, &UIManager::SetSnowballSize);
    ev.tutorialPopup.Connect(this, &UIManager::ShowPopup);
    ev.controlsEnabled.Connect(this, &UIManager::EnableControls);
    ev.controlsDisabled.Connect(this, &UIManager::DisableControls);
    ev.cameraControlLock.Connect(this, [this](bool locked) { _cameraControlLocked = locked; });
    // The signal carries a general Behaviour, so the cast yields null if it is not a
    // Forklift_Controller.
    ev.forkliftEntered.Connect(this, [this](Behaviour* forklift) { EnterForklift(dynamic_cast<Forklift_Controller*>(forklift)); });
    ev.pedalsReleased.Connect(this, &UIManager::ZeroButtonSliders);
    // The whole structure is replaced, so anything the asker had put into it is overwritten.
    ev.readDriveInput.Connect(this, [this](DriveInput& input) { input = CurrentDriveInput(); });
    ev.readInterface.Connect(this, [this](InterfaceState& state) {
        // Marks that an interface answered, which lets an asker tell a real reply from an
        // untouched structure.
        state.present = true;
        state.controlsLocked = _controlsLocked;
        state.cameraControlLocked = _cameraControlLocked;
        state.touchingControls = _touchingControls;
        state.thisLevelIsSpecial = _thisLevelIsSpecial;
        state.mainCameraAspect = mainCameraAspect;
        state.directionalArrowTarget = _directionalArrowTarget.get();
        // Null means that no forklift is being driven.
        state.drivenForklift = _fController ? _fController->gameObject() : nullptr;
    });
}

// Takes a fresh snapshot on each question: pressed flags are copied, while speeds and steering
// come from their getters.
DriveInput UIManager::CurrentDriveInput() const {
    DriveInput input;
    input.forward = _forwardPressed;
    input.brake = _brakePressed;
    input.left = _leftPressed;
    input.right = _rightPressed;
    input.leftRightSlider = _leftRightSliderPressed;
    input.up = _upPressed;
    input.down = _downPressed;
    input.forwardSpeed = GetForwardButtonSpeed();
    input.reverseSpeed = GetReverseButtonSpeed();
    input.steeringWheel = GetSteeringWheelControl();
    input.steeringWheelInput = GetSteeringWheelInput();
    return input;
}
