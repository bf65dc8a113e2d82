// The hidden developer panel: test actions that change the profile in memory
// (the next save by any other operation keeps them), opened by a fixed
// sequence of taps on the help popups in the developer language.
#include "core/PlayerDataManager.h"
#include "menu/LicenseLevels.h"
#include "menu/mainMenuManager.h"
#include "platform/engine/GameObject.h"
#include "platform/loc/Localization.h"
#include "platform/ui/Loc.h"

namespace {
// Level ids the test actions treat as playable levels.
constexpr int kCareerAndTutorialEnd = 49;
constexpr int kTrainingFirst = 100, kTrainingLast = 117;
constexpr int kSeasonalFirst = 120, kSeasonalLast = 171;
constexpr int kUnlockIds = 250;
}  // namespace

void mainMenuManager::ReflectDeveloper(TypeBuilder<mainMenuManager>& t) {
    using M = mainMenuManager;
    t.field("_DevMenu", &M::_DevMenu);
    t.field("_alphaIndicator", &M::_alphaIndicator);
    t.field("_secretComboFirstHit", &M::_secretComboFirstHit);
    t.field("_secretComboSecondHit", &M::_secretComboSecondHit);
    t.field("_secretComboThirdHit", &M::_secretComboThirdHit);
    t.field("devMenuTimer", &M::devMenuTimer);
    t.field("devMenuCurrentTimer", &M::devMenuCurrentTimer);

    t.op("ShowDevMenu", &M::ShowDevMenu);
    t.op("HideDevMenu", &M::HideDevMenu);
    t.op("TestAddMoney1000", &M::TestAddMoney1000);
    t.op("TestAddMoney10000", &M::TestAddMoney10000);
    t.op("TestAddMoney100000", &M::TestAddMoney100000);
    t.op("TestAddLetters10", &M::TestAddLetters10);
    t.op("TestAddLetters100", &M::TestAddLetters100);
    t.op("TestAddExperience100", &M::TestAddExperience100);
    t.op("TestAddExperience500", &M::TestAddExperience500);
    t.op("TestMaxLevel", &M::TestMaxLevel);
    t.op("ReseCashAndLetters", &M::ReseCashAndLetters);
    t.op("TestFinishLevels", &M::TestFinishLevels);
    t.op("TestUnlockChallenges", &M::TestUnlockChallenges);
    t.op("TestUnlockCustomization", &M::TestUnlockCustomization);
    t.op("TestUnlockLootPallet", &M::TestUnlockLootPallet);
    t.op("TestForceUnlockSpecialWarehouse", &M::TestForceUnlockSpecialWarehouse);
    t.op("ToggleAlpha", &M::ToggleAlpha);
}

// ================= the opening sequence
//
// Open the money help popup, open the letters help popup (from the money
// popup), close the letters help popup; then open the license help popup
// and press the sidebar button within devMenuTimer seconds, with the
// interface in the developer language.

void mainMenuManager::ClearSecretCombo() {
    _secretComboFirstHit = _secretComboSecondHit = _secretComboThirdHit = false;
}

void mainMenuManager::AdvanceSecretCombo(ComboStep step) {
    const bool expected = (step == ComboStep::OpenMoney && !_secretComboFirstHit) ||
                          (step == ComboStep::OpenLetters && _secretComboFirstHit && !_secretComboSecondHit) ||
                          (step == ComboStep::CloseLetters && _secretComboSecondHit && !_secretComboThirdHit);
    if (!expected) {
        ClearSecretCombo();
        return;
    }
    switch (step) {
        case ComboStep::OpenMoney: _secretComboFirstHit = true; break;
        case ComboStep::OpenLetters: _secretComboSecondHit = true; break;
        case ComboStep::CloseLetters: _secretComboThirdHit = true; break;
    }
}

bool mainMenuManager::DeveloperMenuRequested() const {
    return IsShown(_licenseHelpPopup) && devMenuCurrentTimer > 0 && _secretComboFirstHit && _secretComboSecondHit &&
           _secretComboThirdHit && Loc::Current().CurrentLanguage() == kDeveloperLanguage;
}

void mainMenuManager::ShowDevMenu() {
    SetShown(_alphaIndicator, _isAlpha);
    SetShown(_DevMenu, true);
    ClearSecretCombo();
}

void mainMenuManager::HideDevMenu() {
    Click();
    SetShown(_DevMenu, false);
    SetShown(_forkliftCamera, true);
    DisableAllPopupsAndSidebar();
}

// ================= the test actions

void mainMenuManager::AddAndRefresh(int cash, int letters, int experience) {
    PlayerDataManager& profile = Profile();
    if (cash != 0) profile.AddCash(cash);
    if (letters != 0) profile.AddLetters(letters);
    if (experience != 0) profile.AddExperience(experience);
    UpdateExperienceCashAndLetters();
}

void mainMenuManager::TestAddMoney1000() { AddAndRefresh(1000, 0, 0); }
void mainMenuManager::TestAddMoney10000() { AddAndRefresh(10000, 0, 0); }
void mainMenuManager::TestAddMoney100000() { AddAndRefresh(100000, 0, 0); }
void mainMenuManager::TestAddLetters10() { AddAndRefresh(0, 10, 0); }
void mainMenuManager::TestAddLetters100() { AddAndRefresh(0, 100, 0); }
// The button names promise more than they give: small steps suit testing the bar.
void mainMenuManager::TestAddExperience100() { AddAndRefresh(0, 0, 20); }
void mainMenuManager::TestAddExperience500() { AddAndRefresh(0, 0, 100); }
void mainMenuManager::TestMaxLevel() { AddAndRefresh(0, 0, LicenseLevels::kMaxShownExperience); }

void mainMenuManager::ReseCashAndLetters() {
    PlayerDataManager& profile = Profile();
    profile.SubstractCash(profile.GetCurrentCash());
    profile.SubstractLetters(profile.GetCurrentLetters());
    UpdateExperienceCashAndLetters();
}

void mainMenuManager::TestFinishLevels() {
    PlayerDataManager& profile = Profile();
    for (int id = 0; id <= kCareerAndTutorialEnd; ++id) profile.ChangeLevelProgress(id, 2);
    for (int id = kTrainingFirst; id <= kTrainingLast; ++id) profile.ChangeLevelProgress(id, 1);
    for (int id = kSeasonalFirst; id <= kSeasonalLast; ++id) profile.ChangeLevelProgress(id, 1);
}

void mainMenuManager::TestUnlockChallenges() {
    PlayerDataManager& profile = Profile();
    auto unlock = [&](int id) {
        profile.UnlockChallenge1(id, 2);
        profile.UnlockChallenge2(id, 2);
        profile.UnlockChallenge3(id, 1);
    };
    for (int id = 0; id <= kCareerAndTutorialEnd; ++id) unlock(id);
    for (int id = kSeasonalFirst; id <= kSeasonalLast; ++id) unlock(id);
}

void mainMenuManager::TestUnlockCustomization() {
    PlayerDataManager& profile = Profile();
    for (int id = 0; id < kUnlockIds; ++id) profile.ChangeUnlockData(id, 1);
    for (int owned : {0, 10, 50, 100}) profile.ChangeUnlockData(owned, 2);
}

void mainMenuManager::TestUnlockLootPallet() { ShowBoxCollectPanelAfterWatchingAd(); }

void mainMenuManager::TestForceUnlockSpecialWarehouse() {
    Profile()._forceUnlockSpecialWarehouse = true;
    SetSpecialWarehouseOpen();
}

void mainMenuManager::ToggleAlpha() {
    _isAlpha = !_isAlpha;
    SetShown(_alphaIndicator, _isAlpha);
}
