/*
 * Sets up the in-level interface and keeps it current. Awake finds the level manager, and Start
 * reads the level's kind and the player's settings, then opens the tutorial, the first popup or
 * the bare controls. After that Update advances the adverts, timer, music fade, control state,
 * arrow, summary bar and clown count in a fixed order. The rest of the code relies on `_lm` or
 * `_rlm` to tell an ordinary level from a rodeo one, and either may be null.
 */
#include "level_ui/UIManager.h"

#include "camera/CameraDrag.h"
#include "core/PlayerDataManager.h"
#include "forklift/CustomizationComponent.h"
#include "forklift/Forklift_Controller.h"
#include "level/LevelManager.h"
#include "level_ui/InterfaceBits.h"
#include "level_ui/SteeringWheel.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Config.h"
#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/services/AdvertService.h"
#include "platform/ui/UILocalize.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UISprite.h"
#include "rodeo/RodeoLevelManager.h"

using namespace InterfaceBits;

REGISTER_COMPONENT(UIManager);

// The flag is shared, so whoever keeps a copy can still read it after this component is gone.
UIManager::UIManager() : alive_(std::make_shared<bool>(true)) {}

UIManager::~UIManager() = default;

void UIManager::Reflect(TypeBuilder<UIManager>& t) {
    ReflectLevel(t);
    ReflectControls(t);
    ReflectSummary(t);
    ReflectChallenges(t);
    ReflectRewards(t);
    ReflectRodeo(t);
}

// ================= the level's kind

std::string UIManager::SceneName() const {
    Scene* active = SceneManager::GetActiveScene();
    return active ? active->name() : std::string();
}

std::string UIManager::SceneKind() const {
    const std::string name = SceneName();
    // The kind is the part before the first underscore: "winter_3" gives "winter". A name without
    // one is returned whole, because substr accepts npos as a length.
    return name.substr(0, name.find('_'));
}

// Scenes without a level manager count as neither random nor sandbox.
bool UIManager::RandomMode() const { return _lm && _lm->_RandomMode; }
bool UIManager::SandboxMode() const { return _lm && _lm->_SandboxMode; }

int UIManager::LevelId() const {
    PlayerDataManager* profile = PlayerDataManager::Instance();
    return profile ? profile->GetLevelId() : 0;
}

int UIManager::StoredProgress() const {
    PlayerDataManager* profile = PlayerDataManager::Instance();
    return profile ? profile->GetLevelProgress(LevelId()) : 0;
}

int UIManager::LettersFound() const {
    // Each flag adds 0 or 1, so the result is 0 to 4.
    return int(_fCollected) + int(_oCollected) + int(_rCollected) + int(_kCollected);
}

// ================= creation and start-up

void UIManager::Awake() {
    // Connected before the early return below, so scenes without a LevelManager object get it too.
    ConnectLevelEvents();
    if (Camera* main = Camera::main()) {
        main->orthographicSize = 3.1f;
        mainCameraAspect = main->aspect();
    }
    GameObject* lm = GameObject::Find("LevelManager");
    if (!lm) return;
    _lm = lm->GetComponent<LevelManager>();
    if (_lm && _lm->_palletsContainer) {
        SetText(_palletsCountLabel, std::to_string(_lm->_palletsContainer->transform()->childCount()));
    }
}

void UIManager::Start() {
    Application::SetTargetFrameRate(30);
    _postersFound = 0;
    // The field's present value is the default when the configuration has no entry.
    interstitialTimeout = static_cast<float>(Config::GetNumber("adverts.interstitialTimeout", interstitialTimeout));
    // Must run before the counters and the branches below, which use the rodeo manager, the
    // difficulty and `levelHasManager_` that it sets.
    ReadLevelKind();
    if (!_activeCameraButtons.empty() && _isoCameraButtonIcon) _isoCameraButtonIcon->spriteName = _activeCameraButtons[0];
    Show(pauseWidget, false);
    _totalCrashesCount = 0;
    SetText(_CrashesUICountLabel, "0");
    PrepareCounters();
    if (PlayerDataManager::Instance()->GetPlayerSettings(2) == 1) {
        SetButtonsSteering();
    } else {
        SetWheelSteering();
    }
    _cameraForks = GameObject::Find("CameraForks");
    if (IsTutorialLevel()) {
        PrepareTutorial();
    } else if (!levelHasManager_) {
        // No level manager of either kind: no level (a test yard), nothing
        // to announce, and the controls work at once.
        ShowAllOnScreenButtons();
    } else {
        Show(OnScreenButtons, false);
        ShowPopup(0);
    }
    // Difficulty 2 plays without a visible timer, except in the time training, where it stays on
    // show.
    if (_currentDifficulty == 2 && _lm && !_lm->_thisIsChallengesTrainingTime) Show(_timer, false);
    if (GameObject* rootStart = GameObject::Find("UIRootStart")) {
        _rootStart = rootStart;
        rootStart->SetActive(false);
    }
    ApplySoundSettings();
    RequestInterstitial();
    LoadTemporaryElements();
}

void UIManager::ReadLevelKind() {
    _thisLevelIsSpecial = SceneKind() == "winter";
    if (_thisLevelIsSpecial) {
        for (const Ref<GameObject>& go : _winterObjectsToEnable) Show(go, true);
        // Swapping the names here lets code that draws coins by these fields show trees without
        // knowing about winter.
        _greyCoinSprite = _greyTreeSprite;
        _goldCoinSprite = _goldTreeSprite;
        const char* letters[] = {"X", "M", "A", "S"};
        // Matched by position with the letters above: the F label shows X, O shows M, R shows A
        // and K shows S.
        UILabel* labels[] = {_F.get(), _O.get(), _R.get(), _K.get()};
        for (int i = 0; i < 4; ++i) SetText(labels[i], letters[i]);
        if (_K) _K->transform()->SetLocalPosition({138, 0, 0});
        if (_forkLettersTolocalizeInSpecials) {
            if (UILocalize* loc = _forkLettersTolocalizeInSpecials->GetComponent<UILocalize>()) {
                loc->SetKey("XmasLettersCollectedLabel");
            }
        }
    }
    _currentDifficulty = PlayerDataManager::Instance()->GetPlayerSettings(9);
    if (Camera* main = Camera::main()) _cd = main->GetComponent<CameraDrag>();
    _rlm = GameObject::Find("RodeoLevelManager");
    // Needs both lookups done: `_lm` in Awake and `_rlm` just above.
    levelHasManager_ = _lm || _rlm;
}

void UIManager::PrepareCounters() {
    if (_lm) {
        const LevelManager& lm = *_lm;
        _totalPalletsToDeliver = lm._palletsContainer ? static_cast<float>(lm._palletsContainer->transform()->childCount()) : 0;
        if (lm._thisIsTraining) {
            // Training counts checkpoints instead of pallets, replacing the total set above.
            _totalPalletsToDeliver = static_cast<float>(lm._Checkpoints.size());
            for (GameObject* go : {_uiPallets.get(), _uiFork.get(), _uiCrashes.get()}) Show(go, false);
        }
        if (lm._thisIsPalletsTraining || lm._thisIsChallengesTrainingTime) {
            Show(_uiFork, false);
            Show(_uiCrashes, false);
        }
        if (lm._thisIsChallengesTrainingFork) {
            Show(_uiPallets, false);
            Show(_uiCrashes, false);
        }
        if (lm._SandboxMode) {
            for (GameObject* go : {_uiPallets.get(), _uiFork.get(), _uiCrashes.get()}) Show(go, false);
        }
        if (WearsLearnerPlate()) {
            // Forklift parts may be absent from a scene, so the plate is skipped when no
            // customization is found.
            if (CustomizationComponent* look = ForkliftLook()) look->SwitchDecal(31, false);
        }
    } else if (RodeoLevelManager* rodeo = Rodeo()) {
        Show(_uiFork, false);
        Show(_basketballIcon, rodeo->_isBasketball);
        Show(_bowlingPinIcon, rodeo->_isBowling);
    }
    UpdatePalletsDeliveryStatusUI(false);
}

void UIManager::ApplySoundSettings() {
    PlayerDataManager& profile = *PlayerDataManager::Instance();
    _currentSoundLevel = profile.GetPlayerSettings(0);
    _currentMusicLevel = profile.GetPlayerSettings(1);
    if (_fController) {
        if (_currentSoundLevel == 0) {
            _fController->SetVolumeZero();
        } else {
            _fController->SetVolumeMax();
        }
    }
    // The stored level is used directly as the volume.
    const float sound = static_cast<float>(_currentSoundLevel);
    if (_countingSoundSource) _countingSoundSource->SetVolume(sound);
    if (SoundManager* sm = SoundManager::Instance()) {
        sm->SetVolume(sound);
        sm->SetMusicVolume(static_cast<float>(_currentMusicLevel));
    }
    // The music fades in from silence and keeps playing while the game is paused.
    if (AudioSource* own = GetComponent<AudioSource>()) own->SetVolume(_currentVolume);
    if (BgMusicPlayer) {
        // Starts at the fade's current value, which UpdateMusicFadeIn then raises.
        BgMusicPlayer->SetVolume(_currentVolume);
        BgMusicPlayer->SetIgnoreListenerPause(true);
        // A track that is already running is left alone, so applying the settings again does not
        // restart it.
        if (!BgMusicPlayer->isPlaying()) BgMusicPlayer->Play();
    }
}

// ================= each frame

void UIManager::Update() {
    // The frame that opens the summary after an advert does nothing else.
    if (UpdateAdvertsAndHandOver()) return;
    // Before the first control is touched, `_levelFinished` together with `_isAtStart` holds the
    // timer back. Clearing them here lets the timer run in this same frame. UpdateTouching comes
    // later in Update, so the touch seen here is from the frame before.
    if (_touchingControls && _levelFinished && _isAtStart) {
        _levelFinished = false;
        _isAtStart = false;
    }
    if (SceneName() != "mainMenu" && !_levelFinished && !_timepaused) UpdateTimer();
    UpdateMusicFadeIn();
    UpdateTouching();
    TurnArrowToTarget();
    UpdateSummaryBar();
    UpdateClownCount();
}

void UIManager::UpdateMusicFadeIn() {
    SoundManager* sm = SoundManager::Instance();
    // With the music volume at zero the fade waits without being marked as done, so it can still
    // begin if the music is turned up later.
    if (!_smoothStart || !sm || sm->musicVolume <= 0 || _currentVolume == sm->musicVolume) return;
    _currentVolume += 0.125f * Time::deltaTime();
    // The fade ends at 70% of the music volume. At volume 1 that is 0.7, reached from silence in
    // 5.6 seconds at 0.125 per second.
    if (_currentVolume >= 0.7f * sm->musicVolume) {
        _currentVolume = 0.7f * sm->musicVolume;
        _smoothStart = false;
    }
    if (BgMusicPlayer) BgMusicPlayer->SetVolume(_currentVolume);
}

void UIManager::UpdateTouching() {
    // The wheel's isPressed includes its hold-over, so the controls count as touched for a while
    // after release. The plain flag serves only when there is no wheel.
    const bool wheel = _sW ? _sW->isPressed() : _steeringWheelTouching;
    _touchingControls = _forwardPressed || _brakePressed || _leftPressed || _rightPressed || _leftRightSliderPressed ||
                        _upPressed || _downPressed || wheel;
}

void UIManager::TurnArrowToTarget() {
    if (!_directionalArrow || !_directionalArrowTarget) return;
    Vector3 aim = _directionalArrowTarget->transform()->position();
    // Aiming at the arrow's own height keeps it level, so it turns sideways but never tips up or
    // down.
    aim.y = _directionalArrow->position().y;
    _directionalArrow->LookAt(aim, Vector3::up());
    // Shown only after it has been aimed, so it does not appear pointing the wrong way.
    if (!_directionalArrow->gameObject()->activeSelf()) _directionalArrow->gameObject()->SetActive(true);
}

// Smooth-step toward the target: t = clamp(dt x 10), s = t^2 (3 - 2t).
void UIManager::UpdateSummaryBar() {
    if (!updatingSummary && !_skippingSummary) return;
    const bool rodeo = static_cast<bool>(_rlm);
    UIProgressBar* bar = rodeo ? _summaryFinalPointsProgressBarRodeo.get() : _summaryFinalPointsProgressBar.get();
    if (!bar) return;
    // The rodeo bar uses factor 3 in place of 10. At 30 frames a second t is 0.33 and s about
    // 0.26, so each frame closes about a quarter of the remaining gap; for rodeo t is 0.1 and s
    // 0.028.
    const float t = Mathf::Clamp01(Time::deltaTime() * (rodeo ? 3.0f : 10.0f));
    const float s = t * t * (3 - 2 * t);
    bar->SetValue(_targetProgressBarValue * s + bar->value() * (1 - s));
}

void UIManager::UpdateClownCount() {
    if (!_clownCounting) return;
    _timerForClownCurrent -= Time::deltaTime();
    // Ten are needed. This is tested before the time limit, so a tenth one counted in the frame
    // the time runs out still earns the achievement.
    if (_ClownCurrentCount > 9) {
        PlayerDataManager::Instance()->UnlockAchievement(8);
        _clownDone = true;
    }
    if (_clownDone || _timerForClownCurrent <= 0) {
        _clownCounting = false;
        _ClownCurrentCount = 0;
    }
}

// Coming back to the game during the count shows the result at once.
void UIManager::OnApplicationFocus(bool focused) {
    if (!updatingSummary) return;
    Debug::Log(focused ? "FOCUS GAINED" : "FOCUS LOST");
    if (focused) SkipSummary();
}

void UIManager::OnApplicationPause(bool paused) {
    // The same skip as on regained focus, for a return that is reported as the end of a pause.
    if (!paused && updatingSummary) SkipSummary();
}

void UIManager::OnDestroy() {
    *alive_ = false;
    // The alive flag is already down here, so a callback that checks it during this teardown sees
    // the interface as gone.
    if (interstitial) interstitial->Destroy();
    if (rewardedInterstitialAd) rewardedInterstitialAd->Destroy();
}

// Training and the tutorial are driven with the learner plate on.
bool UIManager::WearsLearnerPlate() const {
    // Tested first because the tutorial counts even without a level manager.
    if (IsTutorialLevel()) return true;
    if (!_lm) return false;
    const LevelManager& lm = *_lm;
    return lm._thisIsTraining || lm._thisIsPalletsTraining || lm._thisIsChallengesTrainingFork ||
           lm._thisIsChallengesTrainingTime || lm._thisIsChallengesTrainingCrashes;
}

CustomizationComponent* UIManager::ForkliftLook() const {
    if (!_fController) return nullptr;
    // Looks upwards from the controller first, then below its parent, which also finds a component
    // on a sibling. The result is null when there is no controller or neither search succeeds.
    if (auto* look = _fController->GetComponentInParent<CustomizationComponent>()) return look;
    GameObject* holder = _fController->gameObject()->parent();
    return holder ? holder->GetComponentInChildren<CustomizationComponent>(true) : nullptr;
}
