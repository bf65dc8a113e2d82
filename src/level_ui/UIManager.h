// The interface inside every level, on "UI Root" of the interface scene
// "Ingame_UI": the heads-up display, the start popups, pause and settings,
// every way out of a level, the driving controls the forklift reads each
// physics step, the summary with its scoring, the challenges, letters, the
// loot box and posters, the adverts around the summary and the tutorial's
// dialogues.
//
// The class is large because the level objects, the forklift and the
// camera all talk to this one behaviour by its operations' names; the
// implementation is split by area (UIManagerHud.cpp, UIManagerControls.cpp,
// UIManagerSummary.cpp, UIManagerChallenges.cpp, UIManagerRewards.cpp,
// UIManagerAdverts.cpp, UIManagerTutorial.cpp) and the rules themselves live
// in LevelScoring, ChallengeRules, LootBoxDraw and TutorialDialogue.
//
// Every scene reference may be missing: a bare interface (tests, a scene
// without a level) still takes presses and counts.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/DriveInput.h"
#include "core/Singleton.h"
#include "level_ui/ChallengeRules.h"
#include "level_ui/LevelScoring.h"
#include "level_ui/LootBoxDraw.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Ref.h"
#include "platform/math/Color.h"

// Forward declarations are enough here because the header names these types only through Ref,
// smart pointers, raw pointers and references. A source file that calls into one of them must
// include its full header itself.
class AudioSource;
class CameraDrag;
class CrashPenaltyObject;
class CustomizationComponent;
class Forklift_Controller;
class GameObject;
class InterstitialAd;
class LevelManager;
class RodeoLevelManager;
struct LeaderboardPage;
class RewardedAd;
class SteeringWheel;
class Transform;
class UILabel;
class UIProgressBar;
class UISprite;
class UIWidget;

// One shared instance holds the state of the running level, and the area code reads and writes
// these public fields directly. A change to a flag such as _summaryDisplayed or
// _cameraControlLocked therefore reaches code in other source files; search for its uses before
// giving it a new meaning.
class UIManager : public Singleton<UIManager> {
    COMPONENT(UIManager)
public:
    // Constructor and destructor are declared here and defined in a source file because
    // `interstitial` is a unique_ptr to a type that is only forward declared. Deleting it needs
    // the complete type, so an inline or defaulted body in this header would not compile.
    UIManager();
    ~UIManager() override;

    // ================= level state (start-up, HUD, pause)
    Ref<LevelManager> _lm;
    // Holds the object and not the manager component; Rodeo() is the way to the manager itself.
    // Code that needs rodeo data has to allow for a level without one.
    Ref<GameObject> _rlm;  // the rodeo level manager's object, when the level has one
    Ref<Forklift_Controller> _fController;
    Ref<CameraDrag> _cd;
    Ref<GameObject> _rootStart;
    Ref<GameObject> _cameraForks;
    // The numbers are stored settings values and do not rise with difficulty: easy is 2, above
    // hard at 1. Compare for equality; a test such as `> 0` would take easy for hard.
    int _currentDifficulty = 0;  // settings index 9: 0 normal, 1 hard, 2 easy
    bool _thisLevelIsSpecial = false;
    float timer = 0;
    // Starts true so that the clock stands still until the first touch. A check of this flag alone
    // cannot tell a level that has not begun from one that is over.
    bool _levelFinished = true;  // no timer: before the first touch and after the finish
    bool _isAtStart = true;
    bool _timepaused = false;
    bool _controlsLocked = false;
    // Also decides whether the driver figure returns to the summary: HideDisplayAdQuestion shows
    // _driverOnSummary again only while this is set.
    bool _cameraControlLocked = false;
    int _currentSoundLevel = 0;
    int _currentMusicLevel = 0;
    bool _settingsAreDirty = false;
    float _currentVolume = 0;
    bool _smoothStart = true;
    bool pauseWidgetVisible = false;
    bool camerasWidgetVisible = false;
    // One flag for each of the three folding counters. OpenCounter takes its flag by reference, so
    // the same code can serve pallets, letters and crashes without knowing which one it opens.
    bool _boxesWantToBeCollapsed = false;
    bool _forkWantToBeCollapsed = false;
    bool _crashesWantToBeCollapsed = false;
    Ref<GameObject> _directionalArrowTarget;
    Ref<Transform> _directionalArrow;
    // Set just before the summary opens after an advert. While it is true the advert wait is
    // skipped each frame, so a late closing report or a timeout cannot open the summary a second
    // time.
    bool _summaryDisplayed = false;
    bool _ended = false;
    bool _rodeoFailed = false;
    bool _isUsingOnlineFeatures = true;
    // Aspect ratio of the main camera when the interface was created.
    float mainCameraAspect = 16.0f / 9.0f;

    // Start popups and their contents.
    Ref<GameObject> levelStartPopup, levelStartPopupSandbox, levelStartPopupRandom;
    Ref<GameObject> levelStartPopupTrainingDriving, levelStartPopupTrainingPallets, levelStartPopupTrainingFork;
    Ref<GameObject> levelStartPopupTrainingCrashes, levelStartPopupTrainingTime, levelStartPopupRodeo;
    Ref<UILabel> levelStartPopupTrainingTimeLabel, _rodeoTaskDescriptionLabel;
    Ref<UILabel> _levelNameOnStart, _difficultyLabel, _palletsCountLabel;
    // HUD.
    Ref<UILabel> TimerLabel;
    Ref<GameObject> _timer, _pauseButton, _boxesCounter, _forkCounter, _crahsesCounter;
    Ref<GameObject> _uiPallets, _uiFork, _uiCrashes, _basketballIcon, _bowlingPinIcon;
    Ref<UILabel> _palletsDeliveryStatusLabel, _CrashesUICountLabel, _ForkUICountLabel;
    Ref<GameObject> _CrashesUICountLabelAdditionalBg;
    Ref<UILabel> _F, _O, _R, _K;
    Ref<GameObject> _forkLettersTolocalizeInSpecials;
    std::vector<Ref<GameObject>> _winterObjectsToEnable;
    Ref<GameObject> _rightBar;
    // Pause, settings and confirmations.
    Ref<GameObject> pauseWidget, _pausePanel, _settingsPanel;
    Ref<GameObject> _SoundOnIcon, _SoundOffIcon, _MusicOnIcon, _MusicOffIcon;
    Ref<GameObject> _AreYouSureMenuPanel, _AreYouSureRestartPanel, _loadingScreen;
    Ref<GameObject> _mirrorOverlay, _mirrorObject;
    Ref<AudioSource> BgMusicPlayer, _countingSoundSource;
    AudioClipRef _clickSound, _challengeCompletedSound;
    // Colour parts run from 0 to 1 in the order red, green, blue, alpha. Every colour given by
    // numbers in this class has alpha 1, so a flash or a state change alters the tint and not the
    // transparency.
    Color _baseIconColor = Color::white();
    Color _blinkRedIconColor{1, 0.25f, 0.2f, 1};
    Color _blinkGreenIconColor{0.3f, 0.95f, 0.35f, 1};
    Color _lettersNotCollectedColor{1, 1, 1, 1};
    Color _normalColor{0.35f, 0.7f, 1, 1}, _easyColor{0.4f, 0.9f, 0.4f, 1}, _hardColor{1, 0.4f, 0.3f, 1};

    // ================= driving controls
    bool _forwardPressed = false, _brakePressed = false, _leftPressed = false, _rightPressed = false;
    bool _leftRightSliderPressed = false, _upPressed = false, _downPressed = false;
    bool _touchingControls = false;
    // The three steering modes, passed together to SetSteeringMode. They start false, so no mode
    // is chosen until the settings are applied. Change them through that method; setting one flag
    // alone can leave two modes on at once.
    bool _steeringWheelControl = false, _buttonControl = false, _sliderControl = false;
    bool _forksCameraWasOn = false;
    float _autoHideTime = 4;
    // Pedal travel 0..1 and the left-right slider; the on-screen steering
    // wheel's reading when there is no wheel widget (bare interfaces).
    float _forwardButtonSlider = 0, _reverseButtonSlider = 0, _leftRightButtonSlider = 0;
    // Follows the same -1..1 range as GetSteeringWheelInput, with 0 as straight ahead, so a bare
    // interface steers straight until something writes a value.
    float _steeringWheelInput = 0;
    bool _steeringWheelTouching = false;
    // One list of objects for each steering mode: buttons, wheel and slider. They belong with the
    // three mode flags above, so a new mode needs a flag, a list and a case in
    // ShowSteeringGroupOfMode.
    std::vector<Ref<GameObject>> _arrowControls, _steeringWheelControls, _sliderControls;
    Ref<GameObject> forwardButton, reverseButton, leftButton, rightButton, upButton, downButton;
    Ref<GameObject> angleButton, forksCameraButton, cameraButton, _additionalFrontRotationButton;
    Ref<SteeringWheel> _sW;
    Ref<GameObject> _forkliftControls, OnScreenButtons, camerasWidget;
    std::vector<std::string> _activeCameraButtons, _inactiveCameraButtons;  // sprite names
    Ref<UISprite> _isoCameraButtonIcon;
    Ref<GameObject> _ControlsButtonsIcon, _ControlsWheelIcon, _ControlsSliderIcon;
    Ref<GameObject> _ControlsNormalSensitivityIcon, _ControlsHiSensitivityIcon;
    // Which control groups are switched on (0 steering, 1 forks, 2 tilt,
    // 3 camera, 4 drive, 5 forks camera).
    std::vector<bool> _controlGroupsEnabled = std::vector<bool>(6, true);

    // ================= counting and the summary
    float _totalPalletsToDeliver = 0, _totalPalletsDelivered = 0, _totalCrashesCount = 0;
    // Points for each unit, read through Rules(). By the defaults one delivery at 250 equals ten
    // letters at 25 or five crash penalties at 50. The penalty is stored as a positive number, so
    // its sign has to be applied where it is counted.
    float _deliveryScore = 250, _letterScore = 25, _allLettersBonusScore = 0, _crashPenalty = 50;
    // Experience is kept apart from the score: by the defaults a pallet is worth 5 and a letter 1,
    // whatever points they bring.
    float palletDeliveryXP = 5, letterXp = 1, allLettersXp = 1;
    // Score limits of the three stars. They start at 0, so a level that sets no limits has all
    // three at the same value.
    float _scoreForFirstRating = 0, _scoreForSecondRating = 0, _scoreForThirdRating = 0;
    float _targetProgressBarValue = 0;
    // The current value is the factor in Pace(): at 0.5 a nominal one-second step waits half a
    // second, at 0.1 a tenth. Lowering it shortens the waits still to come; a wait already started
    // keeps its length. The base value is the normal pace to return to.
    float _summaryUpdateSpeedBase = 0.5f, _summaryUpdateSpeedCurrent = 0.5f;
    bool updatingSummary = false, _skippingSummary = false, _boxAlreadyClaimed = false;
    float _cashAfterSummary = 0;
    bool _clownCounting = false, _clownDone = false;
    int _ClownCurrentCount = 0;
    float _timerForClownCurrent = 0, _timerForClownBase = 30;
    // While _levelSummaryScreen is shown, the adverts code refreshes the clear-crashes button
    // every frame; on the other summary screens that refresh does not run.
    Ref<GameObject> _levelSummaryScreen, summaryMovable, _levelSummaryScreenTutorial;
    Ref<GameObject> _levelSummaryScreenTraining, _levelSummaryScreenTrainingCompleted, _levelSummaryScreenTrainingFailed;
    Ref<GameObject> _levelSummaryScreenRodeo;
    Ref<UILabel> _levelSummaryTaskLabel, summaryExperienceGainedTraining;
    Ref<UISprite> _coin1, _coin2, _coin3, _lootBox;
    // Sprites are chosen by name. The coin set and the tree set below start with the same two
    // names, so changing the look of one does not change the other.
    std::string _greyCoinSprite = "star_empty", _goldCoinSprite = "star_filled";
    std::string _greyTreeSprite = "star_empty", _goldTreeSprite = "star_filled";
    std::string _greyLootBoxSprite = "loot_box_closed", _goldLootBoxSprite = "loot_box_open";
    Ref<UIProgressBar> _summaryFinalPointsProgressBar, _summaryFinalPointsProgressBarRodeo;
    Ref<UILabel> _deliveryLabel, _deliveryTotalPointsLabel, _totalLettersCountLabel, _totalLettersScoreLabel;
    Ref<UILabel> _totalCrashesCountLabel, _totalCrashesPointsPenaltyLabel, _totalPointsLabel;
    Ref<UILabel> summaryExperienceGained, summaryCashEarned, summaryLettersEarned;
    Ref<UILabel> summaryExperienceGainedRandom, summaryCashEarnedRandom, summaryLettersEarnedRandom;
    Ref<GameObject> summaryChallengesScreen, summaryRewardsScreen, skipButton, summaryContinueButton;
    // The driver is hidden while the advert question is open. The button is refreshed only while
    // both it and the summary screen are shown, so hiding it also stops the request for a rewarded
    // advert.
    Ref<GameObject> _driverOnSummary, _ClearCrashesOnSummaryButton;
    Ref<CrashPenaltyObject> _crashPenaltyObject;
    Ref<GameObject> CollisitonFXObject, _tickAfterPalletDelivery;
    AudioClipRef _ShowSummarySound, _StarEarnedSound, _weakScoreSound, _goodScoreSound, _collisionSound;

    // ================= the rodeo summary and its leaderboard page
    float _rodeoMaxPoints = 10000;  // the score of a run exactly in the best time
    float _finalTimeBonus = 0;
    Ref<GameObject> _levelSummaryScreenRodeoFailed, _rodeoFailMessage, summaryRodeoMovable;
    Ref<UISprite> _coin1Rodeo, _coin2Rodeo, _coin3Rodeo, _lootBoxRodeo;
    // Starts as the same sprite as the gold coin, so the rodeo stars look like the normal ones
    // until another name is set here.
    std::string _violetCoinSprite = "star_filled";
    Ref<UILabel> _finalTimeLabelRodeo, _finalTimeBonusLabelRodeo, _totalCrashesCountLabelRodeo;
    Ref<UILabel> _totalCrashesPointsPenaltyLabelRodeo, _totalPointsLabelRodeo;
    Ref<UILabel> summaryRodeoLettersEarned, summaryExperienceGainedRodeo, summaryCashEarnedRodeo;
    Ref<GameObject> skipRodeoButton, summaryContinueRodeoButton;
    Ref<GameObject> _loadingLeaderboardScreen, _leaderboardScreen;
    // Three parallel lists: one leaderboard row uses the same index in each. Keep them equally
    // long and in the same order, or a name will stand beside another player's score.
    std::vector<Ref<UILabel>> _leaderboardRanks, _leaderboardNames, _leaderboardScores;
    Color _leaderboardPlayerColor{1, 0.78f, 0.15f, 1};

    // ================= challenges
    std::vector<std::string> _challengeEasyNames, _challengeHardNames, _challengeIconSprites;
    // The start popup and the summary have separate labels for the same challenge lines.
    // FillChallengeLines and MarkEarnedLines take the list as an argument, so a position has to
    // mean the same challenge in both.
    std::vector<Ref<UILabel>> _challengesNamesLabelsOnStart, _challengesNamesLabels;
    std::vector<Ref<UISprite>> _normalChallengesIconsStartScreen, _normalChallengesIconsEndScreen;
    std::vector<Ref<UISprite>> _hardChallengesIconsStartScreen, _hardChallengesIconsEndScreen;
    std::string _lockedChallengeSprite = "lock";
    std::vector<Ref<UILabel>> _easyChall, _normalChall, _hardChall;
    Color _challengesCompleted{0.45f, 0.95f, 0.45f, 1}, _challengesNotCompleted = Color::white();
    Ref<GameObject> _challengePopupTemplate;
    bool _SmallSnowBall_Earned = false, _BigSnowBall_Earned = false, _nutcrackersEarned = false;
    float _snowBallSize = 0;
    int _nutcrackersCracked = 0;
    int _postersFound = 0;
    bool _posterFound = false;
    int _unlockedPosterId = 0;
    // One waiting popup is spread over these three lists and _challengeHardQueue, joined by index.
    // Add to and remove from all four together; a missed one gives every later popup the icon or
    // text of its neighbour.
    std::vector<std::string> _challengeNamesQueue, _challengeIconsQueue, _additionalTextQueue;
    std::vector<bool> _challengeHardQueue;
    // There is a single _tempChallengePopup, so only one popup can be on screen. This flag marks
    // it as busy, and further announcements have to wait in the queues.
    bool _challengeCurrentlyShowing = false;
    Ref<GameObject> _tempChallengePopup;

    // ================= letters, loot box, posters
    bool _fCollected = false, _oCollected = false, _rCollected = false, _kCollected = false;
    bool _forkCollected = false;
    float _allLettersCollectTime = 0;
    float _cashRewards = 0;
    Ref<UILabel> _collectLetterLabel;
    Color _lettersCollectedColor{1, 0.85f, 0.2f, 1}, _specialLettersCollectedColor{0.5f, 0.85f, 1, 1};
    Ref<GameObject> _BoxCollectPanel, _BoxCollectPanelBG, _BoxCollectButton;
    Ref<GameObject> _RandomRewardPanel, _RandomRewardCollectButton;
    Ref<GameObject> _randomRewardForkliftsImages, _randomRewardPaintsImages, _randomRewardDriversImages;
    Ref<GameObject> _randomRewardDecalsImages, _randomRewardCashImages, _randomRewardAllItemsUnlockedImage;
    Ref<GameObject> _posterCollectPanel, _posterClaimButton, _posterPosters, _postersGrid;
    AudioClipRef _lootPalletUnlockedSound;

    // ================= adverts
    std::unique_ptr<InterstitialAd> interstitial;
    std::shared_ptr<RewardedAd> rewardedInterstitialAd;
    bool _adShowed = false, _adClosed = false;
    bool _RewardAdAlreadyRequested = false, _RewardAdAlreadyShown = false;
    // The interstitial was asked to show; real seconds since then. The summary
    // opens after `interstitialTimeout` even if the advert never reports closed.
    bool _interstitialShowing = false;
    float _interstitialWait = 0;
    float interstitialTimeout = 8;
    Ref<GameObject> DisplayAdQuestionScreen;

    // ================= tutorial dialogue
    int _currentTutorialPopup = 0;
    Ref<GameObject> _talkingManager, _talkingManagerModel, _talkingManagerDialogueWindow, _cameraBg;

    // ---- engine hooks
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

    // ================= start-up, HUD, pause, transitions
    void ShowPopup(int _id);
    void ShowStartPopup();
    void EnableFirstPopup();
    void HidePopup(Ref<GameObject> _go);
    void UpdateLevelStartPopup();
    void DisableStartPanel();
    void UpdateTimer();
    std::string ConvertFloatToTime(float _time) const;
    void TogglePauseWidget();
    void SettingsToggle();
    void SoundToggle();
    void MusicToggle();
    void UpdateSettingsIcons();
    void AreYouSureMainMenu();
    void AreYouSureRestart();
    void NotSure();
    void RestartLevel();
    void AdBeforeRestart();
    void ContinueToLevelSelection();
    void ContinueToTrening();
    void ContinueToRodeo();
    void RestartGame();
    void LoadScene1();
    void LoadScene2();
    void ShowLoadingScreen();
    void HideLevelSummaryScreen();
    void ToggleBoxesCount();
    void ToggleCrashesCount();
    void ToggleFORKCount();
    void OpenBoxesCount();
    void OpenCrashesCount();
    void OpenFORKCount();
    void CloseBoxesCount();
    void CloseCrashesCount();
    void CloseFORKCount();
    void SetDirectionalArrowTarget(Ref<GameObject> _go);
    void ToggleGraphicsLow();
    void ToggleGraphicsMedium();
    void ToggleGraphicsHigh();
    void SetPhysicsDefault();
    void SetPhysicsPreset1();
    void SaveBestTime(float _time);
    float LoadBestTime();
    void ResetPlayerPrefs();
    void QuitApplication();
    void ToggleScreen(Ref<GameObject> _go);
    void ToggleRightBar();
    void PlayCheckpointCollectSound();
    void UnlockCustomizationElementsPerLevel();

    // ================= driving controls
    bool GetControls(const std::string& id) const;
    // A plain read of the stored pedal travel. Asking several times within one physics step gives
    // the same answer as long as nothing writes the field in between.
    float GetForwardButtonSpeed() const { return _forwardButtonSlider; }
    float GetReverseButtonSpeed() const { return _reverseButtonSlider; }
    // Expects travel in 0..1, where 0 is a released pedal. Reverse has a slider of its own, so a
    // negative value here is not the way to drive backwards.
    void SetForwardButtonSpeed(float value);
    void SetReverseButtonSpeed(float value);
    void ZeroButtonSliders();
    float GetLeftRightButtonTurn() const { return _leftRightButtonSlider; }
    void SetLeftRightButtonTurn(float _value);
    bool GetSteeringWheelControl() const { return _steeringWheelControl; }
    // The steering wheel's input, -1..1.
    float GetSteeringWheelInput() const;
    void SetSteeringWheelInput(float value);
    bool GetTouchingControls() const { return _touchingControls; }
    // The presses and releases below come in pairs, as the two ends of one touch. Wire both when
    // adding a button; ReleaseControls and ZeroButtonSliders exist for the cases where touches
    // have to be dropped all at once.
    void PressForward();
    void ReleaseForward();
    void PressBrake();
    void ReleaseBrake();
    void PressLeft();
    void ReleaseLeft();
    void PressRight();
    void ReleaseRight();
    void PressUp();
    void ReleaseUp();
    void PressDown();
    void ReleaseDown();
    void PressLeftRightSlider();
    void ReleaseLeftRightSlider();
    void ReleaseControls();
    // Press or release a control by the name GetControls answers to.
    void SetControlPressed(const std::string& id, bool pressed);
    void ToggleRotation();
    void ToggleRotationFront();
    void SetWheelSteering();
    void SetButtonsSteering();
    void SetSliderSteering();
    void SetControlsToWheel();
    void SetControlsToButtons();
    void SetControlsToSlider();
    void ToggleSteeringWheelOn();
    void ToggleSteeringWheelOff();
    void SteeringToggle();
    void SetWheelNormalSensitivity();
    void SetWheelHiSensitivity();
    void SteeringSensitivityToggle();
    void UpdateSteeringButtons();
    // The id is an index into _controlGroupsEnabled, so it must lie in 0..5: 0 is steering and 5
    // the forks camera.
    void EnableControls(int _id);
    void DisableControls(int _id);
    void ShowAllControls();
    void HideAllOnScreenButtons();
    void ShowAllOnScreenButtons();
    void EnableFirstControls();
    void DeactivateBeforeSummary();
    void ToggleGameobject(Ref<GameObject> _go);
    void ToggleForksCamera();
    void EnableForksCamera();
    void DisableForksCamera();
    void SaveTemporaryElements();
    void LoadTemporaryElements();
    void SetCameraTop();
    void SetCameraFPP();
    void SetCameraIso();
    void SetCameraRight();
    void SetCameraLeft();
    void ToggleCamerasWidget();
    void CloseCamerasWidget();
    void ShowDriver();
    void AssignForkliftControl(Ref<Forklift_Controller> _fc);
    void EnterForklift(Ref<Forklift_Controller> _fc);
    void LeaveForklift();
    void RemoveForklift();
    void TurnOnForkliftControls();
    void TurnOffForkliftControls();

    // ================= counting and the summary
    void RegisterPalletDelivery();
    void UnregisterPalletDelivery();
    void RegisterCheckpointCollection();
    void UpdatePalletsDeliveryStatusUI(bool _negative);
    void FinishBowlingMode();
    void FinishBowlingMode2();
    void TimePenaltyOnCollision(Ref<GameObject> anchor, float _penalty);
    void ShowTickAfterPalletDelivered(Ref<GameObject> anchor);
    void ClownStartCount();
    void AdBeforeSummary();
    // Must stand being called on a summary that is already open: it runs after the interstitial
    // and again when a rewarded advert has cleared the crashes, and then has to count from the
    // changed _totalCrashesCount.
    void ShowLevelSummaryScreen();
    void UpdateSummaryBeforeShowing();
    void UpdateTotalPoints(float _totalScore, bool lastTime);
    void SkipSummary();
    void ContinueButtonOnSummary();
    void GoBackOnSummary();
    void FailRodeoMode(Ref<GameObject> _go);
    void UpdateRodeoSummaryBeforeShowing();
    void UpdateTotalPointsRodeo(float _totalScore, bool lastTime);
    void SkipRodeoSummary();
    void ReadRodeoLeaderboard(int _id);
    void DisplayRodeoLeaderboard(const LeaderboardPage& data);
    void ShowIosRodeoLeaderboard();
    // The rodeo manager of the level, when it has one.
    RodeoLevelManager* Rodeo() const;
    // The rules of this level's scoring, from the fields above.
    ScoreRules Rules() const;
    // AwardStars and PlayScoreReaction take these limits as an argument, so one piece of code can
    // judge a normal level and a rodeo run.
    StarThresholds Thresholds() const;

    // ================= challenges
    bool CheckIfChallengeCompleted(int _challengeID, bool hard);
    void UpdateChallenges();
    void SetChallengesToDifficulty();
    // The four arguments match the four queue lists one to one. They are passed by value, so a
    // waiting popup does not depend on strings of the caller that may be gone by the time it is
    // shown.
    void ShowChallengeCompletedPopup(std::string _name, std::string _icon, std::string _additionalText, bool _isHard);
    void TweenChallengePopupOut();
    void AfterShowingChallenge();
    void SetSnowballSize(float _value);
    void CompleteNutcrackersChallenge();
    void CompletePostersChallenge();

    // ================= letters, loot box, posters
    void CollectLetters(std::string _letter);
    void ShowBoxCollectPanel();
    void ShowBoxCollectPanelAfterWatchingAd();
    void OpenBox();
    void ShowRandomReward();
    void RandomUnlockItem();
    void ClaimRandomReward();
    void HideBoxAndShowContinueButton();
    void ShowPoster();
    void ClaimPoster();
    void AfterPosterClaimed();

    // ================= adverts
    void RequestInterstitial();
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& error);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();
    void LoadAdInterstitialWithReward();
    // First step of a chain: the advert is shown, its reward callback calls
    // ClearCrashesOnSummaryInvoke, and half a second later ClearCrashesAfterTimeout sets the
    // crashes to 0 and opens the summary again. If the advert gives no reward, the count stays as
    // it was.
    void ClearCrashesOnSummary();
    void ClearCrashesOnSummaryInvoke();
    // Started by its name as a string through Invoke, so the compiler does not notice a rename.
    // Change the string in ClearCrashesOnSummaryInvoke along with it.
    void ClearCrashesAfterTimeout();
    void ShowDisplayAdQuestion();
    void HideDisplayAdQuestion();
    void DisplayAdQuestionYes();
    void DisplayAdQuestionNo();

    // ================= tutorial dialogue
    void EnableSoundAndMusic();
    void DisableSoundAndMusic();
    void TweenTalkingManagerIn();
    void TweenTalkingManagerOut();
    void ShowDialogueWindow();
    void DisableTalkingManager();

    // ---- what the level is, from the active scene and the managers
    std::string SceneName() const;
    std::string SceneKind() const;  // the scene name up to the first "_"
    // Compares the whole scene name, so only "0" is the tutorial; a name such as "0_1" is not.
    bool IsTutorialLevel() const { return SceneName() == "0"; }
    // Compares the part before the first underscore: "t_3" has the kind "t" and counts as
    // training, while "t3" does not.
    bool IsTrainingScene() const { return SceneKind() == "t"; }
    // Same rule as for training: "r_2" is a rodeo scene. The name decides here, and not whether
    // the level has a rodeo manager, so check Rodeo() as well before using the manager.
    bool IsRodeoScene() const { return SceneKind() == "r"; }
    bool RandomMode() const;
    bool SandboxMode() const;
    int LevelId() const;
    int StoredProgress() const;
    int LettersFound() const;

private:
    // The Reflect functions all receive a TypeBuilder for this class, one function for each area.
    // Put a new member into the function of its area, so that the split stays in step with the
    // source files.
    static void ReflectLevel(TypeBuilder<UIManager>& t);
    static void ReflectControls(TypeBuilder<UIManager>& t);
    static void ReflectSummary(TypeBuilder<UIManager>& t);
    static void ReflectChallenges(TypeBuilder<UIManager>& t);
    static void ReflectRewards(TypeBuilder<UIManager>& t);
    static void ReflectRodeo(TypeBuilder<UIManager>& t);
    // Hears what the level's objects announce and answers what the forklift
    // and the camera ask (UIManagerSignals.cpp).
    void ConnectLevelEvents();
    // Returns a copy of the controls as they stand at the call and, being const, changes none of
    // them. A caller that keeps the result keeps old input.
    DriveInput CurrentDriveInput() const;

    // start-up
    void ReadLevelKind();
    void PrepareCounters();
    void PrepareTutorial();
    void ApplySoundSettings();
    void UpdateMusicFadeIn();
    void UpdateTouching();
    void TurnArrowToTarget();
    void UpdateSummaryBar();
    void UpdateClownCount();
    void ShowLevelStartPopup();
    void FillDifficultyLabel();
    void SetSoundLevel(int level);
    void ApplyMusicVolume(float volume);
    void SaveIfDirty();
    void HideStartPopups();
    void ShowStartHint();
    void LeaveTo(int page, bool clickSound);
    // HUD counters: open (tween in) and fold
    void OpenCounter(UILabel* label, float openX, bool& wantsCollapse, const char* closeOp);
    // Position and duration are arguments, so the three counters share this code although each
    // folds to a place of its own.
    void FoldCounter(UILabel* label, float foldX, float seconds);
    void FlashLabel(UILabel* label, const Color& flash);
    // controls
    void SetSteeringMode(bool wheel, bool buttons, bool slider);
    void ShowSteeringGroupOfMode();
    void BlinkIn(GameObject* go);
    // The panel is passed by value because a coroutine outlives the call that starts it. A
    // reference parameter could point to a Ref that is gone when the coroutine resumes.
    Coroutine AutoHide(Ref<GameObject> panel);
    bool ForksCameraShown() const;
    bool DriverShown() const;
    void SetHeadCameras(bool head, bool rear);
    CustomizationComponent* ForkliftLook() const;
    bool WearsLearnerPlate() const;
    // summary
    Coroutine UpdatingSummaryScreen();
    // Label and prefix are raw pointers held across waits: the label has to live until the count
    // ends, and the prefix should be a string literal or something that lasts as long.
    Coroutine Count(UILabel* label, int steps, float full, const char* prefix);
    // Reads the speed at the moment of the call, so a count picks up a changed pace at its next
    // step. With the default 0.5, Pace(0.2) waits 0.1 seconds.
    WaitForSeconds Pace(float seconds) const { return WaitForSeconds{_summaryUpdateSpeedCurrent * seconds}; }
    void ShowStars(int stars);
    void ShowTrainingSummary();
    void ShowTutorialSummary();
    void ShowCareerSummary();
    void ShowSummaryDriver();
    // Takes the coroutine by value and so owns it. Start both the normal and the rodeo count
    // through here, so that summaryRoutine_ and summaryRoutineRunning_ describe the count on
    // screen; two counts at once would write to the same labels.
    void RunSummaryRoutine(Coroutine routine);
    // Shared by both summaries. The member pointer selects the row of stars to draw, ShowStars or
    // ShowRodeoStars, so both must keep the signature void(int).
    void AwardStars(float score, bool lastTime, const StarThresholds& t, void (UIManager::*showStars)(int));
    void ShowRodeoSummary();
    Coroutine UpdatingRodeoSummaryScreen();
    void ShowRodeoStars(int stars);
    void FillLeaderboardRows(const LeaderboardPage& data, const std::vector<std::string>& names);
    void GrantRewards(const RunRewards& rewards);
    void ReportAchievements(float total);
    void PlayScoreReaction(float total, const StarThresholds& t);
    void PlayCounting(bool on);
    // Facts() and Progress() return values and are const, so the challenge rules can work on a
    // snapshot without reaching into the interface.
    ChallengeFacts Facts() const;
    ChallengeProgress Progress() const;
    // challenges
    std::string ChallengeLineText(int line) const;
    void FillChallengeLines(std::vector<Ref<UILabel>>& labels);
    void MarkEarnedLines(std::vector<Ref<UILabel>>& labels);
    void LockLine(int line);
    void ShowPopupNow(const std::string& name, const std::string& icon, const std::string& extra, bool hard);
    std::string EasyName(int id) const;
    std::string HardName(int id) const;
    std::string ChallengeIcon(int id) const;
    void AnnounceLetterChallenges();
    // rewards
    void ShowRewardImage(GameObject* group, int child);
    void HideRewardImages();
    void GrantItem(const LootReward& reward);
    void GrantCash(const LootReward& reward);
    // adverts
    // True when it opened the summary this frame.
    bool UpdateAdvertsAndHandOver();
    void UpdateClearCrashesButton();
    void OpenSummaryAfterAdvert();
    // tutorial
    void ShowTutorialDialogue(int id);
    void ContinueTutorial();
    void BackToDriving();
    void SetSoundAndMusic(int level);

    // Keeps advert reports from reaching a destroyed interface.
    std::shared_ptr<bool> alive_;
    CoroutineId summaryRoutine_ = 0;
    bool summaryRoutineRunning_ = false;
    bool levelHasManager_ = false;
};
