// The hidden developer panel: test actions that change the profile in memory
// (the next save by any other operation keeps them), opened by a fixed
// sequence of taps on the help popups in the developer language.
#include "core/PlayerDataManager.h"
#include "menu/DeveloperArea.h"
#include "menu/LicenseLevels.h"
#include "menu/mainMenuManager.h"
#include "platform/engine/GameObject.h"
#include "platform/loc/Localization.h"
#include "platform/ui/Loc.h"

namespace {
// Level ids the test actions treat as playable levels.
constexpr int kCareerAndTutorialEnd = 49;
// Both ends are included, giving the same 18 ids that GetCurrentTotalTrainingStars counts.
constexpr int kTrainingFirst = 100, kTrainingLast = 117;
// Ends just before 172, the first rodeo id of the career totals, so the test actions leave rodeo
// levels untouched.
constexpr int kSeasonalFirst = 120, kSeasonalLast = 171;
// An exclusive end: ids 0 to 249 are unlocked.
constexpr int kUnlockIds = 250;
}  // namespace

// A field the developer area owns, under the menu's name for it.
#define DEVELOPER_FIELD(name)                                           \
    t.property(                                                         \
        #name, [](const mainMenuManager& m) { return m.developer_.name; }, \
        [](mainMenuManager& m, const auto& value) { m.developer_.name = value; })

void mainMenuManager::ReflectDeveloper(TypeBuilder<mainMenuManager>& t) {
    using M = mainMenuManager;
    // The macro expands to a call on t, so it works only where the builder has that name. Reads
    // and writes go straight to developer_, and the menu keeps no copy.
    DEVELOPER_FIELD(_DevMenu);
    DEVELOPER_FIELD(_alphaIndicator);
    DEVELOPER_FIELD(_secretComboFirstHit);
    DEVELOPER_FIELD(_secretComboSecondHit);
    DEVELOPER_FIELD(_secretComboThirdHit);
    DEVELOPER_FIELD(devMenuTimer);
    DEVELOPER_FIELD(devMenuCurrentTimer);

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

void DeveloperArea::ClearSecretCombo() {
    _secretComboFirstHit = _secretComboSecondHit = _secretComboThirdHit = false;
}

// Accepts a step only if it is the next one due. Each flag requires the one before it, so the
// third flag implies the whole order was kept.
void DeveloperArea::AdvanceSecretCombo(ComboStep step) {
    const bool expected = (step == ComboStep::OpenMoney && !_secretComboFirstHit) ||
                          (step == ComboStep::OpenLetters && _secretComboFirstHit && !_secretComboSecondHit) ||
                          (step == ComboStep::CloseLetters && _secretComboSecondHit && !_secretComboThirdHit);
    // A wrong step clears everything and does not count as a new start. Opening the money popup
    // twice in a row therefore leaves no flag set, and it must be opened once more to begin.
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

// Only answers the question and changes nothing. The timer must still be above zero while the
// license popup is open, and all three flags must be set.
bool DeveloperArea::DeveloperMenuRequested() const {
    return menu_.IsShown(menu_._licenseHelpPopup) && devMenuCurrentTimer > 0 && _secretComboFirstHit && _secretComboSecondHit &&
           _secretComboThirdHit && Loc::Current().CurrentLanguage() == mainMenuManager::kDeveloperLanguage;
}

void DeveloperArea::ShowDevMenu() {
    menu_.SetShown(_alphaIndicator, menu_._isAlpha);
    menu_.SetShown(_DevMenu, true);
    // The sequence is used up by opening the panel and has to be entered again for the next time.
    ClearSecretCombo();
}

void DeveloperArea::HideDevMenu() {
    menu_.Click();
    menu_.SetShown(_DevMenu, false);
    menu_.SetShown(menu_._forkliftCamera, true);
    menu_.DisableAllPopupsAndSidebar();
}

// ================= the test actions

void DeveloperArea::AddAndRefresh(int cash, int letters, int experience) {
    PlayerDataManager& profile = menu_.Profile();
    // Zero amounts are skipped, so a test action touches only the currency it is meant for.
    if (cash != 0) profile.AddCash(cash);
    if (letters != 0) profile.AddLetters(letters);
    if (experience != 0) profile.AddExperience(experience);
    // Refreshes the display only; the profile is not saved here.
    menu_.UpdateExperienceCashAndLetters();
}

void mainMenuManager::TestAddMoney1000() { developer_.AddAndRefresh(1000, 0, 0); }
void mainMenuManager::TestAddMoney10000() { developer_.AddAndRefresh(10000, 0, 0); }
void mainMenuManager::TestAddMoney100000() { developer_.AddAndRefresh(100000, 0, 0); }
void mainMenuManager::TestAddLetters10() { developer_.AddAndRefresh(0, 10, 0); }
void mainMenuManager::TestAddLetters100() { developer_.AddAndRefresh(0, 100, 0); }
// The button names promise more than they give: small steps suit testing the bar.
void mainMenuManager::TestAddExperience100() { developer_.AddAndRefresh(0, 0, 20); }
void mainMenuManager::TestAddExperience500() { developer_.AddAndRefresh(0, 0, 100); }
// Adds the maximum on top of the experience already held instead of setting it.
void mainMenuManager::TestMaxLevel() { developer_.AddAndRefresh(0, 0, LicenseLevels::kMaxShownExperience); }

void DeveloperArea::ResetCashAndLetters() {
    PlayerDataManager& profile = menu_.Profile();
    // Subtracting the current amount from itself brings the balance to zero: 350 - 350.
    profile.SubstractCash(profile.GetCurrentCash());
    profile.SubstractLetters(profile.GetCurrentLetters());
    menu_.UpdateExperienceCashAndLetters();
}

// Overwrites the progress of whole id ranges, so higher values already reached are lowered too,
// such as a career level going from 3 to 2.
void DeveloperArea::FinishLevels() {
    PlayerDataManager& profile = menu_.Profile();
    // The career total counts ids 1 to 50, so ids 1 to 49 at progress 2 bring it 98 stars.
    for (int id = 0; id <= kCareerAndTutorialEnd; ++id) profile.ChangeLevelProgress(id, 2);
    for (int id = kTrainingFirst; id <= kTrainingLast; ++id) profile.ChangeLevelProgress(id, 1);
    for (int id = kSeasonalFirst; id <= kSeasonalLast; ++id) profile.ChangeLevelProgress(id, 1);
}

void DeveloperArea::UnlockChallenges() {
    PlayerDataManager& profile = menu_.Profile();
    // Captures by reference, which is fine because it runs only inside this function.
    auto unlock = [&](int id) {
        profile.UnlockChallenge1(id, 2);
        profile.UnlockChallenge2(id, 2);
        profile.UnlockChallenge3(id, 1);
    };
    // Training ids are left out here, although FinishLevels does include them.
    for (int id = 0; id <= kCareerAndTutorialEnd; ++id) unlock(id);
    for (int id = kSeasonalFirst; id <= kSeasonalLast; ++id) unlock(id);
}

void DeveloperArea::UnlockCustomization() {
    PlayerDataManager& profile = menu_.Profile();
    // The order matters: every id is first set to 1, then four of them are raised to 2. Reversed,
    // this loop would put those four back to 1.
    for (int id = 0; id < kUnlockIds; ++id) profile.ChangeUnlockData(id, 1);
    for (int owned : {0, 10, 50, 100}) profile.ChangeUnlockData(owned, 2);
}

// Calls the loot pallet step directly, without going through WatchAdvert.
void mainMenuManager::TestUnlockLootPallet() { ShowBoxCollectPanelAfterWatchingAd(); }

void DeveloperArea::ForceUnlockSpecialWarehouse() {
    // The flag is set first, then the menu is told to bring the special warehouse up to date.
    menu_.Profile()._forceUnlockSpecialWarehouse = true;
    menu_.SetSpecialWarehouseOpen();
}

// Flips the flag and its indicator only. Warehouse locks are not rebuilt here, so the limit to
// warehouses 0 and 1 shows on the buttons after the next SetupWarehouseLocks.
void DeveloperArea::ToggleAlpha() {
    menu_._isAlpha = !menu_._isAlpha;
    menu_.SetShown(_alphaIndicator, menu_._isAlpha);
}

// ================= the menu's names for the panel's operations

void mainMenuManager::ShowDevMenu() { developer_.ShowDevMenu(); }
void mainMenuManager::HideDevMenu() { developer_.HideDevMenu(); }
// Registered under this spelling, while the developer area spells its own method differently; the
// registered name and this one have to stay in step.
void mainMenuManager::ReseCashAndLetters() { developer_.ResetCashAndLetters(); }
void mainMenuManager::TestFinishLevels() { developer_.FinishLevels(); }
void mainMenuManager::TestUnlockChallenges() { developer_.UnlockChallenges(); }
void mainMenuManager::TestUnlockCustomization() { developer_.UnlockCustomization(); }
void mainMenuManager::TestForceUnlockSpecialWarehouse() { developer_.ForceUnlockSpecialWarehouse(); }
void mainMenuManager::ToggleAlpha() { developer_.ToggleAlpha(); }
