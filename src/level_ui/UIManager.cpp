#include "level_ui/UIManager.h"

#include "camera/CameraDrag.h"
#include "core/PlayerDataManager.h"
#include "core/SoundManager.h"
#include "forklift/Forklift_Controller.h"
#include "level/CrashPenaltyObject.h"
#include "level/LevelManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/graphics/Camera.h"
#include "platform/math/Mathf.h"
#include "platform/engine/Instantiate.h"

#include <cmath>
#include <cstdio>

REGISTER_COMPONENT(UIManager);

void UIManager::Reflect(TypeBuilder<UIManager>& t) {
    t.field("_forwardPressed", &UIManager::_forwardPressed);
    t.field("_brakePressed", &UIManager::_brakePressed);
    t.field("_leftPressed", &UIManager::_leftPressed);
    t.field("_rightPressed", &UIManager::_rightPressed);
    t.field("_leftRightSliderPressed", &UIManager::_leftRightSliderPressed);
    t.field("_upPressed", &UIManager::_upPressed);
    t.field("_downPressed", &UIManager::_downPressed);
    t.field("_touchingControls", &UIManager::_touchingControls);
    t.field("_steeringWheelControl", &UIManager::_steeringWheelControl);
    t.field("_buttonControl", &UIManager::_buttonControl);
    t.field("_sliderControl", &UIManager::_sliderControl);
    t.field("_controlsLocked", &UIManager::_controlsLocked);
    t.field("_cameraControlLocked", &UIManager::_cameraControlLocked);
    t.field("_forwardButtonSlider", &UIManager::_forwardButtonSlider);
    t.field("_reverseButtonSlider", &UIManager::_reverseButtonSlider);
    t.field("_leftRightButtonSlider", &UIManager::_leftRightButtonSlider);
    t.field("_steeringWheelInput", &UIManager::_steeringWheelInput);
    t.field("_steeringWheelTouching", &UIManager::_steeringWheelTouching);
    t.field("mainCameraAspect", &UIManager::mainCameraAspect);
    t.field("_fController", &UIManager::_fController);
    t.field("_cd", &UIManager::_cd);
    t.field("_forkliftControls", &UIManager::_forkliftControls);
    t.field("_directionalArrow", &UIManager::_directionalArrow);
    t.field("_directionalArrowTarget", &UIManager::_directionalArrowTarget);
    t.op("GetControls", &UIManager::GetControls);
    t.op("GetForwardButtonSpeed", &UIManager::GetForwardButtonSpeed);
    t.op("GetReverseButtonSpeed", &UIManager::GetReverseButtonSpeed);
    t.op("SetForwardButtonSpeed", &UIManager::SetForwardButtonSpeed);
    t.op("SetReverseButtonSpeed", &UIManager::SetReverseButtonSpeed);
    t.op("ZeroButtonSliders", &UIManager::ZeroButtonSliders);
    t.op("GetLeftRightButtonTurn", &UIManager::GetLeftRightButtonTurn);
    t.op("SetLeftRightButtonTurn", &UIManager::SetLeftRightButtonTurn);
    t.op("GetSteeringWheelControl", &UIManager::GetSteeringWheelControl);
    t.op("GetSteeringWheelInput", &UIManager::GetSteeringWheelInput);
    t.op("SetSteeringWheelInput", &UIManager::SetSteeringWheelInput);
    t.op("GetTouchingControls", &UIManager::GetTouchingControls);
    t.op("PressForward", &UIManager::PressForward);
    t.op("ReleaseForward", &UIManager::ReleaseForward);
    t.op("PressBrake", &UIManager::PressBrake);
    t.op("ReleaseBrake", &UIManager::ReleaseBrake);
    t.op("PressLeft", &UIManager::PressLeft);
    t.op("ReleaseLeft", &UIManager::ReleaseLeft);
    t.op("PressRight", &UIManager::PressRight);
    t.op("ReleaseRight", &UIManager::ReleaseRight);
    t.op("PressUp", &UIManager::PressUp);
    t.op("ReleaseUp", &UIManager::ReleaseUp);
    t.op("PressDown", &UIManager::PressDown);
    t.op("ReleaseDown", &UIManager::ReleaseDown);
    t.op("PressLeftRightSlider", &UIManager::PressLeftRightSlider);
    t.op("ReleaseLeftRightSlider", &UIManager::ReleaseLeftRightSlider);
    t.op("ReleaseControls", &UIManager::ReleaseControls);
    t.op("SetControlPressed", &UIManager::SetControlPressed);
    t.op("ToggleRotation", &UIManager::ToggleRotation);
    t.op("ToggleRotationFront", &UIManager::ToggleRotationFront);
    t.op("SetWheelSteering", &UIManager::SetWheelSteering);
    t.op("SetButtonsSteering", &UIManager::SetButtonsSteering);
    t.op("AssignForkliftControl", &UIManager::AssignForkliftControl);
    t.op("EnterForklift", &UIManager::EnterForklift);
    t.op("LeaveForklift", &UIManager::LeaveForklift);
    t.op("SetDirectionalArrowTarget", &UIManager::SetDirectionalArrowTarget);

    t.field("_lm", &UIManager::_lm);
    t.field("_currentDifficulty", &UIManager::_currentDifficulty);
    t.field("_thisLevelIsSpecial", &UIManager::_thisLevelIsSpecial);
    t.field("timer", &UIManager::timer);
    t.field("_levelFinished", &UIManager::_levelFinished);
    t.field("_isAtStart", &UIManager::_isAtStart);
    t.field("_timepaused", &UIManager::_timepaused);
    t.field("_totalCrashesCount", &UIManager::_totalCrashesCount);
    t.field("_totalPalletsToDeliver", &UIManager::_totalPalletsToDeliver);
    t.field("_totalPalletsDelivered", &UIManager::_totalPalletsDelivered);
    t.field("_ended", &UIManager::_ended);
    t.field("_rodeoFailed", &UIManager::_rodeoFailed);
    t.field("_summaryDisplayed", &UIManager::_summaryDisplayed);
    t.field("_crashPenaltyObject", &UIManager::_crashPenaltyObject);
    t.field("_tickAfterPalletDelivery", &UIManager::_tickAfterPalletDelivery);
    t.field("_collisionSound", &UIManager::_collisionSound);
    t.field("_challengeCompletedSound", &UIManager::_challengeCompletedSound);
    t.readonly("_controlGroupsEnabled", [](const UIManager& ui) {
        return std::vector<int>(ui._controlGroupsEnabled.begin(), ui._controlGroupsEnabled.end());
    });
    t.field("_challengeCurrentlyShowing", &UIManager::_challengeCurrentlyShowing);
    t.field("_challengeNamesQueue", &UIManager::_challengeNamesQueue);
    t.field("_challengeIconsQueue", &UIManager::_challengeIconsQueue);
    t.field("_additionalTextQueue", &UIManager::_additionalTextQueue);
    t.field("_currentTutorialPopup", &UIManager::_currentTutorialPopup);
    t.field("_fCollected", &UIManager::_fCollected);
    t.field("_oCollected", &UIManager::_oCollected);
    t.field("_rCollected", &UIManager::_rCollected);
    t.field("_kCollected", &UIManager::_kCollected);
    t.field("_forkCollected", &UIManager::_forkCollected);
    t.field("_allLettersCollectTime", &UIManager::_allLettersCollectTime);
    t.field("_postersFound", &UIManager::_postersFound);
    t.field("_posterFound", &UIManager::_posterFound);
    t.field("_RewardAdAlreadyShown", &UIManager::_RewardAdAlreadyShown);
    t.field("_BoxCollectPanel", &UIManager::_BoxCollectPanel);
    t.op("UpdateTimer", &UIManager::UpdateTimer);
    t.op("RegisterPalletDelivery", &UIManager::RegisterPalletDelivery);
    t.op("UnregisterPalletDelivery", &UIManager::UnregisterPalletDelivery);
    t.op("RegisterCheckpointCollection", &UIManager::RegisterCheckpointCollection);
    t.op("UpdatePalletsDeliveryStatusUI", &UIManager::UpdatePalletsDeliveryStatusUI);
    t.op("TimePenaltyOnCollision", &UIManager::TimePenaltyOnCollision);
    t.op("ShowTickAfterPalletDelivered", &UIManager::ShowTickAfterPalletDelivered);
    t.op("PlayCheckpointCollectSound", &UIManager::PlayCheckpointCollectSound);
    t.op("AdBeforeSummary", &UIManager::AdBeforeSummary);
    t.op("DeactivateBeforeSummary", &UIManager::DeactivateBeforeSummary);
    t.op("FailRodeoMode", &UIManager::FailRodeoMode);
    t.op("EnableControls", &UIManager::EnableControls);
    t.op("DisableControls", &UIManager::DisableControls);
    t.op("ShowChallengeCompletedPopup", &UIManager::ShowChallengeCompletedPopup);
    t.op("TweenChallengePopupOut", &UIManager::TweenChallengePopupOut);
    t.op("AfterShowingChallenge", &UIManager::AfterShowingChallenge);
    t.op("ShowPopup", &UIManager::ShowPopup);
    t.op("HidePopup", &UIManager::HidePopup);
    t.op("CollectLetters", &UIManager::CollectLetters);
    t.op("CompletePostersChallenge", &UIManager::CompletePostersChallenge);
    t.op("ShowBoxCollectPanel", &UIManager::ShowBoxCollectPanel);
    t.op("ShowBoxCollectPanelAfterWatchingAd", &UIManager::ShowBoxCollectPanelAfterWatchingAd);
}

void UIManager::Awake() {
    if (Camera* main = Camera::main()) {
        main->orthographicSize = 3.1f;
        mainCameraAspect = main->aspect();
    }
    FindLevelManager();
}

void UIManager::FindLevelManager() {
    GameObject* lm = GameObject::Find("LevelManager");
    _lm = lm ? lm->GetComponent<LevelManager>() : nullptr;
}

bool UIManager::IsTutorialLevel() const {
    Scene* active = SceneManager::GetActiveScene();
    return active && active->name() == "0";
}

void UIManager::Start() {
    Scene* active = SceneManager::GetActiveScene();
    std::string name = active ? active->name() : "";
    _thisLevelIsSpecial = name.substr(0, name.find('_')) == "winter";
    _currentDifficulty = PlayerDataManager::Instance()->GetPlayerSettings(9);
    _totalCrashesCount = 0;
    if (_lm) {
        _totalPalletsToDeliver = _lm->_thisIsTraining ? static_cast<float>(_lm->_Checkpoints.size())
                                 : _lm->_palletsContainer ? static_cast<float>(_lm->_palletsContainer->transform()->childCount())
                                                          : 0;
    }
    // Settings index 2: 1 steers with the buttons, anything else with the wheel.
    if (PlayerDataManager::Instance()->GetPlayerSettings(2) == 1) {
        SetButtonsSteering();
    } else {
        SetWheelSteering();
    }
    ApplySoundSetting();
}

void UIManager::ApplySoundSetting() {
    const int sound = PlayerDataManager::Instance()->GetPlayerSettings(0);
    if (SoundManager* sm = SoundManager::Instance()) sm->SetVolume(static_cast<float>(sound));
    if (!_fController) return;
    if (sound == 0) {
        _fController->SetVolumeZero();
    } else {
        _fController->SetVolumeMax();
    }
}

void UIManager::Update() {
    StartFirstTouch();
    Scene* active = SceneManager::GetActiveScene();
    if (active && active->name() != "mainMenu" && !_levelFinished && !_timepaused) UpdateTimer();
    _touchingControls = _forwardPressed || _brakePressed || _leftPressed || _rightPressed ||
                        _leftRightSliderPressed || _upPressed || _downPressed || _steeringWheelTouching;
    TurnArrowToTarget();
}

void UIManager::TurnArrowToTarget() {
    if (!_directionalArrow || !_directionalArrowTarget) return;
    Vector3 aim = _directionalArrowTarget->transform()->position();
    aim.y = _directionalArrow->position().y;
    _directionalArrow->LookAt(aim, Vector3::up());
    if (!_directionalArrow->gameObject()->activeSelf()) _directionalArrow->gameObject()->SetActive(true);
}

bool UIManager::GetControls(const std::string& id) const {
    if (id == "forward") return _forwardPressed;
    if (id == "brake") return _brakePressed;
    if (id == "left") return _leftPressed;
    if (id == "right") return _rightPressed;
    if (id == "leftRightSlider") return _leftRightSliderPressed;
    if (id == "up") return _upPressed;
    if (id == "down") return _downPressed;
    return false;
}

void UIManager::SetForwardButtonSpeed(float value) { _forwardButtonSlider = Mathf::Clamp01(value); }
void UIManager::SetReverseButtonSpeed(float value) { _reverseButtonSlider = Mathf::Clamp01(value); }
void UIManager::SetLeftRightButtonTurn(float value) { _leftRightButtonSlider = Mathf::Clamp01(value); }
void UIManager::SetSteeringWheelInput(float value) { _steeringWheelInput = Mathf::Clamp(value, -1.0f, 1.0f); }

void UIManager::ZeroButtonSliders() {
    _forwardButtonSlider = 0;
    _reverseButtonSlider = 0;
}

void UIManager::PressForward() {
    if (!_controlsLocked) _forwardPressed = true;
}
void UIManager::ReleaseForward() { _forwardPressed = false; }
void UIManager::PressBrake() {
    if (!_controlsLocked) _brakePressed = true;
}
void UIManager::ReleaseBrake() { _brakePressed = false; }

void UIManager::PressLeft() {
    if (_controlsLocked) return;
    _leftPressed = true;
    _rightPressed = false;
}
void UIManager::ReleaseLeft() { _leftPressed = false; }

void UIManager::PressRight() {
    if (_controlsLocked) return;
    _rightPressed = true;
    _leftPressed = false;
}
void UIManager::ReleaseRight() { _rightPressed = false; }

void UIManager::PressUp() {
    if (_controlsLocked) return;
    _upPressed = true;
    _downPressed = false;
}
void UIManager::ReleaseUp() { _upPressed = false; }

void UIManager::PressDown() {
    if (_controlsLocked) return;
    _downPressed = true;
    _upPressed = false;
}
void UIManager::ReleaseDown() { _downPressed = false; }

void UIManager::PressLeftRightSlider() {
    if (!_controlsLocked) _leftRightSliderPressed = true;
}
void UIManager::ReleaseLeftRightSlider() { _leftRightSliderPressed = false; }

void UIManager::ReleaseControls() {
    _upPressed = false;
    _downPressed = false;
    _forwardPressed = false;
    _brakePressed = false;
    _leftPressed = false;
    _rightPressed = false;
}

void UIManager::SetControlPressed(const std::string& id, bool pressed) {
    struct Handlers {
        const char* id;
        void (UIManager::*press)();
        void (UIManager::*release)();
    };
    static const Handlers kHandlers[] = {
        {"forward", &UIManager::PressForward, &UIManager::ReleaseForward},
        {"brake", &UIManager::PressBrake, &UIManager::ReleaseBrake},
        {"left", &UIManager::PressLeft, &UIManager::ReleaseLeft},
        {"right", &UIManager::PressRight, &UIManager::ReleaseRight},
        {"up", &UIManager::PressUp, &UIManager::ReleaseUp},
        {"down", &UIManager::PressDown, &UIManager::ReleaseDown},
        {"leftRightSlider", &UIManager::PressLeftRightSlider, &UIManager::ReleaseLeftRightSlider},
    };
    for (const Handlers& h : kHandlers) {
        if (id == h.id) {
            (this->*(pressed ? h.press : h.release))();
            return;
        }
    }
    Debug::LogWarning("UIManager.SetControlPressed: no control named '" + id + "'");
}

void UIManager::ToggleRotation() {
    if (!_controlsLocked && _fController) _fController->ToggleRotation();
}

void UIManager::ToggleRotationFront() {
    if (!_controlsLocked && _fController) _fController->ToggleRotationFront();
}

void UIManager::SetWheelSteering() {
    _steeringWheelControl = true;
    _buttonControl = false;
    _sliderControl = false;
}

void UIManager::SetButtonsSteering() {
    _steeringWheelControl = false;
    _buttonControl = true;
    _sliderControl = false;
}

void UIManager::AssignForkliftControl(Ref<Forklift_Controller> fc) {
    _fController = fc;
    if (fc && fc->_arrow) _directionalArrow = fc->_arrow->transform();
}

void UIManager::EnterForklift(Ref<Forklift_Controller> fc) {
    if (_fController || !fc) return;
    if (_forkliftControls) _forkliftControls->SetActive(true);
    AssignForkliftControl(fc);
    fc->ActivateControl();
    if (Camera* main = Camera::main()) _cd = main->GetComponent<CameraDrag>();
    if (_cd) {
        if (fc->Widelki) _cd->AssignNewTarget(fc->Widelki->transform());
        _cd->SetVehicleMode(true);
    }
}

void UIManager::LeaveForklift() {
    if (!_fController) return;
    if (_forkliftControls) _forkliftControls->SetActive(false);
    _fController->DeactivateControl();
    _fController = nullptr;
}

void UIManager::SetDirectionalArrowTarget(Ref<GameObject> target) {
    _directionalArrowTarget = target;
    if (!_directionalArrow) return;
    _directionalArrow->gameObject()->SetActive(static_cast<bool>(target));
}

// ---- the level

// The level starts with the first touch of a driving control.
void UIManager::StartFirstTouch() {
    if (!_touchingControls || !_levelFinished || !_isAtStart) return;
    _levelFinished = false;
    _isAtStart = false;
}

void UIManager::UpdateTimer() { timer += Time::deltaTime(); }

std::string UIManager::ConvertFloatToTime(float _time) {
    int minutes = static_cast<int>(std::floor(_time / 60));
    int seconds = static_cast<int>(std::floor(_time - 60.0f * static_cast<float>(minutes)));
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}

void UIManager::RegisterPalletDelivery() {
    _totalPalletsDelivered += 1;
    UpdatePalletsDeliveryStatusUI(false);
    Debug::Log("Adding palet delivered");
}

void UIManager::UnregisterPalletDelivery() {
    _totalPalletsDelivered -= 1;
    UpdatePalletsDeliveryStatusUI(true);
    Debug::Log("Removing palet delivered");
}

void UIManager::RegisterCheckpointCollection() {
    _totalPalletsDelivered += 1;
    UpdatePalletsDeliveryStatusUI(false);
}

// The counter's widgets come with the HUD; the target follows the level.
void UIManager::UpdatePalletsDeliveryStatusUI(bool) {
    if (!_lm) return;
    if (_lm->_thisIsTraining) {
        _totalPalletsToDeliver = static_cast<float>(_lm->_Checkpoints.size());
    } else if (_lm->_palletsContainer) {
        _totalPalletsToDeliver = static_cast<float>(_lm->_palletsContainer->transform()->childCount());
    }
}

void UIManager::TimePenaltyOnCollision(Ref<GameObject> anchor, float) {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySelectedSound(_collisionSound, 0);
    if (anchor && ((anchor->name() == "Nutcracker" && _thisLevelIsSpecial) || anchor->name() == "SafetyPoster")) return;
    if (_crashPenaltyObject) {
        _crashPenaltyObject->gameObject()->SetActive(true);
        _crashPenaltyObject->Activate();
    }
    _totalCrashesCount += 1;
    if (PlayerDataManager* profile = PlayerDataManager::Instance()) {
        for (int achievement : {1, 2, 3}) profile->AchievementIncrement(achievement, 1);
    }
}

void UIManager::ShowTickAfterPalletDelivered(Ref<GameObject> anchor) {
    if (!_tickAfterPalletDelivery || !anchor) return;
    GameObject* tick = Instantiate(*_tickAfterPalletDelivery, transform());
    tick->SetActive(true);
}

void UIManager::PlayCheckpointCollectSound() {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySelectedSound(_challengeCompletedSound, 0);
}

void UIManager::AdBeforeSummary() {
    // A level ends once, however many colliders cross its end.
    if (_levelFinished && !_isAtStart) return;
    DeactivateBeforeSummary();
    _levelFinished = true;
    _isAtStart = false;
}

void UIManager::DeactivateBeforeSummary() {
    for (int group : {0, 1, 4}) DisableControls(group);
    if (_forkliftControls) _forkliftControls->SetActive(false);
    if (_fController) _fController->DeactivateControl();
    _cameraControlLocked = true;
}

void UIManager::FailRodeoMode(Ref<GameObject> _go) {
    if (_ended || (_lm && _lm->_SandboxMode)) return;
    _ended = true;
    DeactivateBeforeSummary();
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySelectedSound(_collisionSound, 0);
    if (_crashPenaltyObject) {
        _crashPenaltyObject->gameObject()->SetActive(true);
        _crashPenaltyObject->Activate();
    }
    _rodeoFailed = true;
    Invoke("AdBeforeSummary", 3.0f);
}

// ---- control groups

void UIManager::EnableControls(int _id) {
    if (_id >= 0 && _id < static_cast<int>(_controlGroupsEnabled.size())) _controlGroupsEnabled[static_cast<size_t>(_id)] = true;
}

void UIManager::DisableControls(int _id) {
    if (_id >= 0 && _id < static_cast<int>(_controlGroupsEnabled.size())) _controlGroupsEnabled[static_cast<size_t>(_id)] = false;
}

// ---- popups

void UIManager::ShowChallengeCompletedPopup(std::string _name, std::string _icon, std::string _additionalText, bool _isHard) {
    if (_lm && _lm->_RandomMode) return;
    Debug::Log("ShowPopup Called... " + _name);
    if (_challengeCurrentlyShowing) {
        _challengeNamesQueue.push_back(_name);
        _challengeIconsQueue.push_back(_icon);
        _additionalTextQueue.push_back(_additionalText);
        _challengeHardQueue.push_back(_isHard);
        return;
    }
    _challengeCurrentlyShowing = true;
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySelectedSound(_challengeCompletedSound, 0);
    Invoke("TweenChallengePopupOut", 3.0f);
}

void UIManager::TweenChallengePopupOut() { Invoke("AfterShowingChallenge", 0.5f); }

// The queue is served last in, first out.
void UIManager::AfterShowingChallenge() {
    _challengeCurrentlyShowing = false;
    if (_challengeNamesQueue.empty() || _challengeIconsQueue.empty()) return;
    std::string name = _challengeNamesQueue.back(), icon = _challengeIconsQueue.back();
    std::string extra = _additionalTextQueue.back();
    bool hard = _challengeHardQueue.back();
    _challengeNamesQueue.pop_back();
    _challengeIconsQueue.pop_back();
    _additionalTextQueue.pop_back();
    _challengeHardQueue.pop_back();
    ShowChallengeCompletedPopup(name, icon, extra, hard);
}

// The dialogues themselves come with the tutorial's interface; the driving
// controls are held while one is open.
void UIManager::ShowPopup(int _id) {
    ReleaseControls();
    _controlsLocked = true;
    if (IsTutorialLevel()) _currentTutorialPopup = _id;
}

void UIManager::HidePopup(Ref<GameObject>) { _controlsLocked = false; }

// ---- letters, posters, the loot box

void UIManager::CollectLetters(std::string _letter) {
    if (_letter == "F") _fCollected = true;
    if (_letter == "O") _oCollected = true;
    if (_letter == "R") _rCollected = true;
    if (_letter == "K") _kCollected = true;
    if (!(_fCollected && _oCollected && _rCollected && _kCollected)) return;
    PlayerDataManager* profile = PlayerDataManager::Instance();
    if (IsTutorialLevel() && profile) profile->UnlockAchievement(7);
    if (_lm && _lm->_thisIsChallengesTrainingFork) _lm->ShowFinishLocation();
    _forkCollected = true;
    _allLettersCollectTime = timer;
}

void UIManager::CompletePostersChallenge() {
    if (_postersFound >= 2) return;
    ++_postersFound;
    Debug::Log("_postersFound +1");
    _posterFound = true;
}

void UIManager::ShowBoxCollectPanel() {
    _RewardAdAlreadyShown = false;
    ShowBoxCollectPanelAfterWatchingAd();
}

void UIManager::ShowBoxCollectPanelAfterWatchingAd() {
    if (_BoxCollectPanel) _BoxCollectPanel->SetActive(true);
}
