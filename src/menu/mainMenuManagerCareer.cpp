// The career map: warehouses that open by stars, their levels that open one
// after the other, the star and challenge counts and the star totals.
#include <cmath>

#include "core/PlayerDataManager.h"
#include "menu/ChallengeGroups.h"
#include "menu/MenuObjects.h"
#include "menu/mainMenuButton.h"
#include "menu/mainMenuManager.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Loc.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIWidget.h"

namespace {
constexpr float kCareerStarsShown = 126;  // 42 levels of three stars
// One star for each of the 18 training ids, 100 to 117.
constexpr float kTrainingStarsShown = 18;
// Five rodeo ids, 172 to 176, at three stars each.
constexpr float kRodeoStarsShown = 15;
// The career total counts these level ids, more than the 42 that exist.
constexpr int kFirstCareerId = 1;
constexpr int kLastCountedCareerId = 50;
// Past this share of the bar the count moves off the filled part.
constexpr float kLabelMovesLeftAbove = 0.6f;

void SetText(const Ref<UILabel>& label, const std::string& text) {
    if (label) label->text = text;
}

// Switches the label's parent so that whatever sits beside the label goes with it. A label without
// a parent is switched by itself.
void SetParentShown(const Ref<UILabel>& label, bool shown) {
    if (!label) return;
    GameObject* parent = label->gameObject()->parent();
    (parent ? parent : label->gameObject())->SetActive(shown);
}

std::string Count(int value) { return std::to_string(value); }
}  // namespace

void mainMenuManager::ReflectCareer(TypeBuilder<mainMenuManager>& t) {
    using M = mainMenuManager;
    // Also fixes the level numbering: FirstLevelOfWarehouse sums these sizes, so changing one
    // entry moves the first level of every later warehouse.
    t.field("_levelsPerWarehouse", &M::_levelsPerWarehouse);
    // Indexed by warehouse. IsWarehouseUnlockable never reads entry 0, because the first warehouse
    // is open without stars.
    t.field("_starsToUnlockWarehouse", &M::_starsToUnlockWarehouse);
    t.field("_currentTotalStars", &M::_currentTotalStars);
    // Counted from 0, while _selectedLevel holds a level number counted from 1, or -1 when no
    // level is chosen.
    t.field("_selectedWarehouse", &M::_selectedWarehouse);
    t.field("_selectedLevel", &M::_selectedLevel);
    t.field("_warehouseButtons", &M::_warehouseButtons);
    t.field("_warehouseImages", &M::_warehouseImages);
    t.field("_warehouseStarsLabel", &M::_warehouseStarsLabel);
    t.field("_warehouseEasyChallengesLabel", &M::_warehouseEasyChallengesLabel);
    t.field("_warehouseNormalChallengesLabel", &M::_warehouseNormalChallengesLabel);
    t.field("_warehouseHardChallengesLabel", &M::_warehouseHardChallengesLabel);
    t.field("_warehouseStartToUnlock", &M::_warehouseStartToUnlock);
    t.field("_warehouseNextButton", &M::_warehouseNextButton);
    t.field("_levelsButtons", &M::_levelsButtons);
    t.field("_levelsStartButton", &M::_levelsStartButton);
    t.field("_levelsInfoPanel", &M::_levelsInfoPanel);
    t.field("_levelsEasyChallengesLabel", &M::_levelsEasyChallengesLabel);
    t.field("_levelsNormalChallengesLabel", &M::_levelsNormalChallengesLabel);
    t.field("_levelsHardChallengesLabel", &M::_levelsHardChallengesLabel);
    t.field("_specialLevelsEasyChallengesLabel", &M::_specialLevelsEasyChallengesLabel);
    t.field("_specialLevelsNormalChallengesLabel", &M::_specialLevelsNormalChallengesLabel);
    t.field("_specialLevelsHardChallengesLabel", &M::_specialLevelsHardChallengesLabel);
    t.field("_starsProgressBar", &M::_starsProgressBar);
    t.field("_starsProgressBarLabel", &M::_starsProgressBarLabel);
    t.field("_careerStarsCountLabel", &M::_careerStarsCountLabel);
    t.field("_careerStarsCountLabelLeft", &M::_careerStarsCountLabelLeft);
    t.field("_careerExclamation", &M::_careerExclamation);
    t.field("_trainingStarsProgressBar", &M::_trainingStarsProgressBar);
    t.field("_trainingStarsCountLabel", &M::_trainingStarsCountLabel);
    t.field("_trainingStarsCountLabelLeft", &M::_trainingStarsCountLabelLeft);
    t.field("_trainingExclamation", &M::_trainingExclamation);
    t.field("_rodeoStarsProgressBar", &M::_rodeoStarsProgressBar);
    t.field("_rodeoStarsCountLabel", &M::_rodeoStarsCountLabel);
    t.field("_rodeoStarsCountLabelLeft", &M::_rodeoStarsCountLabelLeft);
    t.field("_rodeoExclamation", &M::_rodeoExclamation);

    t.op("SetupCarrerScreen", &M::SetupCarrerScreen);
    t.op("SelectWarehouseDefault", &M::SelectWarehouseDefault);
    t.op("SelectWarehouse", &M::SelectWarehouse);
    t.op("SelectWarehouseAndOpen", &M::SelectWarehouseAndOpen);
    t.op("SelectLevel", &M::SelectLevel);
    t.op("StartLevel", &M::StartLevel);
    t.op("SetupWarehouseLocks", &M::SetupWarehouseLocks);
    t.op("SetupLevelLocks", &M::SetupLevelLocks);
    t.op("UnlockWarehouse", &M::UnlockWarehouse);
    t.op("UnlockLevel", &M::UnlockLevel);
    t.op("SetupStarsForWarehouse", &M::SetupStarsForWarehouse);
    t.op("SetupStarsForAllLevels", &M::SetupStarsForAllLevels);
    t.op("SetupStarsForLevel", &M::SetupStarsForLevel);
    t.op("GetCurrentTotalStars", &M::GetCurrentTotalStars);
    t.op("GetCurrentTotalTrainingStars", &M::GetCurrentTotalTrainingStars);
    t.op("GetCurrentTotalRodeoStars", &M::GetCurrentTotalRodeoStars);
    t.op("DeselectAllWarehouses", &M::DeselectAllWarehouses);
    t.op("DeselectAllLevels", &M::DeselectAllLevels);
    t.op("ShowWarehouseStars", &M::ShowWarehouseStars);
    t.op("HideWarehouseStars", &M::HideWarehouseStars);
}

// Adds up the sizes of the warehouses before this one. With sizes 10 and 8, warehouse 0 starts at
// level 1, warehouse 1 at 11 and warehouse 2 at 19. An index past the table gives the level after
// the last one.
int mainMenuManager::FirstLevelOfWarehouse(int index) const {
    int first = 1;
    for (int w = 0; w < index && w < static_cast<int>(_levelsPerWarehouse.size()); ++w) {
        first += _levelsPerWarehouse[static_cast<size_t>(w)];
    }
    return first;
}

// The lock state is kept nowhere but in the button's children: ShowButtonLocked shows child 0 for
// open and child 1 for locked. Locks must therefore be set up before a selection asks for them.
bool mainMenuManager::IsButtonUnlocked(const mainMenuButton* button) {
    return button && MenuObjects::IsChildShown(button->gameObject(), 0);
}

// ================= star totals

void mainMenuManager::WriteTotals(float total, float maximum, const Ref<UIProgressBar>& bar,
                                  const Ref<UILabel>& label, const Ref<UILabel>& left,
                                  const Ref<GameObject>& exclamation, bool setBar) {
    // Both labels get the same text, since only their position differs and either may be the
    // visible one.
    const std::string text = Count(static_cast<int>(total)) + "/" + Count(static_cast<int>(maximum));
    SetText(label, text);
    SetText(left, text);
    // Any progress at all removes the exclamation mark.
    if (total > 0) SetShown(exclamation, false);
    // The bar takes a share, so 9 of 18 sets 0.5. The maximum is a divisor and must not be zero;
    // the callers pass 126, 18 and 15.
    if (setBar && bar) bar->SetValue(total / maximum);
    // The comparison is strict. For the career, 75 of 126 is about 0.595 and keeps the normal
    // label, while 76 is about 0.603 and swaps to the left one.
    if (total / maximum > kLabelMovesLeftAbove) {
        if (label) label->gameObject()->SetActive(false);
        if (left) left->gameObject()->SetActive(true);
    }
}

// Besides writing the labels, this refreshes _currentTotalStars, which the warehouse locks and the
// text on a locked warehouse read. Call it before either of them when progress has changed.
float mainMenuManager::GetCurrentTotalStars() {
    const PlayerDataManager& profile = Profile();
    float total = 0;
    // Progress is added as it stands, so a level with progress 3 brings three stars.
    for (int id = kFirstCareerId; id <= kLastCountedCareerId; ++id) total += static_cast<float>(profile.GetLevelProgress(id));
    _currentTotalStars = total;
    SetText(_starsProgressBarLabel, Count(static_cast<int>(total)) + "/" + Count(static_cast<int>(kCareerStarsShown)));
    // The career bar itself is set when the play screen opens.
    WriteTotals(total, kCareerStarsShown, _starsProgressBar, _careerStarsCountLabel, _careerStarsCountLabelLeft,
                _careerExclamation, false);
    return total;
}

// Sums the training ids and writes bar, labels and exclamation mark in one go. Unlike the career
// total, the result is not kept in a field.
float mainMenuManager::GetCurrentTotalTrainingStars() {
    const PlayerDataManager& profile = Profile();
    float total = 0;
    // A training level is worth one star, and only at progress exactly 2; progress 1 adds nothing.
    // All 18 ids at 2 give the full 18/18.
    for (int id = 100; id <= 117; ++id) total += profile.GetLevelProgress(id) == 2 ? 1.0f : 0.0f;
    WriteTotals(total, kTrainingStarsShown, _trainingStarsProgressBar, _trainingStarsCountLabel,
                _trainingStarsCountLabelLeft, _trainingExclamation, true);
    return total;
}

float mainMenuManager::GetCurrentTotalRodeoStars() {
    const PlayerDataManager& profile = Profile();
    float total = 0;
    // Rodeo levels add their progress directly, like career levels, so progress 3, 2 and 0 on
    // three of them makes 5.
    for (int id = 172; id <= 176; ++id) total += static_cast<float>(profile.GetLevelProgress(id));
    WriteTotals(total, kRodeoStarsShown, _rodeoStarsProgressBar, _rodeoStarsCountLabel, _rodeoStarsCountLabelLeft,
                _rodeoExclamation, true);
    return total;
}

// ================= locks and counts

void mainMenuManager::SetupCarrerScreen() {
    // The locks follow the stars the profile holds now.
    GetCurrentTotalStars();
    // All warehouses write to the same labels, while each has its own button percentage. Warehouse
    // 0 goes last so that its counts are the ones left on the labels, matching the image shown
    // below.
    for (int w : {1, 2, 3, 4, 0}) SetupStarsForWarehouse(w);
    // Reads _currentTotalStars, so it has to follow GetCurrentTotalStars above.
    SetupWarehouseLocks();
    SetupLevelLocks();
    // Clears the image of an earlier selection first; otherwise two warehouse images could be
    // visible together.
    HideWarehouseImages();
    ShowWarehouseImage(0);
    if (_warehouseStartToUnlock) _warehouseStartToUnlock->gameObject()->SetActive(false);
    SetupStarsForAllLevels();
}

// Decides from the star total stored by GetCurrentTotalStars; it does not count the stars again.
bool mainMenuManager::IsWarehouseUnlockable(int index) const {
    if (index == 0) return true;
    // A warehouse with no entry in the star table stays locked.
    if (index < 0 || index >= static_cast<int>(_starsToUnlockWarehouse.size())) return false;
    // In alpha mode only warehouses 0 and 1 can open, however many stars there are.
    if (_isAlpha && index > 1) return false;
    // Enough stars alone do not open a warehouse; it must also be among the available ones. With
    // _warehousesAvailable at 4, index 4 stays locked at any total.
    return _currentTotalStars >= static_cast<float>(_starsToUnlockWarehouse[static_cast<size_t>(index)]) &&
           index < _warehousesAvailable;
}

// Locks are rebuilt from the profile every time, so a button that no longer
// qualifies (after the progress was erased) shows locked again.
void mainMenuManager::SetupWarehouseLocks() {
    for (int w = 0; w < static_cast<int>(_warehouseButtons.size()); ++w) {
        if (IsWarehouseUnlockable(w)) {
            UnlockWarehouse(w);
        } else if (_warehouseButtons[static_cast<size_t>(w)]) {
            ShowButtonLocked(_warehouseButtons[static_cast<size_t>(w)]->gameObject(), true);
        }
    }
}

// Child 0 is the open look and child 1 the locked one. Exactly one is meant to show, and
// IsButtonUnlocked reads child 0 back as the state.
void mainMenuManager::ShowButtonLocked(const GameObject* button, bool locked) {
    MenuObjects::SetChildShown(button, 0, !locked);
    MenuObjects::SetChildShown(button, 1, locked);
}

// Changes only the look of the button. The star condition is tested by SetupWarehouseLocks before
// it calls this.
void mainMenuManager::UnlockWarehouse(int index) {
    if (index < 0 || index >= static_cast<int>(_warehouseButtons.size()) || !_warehouseButtons[static_cast<size_t>(index)]) {
        return;
    }
    ShowButtonLocked(_warehouseButtons[static_cast<size_t>(index)]->gameObject(), false);
}

// Rebuilds every level button from the profile: a level is open if it is the first of a warehouse
// or the level before it has any progress.
void mainMenuManager::SetupLevelLocks() {
    const PlayerDataManager& profile = Profile();
    for (int i = 0; i < static_cast<int>(_levelsButtons.size()); ++i) {
        bool firstOfWarehouse = false;
        for (int w = 0; w < static_cast<int>(_levelsPerWarehouse.size()); ++w) {
            // First levels are level numbers and i is a button index, hence the minus one. If
            // warehouse 1 starts at level 11, button 10 counts as a first level and opens without
            // progress on level 10.
            firstOfWarehouse |= i == FirstLevelOfWarehouse(w) - 1;
        }
        // Button i is level i + 1; the level before it is level i.
        if (firstOfWarehouse || profile.GetLevelProgress(i) > 0) {
            UnlockLevel(i);
        } else if (mainMenuButton* button = _levelsButtons[static_cast<size_t>(i)].get()) {
            ShowButtonLocked(button->gameObject(), true);
            // The stars fade along with the lock; UnlockLevel makes them opaque again.
            button->SetStarsTransparent();
        }
    }
}

// Takes the button index, not the level number: index 4 opens level 5. Indexes out of range and
// empty entries are ignored.
void mainMenuManager::UnlockLevel(int index) {
    if (index < 0 || index >= static_cast<int>(_levelsButtons.size())) return;
    mainMenuButton* button = _levelsButtons[static_cast<size_t>(index)].get();
    if (!button) return;
    ShowButtonLocked(button->gameObject(), false);
    button->SetStarsOpaque();
}

// Writes the counts of one warehouse to the shared labels and its completion to its own button.
// Calling it for another warehouse replaces the label texts.
void mainMenuManager::SetupStarsForWarehouse(int index) {
    if (index < 0 || index >= static_cast<int>(_levelsPerWarehouse.size())) return;
    const int n = _levelsPerWarehouse[static_cast<size_t>(index)];
    int stars = 0;
    // One call gathers both results: the challenge groups are returned and the stars come back
    // through the pointer.
    const ChallengeGroups groups = ChallengeGroups::OfLevels(Profile(), FirstLevelOfWarehouse(index), n, &stars);
    // Each level offers 3 stars, 1 easy, 3 normal and 2 hard challenges. A warehouse of 10 levels
    // therefore shows maximums of 30, 10, 30 and 20.
    SetText(_warehouseStarsLabel, Count(stars) + "/" + Count(3 * n));
    SetText(_warehouseEasyChallengesLabel, Count(groups.easy) + "/" + Count(n));
    SetText(_warehouseNormalChallengesLabel, Count(groups.normal) + "/" + Count(3 * n));
    SetText(_warehouseHardChallengesLabel, Count(groups.hard) + "/" + Count(2 * n));
    if (index < static_cast<int>(_warehouseButtons.size()) && _warehouseButtons[static_cast<size_t>(index)]) {
        const float points = static_cast<float>(stars + groups.easy + groups.normal + groups.hard);
        // The 9 is the sum of 3 stars and 6 challenges per level. With 10 levels and 45 points
        // this is 45 / 90 * 100, so the button shows 50.
        const int percent = Mathf::RoundToInt(points / static_cast<float>(9 * n) * 100.0f);
        _warehouseButtons[static_cast<size_t>(index)]->UpdateButtonProgress(percent);
    }
}

void mainMenuManager::SetupStarsForAllLevels() {
    const PlayerDataManager& profile = Profile();
    for (int i = 0; i < static_cast<int>(_levelsButtons.size()); ++i) {
        if (_levelsButtons[static_cast<size_t>(i)]) {
            // Buttons count from 0 and levels from 1, so button 0 shows the progress of level 1.
            _levelsButtons[static_cast<size_t>(i)]->SetStars(profile.GetLevelProgress(i + 1));
        }
    }
}

void mainMenuManager::SetupStarsForLevel(int level) { FillLevelLabels(level); }

// Fills the challenge labels for one level. The maximums 1, 3 and 2 are the per-level shares that
// SetupStarsForWarehouse multiplies by the number of levels.
void mainMenuManager::FillLevelLabels(int level, bool alsoSpecial) {
    const ChallengeGroups g = ChallengeGroups::OfLevel(Profile(), level);
    SetText(_levelsEasyChallengesLabel, Count(g.easy) + "/1");
    SetText(_levelsNormalChallengesLabel, Count(g.normal) + "/3");
    SetText(_levelsHardChallengesLabel, Count(g.hard) + "/2");
    // Without this flag the labels of the special levels keep their previous text.
    if (!alsoSpecial) return;
    SetText(_specialLevelsEasyChallengesLabel, Count(g.easy) + "/1");
    SetText(_specialLevelsNormalChallengesLabel, Count(g.normal) + "/3");
    SetText(_specialLevelsHardChallengesLabel, Count(g.hard) + "/2");
}

void mainMenuManager::ShowWarehouseStars() {
    // The list holds pointers, so the loop works on the menu's own references instead of copies.
    for (const Ref<UILabel>* label : {&_warehouseStarsLabel, &_warehouseEasyChallengesLabel,
                                      &_warehouseNormalChallengesLabel, &_warehouseHardChallengesLabel}) {
        SetParentShown(*label, true);
    }
}

// Counterpart of ShowWarehouseStars for a locked warehouse. The texts stay in the labels; only
// their parents are hidden.
void mainMenuManager::HideWarehouseStars() {
    for (const Ref<UILabel>* label : {&_warehouseStarsLabel, &_warehouseEasyChallengesLabel,
                                      &_warehouseNormalChallengesLabel, &_warehouseHardChallengesLabel}) {
        SetParentShown(*label, false);
    }
}

// ================= selection

void mainMenuManager::DeselectAllWarehouses() {
    for (const Ref<mainMenuButton>& button : _warehouseButtons) {
        if (button) button->Deselect();
    }
    // Images belong to the selection, so a caller that selects a warehouse afterwards has to show
    // its image again.
    HideWarehouseImages();
}

void mainMenuManager::HideWarehouseImages() {
    for (const Ref<UIWidget>& image : _warehouseImages) {
        if (image) image->gameObject()->SetActive(false);
    }
}

// Clears only the look of the buttons. _selectedLevel is left alone, and callers that drop the
// choice set it to -1 themselves.
void mainMenuManager::DeselectAllLevels() {
    for (const Ref<mainMenuButton>& button : _levelsButtons) {
        if (button) button->Deselect();
    }
}

// Returns null for an index outside the list or an empty entry, which makes ShowWarehouseImage and
// TintWarehouseImage do nothing for a warehouse without an image.
UIWidget* mainMenuManager::WarehouseImage(int index) const {
    if (index < 0 || index >= static_cast<int>(_warehouseImages.size())) return nullptr;
    return _warehouseImages[static_cast<size_t>(index)].get();
}

void mainMenuManager::ShowWarehouseImage(int index) {
    if (UIWidget* image = WarehouseImage(index)) image->gameObject()->SetActive(true);
}

void mainMenuManager::TintWarehouseImage(int index, Color color) {
    if (UIWidget* image = WarehouseImage(index)) image->color = color;
}

void mainMenuManager::SelectWarehouseDefault() {
    // Must run before the first button is selected and its image shown, as it undoes both.
    DeselectAllWarehouses();
    if (!_warehouseButtons.empty() && _warehouseButtons[0]) _warehouseButtons[0]->Select();
    _selectedWarehouse = 0;
    // No level is chosen yet, so the next press on any level button counts as a first press in
    // SelectLevel.
    _selectedLevel = -1;
    FillLevelLabels(1);
    SetupStarsForWarehouse(0);
    ShowWarehouseStars();
    SetShown(_warehouseNextButton, true);
    if (_warehouseStartToUnlock) _warehouseStartToUnlock->gameObject()->SetActive(false);
    ShowWarehouseImage(0);
    // Removes the dark tint that SelectWarehouse leaves on the image of a locked warehouse.
    TintWarehouseImage(0, Color::white());
}

// The first press on a warehouse selects it and shows its counts or its lock; a second press on
// the same open warehouse goes on to its levels. The index comes from the name of the button
// object.
void mainMenuManager::SelectWarehouse(Ref<GameObject> button) {
    Click();
    DeselectAllWarehouses();
    DeselectAllLevels();
    const int w = NameNumber(button.get());
    // The index is used on both the buttons and the level sizes, so it has to fit both lists. A
    // bad name ends here with everything already deselected.
    if (w < 0 || w >= static_cast<int>(_warehouseButtons.size()) || w >= static_cast<int>(_levelsPerWarehouse.size())) {
        Debug::LogWarning("A warehouse button must be named with its index");
        return;
    }
    mainMenuButton* pressed = _warehouseButtons[static_cast<size_t>(w)].get();
    if (pressed) pressed->Select();
    ShowWarehouseImage(w);
    _selectedLevel = -1;
    // The start button belongs to a chosen level, and the choice has just been dropped.
    SetShown(_levelsStartButton, false);
    // Shows child 1 again, because the branch for an unavailable warehouse further down hides it.
    if (_warehouseStartToUnlock) MenuObjects::SetChildShown(_warehouseStartToUnlock->gameObject(), 1, true);

    const int firstLevel = FirstLevelOfWarehouse(w);
    // Compared before _selectedWarehouse is overwritten; the other way round every first press
    // would look like a second one. A locked warehouse never passes, so pressing it again only
    // repeats its lock text.
    if (w == _selectedWarehouse && IsButtonUnlocked(pressed)) {
        // Named so that it lives until the return and covers WarehouseScreen; an unnamed temporary
        // would end at its own semicolon.
        QuietClicks quiet(*this);
        WarehouseScreen();
        FillLevelLabels(firstLevel);
        return;
    }
    _selectedWarehouse = w;
    FillLevelLabels(firstLevel);
    if (IsButtonUnlocked(pressed)) {
        SetupStarsForWarehouse(w);
        ShowWarehouseStars();
        SetShown(_warehouseNextButton, true);
        if (_warehouseStartToUnlock) _warehouseStartToUnlock->gameObject()->SetActive(false);
        // Full white restores an image that was darkened while the warehouse was still locked.
        TintWarehouseImage(w, Color(1, 1, 1, 1));
        return;
    }
    HideWarehouseStars();
    SetShown(_warehouseNextButton, false);
    // Black at a fifth of full opacity turns the image of a locked warehouse into a faint
    // silhouette.
    TintWarehouseImage(w, Color(0, 0, 0, 0.2f));
    if (!_warehouseStartToUnlock) return;
    _warehouseStartToUnlock->gameObject()->SetActive(true);
    // Follows the same limits as IsWarehouseUnlockable, to tell a warehouse that no number of
    // stars can open from one that only lacks stars.
    const bool notInThisBuild = _isAlpha ? w > 1 : w >= _warehousesAvailable;
    if (notInThisBuild) {
        _warehouseStartToUnlock->text = Loc::Get("NotAvailableInAlphaLabel");
        MenuObjects::SetChildShown(_warehouseStartToUnlock->gameObject(), 1, false);
        MenuObjects::SetChildShown(_warehouseStartToUnlock->gameObject(), 2, false);
    } else {
        // Shows stars held against stars needed, for example "40 / 60". The first number is the
        // total stored by the last GetCurrentTotalStars.
        _warehouseStartToUnlock->text = Count(static_cast<int>(_currentTotalStars)) + " / " +
                                        Count(_starsToUnlockWarehouse[static_cast<size_t>(w)]);
    }
}

// Reaches the level screen in one call, without the two presses SelectWarehouse asks for. The
// level labels are filled for the first level of the warehouse.
void mainMenuManager::SelectWarehouseAndOpen(int index) {
    _selectedLevel = -1;
    _selectedWarehouse = index;
    WarehouseScreen();
    FillLevelLabels(FirstLevelOfWarehouse(index));
}

// Works in two presses, like the warehouses: the first selects a level and fills its labels, the
// second on the same level starts it.
void mainMenuManager::SelectLevel(Ref<GameObject> button) {
    Click();
    DeselectAllLevels();
    const int level = NameNumber(button.get());
    // Level buttons are named from 1, so the last valid name equals the number of buttons and the
    // list is read at level - 1.
    if (level < 1 || level > static_cast<int>(_levelsButtons.size())) {
        Debug::LogWarning("A level button must be named with its level number");
        return;
    }
    mainMenuButton* pressed = _levelsButtons[static_cast<size_t>(level - 1)].get();
    if (pressed) pressed->Select();
    if (level != _selectedLevel) {
        _selectedLevel = level;
        FillLevelLabels(level);
        // For a locked level the labels are still filled, but the start button stays hidden.
        SetShown(_levelsStartButton, IsButtonUnlocked(pressed));
        return;
    }
    // The visible start button stands for an unlocked level, so a second press on a locked one
    // starts nothing.
    if (IsShown(_levelsStartButton)) StartLevel();
}

void mainMenuManager::StartLevel() {
    // Covers -1, the value for no chosen level, since this is also registered as an operation of
    // its own.
    if (_selectedLevel < 1) return;
    Click();
    ShowLoadingScreen();
    // The level number serves as both id and name: level 7 is loaded as 7 and "7".
    LoadLevel(_selectedLevel, std::to_string(_selectedLevel));
}
