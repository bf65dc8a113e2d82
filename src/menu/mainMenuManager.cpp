/*
 * Runs the main menu: start-up, switching of screens, popups and sidebar, the talking manager's
 * introduction, and links to the store and online services. Start fills settings, progress and
 * counters from the profile and then picks the first screen; after that, button calls hide all
 * screens and show the one wanted, while Update refreshes timers, adverts and the experience bar.
 * The visibility of the objects is itself much of the state, since IsShown decides what a toggle
 * does. Delayed steps are named by strings in Invoke and CancelInvoke, so renaming such a method
 * means changing its string too.
 */
#include "menu/mainMenuManager.h"

#include "platform/graphics/RenderSystem.h"

#include <algorithm>
#include <cassert>
#include <charconv>

#include "core/PlayerDataManager.h"
#include "core/SoundManager.h"
#include "menu/LicenseLevels.h"
#include "menu/MenuObjects.h"
#include "menu/mainMenuButton.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/graphics/RenderSystem.h"
#include "platform/engine/Transform.h"
#include "platform/loc/LanguageDetection.h"
#include "platform/render/RenderTexture.h"
#include "platform/services/AdvertService.h"
#include "platform/services/SocialService.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIProgressBar.h"
#include "rodeo/ManagerTalking.h"
#include "services/mobileNotifications.h"

REGISTER_COMPONENT(mainMenuManager);

namespace {
// Before this many seconds of a run the menu is the one shown at launch,
// not a return from a level.
constexpr float kLaunchSeconds = 5;
// The click of the home screen is kept quiet while the game is still starting.
constexpr float kQuietStartSeconds = 1;
// A rate stays in force until another one is set. The methods that open the trials, license and
// posters screens set none themselves, unlike the others that switch to a list.
constexpr int kHomeFrameRate = 60;
constexpr int kListFrameRate = 30;

// The two places differ only in x, 52 against 42.48, so the model slides sideways in its parent's
// space.
const Vector3 kManagerOutside{52, -1.46f, 3.92f};
const Vector3 kManagerInside{42.48f, -1.46f, 3.92f};
constexpr float kSlideSeconds = 0.3f;

float SecondsSinceLaunch() { return Time::realtimeSinceStartup(); }
}  // namespace

// Both number tables are indexed by warehouse, counted from zero. OpenRequestedScreen refuses a
// warehouse that has no entry in _levelsPerWarehouse, so a new one needs an entry here as well as
// a screen.
mainMenuManager::mainMenuManager()
    : _levelsPerWarehouse{8, 10, 8, 10, 6},
      _starsToUnlockWarehouse{0, 10, 30, 55, 90},
      _experieceForLevels(LicenseLevels::Thresholds()),
      _localizationLanguages(LanguageDetection::LanguageNames()) {}

mainMenuManager::~mainMenuManager() = default;

void mainMenuManager::Reflect(TypeBuilder<mainMenuManager>& t) {
    ReflectNavigation(t);
    ReflectCareer(t);
    ReflectShop(t);
    ReflectLoot(t);
    ReflectExperience(t);
    ReflectSettings(t);
    ReflectModes(t);
    ReflectAdverts(t);
    ReflectDeveloper(t);
}

// The registered names are separate strings: renaming a member in C++ leaves its registered name
// as it was.
void mainMenuManager::ReflectNavigation(TypeBuilder<mainMenuManager>& t) {
    using M = mainMenuManager;
    t.field("_isUsingOnlineFeatures", &M::_isUsingOnlineFeatures);
    t.field("_isAlpha", &M::_isAlpha);
    t.field("_warehousesAvailable", &M::_warehousesAvailable);
    t.field("_trialsGameModeAvailable", &M::_trialsGameModeAvailable);
    t.field("_rodeoGameModeAvailable", &M::_rodeoGameModeAvailable);
    t.field("_specialWarehouseAvailable", &M::_specialWarehouseAvailable);
    t.field("_specialWarehouseStartDate", &M::_specialWarehouseStartDate);
    t.field("_specialWarehouseEndDate", &M::_specialWarehouseEndDate);
    t.field("_currentSpecialWarehouseName", &M::_currentSpecialWarehouseName);
    t.field("_baseLootTimer", &M::_baseLootTimer);
    t.field("_storePage", &M::_storePage);
    t.field("_translationPage", &M::_translationPage);
    t.field("_leaderboardId", &M::_leaderboardId);
    t.field("_rewardedAdUnit", &M::_rewardedAdUnit);

    t.field("_SplashScreen", &M::_SplashScreen);
    t.field("_HomeScreen", &M::_HomeScreen);
    t.field("_SettingsScreen", &M::_SettingsScreen);
    t.field("_PlayScreen", &M::_PlayScreen);
    t.field("_CareerScreen", &M::_CareerScreen);
    t.field("_TrialsScreen", &M::_TrialsScreen);
    t.field("_PostersScreen", &M::_PostersScreen);
    t.field("_RodeoScreen", &M::_RodeoScreen);
    t.field("_ShopScreen", &M::_ShopScreen);
    t.field("_TrainingScreen", &M::_TrainingScreen);
    t.field("_LicenseScreen", &M::_LicenseScreen);
    t.field("_CreditsScreen", &M::_CreditsScreen);
    t.field("_LoadingScreen", &M::_LoadingScreen);
    t.field("_notInBuildNotice", &M::_notInBuildNotice);
    t.field("_SpecialWarehouseScreen", &M::_SpecialWarehouseScreen);
    t.field("_specialWarehouseLevelsScreen", &M::_specialWarehouseLevelsScreen);
    t.field("_warehouseScreens", &M::_warehouseScreens);
    t.field("_currencyScreen", &M::_currencyScreen);
    t.field("_experienceScreen", &M::_experienceScreen);
    t.field("_WhatsNewSection", &M::_WhatsNewSection);
    t.field("_sideBar", &M::_sideBar);
    t.field("_sidebarGrid", &M::_sidebarGrid);
    t.field("_moneyHelpPopup", &M::_moneyHelpPopup);
    t.field("_lettersHelpPopup", &M::_lettersHelpPopup);
    t.field("_licenseHelpPopup", &M::_licenseHelpPopup);
    t.field("_trainingHelpPopup", &M::_trainingHelpPopup);
    t.field("_careerHelpPopup", &M::_careerHelpPopup);
    t.field("_trialsHelpPopup", &M::_trialsHelpPopup);
    t.field("_rodeoHelpPopup", &M::_rodeoHelpPopup);
    t.field("AreYouSureQuestionScreen", &M::AreYouSureQuestionScreen);
    t.field("DisplayAdQuestionScreen", &M::DisplayAdQuestionScreen);
    t.field("_forkliftCamera", &M::_forkliftCamera);
    t.field("_shopPreviewCamera", &M::_shopPreviewCamera);
    t.field("_menuBG", &M::_menuBG);
    t.field("_tempHideObjectsToShowCurrency", &M::_tempHideObjectsToShowCurrency);
    t.field("_rt", &M::_rt);
    t.field("_talkingManager", &M::_talkingManager);
    t.field("_talkingManagerWidget", &M::_talkingManagerWidget);
    t.field("_talkingManagerModel", &M::_talkingManagerModel);
    t.field("_talkingManagerCamera", &M::_talkingManagerCamera);
    t.field("_talkingManagerDialogueWindow", &M::_talkingManagerDialogueWindow);
    t.field("MenuMusicPlayer", &M::MenuMusicPlayer);
    t.field("_countingSoundSource", &M::_countingSoundSource);
    t.field("_clickSound", &M::_clickSound);
    t.field("_clickNotPossibleSound", &M::_clickNotPossibleSound);
    t.field("_boxCollectSound", &M::_boxCollectSound);
    t.field("_boxOpenSound", &M::_boxOpenSound);
    t.field("_gainLevelSound", &M::_gainLevelSound);
    t.field("_currentSoundLevel", &M::_currentSoundLevel);
    t.field("_currentMusicLevel", &M::_currentMusicLevel);
    t.field("_settingsAreDirty", &M::_settingsAreDirty);
    t.field("_mobileNotifications", &M::_mobileNotifications);

    t.op("Home", &M::Home);
    t.op("HideNotInBuildNotice", &M::HideNotInBuildNotice);
    t.op("PlayScreen", &M::PlayScreen);
    t.op("CareerScreen", &M::CareerScreen);
    t.op("WarehouseScreen", &M::WarehouseScreen);
    t.op("TrainingScreen", &M::TrainingScreen);
    t.op("RodeoScreen", &M::RodeoScreen);
    t.op("TrialsScreen", &M::TrialsScreen);
    t.op("PostersScreen", &M::PostersScreen);
    t.op("LicenseScreen", &M::LicenseScreen);
    t.op("CreditsScreen", &M::CreditsScreen);
    t.op("SettingsScreen", &M::SettingsScreen);
    t.op("ShopScreen", &M::ShopScreen);
    t.op("SpecialWarehouseScreen", &M::SpecialWarehouseScreen);
    t.op("SpecialWarehouseShowLevels", &M::SpecialWarehouseShowLevels);
    t.op("Back", &M::Back);
    t.op("GameModesNextPage", &M::GameModesNextPage);
    t.op("GameModesPreviousPage", &M::GameModesPreviousPage);
    t.op("ToggleSidebar", &M::ToggleSidebar);
    t.op("ToggleMoneyHelpPopup", &M::ToggleMoneyHelpPopup);
    t.op("ToggleLettersHelpPopup", &M::ToggleLettersHelpPopup);
    t.op("ToggleTrainingHelpPopup", &M::ToggleTrainingHelpPopup);
    t.op("ToggleLicenseHelpPopup", &M::ToggleLicenseHelpPopup);
    t.op("ToggleCareerHelpPopup", &M::ToggleCareerHelpPopup);
    t.op("ToggleTrialsHelpPopup", &M::ToggleTrialsHelpPopup);
    t.op("ToggleRodeoHelpPopup", &M::ToggleRodeoHelpPopup);
    t.op("ShowSplashScreen", &M::ShowSplashScreen);
    t.op("CloseSplashScreen", &M::CloseSplashScreen);
    t.op("TalkingManagerNext", &M::TalkingManagerNext);
    t.op("TalkingManagerFinishTalking", &M::TalkingManagerFinishTalking);
    t.op("RateTheGameAtStart", &M::RateTheGameAtStart);
    t.op("ShowAreYouSureQuestion", &M::ShowAreYouSureQuestion);
    t.op("HideAreYouSureQuestion", &M::HideAreYouSureQuestion);
    t.op("AreYouSureQuestionYes", &M::AreYouSureQuestionYes);
    t.op("QuitApplication", &M::QuitApplication);
    t.op("ShowAchievements", &M::ShowAchievements);
    t.op("ShowLeaderboards", &M::ShowLeaderboards);
    t.op("PrivacyPolicy", &M::PrivacyPolicy);
    t.op("NewsOpenThirdWarehouse", &M::NewsOpenThirdWarehouse);
    t.op("NewsOpenSantaWarehouse", &M::NewsOpenSantaWarehouse);
    t.op("NewsRateTheGame", &M::NewsRateTheGame);
    t.op("NewsLocalizor", &M::NewsLocalizor);
    t.op("UpdateApp", &M::UpdateApp);
    t.op("SaveData", &M::SaveData);
    t.op("DeactivateAllScreens", &M::DeactivateAllScreens);
    t.op("DisableAllPopupsAndSidebar", &M::DisableAllPopupsAndSidebar);
    t.op("ShowLoadingScreen", &M::ShowLoadingScreen);
    t.op("ShowNewItemsSign", &M::ShowNewItemsSign);
    t.op("HideNewItemsSign", &M::HideNewItemsSign);
    t.op("StartTutorialInMenu", &M::StartTutorialInMenu);
    t.op("TweenTalkingManagerIn", &M::TweenTalkingManagerIn);
    t.op("ShowTalkingManagerDialogueWindow", &M::ShowTalkingManagerDialogueWindow);
    t.op("TweenTalkingManagerOut", &M::TweenTalkingManagerOut);
    t.op("HideTalkingManager", &M::HideTalkingManager);
}

// ================= shared helpers

PlayerDataManager& mainMenuManager::Profile() const {
    // Callers get a reference and make no null check, so the profile has to exist for as long as
    // the menu runs. A callback that may be answered later, such as the one given to ProbeQuality,
    // asks Instance() itself.
    PlayerDataManager* profile = PlayerDataManager::Instance();
    assert(profile && "the menu runs only while the profile lives");
    return *profile;
}

void mainMenuManager::PlaySound(const AudioClipRef& clip) const {
    if (!clip) return;
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySelectedSound(clip, 0);
}

// While the count is above zero clicks are silent. One button press can thus run through several
// screen methods, each with its own Click, and still sound once. Other sounds go straight to
// PlaySound and are not muted by it.
void mainMenuManager::Click() const {
    if (_quietClicks > 0) return;
    PlaySound(_clickSound);
}

// A failed save is only logged; the caller gets no result and carries on.
void mainMenuManager::SaveProfile() const {
    const Status saved = Profile().SaveUserData();
    if (!saved.ok()) Debug::LogError("The menu could not save the profile: " + saved.error());
}

void mainMenuManager::SetShown(const Ref<GameObject>& object, bool shown) { MenuObjects::SetShown(object, shown); }

bool mainMenuManager::IsShown(const Ref<GameObject>& object) { return MenuObjects::IsShown(object); }

// The whole name must be one decimal number: "12" gives 12 and "-3" gives -3, while an empty name,
// "12a", "+3" or a number too large for an int gives the fallback.
int mainMenuManager::NameNumber(const GameObject* object, int fallback) {
    if (!object) return fallback;
    const std::string& name = object->name();
    int value = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    // from_chars stops at the first character it can't use and still reports success, so "12a" is
    // caught only by the comparison with the end of the name.
    if (error != std::errc() || end != name.data() + name.size()) return fallback;
    return value;
}

// The level id is stored before the load, so that the new scene can read it from the profile. When
// the scene is missing the method leaves first and the profile keeps its old id.
void mainMenuManager::LoadLevel(int levelId, const std::string& scene) {
    if (!CheckLevelInBuild(scene)) return;
    Profile().SetLevelId(levelId);
    SceneManager::LoadScene(scene, LoadSceneMode::Single);
}

// A mode or warehouse whose levels are not in this build must not leave the
// player on the loading screen: the screens come back with a notice.
bool mainMenuManager::CheckLevelInBuild(const std::string& scene) {
    if (SceneLibrary::Exists(scene)) return true;
    Debug::LogWarning("Level scene '" + scene + "' is not in this build");
    PlaySound(_clickNotPossibleSound);
    // Only a visible loading screen means that ShowLoadingScreen hid something. Without it the
    // current screens are still up, and just the notice is added.
    if (IsShown(_LoadingScreen)) {
        SetShown(_LoadingScreen, false);
        for (const Ref<GameObject>& screen : _screensBeforeLoading) SetShown(screen, true);
    }
    // The list is emptied on each failure, so that a later one can't bring back screens from an
    // earlier attempt.
    _screensBeforeLoading.clear();
    SetShown(_notInBuildNotice, true);
    return false;
}

void mainMenuManager::HideNotInBuildNotice() {
    Click();
    SetShown(_notInBuildNotice, false);
}

// ================= start-up

void mainMenuManager::Start() {
    // The guard covers all of RunStartUp, whichever of its returns is taken. Without it the screen
    // methods called from there would click although nobody pressed a button.
    QuietClicks quiet(*this);
    RunStartUp();
}

// Settings and language come first because each way out needs them. A newly made profile then
// leaves for the level with id 0. Otherwise progress, counters and volumes are filled in before a
// screen appears, and the end chooses between the introduction, the home screen and the page the
// profile asks for.
void mainMenuManager::RunStartUp() {
    PlayerDataManager& profile = Profile();
    SetShown(_DevMenu, false);
    SetDifficultyAndQualityInSettings();
    SetupPosterScreen();
    // The answer of the sign-in is not needed here.
    if (_isUsingOnlineFeatures) Social::Get().SignIn([](bool) {});
    Application::SetTargetFrameRate(kHomeFrameRate);
    if (auto* target = dynamic_cast<RenderTexture*>(_rt.get())) target->SetSize(target->width(), target->height());
    if (!_isUsingOnlineFeatures && _sidebarGrid && _sidebarGrid->transform()->childCount() >= 3) {
        // Without the service the achievements and leaderboards entries go.
        _sidebarGrid->Reposition();
        for (int i = 0; i < 2; ++i) {
            GameObject* entry = _sidebarGrid->transform()->GetChild(i)->gameObject();
            entry->SetActive(false);
            Destroy(entry);
        }
        _sidebarGrid->repositionNow = true;
    }
    // Profile settings are addressed by number: this method uses 4 for the language, 0 and 1 for
    // the sound and music levels, and 8 for the quality. A stored language outside the list falls
    // back to entry 0, so the index can be used without another check.
    const int language = profile.GetPlayerSettings(4);
    _currentLanguage = language >= 0 && language < static_cast<int>(_localizationLanguages.size()) ? language : 0;
    SetCurrentLanguageInGame();
    SetQualityAtStart();

    if (profile._GoToTutorialFirst()) {
        profile.RemoveJustCreatedSaveFlag();
        // A first start measures the device while the tutorial begins and
        // keeps the best quality that holds 60 frames a second; the settings
        // screen shows the choice and the player may change it.
        if (RenderSystem* render = RenderSystem::Get()) {
            render->ProbeQuality([](int engineLevel) {
                // The level is loaded right after the probe is requested, so the answer may come
                // when this menu is gone. The callback therefore captures nothing and looks the
                // profile up again.
                PlayerDataManager* p = PlayerDataManager::Instance();
                // The two scales run in opposite directions: engine level 3 becomes setting 0, and
                // engine level 1 becomes setting 2. An unchanged setting is not saved again.
                const int setting = 3 - engineLevel;  // settings: 0 Ultra .. 3 Low
                if (!p || p->GetPlayerSettings(8) == setting) return;
                p->ChangePlayerSettings(8, setting);
                (void)p->SaveUserData();
            });
        }
        // The profile was made in this run: its reminder is due once the
        // first pallet can be collected.
        SendPalletNotification();
        LoadLevel(0, "0");
        return;
    }

    turboUpdatingExperience = true;
    turboUpdatingMoney = true;
    // These four ids are given the value 2 on each start that gets past the tutorial branch,
    // whatever the save held for them.
    for (int owned : {0, 10, 50, 100}) profile.ChangeUnlockData(owned, 2);
    SetExperienceAtStart();
    GetCurrentTotalStars();
    GetCurrentTotalTrainingStars();
    GetCurrentTotalRodeoStars();
    SetupCarrerScreen();

    // The running counters and both pairs of labels, menu and shop, start from the same profile
    // amounts before UpdateExperienceCashAndLetters is called.
    _cashCurrent = profile.GetCurrentCash();
    _lettersCurrent = profile.GetCurrentLetters();
    for (const Ref<UILabel>* label : {&_moneyCountLabel, &_moneyCountLabelShop}) SetCountLabel(*label, _cashCurrent);
    for (const Ref<UILabel>* label : {&_lettersCountLabel, &_lettersCountLabelShop}) {
        SetCountLabel(*label, _lettersCurrent);
    }
    UpdateExperienceCashAndLetters();
    LoadCustomization();

    _currentSoundLevel = profile.GetPlayerSettings(0);
    _currentMusicLevel = profile.GetPlayerSettings(1);
    if (SoundManager* sounds = SoundManager::Instance()) {
        sounds->SetVolume(static_cast<float>(_currentSoundLevel));
        sounds->SetMusicVolume(static_cast<float>(_currentMusicLevel));
    }
    SetMusicVolume(static_cast<float>(_currentMusicLevel));
    if (MenuMusicPlayer) MenuMusicPlayer->gameObject()->SetActive(true);
    SetShown(_menuBG, true);

    // The introduction takes precedence over a requested page. It returns before the loading
    // screen is hidden below, which is fine because StartTutorialInMenu hides all screens itself.
    if (profile.GetStartTutorialInMenu()) {
        StartTutorialInMenu();
        return;
    }
    SetShown(_LoadingScreen, false);
    // Within the first five seconds a requested page is ignored: with _goToLevelSelection at 3 the
    // menu opens the home screen after 2 seconds of running, but the warehouse with index 2 after
    // 60.
    if (SecondsSinceLaunch() < kLaunchSeconds) {
        Home();
        return;
    }
    const int page = profile._goToLevelSelection;
    if (page <= 0) {
        Home();
        return;
    }
    OpenRequestedScreen(page);
    // OpenRequestedScreen may have fallen back to the home screen, which already shows the
    // currency and experience bars, so they need no separate entrance.
    if (IsShown(_HomeScreen)) return;
    if (profile.GetCashToBeAdded() == 0 && profile.GetExperienceToBeAdded() == 0 &&
        profile.GetLettersToBeAdded() == 0) {
        return;
    }
    // These objects make room for the bars sliding in. They stay hidden until something shows them
    // again, as WarehouseScreen and ShowBarsOnHome do.
    for (const Ref<GameObject>& object : _tempHideObjectsToShowCurrency) SetShown(object, false);
    Invoke("TweenCurrencyAndExperienceIn", 0.5f);
}

// The codes 100 to 103, 199 and 200 name modes; other pages are warehouses counted from one, so
// page 3 is index 2. The caller passes only positive pages, which keeps the index from going
// negative.
void mainMenuManager::OpenRequestedScreen(int page) {
    switch (page) {
        case 100: TrainingScreen(); return;
        case 101:
        case 102:
            TrainingScreen();
            // Page 101 selects category 1 and page 102 category 2. The selection follows
            // TrainingScreen so that it applies to the screen just opened.
            SelectTrainingCategoryDefault(page - 100);
            return;
        case 103: SpecialWarehouseShowLevels(); return;
        case 199:
            RodeoScreen();
            // Below the rodeo's license level the screen stays shut: home instead.
            if (!IsShown(_RodeoScreen)) Home();
            return;
        case 200:
            PlayScreen();
            GameModesNextPage();
            return;
        default: break;
    }
    const int warehouse = page - 1;
    // The index must fit both tables. An unknown code such as 104 also ends here, as index 103,
    // and leads to the home screen instead of reading past the end.
    if (warehouse >= static_cast<int>(_warehouseScreens.size()) ||
        warehouse >= static_cast<int>(_levelsPerWarehouse.size())) {
        Debug::LogWarning("The menu has no page " + std::to_string(page) + "; opening the home screen");
        Home();
        return;
    }
    SelectWarehouseAndOpen(warehouse);
}

// ================= every frame

void mainMenuManager::Update() {
    if (_licenseLevelProgressBar) {
        const float value = _licenseLevelProgressBar->value();
        if (value != _targetExperienceProgressBarValue) {
            // The bar eases towards its target by a share that depends on frame time. At 0.02
            // seconds a is 0.2 and s is 3 * 0.04 - 2 * 0.008 = 0.104, so about a tenth of the
            // remaining distance is covered. The clamp makes a frame of 0.1 seconds or longer land
            // exactly on the target instead of overshooting.
            const float a = std::clamp(Time::deltaTime() * 10.0f, 0.0f, 1.0f);
            const float s = 3 * a * a - 2 * a * a * a;
            _licenseLevelProgressBar->SetValue(_targetExperienceProgressBarValue * s + value * (1 - s));
        }
    }
    UpdateLootTimer();
    if (_specialWarehouseAvailable) UpdateSpecialWarehouseTimer();
    if (_lootPalletIsReady) ShowLootCaptions(rewardedInterstitialAd != nullptr);
    UpdateAdvertButtons();
    UpdateDecalBuyButton();
    if (devMenuCurrentTimer > 0) devMenuCurrentTimer -= Time::deltaTime();
    // The preview camera follows the shop screen each frame, so the methods that switch screens
    // don't have to turn it on or off.
    if (_shopPreviewCamera) SetShown(_shopPreviewCamera, IsShown(_ShopScreen));

    // An advert parked in _retiredAd lives on until Update gets here, after the advert buttons
    // have been refreshed, rather than being destroyed at the moment it is parked.
    _retiredAd.reset();
}

// The advert is given up when the game loses focus. Home, the way back to it and
// ToggleMoneyHelpPopup each ask for a new one when none is held.
void mainMenuManager::OnApplicationFocus(bool focused) {
    if (!focused) DropRewardedAd();
}

void mainMenuManager::OnDestroy() { DropRewardedAd(); }

// ================= switching screens

std::vector<Ref<GameObject>> mainMenuManager::AllScreens() const {
    // This list serves both HideAllScreens and ShowLoadingScreen, so a screen left out of it would
    // stay visible behind the next one. The two bars and the levels' info panel count as screens
    // too: whoever wants them must show them again after the hiding.
    std::vector<Ref<GameObject>> screens = {
        _HomeScreen,    _SettingsScreen, _PlayScreen,   _CareerScreen,          _TrialsScreen,
        _PostersScreen, _RodeoScreen,    _ShopScreen,   _TrainingScreen,        _LicenseScreen,
        _CreditsScreen, _LoadingScreen,  _SplashScreen, _SpecialWarehouseScreen, _specialWarehouseLevelsScreen,
        _experienceScreen, _currencyScreen, _levelsInfoPanel};
    screens.insert(screens.end(), _warehouseScreens.begin(), _warehouseScreens.end());
    return screens;
}

void mainMenuManager::HideAllScreens() {
    for (const Ref<GameObject>& screen : AllScreens()) SetShown(screen, false);
}

// The usual first step of a screen change, to be called before the new screen is shown because it
// would hide that one as well. It also turns off the forklift camera, which OpenHomeScreen
// switches back on afterwards.
void mainMenuManager::DeactivateAllScreens() {
    if (_mobileNotifications) _mobileNotifications->CancelAllDisplayedNotificationsFunction();
    DisableAllPopupsAndSidebar();
    SetShown(_forkliftCamera, false);
    SetShown(_DevMenu, false);
    HideAllScreens();
}

// Closing everything brings the news section back. A caller that opens something in its place must
// therefore hide the section after this call, not before it.
void mainMenuManager::DisableAllPopupsAndSidebar() {
    if (_mobileNotifications) _mobileNotifications->CancelAllDisplayedNotificationsFunction();
    for (const Ref<GameObject>* popup : {&_moneyHelpPopup, &_lettersHelpPopup, &_licenseHelpPopup,
                                         &_trainingHelpPopup, &_careerHelpPopup, &_trialsHelpPopup,
                                         &_rodeoHelpPopup, &_sideBar}) {
        SetShown(*popup, false);
    }
    SetShown(_WhatsNewSection, true);
}

void mainMenuManager::ShowLoadingScreen() {
    _screensBeforeLoading.clear();
    // The visible screens are noted before the hiding, as afterwards none would be found. The
    // loading screen is itself in AllScreens and is left out, or CheckLevelInBuild would bring it
    // back together with the others.
    for (const Ref<GameObject>& screen : AllScreens()) {
        if (IsShown(screen) && screen.get() != _LoadingScreen.get()) _screensBeforeLoading.push_back(screen);
    }
    HideAllScreens();
    SetShown(_LoadingScreen, true);
}

void mainMenuManager::ShowNewItemsSign() { SetShown(_newItemsSign, true); }

void mainMenuManager::HideNewItemsSign() { SetShown(_newItemsSign, false); }

// The dirty flag is cleared here, so its old value is handed out through wasDirty: the caller
// needs it once the home screen is open, to decide whether the news section must be refreshed.
void mainMenuManager::LeaveSettingsTowardsHome(bool& wasDirty) {
    wasDirty = _settingsAreDirty;
    if (!_settingsAreDirty) return;
    SaveProfile();
    _settingsAreDirty = false;
    // The level's name is written again, in the language just chosen.
    turboUpdatingExperience = true;
    StartRoutine(UpdateExperience(), _experienceRoutine);
    SetShown(_WhatsNewSection, false);
}

// These three objects are not in AllScreens, so DeactivateAllScreens would leave them visible on
// the home screen.
void mainMenuManager::HidePreviewsForHome() {
    SetShown(_levelsStartButton, false);
    SetShown(_driverMenuAnimator, false);
    SetShown(_forkliftCustomization, false);
}

void mainMenuManager::Home() {
    bool wasDirty = false;
    if (!rewardedInterstitialAd) LoadAdInterstitialWithReward();
    LeaveSettingsTowardsHome(wasDirty);
    if (SecondsSinceLaunch() > kQuietStartSeconds) Click();
    HidePreviewsForHome();
    OpenHomeScreen();
    // Started after OpenHomeScreen, which shows the news section on its way; the routine then
    // switches it off and on again.
    if (wasDirty) StartCoroutine(UpdateNewsSection());
}

// Shared by Home and Back. It neither clicks nor saves settings, so both have to do that
// themselves beforehand.
void mainMenuManager::OpenHomeScreen() {
    Application::SetTargetFrameRate(kHomeFrameRate);
    DeactivateAllScreens();
    SetShown(_HomeScreen, true);
    ShowBarsOnHome();
    SetShown(_forkliftCamera, true);
    if (Profile()._newItems) {
        ShowNewItemsSign();
    } else {
        HideNewItemsSign();
    }
}

void mainMenuManager::ShowBarsOnHome() {
    SetShown(_experienceScreen, true);
    SetShown(_currencyScreen, true);
    // A hiding still pending from an earlier entrance of the bars would otherwise take them away
    // again shortly after they appear here.
    CancelInvoke("TweenCurrencyAndExperienceOut");
    CancelInvoke("HideCurrencyAndExperience");
    for (const Ref<GameObject>& object : _tempHideObjectsToShowCurrency) SetShown(object, true);
    PlaceBars(0);
    MoveBars(0, kSlideSeconds);
}

// The section goes off at the end of one frame and on at the end of the next, so it really passes
// through a hidden frame before it is enabled again. Home and Back use this only after settings
// were changed.
Coroutine mainMenuManager::UpdateNewsSection() {
    co_await WaitForEndOfFrame{};
    SetShown(_WhatsNewSection, false);
    co_await NextFrame{};
    co_await WaitForEndOfFrame{};
    SetShown(_WhatsNewSection, true);
}

// The play screen is not shown here: that is left to SetupPlayScreen, which must run after the
// hiding.
void mainMenuManager::PlayScreen() {
    Click();
    Application::SetTargetFrameRate(kListFrameRate);
    DeactivateAllScreens();
    SetupPlayScreen();
}

void mainMenuManager::CareerScreen() {
    Click();
    Application::SetTargetFrameRate(kListFrameRate);
    DeactivateAllScreens();
    // The warehouse list and the default selection are prepared again on each visit, before the
    // screen becomes visible, so that old content is not seen first.
    SetupCarrerScreen();
    SelectWarehouseDefault();
    SetShown(_CareerScreen, true);
}

void mainMenuManager::WarehouseScreen() {
    Click();
    Application::SetTargetFrameRate(kListFrameRate);
    DeselectAllLevels();
    DeactivateAllScreens();
    // _selectedWarehouse must be set before this screen is opened. An index without a screen shows
    // neither a warehouse nor the info panel.
    if (_selectedWarehouse >= 0 && _selectedWarehouse < static_cast<int>(_warehouseScreens.size())) {
        SetShown(_warehouseScreens[static_cast<size_t>(_selectedWarehouse)], true);
        SetShown(_levelsInfoPanel, true);
    }
    for (const Ref<GameObject>& object : _tempHideObjectsToShowCurrency) SetShown(object, true);
}

void mainMenuManager::TrialsScreen() {
    Click();
    DeactivateAllScreens();
    SetShown(_TrialsScreen, true);
}

void mainMenuManager::LicenseScreen() {
    Click();
    DeactivateAllScreens();
    SetShown(_LicenseScreen, true);
}

void mainMenuManager::CreditsScreen() {
    Click();
    Application::SetTargetFrameRate(kListFrameRate);
    DeactivateAllScreens();
    SetShown(_CreditsScreen, true);
}

void mainMenuManager::SettingsScreen() {
    Click();
    DeactivateAllScreens();
    SetupSettingsScreen();
    SetShown(_SettingsScreen, true);
    Application::SetTargetFrameRate(kListFrameRate);
}

void mainMenuManager::PostersScreen() {
    Click();
    DeactivateAllScreens();
    SetupPosterScreen();
    // Opening the screen counts as having seen the new poster, so the flag and its mark go
    // together. The flag is changed in the profile object only; this method doesn't save.
    Profile()._newPoster = false;
    SetShown(_PostersExclamation, false);
    SetShown(_PostersScreen, true);
}

void mainMenuManager::ShowSplashScreen() { Home(); }

void mainMenuManager::CloseSplashScreen() {
    SetShown(_SplashScreen, false);
    Home();
}

// ================= back buttons

void mainMenuManager::Back(Ref<GameObject> target) {
    Click();
    // The press has already clicked once above. The guard silences the clicks of the screen
    // methods called below.
    QuietClicks quiet(*this);
    SetShown(_levelsStartButton, false);
    SetShown(_driverMenuAnimator, false);
    // The destination is chosen by the name of the object passed in, so these names must match the
    // scene exactly. With an unknown name or no target the two previews are hidden and the screen
    // stays as it is.
    const std::string name = target ? target->name() : std::string();
    if (name == "Button_BackToHome") {
        bool wasDirty = false;
        LeaveSettingsTowardsHome(wasDirty);
        if (!rewardedInterstitialAd) LoadAdInterstitialWithReward();
        HidePreviewsForHome();
        OpenHomeScreen();
        if (wasDirty) StartCoroutine(UpdateNewsSection());
    } else if (name == "Button_BackToPlayScreen") {
        PlayScreen();
    } else if (name == "Button_BackToPlayScreenPage2") {
        PlayScreen();
        GameModesNextPage();
    } else if (name == "Button_BackToCareerScreen") {
        CareerScreen();
    } else if (name == "Button_BackToSettingsScreen") {
        SettingsScreen();
    } else if (name == "Button_BackToSpecialWarehouse") {
        SpecialWarehouseScreen();
    }
}

// ================= game-mode pages

void mainMenuManager::ShowGameModesPage(int page) {
    // The grid is laid out after its page has been switched on, and again on each visit to the
    // second page.
    SetShown(_page1, page == 1);
    SetShown(_page2, page == 2);
    if (page == 2 && _secondPageGrid) {
        _secondPageGrid->SetEnabled(true);
        _secondPageGrid->Reposition();
    }
    Click();
}

// With two pages both directions are toggles. They differ only when neither page is visible: next
// then opens the second, previous the first.
void mainMenuManager::GameModesNextPage() { ShowGameModesPage(IsShown(_page2) ? 1 : 2); }

void mainMenuManager::GameModesPreviousPage() { ShowGameModesPage(IsShown(_page1) ? 2 : 1); }

// ================= sidebar and help popups

void mainMenuManager::ToggleSidebar() {
    Click();
    // The developer menu can replace the sidebar only while the sidebar is closed. The request
    // depends on developer_, which the money and letters popups feed with their steps.
    if (!IsShown(_sideBar) && developer_.DeveloperMenuRequested()) {
        DisableAllPopupsAndSidebar();
        SetShown(_WhatsNewSection, false);
        SetShown(_forkliftCamera, false);
        ShowDevMenu();
        return;
    }
    // A press that does not open the developer menu throws away the steps collected so far.
    developer_.ClearSecretCombo();
    if (!IsShown(_sideBar)) {
        DisableAllPopupsAndSidebar();
        if (_sidebarGrid) _sidebarGrid->Reposition();
        SetShown(_sideBar, true);
        SetShown(_WhatsNewSection, false);
    } else {
        SetShown(_sideBar, false);
        SetShown(_WhatsNewSection, true);
    }
    SetShown(_forkliftCamera, true);
}

void mainMenuManager::CloseMoneyAndLettersPopups() {
    DisableAllPopupsAndSidebar();
    SetShown(_forkliftCamera, true);
}

// From the shop the home screen is opened first, without a click because the toggle has already
// made one. The popups are closed after that and before the new one is shown, since closing them
// also brings back the news section, which has to end up hidden.
void mainMenuManager::OpenCurrencyPopup(const Ref<GameObject>& popup) {
    if (IsShown(_ShopScreen)) {
        QuietClicks quiet(*this);
        Home();
    }
    DisableAllPopupsAndSidebar();
    SetShown(popup, true);
    SetShown(_WhatsNewSection, false);
}

void mainMenuManager::ToggleMoneyHelpPopup() {
    Click();
    if (!rewardedInterstitialAd) LoadAdInterstitialWithReward();
    if (_getCashByWatchingAdButton) _getCashByWatchingAdButton->gameObject()->SetActive(true);
    if (_getLettersByWatchingAdButton) _getLettersByWatchingAdButton->gameObject()->SetActive(true);
    SetShown(_regularCashHelpWidget, false);
    // This button closes whichever of the two popups is open: with the letters popup up, a press
    // closes it and does not switch to money.
    if (IsShown(_moneyHelpPopup) || IsShown(_lettersHelpPopup)) {
        CloseMoneyAndLettersPopups();
        return;
    }
    OpenCurrencyPopup(_moneyHelpPopup);
    developer_.AdvanceSecretCombo(DeveloperArea::ComboStep::OpenMoney);
}

void mainMenuManager::ToggleLettersHelpPopup() {
    Click();
    // Unlike the money button, this one switches over: an open money popup is closed and the
    // letters popup opens in the same press.
    if (IsShown(_moneyHelpPopup)) CloseMoneyAndLettersPopups();
    if (IsShown(_lettersHelpPopup)) {
        CloseMoneyAndLettersPopups();
        // Opening and closing the letters popup are reported as different steps, so each press of
        // the button advances the combination in its own way.
        developer_.AdvanceSecretCombo(DeveloperArea::ComboStep::CloseLetters);
        return;
    }
    OpenCurrencyPopup(_lettersHelpPopup);
    developer_.AdvanceSecretCombo(DeveloperArea::ComboStep::OpenLetters);
}

// The old state must be read before everything is closed, because the popup itself is among the
// things closed. Returns true when the popup is open afterwards.
bool mainMenuManager::ToggleOnePopup(const Ref<GameObject>& popup) {
    Click();
    const bool wasOpen = IsShown(popup);
    DisableAllPopupsAndSidebar();
    if (!wasOpen) SetShown(popup, true);
    return !wasOpen;
}

void mainMenuManager::ToggleTrainingHelpPopup() { ToggleOnePopup(_trainingHelpPopup); }

void mainMenuManager::ToggleLicenseHelpPopup() {
    // Only opening the popup starts this countdown, which Update then runs down; closing the popup
    // leaves it running.
    if (ToggleOnePopup(_licenseHelpPopup)) devMenuCurrentTimer = devMenuTimer;
}

void mainMenuManager::ToggleCareerHelpPopup() {
    ToggleOnePopup(_careerHelpPopup);
    SetShown(_forkliftCamera, true);
}

void mainMenuManager::ToggleTrialsHelpPopup() { ToggleOnePopup(_trialsHelpPopup); }

void mainMenuManager::ToggleRodeoHelpPopup() { ToggleOnePopup(_rodeoHelpPopup); }

// ================= quitting

void mainMenuManager::ShowAreYouSureQuestion() {
    Click();
    SetShown(AreYouSureQuestionScreen, true);
}

void mainMenuManager::HideAreYouSureQuestion() {
    Click();
    SetShown(AreYouSureQuestionScreen, false);
}

void mainMenuManager::AreYouSureQuestionYes() { QuitApplication(); }

void mainMenuManager::QuitApplication() {
    Click();
    Application::Quit();
}

// ================= the talking manager's introduction

void mainMenuManager::StartTutorialInMenu() {
    // The request is cleared before anything is shown, so that a later start of the menu in this
    // run doesn't repeat the introduction. The steps then follow by Invoke: after 1 second the
    // model slides in for 0.3 seconds, and the dialogue window appears at about 1.3 seconds.
    Profile().SetStartTutorialInMenu(false);
    DeactivateAllScreens();
    SetShown(_talkingManagerCamera, true);
    SetShown(_talkingManagerModel, true);
    SetShown(_talkingManagerWidget, true);
    if (_talkingManager) {
        _talkingManager->gameObject()->SetActive(true);
        _talkingManager->Say(0);
    }
    Invoke("TweenTalkingManagerIn", 1.0f);
}

void mainMenuManager::TweenTalkingManagerIn() {
    if (_talkingManagerModel) {
        // The model is put at the outer place first, so the slide begins there wherever the model
        // was left.
        _talkingManagerModel->transform()->SetLocalPosition(kManagerOutside);
        TweenPosition::Begin(*_talkingManagerModel, kSlideSeconds, kManagerInside, Ease::Out);
    }
    Invoke("ShowTalkingManagerDialogueWindow", kSlideSeconds);
}

void mainMenuManager::ShowTalkingManagerDialogueWindow() { SetShown(_talkingManagerDialogueWindow, true); }

void mainMenuManager::TalkingManagerNext(Ref<GameObject> button) {
    Click();
    // The button's object name is the number of the dialogue to say next: a button named "4" leads
    // to dialogue 4. A negative result is treated as a wrongly named button, and the current
    // dialogue stays.
    const int next = NameNumber(button.get());
    if (next < 0) {
        Debug::LogWarning("A talking manager button must be named with the next dialogue's number");
        return;
    }
    if (_talkingManager) _talkingManager->Say(next);
}

// The window closes first, then the model slides out. The objects are hidden only after the same
// 0.3 seconds, because hiding them at once would cut the slide off.
void mainMenuManager::TweenTalkingManagerOut() {
    SetShown(_talkingManagerDialogueWindow, false);
    if (_talkingManagerModel) TweenPosition::Begin(*_talkingManagerModel, kSlideSeconds, kManagerOutside, Ease::In);
    Invoke("HideTalkingManager", kSlideSeconds);
}

void mainMenuManager::HideTalkingManager() {
    if (_talkingManager) _talkingManager->gameObject()->SetActive(false);
    SetShown(_talkingManagerCamera, false);
    SetShown(_talkingManagerModel, false);
    SetShown(_talkingManagerWidget, false);
}

void mainMenuManager::TalkingManagerFinishTalking() {
    Click();
    QuietClicks quiet(*this);
    // Home opens while the manager is still sliding out. His camera, model and widget are not in
    // AllScreens, so the hiding of screens doesn't interrupt him; HideTalkingManager removes them
    // later.
    TweenTalkingManagerOut();
    Home();
}

void mainMenuManager::RateTheGameAtStart() {
    TalkingManagerFinishTalking();
    Application::OpenURL(_storePage);
}

// ================= links and services

void mainMenuManager::NewsOpenThirdWarehouse() { CareerScreen(); }

void mainMenuManager::NewsOpenSantaWarehouse() {
    PlayScreen();
    // PlayScreen has made the one click of this press; the guard comes after it so that turning
    // the page stays silent.
    QuietClicks quiet(*this);
    GameModesNextPage();
}

void mainMenuManager::NewsRateTheGame() {
    Click();
    Application::OpenURL(_storePage);
}

void mainMenuManager::UpdateApp() { NewsRateTheGame(); }

void mainMenuManager::NewsLocalizor() {
    Click();
    Application::OpenURL(_translationPage);
}

void mainMenuManager::PrivacyPolicy() { Click(); }

void mainMenuManager::ShowAchievements() {
    Click();
    SocialService& service = Social::Get();
    // Without a sign-in the button clicks and does nothing more; no sign-in is started from here.
    if (!service.IsSignedIn()) return;
    // The desktop service has no window of its own: its view is the log.
    service.LoadAchievements([](const std::vector<AchievementState>& achievements) {
        int done = 0;
        for (const AchievementState& a : achievements) done += a.completed ? 1 : 0;
        Debug::Log("Achievements: " + std::to_string(done) + " of " + std::to_string(achievements.size()) +
                   " reported complete");
    });
}

void mainMenuManager::ShowLeaderboards() {
    Click();
    SocialService& service = Social::Get();
    if (!service.IsSignedIn()) return;
    // Asks for ten scores. The callback keeps its own copy of the id and no pointer to the menu,
    // so it can be answered after the menu is gone.
    service.LoadScores(_leaderboardId, 10, [id = _leaderboardId](const LeaderboardPage& page) {
        Debug::Log("Leaderboard " + id + ": " + std::to_string(page.top.size()) + " scores, the player's rank " +
                   std::to_string(page.player.rank));
    });
}

void mainMenuManager::SaveData() { SaveProfile(); }
