// The main menu: one behaviour on the menu scene's "UI Root" that owns every
// menu screen, decides which one is visible, runs the start-up sequence each
// time the menu loads (at launch and after every level) and sends the
// player into levels. The screens, buttons, labels, sounds and 3D previews
// are objects of the scene handed over as references; this behaviour only
// switches them, fills their texts and answers their buttons, which call the
// public operations by name.
//
// The implementation is spread over several files by area:
// mainMenuManager.cpp (start-up, screens, popups, links),
// mainMenuManagerCareer.cpp, mainMenuManagerShop.cpp, mainMenuManagerLoot.cpp,
// mainMenuManagerExperience.cpp, mainMenuManagerSettings.cpp,
// mainMenuManagerModes.cpp, mainMenuManagerAdverts.cpp and
// mainMenuManagerDeveloper.cpp. docs/menu.md tells a developer the rest.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "menu/DeveloperArea.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/graphics/Assets3D.h"
#include "platform/math/Color.h"

// These declarations are enough because the header holds the types only behind Ref, pointers,
// references and shared or weak pointers. DeveloperArea is different: it is a member held by
// value, so its full definition has to be included above.
class AudioSource;
class CustomizationComponent;
class GameModeMenuButton;
class GameObject;
class ManagerTalking;
class PlayerDataManager;
class Poster;
class RewardedAd;
class SeasonalWindow;
class SpecialWarehouseButton;
class UIGrid;
class UILabel;
class UIProgressBar;
class UISprite;
class UIWidget;
class mainMenuButton;
class mobileNotifications;
class shopItem;
struct RewardChoice;

// Once built, the object has to stay in place. Its developer aliases are reference members, which
// rule out copy assignment, and a memberwise copy would still refer to the source's DeveloperArea.
class mainMenuManager : public Behaviour {
    COMPONENT(mainMenuManager)
public:
    mainMenuManager();
    // Members are destroyed in reverse order of declaration: _retiredAd first, then developer_,
    // then rewardedInterstitialAd and the screen references. DeveloperArea's own destruction
    // therefore must not use a field declared below developer_, such as _quietClicks.
    ~mainMenuManager() override;

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

    // ================= start-up, screens, popups and links
    // ---- build configuration (set by the scene; never written by the game)
    bool _isUsingOnlineFeatures = true;
    bool _isAlpha = false;
    // The default agrees with the five starting levels listed at FirstLevelOfWarehouse. Raising it
    // calls for a further starting level there, and for matching entries in the lists the scene
    // fills.
    int _warehousesAvailable = 5;
    bool _trialsGameModeAvailable = true;
    bool _rodeoGameModeAvailable = true;
    bool _specialWarehouseAvailable = false;
    std::string _specialWarehouseStartDate;  // "dd/MM/yyyy"
    std::string _specialWarehouseEndDate;
    std::string _currentSpecialWarehouseName = "Winter";
    // The configured length, as opposed to loottimer, which holds the changing value. loottimer
    // starts at 0 in each new menu object, so the time still to wait has to be fetched again after
    // a reload, not taken from the field's default.
    float _baseLootTimer = 900;
    // Pages the menu opens (configuration): the store page, the translation
    // project and the leaderboard shown by ShowLeaderboards.
    std::string _storePage;
    std::string _translationPage;
    std::string _leaderboardId;
    std::string _rewardedAdUnit;

    // ---- screens and panels
    Ref<GameObject> _SplashScreen, _HomeScreen, _SettingsScreen, _PlayScreen, _CareerScreen, _TrialsScreen,
        _PostersScreen, _RodeoScreen, _ShopScreen, _TrainingScreen, _LicenseScreen, _CreditsScreen, _LoadingScreen,
        _SpecialWarehouseScreen, _specialWarehouseLevelsScreen;
    // Warehouse screens are a list of their own, apart from the named screens above. Code that
    // hides or records every screen has to cover both groups, which is what AllScreens gathers.
    std::vector<Ref<GameObject>> _warehouseScreens;
    Ref<GameObject> _currencyScreen, _experienceScreen, _WhatsNewSection, _sideBar;
    Ref<UIGrid> _sidebarGrid;
    Ref<GameObject> _moneyHelpPopup, _lettersHelpPopup, _licenseHelpPopup, _trainingHelpPopup, _careerHelpPopup,
        _trialsHelpPopup, _rodeoHelpPopup;
    Ref<GameObject> AreYouSureQuestionScreen, DisplayAdQuestionScreen;
    // Asks before the progress is erased.
    Ref<GameObject> _resetProgressQuestion;
    // Says that a level or mode this build does not hold cannot start.
    Ref<GameObject> _notInBuildNotice;
    Ref<GameObject> _forkliftCamera;
    // The camera of the shop's previews; on while the shop is shown.
    Ref<GameObject> _shopPreviewCamera;
    Ref<GameObject> _menuBG;
    std::vector<Ref<GameObject>> _tempHideObjectsToShowCurrency;
    TextureRef _rt;

    // ---- the talking manager's introduction
    Ref<ManagerTalking> _talkingManager;
    Ref<GameObject> _talkingManagerWidget, _talkingManagerModel, _talkingManagerCamera, _talkingManagerDialogueWindow;

    // ---- sound
    Ref<AudioSource> MenuMusicPlayer;
    Ref<AudioSource> _countingSoundSource;
    AudioClipRef _clickSound, _clickNotPossibleSound, _boxCollectSound, _boxOpenSound, _gainLevelSound;
    int _currentSoundLevel = 5;
    int _currentMusicLevel = 5;

    // Belongs to the whole settings visit, not to one setting. LeaveSettingsTowardsHome reports
    // through a reference argument, so the caller can still act on the earlier state after
    // leaving.
    bool _settingsAreDirty = false;
    Ref<mobileNotifications> _mobileNotifications;

    // Scene buttons find these operations by name, so renaming one or changing its parameters
    // still compiles here but breaks the button that calls it. Mind the near twins as well:
    // PlayScreen is the operation, _PlayScreen the object it concerns.
    void Home();
    void PlayScreen();
    void CareerScreen();
    void WarehouseScreen();
    void TrainingScreen();
    void RodeoScreen();
    void TrialsScreen();
    void PostersScreen();
    void LicenseScreen();
    void CreditsScreen();
    void SettingsScreen();
    void ShopScreen();
    void SpecialWarehouseScreen();
    void SpecialWarehouseShowLevels();
    // The destination comes with the call, so one operation can serve back buttons on many screens
    // without keeping a history of visited screens.
    void Back(Ref<GameObject> target);
    void GameModesNextPage();
    void GameModesPreviousPage();
    void ToggleSidebar();
    void ToggleMoneyHelpPopup();
    void ToggleLettersHelpPopup();
    void ToggleTrainingHelpPopup();
    void ToggleLicenseHelpPopup();
    void ToggleCareerHelpPopup();
    void ToggleTrialsHelpPopup();
    void ToggleRodeoHelpPopup();
    void ShowSplashScreen();
    void CloseSplashScreen();
    void TalkingManagerNext(Ref<GameObject> button);
    void TalkingManagerFinishTalking();
    void RateTheGameAtStart();
    void ShowAreYouSureQuestion();
    void HideAreYouSureQuestion();
    void AreYouSureQuestionYes();
    void QuitApplication();
    void ShowAchievements();
    void ShowLeaderboards();
    void PrivacyPolicy();
    void NewsOpenThirdWarehouse();
    void NewsOpenSantaWarehouse();
    void NewsRateTheGame();
    void NewsLocalizor();
    void UpdateApp();
    void SaveData();

    void DeactivateAllScreens();
    void DisableAllPopupsAndSidebar();
    // The loading screen covers whatever was visible, so _screensBeforeLoading must be recorded
    // before those screens are hidden. Recorded afterwards, the list would be empty and
    // CheckLevelInBuild could not bring the player back.
    void ShowLoadingScreen();
    void HideNotInBuildNotice();
    void ShowNewItemsSign();
    void HideNewItemsSign();
    Coroutine UpdateNewsSection();
    void StartTutorialInMenu();
    void TweenTalkingManagerIn();
    void ShowTalkingManagerDialogueWindow();
    void TweenTalkingManagerOut();
    void HideTalkingManager();

    // ================= career map
    std::vector<int> _levelsPerWarehouse;
    // Thresholds belong to positions in the list, so reordering the entries moves the thresholds
    // to other warehouses. A vector does no range check with square brackets, so an index must be
    // tested against this list's own size.
    std::vector<int> _starsToUnlockWarehouse;
    // Star totals are floats, which keeps a share of a maximum fractional: 30 of 120 gives 0.25,
    // while the same division on ints would give 0.
    float _currentTotalStars = 0;
    // Starts on a real position, unlike the level selections, which start at -1. Position 0 exists
    // only if the warehouse lists have at least one entry.
    int _selectedWarehouse = 0;
    // -1 lies outside both list positions, which start at 0, and level numbers, which start at 1,
    // so it can mean that nothing is picked. It must be tested before use as an index: converted
    // to a vector's unsigned index it becomes a huge number.
    int _selectedLevel = -1;
    std::vector<Ref<mainMenuButton>> _warehouseButtons;
    // Nothing in the types ties this list to _warehouseButtons. An index that is valid for the
    // buttons is valid here only if the scene fills both to the same length and in the same order.
    std::vector<Ref<UIWidget>> _warehouseImages;
    Ref<UILabel> _warehouseStarsLabel, _warehouseEasyChallengesLabel, _warehouseNormalChallengesLabel,
        _warehouseHardChallengesLabel;
    Ref<UILabel> _warehouseStartToUnlock;
    Ref<GameObject> _warehouseNextButton;
    std::vector<Ref<mainMenuButton>> _levelsButtons;
    Ref<GameObject> _levelsStartButton;
    // The challenge counts and start button shared by the warehouse screens.
    Ref<GameObject> _levelsInfoPanel;
    Ref<UILabel> _levelsEasyChallengesLabel, _levelsNormalChallengesLabel, _levelsHardChallengesLabel;
    Ref<UILabel> _specialLevelsEasyChallengesLabel, _specialLevelsNormalChallengesLabel,
        _specialLevelsHardChallengesLabel;
    // Career, training and rodeo each have a bar, two count labels and an exclamation object.
    // WriteTotals receives such a set as arguments, so the three modes can share one way of
    // writing their totals.
    Ref<UIProgressBar> _starsProgressBar;
    Ref<UILabel> _starsProgressBarLabel, _careerStarsCountLabel, _careerStarsCountLabelLeft;
    Ref<GameObject> _careerExclamation;
    Ref<UIProgressBar> _trainingStarsProgressBar;
    Ref<UILabel> _trainingStarsCountLabel, _trainingStarsCountLabelLeft;
    Ref<GameObject> _trainingExclamation;
    Ref<UIProgressBar> _rodeoStarsProgressBar;
    Ref<UILabel> _rodeoStarsCountLabel, _rodeoStarsCountLabelLeft;
    Ref<GameObject> _rodeoExclamation;

    void SetupCarrerScreen();
    void SelectWarehouseDefault();
    void SelectWarehouse(Ref<GameObject> button);
    void SelectWarehouseAndOpen(int index);
    // Receives the pressed object instead of a level number, so the number has to be worked out
    // from the object. NameNumber is the shared helper that turns an object into an int.
    void SelectLevel(Ref<GameObject> button);
    // Has no parameter, so the level to start must already be in the menu's fields when the start
    // button is pressed. The selection fields begin at -1, which is not a level that can be
    // started.
    void StartLevel();
    void SetupWarehouseLocks();
    void SetupLevelLocks();
    void UnlockWarehouse(int index);
    void UnlockLevel(int index);
    // Level numbers run on across warehouses instead of restarting. With starts at 9 and 19, the
    // second warehouse covers levels 9 to 18, which is ten levels, and level 12 is its fourth: 12
    // - 9 = 3, counted from 0.
    void SetupStarsForWarehouse(int index);
    void SetupStarsForAllLevels();
    void SetupStarsForLevel(int level);
    float GetCurrentTotalStars();
    float GetCurrentTotalTrainingStars();
    float GetCurrentTotalRodeoStars();
    void DeselectAllWarehouses();
    void DeselectAllLevels();
    void ShowWarehouseStars();
    void HideWarehouseStars();
    // The first level number of a warehouse (1, 9, 19, 27, 37).
    int FirstLevelOfWarehouse(int index) const;

    // ================= shop
    std::vector<Ref<mainMenuButton>> _categoryButtons;
    std::vector<Ref<GameObject>> _categoryGrids;
    std::vector<Ref<GameObject>> _categoriesNewIcons;
    Ref<shopItem> _si;
    int _driverID = 0, _forkliftID = 0, _paintID = 0, _decalID = 0;
    int _currentCustomizationComponent = 0;
    // One category number addresses the buttons, the grids and the helpers that take a category.
    // The order of the scene's lists must agree with the numbering in those helpers, or a tab
    // would show one kind of item and act on another.
    int _selectedCategory = 0;
    // The buy buttons are four separate members, not a list, so shared code reaches them through
    // BuyButtonOf. Another kind of item needs both a new member and a new case in that mapping.
    Ref<mainMenuButton> _buyButton, _buyButtonForklifts, _buyButtonColors, _buyButtonDecals;
    // These are plain objects, not mainMenuButton components like the buy buttons, which is why
    // AdvertButtonOf returns a GameObject pointer and BuyButtonOf a mainMenuButton pointer.
    Ref<GameObject> _unlockByWatchingAdButton, _unlockByWatchingAdButtonForklifts, _unlockByWatchingAdButtonPaints,
        _unlockByWatchingAdButtonDecals;
    Ref<UILabel> _totalDriversUnlocked, _totalForkliftsUnlocked, _totalPaintsUnlocked, _totalDecalsUnlocked;
    std::vector<Ref<UILabel>> _UnlockLabels;
    Color unlockLabelUnlock = Color::white();
    Ref<GameObject> _newItemsSign;
    // The shop's driver preview (its object), with its appearance component.
    Ref<GameObject> _driverMenuAnimator;
    Ref<GameObject> _forkliftCustomization;
    std::vector<Ref<GameObject>> _forkliftTypesCustomization;
    std::vector<Ref<CustomizationComponent>> _customizationComponents;
    std::vector<Ref<GameObject>> _forkliftTypes;
    // The home screen has its own component list besides the shop's _customizationComponents.
    // HomeForklift and ShopForklift keep the two lookups apart, so a change of look has to
    // consider both places.
    std::vector<Ref<CustomizationComponent>> _mainForkliftCustomizationComponents;
    // The driver of each home-screen forklift type.
    std::vector<Ref<CustomizationComponent>> _mainDriverCustomizationComponent;

    void UpdateShopBeforeShowing();
    void SelectCategory(Ref<GameObject> button);
    void DeselectAllCategories();
    void SwitchDriver(Ref<GameObject> item);
    // Runs later than the choice and takes no argument, so it can only see what the fields hold by
    // then. If another driver is picked in the meantime, it works with the newer choice.
    void SwitchDriverAfterAnimation();
    void SwitchType(Ref<GameObject> item);
    void SwitchColor(Ref<GameObject> item);
    void SwitchDecal(Ref<GameObject> item);
    void BuyThisDriver();
    void BuyThisForklift();
    void BuyThisPaint();
    void BuyThisDecal();
    void ApplyPaint();
    void ApplyDecal();
    void LoadCustomization();
    // The type is passed by value, so the routine keeps its own copy while it is suspended. Fields
    // it reads from the menu can change between its steps.
    Coroutine PrepareForklifts(int type);
    // The four unlock operations return nothing and take nothing, which is the shape RewardAction
    // requires. Adding a parameter would stop them from being passed to WatchAdvert.
    void UnlockThisDriver();
    void UnlockThisForklift();
    void UnlockThisPaint();
    void UnlockThisDecal();
    void UnlockDriverAfterTimeout();
    void UnlockForkliftAfterTimeout();
    void UnlockPaintAfterTimeout();
    void UnlockDecalAfterTimeout();
    void SwitchTypeAfterUnlocking();
    void SwitchColorAfterUnlocking();
    void SwitchDecalAfterUnlocking();
    // The items of a category grid (two levels below the grid object).
    std::vector<shopItem*> CategoryItems(int category) const;

    // ================= loot pallet
    float loottimer = 0;
    bool _lootPalletIsReady = false;
    // ClaimRandomReward takes no argument, so an amount drawn when the box opens has to wait in a
    // field until the player claims it. Overwriting it in between would change what is paid out.
    int _cashWon = 0;
    Ref<UILabel> LootTimerLabel;
    Ref<GameObject> LootCollectLabel, LootCollectLabelLoading, LootButtonLabel, _lootBoxPhysicalBox;
    Ref<GameObject> _BoxCollectPanel, _BoxCollectBox, _BoxCollectPanelBG, _BoxCollectButton, _RandomRewardPanel,
        _RandomRewardCollectButton;
    Ref<GameObject> _randomRewardForkliftsImages, _randomRewardPaintsImages, _randomRewardDriversImages,
        _randomRewardDecalsImages, _randomRewardCashImages, _randomRewardAllItemsUnlockedImage;

    void UpdateLootTimer();
    float LoadCollectBoxTime();
    void ShowLootBox();
    void LootPallet();
    void CollectLootBox();
    void ShowBoxCollectPanelAfterWatchingAd();
    void ShowBoxAfterTimeout();
    void OpenBox();
    void ShowRandomReward();
    void RandomUnlockItem();
    void ClaimRandomReward();
    void ResetCollectBoxTimer();
    void SendPalletNotification();
    void ShowDisplayAdQuestion();
    void HideDisplayAdQuestion();
    void DisplayAdQuestionNo();
    // The countdown text: "LootBoxNotReady", a space and minutes:seconds.
    static std::string CountdownText(float seconds);

    // ================= experience, license level and currencies
    std::vector<int> _experieceForLevels;
    int _cashCurrent = 0;
    int _lettersCurrent = 0;
    bool turboUpdatingExperience = false;
    bool turboUpdatingMoney = false;
    float _targetExperienceProgressBarValue = 0;
    float _targetExperience = 0, _previousExperience = 0, _currentMaxExperience = 0;
    Ref<UILabel> _moneyCountLabel, _lettersCountLabel, _moneyCountLabelShop, _lettersCountLabelShop;
    Ref<UIProgressBar> _licenseLevelProgressBar;
    Ref<UILabel> _licenseLevelProgressBarLabel, _licenseLevelNameLabel, _levelLabel;
    Ref<GameObject> _gainLevelFX;

    void SetExperienceAtStart();
    void UpdateExperienceCashAndLetters();
    // Counting is spread over frames, so the labels can lag behind the real values. Two runs of
    // the same count would write to the same label in turn, hence the stored routine ids that let
    // an earlier run be stopped first.
    Coroutine UpdateExperience();
    Coroutine UpdateCurrentExperience();
    Coroutine UpdateMoneyAndLetters();
    void TweenCurrencyAndExperienceIn();
    void AddExperienceAndCurrency();
    void TweenCurrencyAndExperienceOut();
    void HideCurrencyAndExperience();
    void PlayGainLevelFX();
    void ScaleBackLevelLabel();
    void HideGainLevelFX();

    // ================= settings
    std::vector<std::string> _localizationLanguages;
    // A position in _localizationLanguages, so reordering that list changes which language a
    // number means. The default 0 is a valid position only when the list has an entry, and
    // stepping left or right has to stay within its size.
    int _currentLanguage = 0;
    Ref<GameObject> _SoundEffectsOnIcon, _SoundEffectsOffIcon, _MusicOnIcon, _MusicOffIcon, _ControlsWheelIcon,
        _ControlsButtonsIcon, _ControlsSliderIcon, _ControlsNormalSensitivityIcon, _ControlsHiSensitivityIcon;
    Ref<UILabel> _currentLanguageLabel, _currentQualityLabel, _currentDifficultyLabel, _currentDifficultyLabelInLevels,
        _currentDifficultyLabelInSpecialLevels;
    // The in-class values are only defaults. These are public fields, so a scene that supplies its
    // own colours replaces them.
    Color _easyColor = Color::green(), _normalColor = Color::yellow(), _hardColor = Color::red();
    Ref<UIWidget> _easyChallengesIcon, _normalChallengesIcon, _hardChallengesIcon;
    Ref<UIWidget> _easySpecialChallengesIcon, _normalSpecialChallengesIcon, _hardSpecialChallengesIcon;

    void ToggleSoundEffects();
    void ToggleMusic();
    void ToggleControls();
    void ToggleSensitivity();
    void ToggleDifficultyLeft();
    void ToggleDifficultyRight();
    void ToggleQualityLeft();
    void ToggleQualityRight();
    void ChangeLanguageLeft();
    void ChangeLanguageRight();
    void RemoveUserData();
    void ShowResetProgressQuestion();
    void HideResetProgressQuestion();
    void ResetProgressQuestionYes();
    void SetupSettingsScreen();
    void SetDifficultyAndQualityInSettings();
    void SetChallengesToDifficulty();
    void SetQualityAtStart();
    void SetCurrentLanguageInGame();
    void SetCurrentLanguageInSettings();

    // ================= training, seasonal warehouse, rodeo, deliveries, posters
    Ref<GameObject> _page1, _page2;
    Ref<UIGrid> _secondPageGrid;
    Ref<GameModeMenuButton> _TrialsButton, _RodeoButton, _RandomButton, _SandboxButton;
    Ref<UILabel> _requiredLevelToUnlockLabel, _requiredLevelToUnlockLabelRandom, _requiredLevelToUnlockLabelSandbox;
    Ref<GameObject> _randomExclamation, _sandboxExclamation, _specialWarehouseExclamation, _specialWinterExclamation;
    std::vector<Ref<mainMenuButton>> _trainingCategoryButtons;
    std::vector<Ref<GameObject>> _trainingCategoryGrids;
    Ref<GameObject> _trainingLevelStartButton;
    Ref<UILabel> _startButtonDescriptionLabel;
    // Training, rodeo, seasonal and career levels each have their own selection field. Picking in
    // one mode therefore leaves the others alone, and each start operation must read the field of
    // its own mode.
    int _selectedTrainingLevel = -1;
    std::vector<Ref<GameModeMenuButton>> _rodeoLevelsButtons;
    // A second list with a different component type from _rodeoLevelsButtons. Neither type fixes a
    // common length or order, so when a rodeo level is added both lists need checking, along with
    // _requiredLevelToUnlockLabels.
    std::vector<Ref<mainMenuButton>> _rodeoLevelsButtonsSelectible;
    std::vector<Ref<UILabel>> _requiredLevelToUnlockLabels;
    Ref<GameObject> _rodeoLevelStartButton;
    int _selectedRodeoLevel = -1;
    Ref<GameModeMenuButton> _specialWarehouseButton;
    Ref<SpecialWarehouseButton> _specialWarehouseNewsButton;
    Ref<UILabel> _specialWarehouseTimerLabel, _specialWarehouseEndTimerLabel, _specialWarehouseEndTimerLabel2;
    bool _specialWarehouseClickable = false;
    bool _specialWarehouseEndLabelsUpdated = false;
    std::vector<Ref<mainMenuButton>> _specialLevelsButtons;
    Ref<GameObject> _specialLevelStartButton;
    int _selectedSpecialLevel = -1;
    Ref<UIProgressBar> _treesProgressbar, _specialEasyChallengesProgressbar, _specialNormalChallengesProgressbar,
        _specialHardChallengesProgressbar;
    std::vector<Ref<Poster>> _posters;
    Ref<UILabel> _postersOwned_1, _postersOwned_2;
    Ref<GameObject> _PostersExclamation;

    void SetupTrainingLevelLocks(int category);
    void SelectTrainingCategory(Ref<GameObject> button);
    void SelectTrainingCategoryDefault(int category);
    void DeselectAllTrainingCategoryButtons();
    void SelectTrainingLevel(Ref<GameObject> button);
    void StartTrainingLevel();
    void PrepareRodeoScreen();
    void SelectRodeoLevel(Ref<GameObject> button);
    void StartRodeoLevel();
    void UpdateSpecialWarehouseTimer();
    void UpdateSpecialBars();
    void SetupSpecialLevelLocks();
    void UnlockSpecialLevel(int index);
    void SetupStarsForAllSpecialLevels();
    void SelectSpecialLevel(Ref<GameObject> button);
    void StartSpecialLevel();
    void DeselectAllSpecialLevels();
    void DailyDeliveryStart();
    void RandomDeliveryStart();
    void SandboxStart();
    void SetupPosterScreen();

    // ================= rewarded adverts
    std::shared_ptr<RewardedAd> rewardedInterstitialAd;
    Ref<mainMenuButton> _getCashByWatchingAdButton, _getLettersByWatchingAdButton;
    Ref<GameObject> _regularCashHelpWidget;

    // There is one advert slot for the whole menu. The cash, letters and item offers share it, so
    // once an advert has been used for one of them the rest have to wait for the next one to load.
    void LoadAdInterstitialWithReward();
    void WatchAdtoGetCash();
    void WatchAdtoGetLetters();
    void WatchAdToUnlockDriver();
    void WatchAdToUnlockForklift();
    void WatchAdToUnlockPaint();
    void WatchAdToUnlockDecal();
    // Can be passed as a RewardAction because it takes no arguments. GrantCurrencyAfterAdvert
    // takes amounts and so cannot be passed itself; it needs an operation like this one to supply
    // them.
    void GrantCashToPlayer();
    void GrantCashToPlayerAfterTimeout();
    void GrantLettersToPlayer();
    void GrantLettersToPlayerAfterTimeout();
    void UpdateAdvertButtons();

    // ================= developer menu: DeveloperArea owns the state; the
    // names below are the menu's for it (scene, tests and automation).
private:
    // Friendship goes one way: DeveloperArea may use the menu's private members, while the menu
    // can bind the references below only to members DeveloperArea leaves accessible to it.
    friend class DeveloperArea;
    // Receives the menu while the menu is still being built. The fields declared above are ready
    // by then, but the aliases and _quietClicks below are not, so DeveloperArea's constructor may
    // keep the reference but must not read those.
    DeveloperArea developer_{*this};

public:
    // These are aliases, not copies: setting _secretComboFirstHit on the menu changes the same
    // bool inside developer_. They must stay declared after developer_, because members are
    // initialised in declaration order and the references would otherwise bind into an object not
    // yet constructed.
    Ref<GameObject>& _DevMenu = developer_._DevMenu;
    Ref<GameObject>& _alphaIndicator = developer_._alphaIndicator;
    bool& _secretComboFirstHit = developer_._secretComboFirstHit;
    bool& _secretComboSecondHit = developer_._secretComboSecondHit;
    bool& _secretComboThirdHit = developer_._secretComboThirdHit;
    float& devMenuTimer = developer_.devMenuTimer;
    float& devMenuCurrentTimer = developer_.devMenuCurrentTimer;
    // The interface language in which the opening sequence opens the panel.
    static constexpr const char* kDeveloperLanguage = "Indonesia";

    void ShowDevMenu();
    void HideDevMenu();
    void TestAddMoney1000();
    void TestAddMoney10000();
    void TestAddMoney100000();
    void TestAddLetters10();
    void TestAddLetters100();
    void TestAddExperience100();
    void TestAddExperience500();
    void TestMaxLevel();
    void ReseCashAndLetters();
    void TestFinishLevels();
    void TestUnlockChallenges();
    void TestUnlockCustomization();
    void TestUnlockLootPallet();
    void TestForceUnlockSpecialWarehouse();
    void ToggleAlpha();

private:
    // The nine Reflect functions split the description of this one class by area, and each
    // receives the builder by reference. They are static because they describe the type and need
    // no menu object, and being members lets them name private fields and operations.
    static void ReflectNavigation(TypeBuilder<mainMenuManager>& t);
    static void ReflectCareer(TypeBuilder<mainMenuManager>& t);
    static void ReflectShop(TypeBuilder<mainMenuManager>& t);
    static void ReflectLoot(TypeBuilder<mainMenuManager>& t);
    static void ReflectExperience(TypeBuilder<mainMenuManager>& t);
    static void ReflectSettings(TypeBuilder<mainMenuManager>& t);
    static void ReflectModes(TypeBuilder<mainMenuManager>& t);
    static void ReflectAdverts(TypeBuilder<mainMenuManager>& t);
    static void ReflectDeveloper(TypeBuilder<mainMenuManager>& t);

    // ---- shared
    // Clicks stay quiet while the menu starts up and while one operation runs
    // another that would click again.
    struct QuietClicks {
        // Raises a counter instead of setting a flag, so guards can nest. An outer guard makes it
        // 1 and an inner one 2; when the inner one ends it is back to 1, and the outer operation
        // is still quiet.
        explicit QuietClicks(mainMenuManager& m) : menu(m) { ++menu._quietClicks; }
        // Lowering the counter in the destructor also covers early returns and exceptions, so no
        // way out of the scope can leave the menu silent.
        ~QuietClicks() { --menu._quietClicks; }
        // A copied guard would lower the counter a second time without having raised it, taking it
        // from 1 to -1 after both had ended. Deleting the copy operations makes that a compile
        // error.
        QuietClicks(const QuietClicks&) = delete;
        QuietClicks& operator=(const QuietClicks&) = delete;
        // Held by reference, so the guard must end before the menu does. Keep it a local variable,
        // not a field of something that lives longer.
        mainMenuManager& menu;
    };
    PlayerDataManager& Profile() const;
    void Click() const;
    void PlaySound(const AudioClipRef& clip) const;
    void SaveProfile() const;
    // Starts a level scene, unless this build has no such scene.
    void LoadLevel(int levelId, const std::string& scene);
    // False, with the notice shown and the screens from before the loading
    // screen back, when this build has no such scene.
    bool CheckLevelInBuild(const std::string& scene);
    // The screens the loading screen covered, for going back to them.
    std::vector<Ref<GameObject>> _screensBeforeLoading;
    static void SetShown(const Ref<GameObject>& object, bool shown);
    static bool IsShown(const Ref<GameObject>& object);
    // A caller that names no fallback gets -1, which cannot be mistaken for position 0 and matches
    // the empty value of the selection fields. Test the result before using it as an index.
    static int NameNumber(const GameObject* object, int fallback = -1);
    // Child 0 of a menu button is its unlocked look, child 1 its locked look.
    static void ShowButtonLocked(const GameObject* button, bool locked);

    // ---- start-up and navigation
    void RunStartUp();
    void OpenRequestedScreen(int page);
    // Every screen and panel the navigation switches, warehouses included.
    std::vector<Ref<GameObject>> AllScreens() const;
    void HideAllScreens();
    // wasDirty is a reference to the caller's variable, so the call can change it. Read it after
    // the call, not before.
    void LeaveSettingsTowardsHome(bool& wasDirty);
    void HidePreviewsForHome();
    void OpenHomeScreen();
    void ShowBarsOnHome();
    void SetupPlayScreen();
    void ShowGameModesPage(int page);
    bool ToggleOnePopup(const Ref<GameObject>& popup);
    void OpenCurrencyPopup(const Ref<GameObject>& popup);
    void CloseMoneyAndLettersPopups();

    // ---- career
    void FillLevelLabels(int level, bool alsoSpecial = true);
    // setBar is separate from the values, so a caller can refresh the labels without moving the
    // bar, for instance when something else is animating it.
    void WriteTotals(float total, float maximum, const Ref<UIProgressBar>& bar, const Ref<UILabel>& label,
                     const Ref<UILabel>& left, const Ref<GameObject>& exclamation, bool setBar);
    bool IsWarehouseUnlockable(int index) const;
    // Static and given just the button, so it has no menu fields to consult. It answers for the
    // button as it stands, whereas IsWarehouseUnlockable is asked about an index and can use the
    // menu's state.
    static bool IsButtonUnlocked(const mainMenuButton* button);
    UIWidget* WarehouseImage(int index) const;
    void ShowWarehouseImage(int index);
    void TintWarehouseImage(int index, Color color);
    void HideWarehouseImages();

    // ---- shop
    void ShowOnlyForklift(const std::vector<Ref<GameObject>>& forklifts, int type);
    // Returns a plain pointer that carries no ownership, since the forklifts are objects of the
    // scene. Look it up again when needed instead of keeping it across frames, because it would
    // not notice the object being destroyed.
    CustomizationComponent* ShopForklift(int type) const;
    CustomizationComponent* HomeForklift(int type) const;
    CustomizationComponent* DriverPreview() const;
    // Type, paint and decal are all plain ints, so arguments in the wrong order still compile and
    // would dress the wrong forklifts.
    void DressForkliftsOfType(int type, int paint, int decal);
    void ApplyLook(int category, int number);
    void SelectLook(int category, int number);
    void RefreshItems(int category, shopItem* used);
    void ClearNewMarkOf(shopItem& item, int category);
    void EquipDriver(int driver);
    void EquipForkliftType(shopItem& item);
    // Gives two results: the return value says whether the selection can go on, and number carries
    // the item. Check the return value first and stop on false.
    bool PrepareItemSelection(int category, Ref<GameObject> item, int& number);
    mainMenuButton* BuyButtonOf(int category) const;
    GameObject* AdvertButtonOf(int category) const;
    void ShowAdvertOffer(int category);
    void BuySelected(int category);
    // Reports success, unlike BuySelected, so the caller can hold back the follow-up display when
    // nothing was unlocked.
    bool UnlockSelected(int category);
    void ShowUnlockedItemAfterAdvert(int category);
    int ItemUnlockId(int category, int number) const;
    int ItemState(int category, int number) const;
    int EquippedItem(int category) const;
    // The letters flag chooses which of the two currencies pays. A float holds every whole number
    // exactly only up to 16,777,216; a price of 16,777,217 would be compared as 16,777,216.
    bool CanAfford(float price, bool letters) const;
    void SetAffordable(mainMenuButton* button, bool affordable);
    void CountOwned(int category, int owned, int total);
    void ResetScrollPositions();
    void UpdateDecalBuyButton();

    // ---- loot
    void HideRewardPictures();
    void ShowRewardPicture(const RewardChoice& choice);
    // Takes the same RewardChoice type as ShowRewardPicture. One draw should be handed to both;
    // drawing again in between could show one item and grant another.
    void ApplyItemReward(const RewardChoice& choice);
    void SlideIn(const Ref<GameObject>& panel, const Ref<GameObject>& button);
    void ShowLootCaptions(bool advertReady);

    // ---- experience
    void ShowLicenseLevel(int level);
    void StopRoutine(CoroutineId& id);
    // The id is taken by reference so that the field identifying the routine can be updated along
    // with starting it. Pass the field belonging to that routine, or a later stop would end a
    // different one.
    CoroutineId StartRoutine(Coroutine routine, CoroutineId& id);
    void SetBarTarget(float target, bool atOnce);
    void CountExperienceLabel(float target, float maximum);
    float ShownExperienceBeforeSlash() const;
    void PlaceBars(float y);
    void MoveBars(float y, float seconds);
    static void SetCountLabel(const Ref<UILabel>& label, int value);
    void SetCountingSound(bool on);

    // ---- settings
    void ChangeDifficulty(int value);
    void ChangeQuality(int value);
    void ChangeLanguage(int index);
    void SetMusicVolume(float volume);
    void ShowSettingIcons();

    // ---- modes
    int ExperienceWithPending() const;
    void ShowTrainingCategory(int category);
    void SetSpecialWarehouseOpen();
    void ShowSpecialWarehouseEndLabels(const SeasonalWindow& window);
    // Returns whether the name fits, with prefix and base filled through references, so use those
    // two only after true. Pass different strings for name and prefix: if they were the same
    // variable, writing the prefix would change the name being read.
    static bool SeasonalScene(const std::string& name, std::string& prefix, int& base);

    // ---- adverts
    using RewardAction = void (mainMenuManager::*)();
    // Takes a pointer to a member function, for example &mainMenuManager::GrantCashToPlayer, and
    // calling it needs a live menu object. An advert can finish long after this call returns, so
    // the menu must still exist when the reward is paid.
    void WatchAdvert(RewardAction onReward);
    void FillAdvertSlot(std::shared_ptr<RewardedAd> ad);
    // The weak pointer lets an advert's report refer to its advert without keeping it alive; a
    // shared pointer stored inside the advert itself would stop it from ever being freed. Lock it
    // before use, as it gives null once the advert is gone.
    void RetireAdvert(const std::weak_ptr<RewardedAd>& ad, bool destroy);
    void DropRewardedAd();
    void FollowAdvertSlot(mainMenuButton* button, bool loaded);
    void GrantCurrencyAfterAdvert(int cash, int letters);

    // The number of QuietClicks guards alive at the moment. Change it only through a guard, since
    // a raise without its matching lowering would never get back to 0.
    int _quietClicks = 0;
    // The seasonal warehouse has opened once in this menu's life.
    bool _specialWarehouseOpenedOnce = false;
    bool _specialWarehouseLockedLogged = false;
    // An advert let go from inside its own report waits here for a frame.
    std::shared_ptr<RewardedAd> _retiredAd;
    // Each routine has its own id, so the experience bar, the experience count and the money count
    // can be stopped one at a time. They start at 0, before any routine has been started.
    CoroutineId _experienceRoutine = 0, _experienceCountRoutine = 0, _moneyRoutine = 0;
};
