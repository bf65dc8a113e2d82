// The play screen's other game modes: training, the rodeo, the seasonal
// warehouse with its date window, the daily and random deliveries, the
// sandbox, and the posters screen.
#include <cmath>

#include "core/GameClock.h"
#include "core/PlayerDataManager.h"
#include "menu/ChallengeGroups.h"
#include "menu/GameModeMenuButton.h"
#include "menu/LicenseLevels.h"
#include "menu/MenuObjects.h"
#include "menu/Poster.h"
#include "menu/SeasonalWindow.h"
#include "menu/SpecialWarehouseButton.h"
#include "menu/mainMenuButton.h"
#include "menu/mainMenuManager.h"
#include "menu/trainingLevelButton.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/loc/Localization.h"
#include "platform/math/Mathf.h"
#include "platform/text/Culture.h"
#include "platform/ui/Loc.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIProgressBar.h"

namespace {
// Frame rate set on entering the training and rodeo screens.
constexpr int kListFrameRate = 30;
// Training levels are numbered through the categories in blocks of six: 100 to 105, 106 to 111 and
// 112 to 117.
constexpr int kTrainingFirstId = 100;
constexpr int kTrainingPerCategory = 6;
// One below the first rodeo level, because rodeo levels count from 1: they use ids 172 to 176.
constexpr int kRodeoBaseId = 171;
constexpr int kRodeoLevels = 5;
constexpr int kRandomDeliveryId = 179;
constexpr int kSandboxId = 180;
// The seasonal screens always show levels 120 to 131.
constexpr int kSeasonalFirstId = 120;
constexpr int kSeasonalLevels = 12;
// An item id, not a level id. Posters are looked up with GetItemUnlockData, the levels above with
// GetLevelProgress, so equal numbers in the two don't clash.
constexpr int kFirstPosterId = 150;

// Experience needed for the modes: rodeo 3, random delivery 5, sandbox 10,
// and the rodeo levels 2 to 5 at license levels 4 to 7.
int ExperienceForLevel(int level) { return LicenseLevels::Thresholds()[static_cast<size_t>(level - 1)]; }

// The translated text has a place for the number, which lets each language put it where it
// belongs.
std::string LicenseLevelNeeded(int level) {
    return Localization::Format(Loc::Get("ReachLicenseLevelToUnlockLabel"), std::to_string(level));
}

void SetText(const Ref<UILabel>& label, const std::string& text) {
    if (label) label->text = text;
}

// Gives null both when the grid has no such child and when that child isn't a training button, so
// callers need one check.
trainingLevelButton* TrainingButtonAt(const GameObject* grid, int index) {
    GameObject* child = MenuObjects::Child(grid, index);
    return child ? child->GetComponent<trainingLevelButton>() : nullptr;
}
}  // namespace

// The operations that select something receive the pressed button as their argument and work out
// from it, mostly by its name, which level or category is meant.
void mainMenuManager::ReflectModes(TypeBuilder<mainMenuManager>& t) {
    using M = mainMenuManager;
    t.field("_page1", &M::_page1);
    t.field("_page2", &M::_page2);
    t.field("_secondPageGrid", &M::_secondPageGrid);
    t.field("_TrialsButton", &M::_TrialsButton);
    t.field("_RodeoButton", &M::_RodeoButton);
    t.field("_RandomButton", &M::_RandomButton);
    t.field("_SandboxButton", &M::_SandboxButton);
    t.field("_requiredLevelToUnlockLabel", &M::_requiredLevelToUnlockLabel);
    t.field("_requiredLevelToUnlockLabelRandom", &M::_requiredLevelToUnlockLabelRandom);
    t.field("_requiredLevelToUnlockLabelSandbox", &M::_requiredLevelToUnlockLabelSandbox);
    t.field("_randomExclamation", &M::_randomExclamation);
    t.field("_sandboxExclamation", &M::_sandboxExclamation);
    t.field("_specialWarehouseExclamation", &M::_specialWarehouseExclamation);
    t.field("_specialWinterExclamation", &M::_specialWinterExclamation);
    t.field("_trainingCategoryButtons", &M::_trainingCategoryButtons);
    t.field("_trainingCategoryGrids", &M::_trainingCategoryGrids);
    t.field("_trainingLevelStartButton", &M::_trainingLevelStartButton);
    t.field("_startButtonDescriptionLabel", &M::_startButtonDescriptionLabel);
    t.field("_selectedTrainingLevel", &M::_selectedTrainingLevel);
    t.field("_rodeoLevelsButtons", &M::_rodeoLevelsButtons);
    t.field("_rodeoLevelsButtonsSelectible", &M::_rodeoLevelsButtonsSelectible);
    t.field("_requiredLevelToUnlockLabels", &M::_requiredLevelToUnlockLabels);
    t.field("_rodeoLevelStartButton", &M::_rodeoLevelStartButton);
    t.field("_selectedRodeoLevel", &M::_selectedRodeoLevel);
    t.field("_specialWarehouseButton", &M::_specialWarehouseButton);
    t.field("_specialWarehouseNewsButton", &M::_specialWarehouseNewsButton);
    t.field("_specialWarehouseTimerLabel", &M::_specialWarehouseTimerLabel);
    t.field("_specialWarehouseEndTimerLabel", &M::_specialWarehouseEndTimerLabel);
    t.field("_specialWarehouseEndTimerLabel2", &M::_specialWarehouseEndTimerLabel2);
    t.field("_specialWarehouseClickable", &M::_specialWarehouseClickable);
    t.field("_specialWarehouseEndLabelsUpdated", &M::_specialWarehouseEndLabelsUpdated);
    t.field("_specialLevelsButtons", &M::_specialLevelsButtons);
    t.field("_specialLevelStartButton", &M::_specialLevelStartButton);
    t.field("_selectedSpecialLevel", &M::_selectedSpecialLevel);
    t.field("_treesProgressbar", &M::_treesProgressbar);
    t.field("_specialEasyChallengesProgressbar", &M::_specialEasyChallengesProgressbar);
    t.field("_specialNormalChallengesProgressbar", &M::_specialNormalChallengesProgressbar);
    t.field("_specialHardChallengesProgressbar", &M::_specialHardChallengesProgressbar);
    t.field("_posters", &M::_posters);
    t.field("_postersOwned_1", &M::_postersOwned_1);
    t.field("_postersOwned_2", &M::_postersOwned_2);
    t.field("_PostersExclamation", &M::_PostersExclamation);

    t.op("SetupTrainingLevelLocks", &M::SetupTrainingLevelLocks);
    t.op("SelectTrainingCategory", &M::SelectTrainingCategory);
    t.op("SelectTrainingCategoryDefault", &M::SelectTrainingCategoryDefault);
    t.op("DeselectAllTrainingCategoryButtons", &M::DeselectAllTrainingCategoryButtons);
    t.op("SelectTrainingLevel", &M::SelectTrainingLevel);
    t.op("StartTrainingLevel", &M::StartTrainingLevel);
    t.op("PrepareRodeoScreen", &M::PrepareRodeoScreen);
    t.op("SelectRodeoLevel", &M::SelectRodeoLevel);
    t.op("StartRodeoLevel", &M::StartRodeoLevel);
    t.op("UpdateSpecialWarehouseTimer", &M::UpdateSpecialWarehouseTimer);
    t.op("UpdateSpecialBars", &M::UpdateSpecialBars);
    t.op("SetupSpecialLevelLocks", &M::SetupSpecialLevelLocks);
    t.op("UnlockSpecialLevel", &M::UnlockSpecialLevel);
    t.op("SetupStarsForAllSpecialLevels", &M::SetupStarsForAllSpecialLevels);
    t.op("SelectSpecialLevel", &M::SelectSpecialLevel);
    t.op("StartSpecialLevel", &M::StartSpecialLevel);
    t.op("DeselectAllSpecialLevels", &M::DeselectAllSpecialLevels);
    t.op("DailyDeliveryStart", &M::DailyDeliveryStart);
    t.op("RandomDeliveryStart", &M::RandomDeliveryStart);
    t.op("SandboxStart", &M::SandboxStart);
    t.op("SetupPosterScreen", &M::SetupPosterScreen);
}

// Counts a reward as soon as it is pending, so a mode can open before the reward bars have
// credited it. With 480 experience and 30.7 pending the result is 510; the fraction is dropped
// just as AddExperienceAndCurrency drops it.
int mainMenuManager::ExperienceWithPending() const {
    const PlayerDataManager& profile = Profile();
    return profile.GetCurrentExperience() + static_cast<int>(profile.GetExperienceToBeAdded());
}

// ================= the play screen

void mainMenuManager::SetupPlayScreen() {
    const PlayerDataManager& profile = Profile();
    GetCurrentTotalStars();
    GetCurrentTotalTrainingStars();
    GetCurrentTotalRodeoStars();
    if (_starsProgressBar) _starsProgressBar->SetValue(_currentTotalStars / 126.0f);

    // In this branch the random delivery and sandbox buttons are left as they are, and experience
    // plays no part.
    if (_isAlpha) {
        if (_TrialsButton) _TrialsButton->LockAlpha();
        if (_RodeoButton) _RodeoButton->LockAlpha();
    } else {
        // Everything is locked first and then opened where the conditions hold, so a button left
        // open by an earlier visit can't stay open wrongly.
        for (const Ref<GameModeMenuButton>* button : {&_TrialsButton, &_RodeoButton, &_RandomButton, &_SandboxButton}) {
            if (*button) (*button)->Lock();
        }
        if (_trialsGameModeAvailable && _TrialsButton) _TrialsButton->Unlock();
        // The random delivery and the sandbox depend on this switch too: while it is off they stay
        // locked, whatever the experience.
        if (_rodeoGameModeAvailable) {
            const int x = ExperienceWithPending();
            if (x >= ExperienceForLevel(3) && _RodeoButton) _RodeoButton->Unlock();
            if (x >= ExperienceForLevel(5) && _RandomButton) _RandomButton->Unlock();
            if (x >= ExperienceForLevel(10) && _SandboxButton) _SandboxButton->Unlock();
        }
    }
    // The numbers must match the levels tested above, or the labels would promise the wrong level.
    SetText(_requiredLevelToUnlockLabel, LicenseLevelNeeded(3));
    SetText(_requiredLevelToUnlockLabelRandom, LicenseLevelNeeded(5));
    SetText(_requiredLevelToUnlockLabelSandbox, LicenseLevelNeeded(10));

    SetShown(_page1, true);
    SetShown(_page2, false);
    SetShown(_PlayScreen, true);
    // The grid is laid out again after the buttons have been updated.
    if (_secondPageGrid) {
        _secondPageGrid->SetEnabled(true);
        _secondPageGrid->Reposition();
    }
    // Progress above 0 means the mode has been entered, and its mark is taken away. This method
    // doesn't switch the marks on.
    if (profile.GetLevelProgress(kRandomDeliveryId) > 0) SetShown(_randomExclamation, false);
    if (profile.GetLevelProgress(kSandboxId) > 0) SetShown(_sandboxExclamation, false);
    if (profile.GetLevelProgress(kSeasonalFirstId) > 0) SetShown(_specialWarehouseExclamation, false);
}

// ================= training

void mainMenuManager::TrainingScreen() {
    Click();
    Application::SetTargetFrameRate(kListFrameRate);
    DeactivateAllScreens();
    for (const Ref<GameObject>& object : _tempHideObjectsToShowCurrency) SetShown(object, true);
    for (int category = 0; category < 3; ++category) SetupTrainingLevelLocks(category);
    // The default variant is used because it makes no click sound and doesn't test the button's
    // child, as a real press would.
    SelectTrainingCategoryDefault(0);
    _selectedTrainingLevel = -1;
    SetShown(_TrainingScreen, true);
}

// Sets up one category from the saved progress: above 1 is completed, 1 is open, 0 is locked
// unless the lesson is always open. A category outside the grids, or an empty grid slot, is
// ignored.
void mainMenuManager::SetupTrainingLevelLocks(int category) {
    if (category < 0 || category >= static_cast<int>(_trainingCategoryGrids.size())) return;
    const GameObject* grid = _trainingCategoryGrids[static_cast<size_t>(category)].get();
    if (!grid) return;
    const PlayerDataManager& profile = Profile();
    // Category 1 starts at 106, so its third child, i = 2, is level 108.
    const int first = kTrainingFirstId + category * kTrainingPerCategory;
    int completed = 0;
    for (int i = 0; i < grid->transform()->childCount(); ++i) {
        trainingLevelButton* button = TrainingButtonAt(grid, i);
        // A child that isn't a lesson button is skipped but still uses up its number, so extra
        // objects in the grid would shift the lessons after them.
        if (!button) continue;
        const int progress = profile.GetLevelProgress(first + i);
        // The first lesson, and in the third category every other lesson, is always open.
        const bool alwaysOpen = i == 0 || (category == 2 && (i == 2 || i == 4));
        if (progress > 1) {
            button->Complete();
            ++completed;
        } else if (alwaysOpen || progress == 1) {
            button->Unlock();
        } else {
            button->Lock();
        }
    }
    if (category < static_cast<int>(_trainingCategoryButtons.size()) && _trainingCategoryButtons[static_cast<size_t>(category)]) {
        // The share is taken of six lessons, not of the buttons found: four completed give 66.7,
        // shown as 67.
        const float share = static_cast<float>(completed) / static_cast<float>(kTrainingPerCategory) * 100.0f;
        _trainingCategoryButtons[static_cast<size_t>(category)]->UpdateButtonProgress(Mathf::RoundToInt(share));
    }
}

void mainMenuManager::DeselectAllTrainingCategoryButtons() {
    for (const Ref<mainMenuButton>& button : _trainingCategoryButtons) {
        if (button) button->Deselect();
    }
}

// Shows one category's grid and clears what was selected in the others. With an index out of
// range, such as -1, the grids all stay hidden. The start button goes too, because no lesson is
// selected yet.
void mainMenuManager::ShowTrainingCategory(int category) {
    for (const Ref<GameObject>& grid : _trainingCategoryGrids) {
        SetShown(grid, false);
        if (!grid) continue;
        for (int i = 0; i < grid->transform()->childCount(); ++i) {
            if (trainingLevelButton* button = TrainingButtonAt(grid.get(), i)) button->Deselect();
        }
    }
    SetShown(_trainingLevelStartButton, false);
    if (category >= 0 && category < static_cast<int>(_trainingCategoryGrids.size())) {
        SetShown(_trainingCategoryGrids[static_cast<size_t>(category)], true);
    }
}

// Selects a category by its index, without sound. The training screen uses it for its opening
// state.
void mainMenuManager::SelectTrainingCategoryDefault(int category) {
    DeselectAllTrainingCategoryButtons();
    _selectedTrainingLevel = -1;
    if (category >= 0 && category < static_cast<int>(_trainingCategoryButtons.size()) &&
        _trainingCategoryButtons[static_cast<size_t>(category)]) {
        _trainingCategoryButtons[static_cast<size_t>(category)]->Select();
    }
    ShowTrainingCategory(category);
}

void mainMenuManager::SelectTrainingCategory(Ref<GameObject> button) {
    Click();
    DeselectAllTrainingCategoryButtons();
    _selectedTrainingLevel = -1;
    mainMenuButton* pressed = button ? button->GetComponent<mainMenuButton>() : nullptr;
    if (pressed) pressed->Select();
    // When the button's first child is hidden the press ends here: the button is highlighted, but
    // the grid shown before stays.
    if (!MenuObjects::IsChildShown(button.get(), 0)) return;
    // The category is the button's position in the list, found by comparing objects and not by
    // name. A button that isn't in the list leaves -1, and ShowTrainingCategory then shows no
    // grid.
    int category = -1;
    for (int c = 0; c < static_cast<int>(_trainingCategoryButtons.size()); ++c) {
        if (_trainingCategoryButtons[static_cast<size_t>(c)].get() == pressed) category = c;
    }
    ShowTrainingCategory(category);
}

// The first press on a lesson selects it, the second starts it. The lesson number is read from the
// name of the button's object.
void mainMenuManager::SelectTrainingLevel(Ref<GameObject> button) {
    Click();
    const int name = NameNumber(button.get());
    if (name < 0 || !button) {
        Debug::LogWarning("A training button must be named with its lesson number");
        return;
    }
    // Tested before the selection is cleared below; otherwise the second press could not be told
    // from the first.
    if (name == _selectedTrainingLevel && MenuObjects::IsChildShown(button.get(), 1)) {
        StartTrainingLevel();
        return;
    }
    // Deselects through the three categories and not just the visible one, as the selection is one
    // number shared by them.
    for (const Ref<GameObject>& grid : _trainingCategoryGrids) {
        if (!grid) continue;
        for (int i = 0; i < grid->transform()->childCount(); ++i) {
            if (trainingLevelButton* other = TrainingButtonAt(grid.get(), i)) other->Deselect();
        }
    }
    _selectedTrainingLevel = name;
    trainingLevelButton* pressed = button->GetComponent<trainingLevelButton>();
    if (pressed) pressed->Select();
    // A locked lesson can be highlighted, but it brings up no start button, and the description
    // keeps its earlier text.
    const bool unlocked = pressed && !pressed->IsLocked();
    if (unlocked && pressed->buttonName && _startButtonDescriptionLabel) {
        _startButtonDescriptionLabel->text = pressed->buttonName->text;
    }
    SetShown(_trainingLevelStartButton, unlocked);
}

void mainMenuManager::StartTrainingLevel() {
    if (_selectedTrainingLevel < 0) return;
    Click();
    ShowLoadingScreen();
    // The number runs on through the categories: lesson 7, the second of category 1, is level 107
    // and scene "t_7".
    LoadLevel(kTrainingFirstId + _selectedTrainingLevel, "t_" + std::to_string(_selectedTrainingLevel));
}

// ================= rodeo

void mainMenuManager::RodeoScreen() {
    // The requirement is tested again on entry, with the same level as in SetupPlayScreen. Below
    // it the press does nothing and makes no sound.
    if (ExperienceWithPending() < ExperienceForLevel(3)) return;
    Click();
    Application::SetTargetFrameRate(kListFrameRate);
    DeactivateAllScreens();
    for (const Ref<GameObject>& object : _tempHideObjectsToShowCurrency) SetShown(object, true);
    // Starts without a selection, so the first press on a level selects it instead of starting it.
    _selectedRodeoLevel = -1;
    for (const Ref<mainMenuButton>& button : _rodeoLevelsButtonsSelectible) {
        if (button) button->Deselect();
    }
    PrepareRodeoScreen();
    SetShown(_rodeoLevelStartButton, false);
    SetShown(_RodeoScreen, true);
}

// Two lists describe the same five levels: _rodeoLevelsButtons holds the locks,
// _rodeoLevelsButtonsSelectible the selection and the stars. Both are read by the same index, so
// their order must agree. Either may be shorter than five.
void mainMenuManager::PrepareRodeoScreen() {
    const PlayerDataManager& profile = Profile();
    const int x = ExperienceWithPending();
    // A first pass locks the levels and writes the licence level needed, from 3 for the first to 7
    // for the fifth.
    for (int i = 0; i < kRodeoLevels; ++i) {
        if (i < static_cast<int>(_rodeoLevelsButtons.size()) && _rodeoLevelsButtons[static_cast<size_t>(i)]) {
            _rodeoLevelsButtons[static_cast<size_t>(i)]->Lock();
        }
        if (i < static_cast<int>(_requiredLevelToUnlockLabels.size())) {
            SetText(_requiredLevelToUnlockLabels[static_cast<size_t>(i)], LicenseLevelNeeded(i + 3));
        }
    }
    for (int i = 0; i < kRodeoLevels && i < static_cast<int>(_rodeoLevelsButtons.size()); ++i) {
        // Rodeo level 1 is open with the mode; level n + 1 at license level n + 3.
        const bool open = i == 0 || x >= ExperienceForLevel(i + 3);
        if (!open || !_rodeoLevelsButtons[static_cast<size_t>(i)]) continue;
        _rodeoLevelsButtons[static_cast<size_t>(i)]->Unlock();
        // Index 2 is rodeo level 3: it opens at license level 5, and its progress is stored under
        // 171 + 1 + 2 = 174.
        const int stars = profile.GetLevelProgress(kRodeoBaseId + 1 + i);
        // Progress outside 1 to 3 isn't a star count and leaves the button's stars alone.
        if (stars >= 1 && stars <= 3 && i < static_cast<int>(_rodeoLevelsButtonsSelectible.size()) &&
            _rodeoLevelsButtonsSelectible[static_cast<size_t>(i)]) {
            _rodeoLevelsButtonsSelectible[static_cast<size_t>(i)]->SetStars(stars);
        }
    }
}

// Rodeo buttons are named 1 to 5, so the lists are read at n - 1. As with training, the second
// press on a level starts it.
void mainMenuManager::SelectRodeoLevel(Ref<GameObject> button) {
    Click();
    const int n = NameNumber(button.get());
    if (n < 1 || n > kRodeoLevels) {
        Debug::LogWarning("A rodeo button must be named with its level number 1 to 5");
        return;
    }
    // A locked rodeo level takes no presses: the start operations trust the buttons.
    if (n - 1 < static_cast<int>(_rodeoLevelsButtons.size()) && _rodeoLevelsButtons[static_cast<size_t>(n - 1)] &&
        !_rodeoLevelsButtons[static_cast<size_t>(n - 1)]->IsUnlocked()) {
        return;
    }
    if (n == _selectedRodeoLevel) {
        StartRodeoLevel();
        return;
    }
    for (const Ref<mainMenuButton>& other : _rodeoLevelsButtonsSelectible) {
        if (other) other->Deselect();
    }
    _selectedRodeoLevel = n;
    // The level stays selected even if it has no entry in this list; there is just nothing to
    // highlight.
    if (n - 1 < static_cast<int>(_rodeoLevelsButtonsSelectible.size()) && _rodeoLevelsButtonsSelectible[static_cast<size_t>(n - 1)]) {
        _rodeoLevelsButtonsSelectible[static_cast<size_t>(n - 1)]->Select();
    }
    SetShown(_rodeoLevelStartButton, true);
}

void mainMenuManager::StartRodeoLevel() {
    // Both the -1 set on entering the screen and 0 mean that no level is selected.
    if (_selectedRodeoLevel < 1) return;
    Click();
    ShowLoadingScreen();
    // Level 3 loads id 174 and scene "r_3".
    LoadLevel(kRodeoBaseId + _selectedRodeoLevel, "r_" + std::to_string(_selectedRodeoLevel));
}

// ================= the seasonal warehouse

bool mainMenuManager::SeasonalScene(const std::string& name, std::string& prefix, int& base) {
    struct Row {
        const char* name;
        const char* prefix;
        int base;
    };
    static constexpr Row kRows[] = {{"Winter", "winter_", 120},
                                    {"Easter", "easter_", 130},
                                    {"Summer", "summer_", 140},
                                    {"Haloween", "haloween_", 150},
                                    {"xxx", "xxx_", 160}};
    for (const Row& row : kRows) {
        if (name == row.name) {
            prefix = row.prefix;
            base = row.base;
            return true;
        }
    }
    return false;
}

// Shows and unlocks both entrances to the warehouse. _specialWarehouseClickable is the flag that
// SpecialWarehouseScreen checks, so unlocking the buttons alone would not let the player in.
void mainMenuManager::SetSpecialWarehouseOpen() {
    if (_specialWarehouseButton) _specialWarehouseButton->gameObject()->SetActive(true);
    if (_specialWarehouseNewsButton) {
        _specialWarehouseNewsButton->gameObject()->SetActive(true);
        _specialWarehouseNewsButton->Unlock();
    }
    // Comes after the button is switched on, so that the layout takes it into account.
    if (_secondPageGrid) _secondPageGrid->Reposition();
    _specialWarehouseClickable = true;
    if (_specialWarehouseButton) _specialWarehouseButton->Unlock();
}

// The end date is written once and then left alone, as the timer update calls this on every pass
// while the season is open.
void mainMenuManager::ShowSpecialWarehouseEndLabels(const SeasonalWindow& window) {
    if (_specialWarehouseEndLabelsUpdated) return;
    _specialWarehouseEndLabelsUpdated = true;
    const std::string text = Loc::Get("EndsOnLabel") + " " + Loc::DisplayCulture().FormatShortDate(window.end());
    SetText(_specialWarehouseEndTimerLabel, text);
    SetText(_specialWarehouseEndTimerLabel2, text);
}

// Brings the warehouse's buttons in line with the date: before the season visible but locked,
// during it open, afterwards gone. It is made to run again and again, so work that would repeat is
// held back by flags.
void mainMenuManager::UpdateSpecialWarehouseTimer() {
    const std::optional<SeasonalWindow> window =
        SeasonalWindow::FromTexts(_specialWarehouseStartDate, _specialWarehouseEndDate);
    // If the two dates give no window, buttons and labels stay as they are.
    if (!window) return;
    SeasonalWindow::State state = window->StateAt(GameClock::Now());
    // The profile's switch overrides the date in both directions, before the season and after it.
    // The labels still show the real dates.
    if (Profile()._forceUnlockSpecialWarehouse) state = SeasonalWindow::State::Open;
    GameObject* button = _specialWarehouseButton ? _specialWarehouseButton->gameObject() : nullptr;
    GameObject* news = _specialWarehouseNewsButton ? _specialWarehouseNewsButton->gameObject() : nullptr;
    switch (state) {
        case SeasonalWindow::State::NotYet:
            if (button) button->SetActive(true);
            if (news) news->SetActive(true);
            // The button stays in view so that the player sees the start date, but it is locked
            // and the flag below refuses the press.
            if (_specialWarehouseButton) _specialWarehouseButton->LockAlpha();
            _specialWarehouseClickable = false;
            SetText(_specialWarehouseTimerLabel,
                    Loc::Get("StartsOnLabel") + " " + Loc::DisplayCulture().FormatShortDate(window->start()));
            // Said once, not sixty times a second while the season is away.
            if (!_specialWarehouseLockedLogged) Debug::Log("Santa warehouse is still locked");
            _specialWarehouseLockedLogged = true;
            break;
        case SeasonalWindow::State::Open:
            // Opening happens on the first pass that finds the season open; later passes go
            // straight to the labels.
            if (!_specialWarehouseOpenedOnce) {
                _specialWarehouseOpenedOnce = true;
                SetSpecialWarehouseOpen();
                Debug::Log("Santa warehouse is now unlocked");
            }
            ShowSpecialWarehouseEndLabels(*window);
            break;
        case SeasonalWindow::State::Over:
            // Acts while the button is still showing. After that the button is inactive, so later
            // passes don't lay out the grid again.
            if (button && button->activeSelf()) {
                _specialWarehouseClickable = false;
                button->SetActive(false);
                if (news) news->SetActive(false);
                if (_secondPageGrid) _secondPageGrid->Reposition();
            }
            break;
    }
}

// Fills the four season bars from the saved results of the 12 levels.
void mainMenuManager::UpdateSpecialBars() {
    int stars = 0;
    const ChallengeGroups groups = ChallengeGroups::OfLevels(Profile(), kSeasonalFirstId, kSeasonalLevels, &stars);
    const float n = static_cast<float>(kSeasonalLevels);
    // Full bars stand for 36 stars, 12 easy, 36 normal and 24 hard challenges, that is 3, 1, 3 and
    // 2 to a level. With 18 stars the first bar is at 0.5.
    if (_treesProgressbar) _treesProgressbar->SetValue(static_cast<float>(stars) / (3 * n));
    if (_specialEasyChallengesProgressbar) _specialEasyChallengesProgressbar->SetValue(static_cast<float>(groups.easy) / n);
    if (_specialNormalChallengesProgressbar) {
        _specialNormalChallengesProgressbar->SetValue(static_cast<float>(groups.normal) / (3 * n));
    }
    if (_specialHardChallengesProgressbar) _specialHardChallengesProgressbar->SetValue(static_cast<float>(groups.hard) / (2 * n));
}

void mainMenuManager::DeselectAllSpecialLevels() {
    for (const Ref<mainMenuButton>& button : _specialLevelsButtons) {
        if (button) button->Deselect();
    }
}

void mainMenuManager::SpecialWarehouseScreen() {
    Click();
    // The click is heard even while the warehouse is closed, but the screen changes only when the
    // timer update has set this flag.
    if (!_specialWarehouseClickable) return;
    DeselectAllSpecialLevels();
    // -1 and not 0, because seasonal levels count from 0 and 0 is the first of them.
    _selectedSpecialLevel = -1;
    UpdateSpecialBars();
    DeactivateAllScreens();
    SetShown(_SpecialWarehouseScreen, true);
    SetShown(_specialLevelStartButton, false);
}

// Also registered as an operation, so the index is checked here and not left to the caller.
void mainMenuManager::UnlockSpecialLevel(int index) {
    if (index < 0 || index >= static_cast<int>(_specialLevelsButtons.size())) return;
    mainMenuButton* button = _specialLevelsButtons[static_cast<size_t>(index)].get();
    if (!button) return;
    ShowButtonLocked(button->gameObject(), false);
    button->SetStarsOpaque();
}

void mainMenuManager::SetupSpecialLevelLocks() {
    const PlayerDataManager& profile = Profile();
    for (int k = 0; k < static_cast<int>(_specialLevelsButtons.size()); ++k) {
        // A level opens once the one before it has progress: button 3 looks at id 119 + 3 = 122,
        // the level of button 2. Button 0 has none before it and is open from the start.
        if (k == 0 || profile.GetLevelProgress(kSeasonalFirstId - 1 + k) > 0) {
            UnlockSpecialLevel(k);
        } else if (_specialLevelsButtons[static_cast<size_t>(k)]) {
            ShowButtonLocked(_specialLevelsButtons[static_cast<size_t>(k)]->gameObject(), true);
            _specialLevelsButtons[static_cast<size_t>(k)]->SetStarsTransparent();
        }
    }
    // Switches the mark on while the first level is unplayed; it isn't switched off here.
    if (profile.GetLevelProgress(kSeasonalFirstId) == 0) SetShown(_specialWinterExclamation, true);
}

void mainMenuManager::SetupStarsForAllSpecialLevels() {
    const PlayerDataManager& profile = Profile();
    for (int k = 0; k < static_cast<int>(_specialLevelsButtons.size()); ++k) {
        if (_specialLevelsButtons[static_cast<size_t>(k)]) {
            // Saved progress is used directly as the star count. A level not yet played has 0.
            _specialLevelsButtons[static_cast<size_t>(k)]->SetStars(profile.GetLevelProgress(kSeasonalFirstId + k));
        }
    }
}

// The locks and stars are refreshed from the profile before the screen appears, so results from
// the last round already show.
void mainMenuManager::SpecialWarehouseShowLevels() {
    Click();
    DeselectAllSpecialLevels();
    SetupSpecialLevelLocks();
    SetupStarsForAllSpecialLevels();
    DeactivateAllScreens();
    SetShown(_specialWarehouseLevelsScreen, true);
    SetShown(_specialLevelStartButton, false);
    for (const Ref<GameObject>& object : _tempHideObjectsToShowCurrency) SetShown(object, true);
}

// Seasonal buttons are named from 0, unlike the rodeo's, so the name is the list index itself.
void mainMenuManager::SelectSpecialLevel(Ref<GameObject> button) {
    Click();
    const int k = NameNumber(button.get());
    if (k < 0 || k >= static_cast<int>(_specialLevelsButtons.size())) {
        Debug::LogWarning("A seasonal level button must be named with its level number");
        return;
    }
    mainMenuButton* pressed = _specialLevelsButtons[static_cast<size_t>(k)].get();
    const bool unlocked = IsButtonUnlocked(pressed);
    // Asking for an unlocked button here keeps a second press on a locked level from starting it;
    // such a press just selects it again.
    if (k == _selectedSpecialLevel && unlocked) {
        StartSpecialLevel();
        return;
    }
    DeselectAllSpecialLevels();
    _selectedSpecialLevel = k;
    if (pressed) pressed->Select();
    // The labels are filled for ids 120 to 131, whatever the season. A locked level leaves the
    // earlier text, and its start button is hidden.
    if (unlocked) FillLevelLabels(kSeasonalFirstId + k);
    SetShown(_specialLevelStartButton, unlocked);
}

void mainMenuManager::StartSpecialLevel() {
    if (_selectedSpecialLevel < 0) return;
    Click();
    ShowLoadingScreen();
    std::string prefix;
    int base = 0;
    if (!SeasonalScene(_currentSpecialWarehouseName, prefix, base)) {
        Debug::LogWarning("Unknown seasonal warehouse '" + _currentSpecialWarehouseName + "'");
        return;
    }
    // For "Winter" with level 3 selected this loads id 123 and scene "winter_3". Other seasons use
    // their own base and prefix.
    LoadLevel(base + _selectedSpecialLevel, prefix + std::to_string(_selectedSpecialLevel));
}

// ================= deliveries and the sandbox

void mainMenuManager::DailyDeliveryStart() { LoadLevel(1, "Daily_1"); }

void mainMenuManager::RandomDeliveryStart() {
    // The scene is picked at random, but the id is 179 for each of them, so the variants share one
    // progress entry.
    LoadLevel(kRandomDeliveryId, "Random_" + std::to_string(Random::Range(1, 6)));
}

void mainMenuManager::SandboxStart() {
    // Checked first, so that a build without the scene records no progress for it.
    if (!CheckLevelInBuild("Sandbox")) return;
    // Marks the sandbox as visited; SetupPlayScreen hides its exclamation mark from then on.
    Profile().ChangeLevelProgress(kSandboxId, 1);
    // Loaded under level id 1, as the daily delivery is. The id 180 serves here for the visit mark
    // alone.
    LoadLevel(1, "Sandbox");
}

// ================= posters

void mainMenuManager::SetupPosterScreen() {
    const PlayerDataManager& profile = Profile();
    if (profile._newPoster) SetShown(_PostersExclamation, true);
    int unlocked = 0;
    for (int i = 0; i < static_cast<int>(_posters.size()); ++i) {
        Poster* poster = _posters[static_cast<size_t>(i)].get();
        // An empty slot is skipped but keeps its number, so the posters after it still match their
        // item ids: slot 4 is item 154 in either case.
        if (!poster) continue;
        if (profile.GetItemUnlockData(kFirstPosterId + i) == 1) {
            poster->Unlock();
            ++unlocked;
        } else {
            poster->Lock();
        }
    }
    // The total is the length of the list, empty slots included, for example "3/12".
    const std::string owned =
        Loc::Get("OwnedLabel") + " " + std::to_string(unlocked) + "/" + std::to_string(_posters.size());
    SetText(_postersOwned_1, owned);
    SetText(_postersOwned_2, owned);
}
