/*
 * Drives one menu button's pictures, texts and stars. No selected flag is stored: the active state
 * of the selected background is the state, which IsSelected reads and ShowSelected writes together
 * with the locked twins, the name's colour and the advert text. The star calls meet in
 * SetGoldStars, which picks a sprite name by position and count. Labels, bar and stars may be left
 * unset.
 */
#include "menu/mainMenuButton.h"

#include "menu/MenuObjects.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Loc.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UISprite.h"

REGISTER_COMPONENT(mainMenuButton);

using MenuObjects::SetShown;

void mainMenuButton::Reflect(TypeBuilder<mainMenuButton>& t) {
    t.field("_selectedBg", &mainMenuButton::_selectedBg);
    t.field("_notSelectedBg", &mainMenuButton::_notSelectedBg);
    t.field("_nameLabel", &mainMenuButton::_nameLabel);
    t.field("_selectedLabelColor", &mainMenuButton::_selectedLabelColor);
    t.field("_notSelectedLabelColor", &mainMenuButton::_notSelectedLabelColor);
    t.field("_selectedBgWhenLocked", &mainMenuButton::_selectedBgWhenLocked);
    t.field("_notSelectedBgWhenLocked", &mainMenuButton::_notSelectedBgWhenLocked);
    t.field("_exclamationIcon", &mainMenuButton::_exclamationIcon);
    t.field("_buttonProgress", &mainMenuButton::_buttonProgress);
    t.field("_buttonProgressBar", &mainMenuButton::_buttonProgressBar);
    t.field("_stars", &mainMenuButton::_stars);
    t.field("_smallGreyStar", &mainMenuButton::_smallGreyStar);
    t.field("_smallGoldStar", &mainMenuButton::_smallGoldStar);
    t.field("_bigGreyStar", &mainMenuButton::_bigGreyStar);
    t.field("_bigGoldStar", &mainMenuButton::_bigGoldStar);
    t.field("_WatchAdStatus", &mainMenuButton::_WatchAdStatus);
    t.readonly("selected", &mainMenuButton::IsSelected);
    t.op("Select", &mainMenuButton::Select);
    t.op("Deselect", &mainMenuButton::Deselect);
    t.op("ShowExclamation", &mainMenuButton::ShowExclamation);
    t.op("HideExclamation", &mainMenuButton::HideExclamation);
    t.op("UpdateButtonProgress", &mainMenuButton::UpdateButtonProgress);
    t.op("SetZeroStars", &mainMenuButton::SetZeroStars);
    t.op("SetOneStar", &mainMenuButton::SetOneStar);
    t.op("SetTwoStars", &mainMenuButton::SetTwoStars);
    t.op("SetThreeStars", &mainMenuButton::SetThreeStars);
    t.op("SetStarsTransparent", &mainMenuButton::SetStarsTransparent);
    t.op("SetStarsOpaque", &mainMenuButton::SetStarsOpaque);
}

// Without _selectedBg this is false for good, so Deselect then does nothing while Select repeats
// its whole update on each call.
bool mainMenuButton::IsSelected() const { return _selectedBg && _selectedBg->activeSelf(); }

void mainMenuButton::Select() {
    if (IsSelected()) return;
    ShowSelected(true);
}

void mainMenuButton::Deselect() {
    if (!IsSelected()) return;
    ShowSelected(false);
}

// Runs only on a change of state, so a button that starts out plain keeps the scene's label colour
// and advert text until its first Select.
void mainMenuButton::ShowSelected(bool selected) {
    SetShown(_selectedBg, selected);
    SetShown(_notSelectedBg, !selected);
    if (_nameLabel) _nameLabel->color = selected ? _selectedLabelColor : _notSelectedLabelColor;
    if (_WatchAdStatus) _WatchAdStatus->text = Loc::Get(selected ? "WatchAdToUnlock" : "LoadingAdLabel");
    SetShown(_selectedBgWhenLocked, selected);
    SetShown(_notSelectedBgWhenLocked, !selected);
}

void mainMenuButton::ShowExclamation() { SetShown(_exclamationIcon, true); }

void mainMenuButton::HideExclamation() { SetShown(_exclamationIcon, false); }

// The value is a whole percentage: 45 writes "45%" and sets the bar to 0.45. Nothing is clamped
// here.
void mainMenuButton::UpdateButtonProgress(int value) {
    if (_buttonProgress) _buttonProgress->text = std::to_string(value) + "%";
    if (_buttonProgressBar) _buttonProgressBar->SetValue(static_cast<float>(value) / 100.0f);
}

void mainMenuButton::SetStars(int count) {
    if (count >= 0 && count <= 3) SetGoldStars(count);
}

// With a count of 2 and three stars, index 0 gets the small gold picture, index 1 the big gold one
// and index 2 the small grey one. Missing entries are skipped without shifting the others.
void mainMenuButton::SetGoldStars(int count) {
    // Buttons without star pictures (category and advert buttons) have none to change.
    if (_smallGreyStar.empty() || _smallGoldStar.empty()) return;
    // The left star lights first, then the big middle one, then the right one.
    for (int i = 0; i < 3 && i < static_cast<int>(_stars.size()); ++i) {
        UISprite* star = _stars[static_cast<size_t>(i)].get();
        if (!star) continue;
        const bool gold = i < count;
        const bool big = i == 1;
        star->spriteName = big ? (gold ? _bigGoldStar : _bigGreyStar) : (gold ? _smallGoldStar : _smallGreyStar);
    }
}

// The whole colour is replaced by white at this alpha, so a tint set on a star elsewhere is lost.
void mainMenuButton::SetStarsAlpha(float alpha) {
    for (const Ref<UISprite>& star : _stars) {
        if (star) star->color = Color(1, 1, 1, alpha);
    }
}
