/*
 * Drives the looks of one lesson button by showing and hiding the objects assigned to it. Lock,
 * Unlock and Complete set the basic look through ShowStates, which also records whether the lesson
 * is locked. Select and Deselect lay the highlight and label colour over that look and read the
 * recorded flag to choose between the two highlights.
 */
#include "menu/trainingLevelButton.h"

#include "menu/MenuObjects.h"
#include "platform/ui/UILabel.h"

REGISTER_COMPONENT(trainingLevelButton);

using MenuObjects::SetShown;

void trainingLevelButton::Reflect(TypeBuilder<trainingLevelButton>& t) {
    t.field("_lockedState", &trainingLevelButton::_lockedState);
    t.field("_unlockedState", &trainingLevelButton::_unlockedState);
    t.field("_completedState", &trainingLevelButton::_completedState);
    t.field("_selectedState", &trainingLevelButton::_selectedState);
    t.field("_selectedLockedState", &trainingLevelButton::_selectedLockedState);
    t.field("buttonName", &trainingLevelButton::buttonName);
    t.field("_selectedLabelColor", &trainingLevelButton::_selectedLabelColor);
    t.field("_notSelectedLabelColor", &trainingLevelButton::_notSelectedLabelColor);
    t.readonly("locked", &trainingLevelButton::IsLocked);
    t.op("Lock", &trainingLevelButton::Lock);
    t.op("Unlock", &trainingLevelButton::Unlock);
    t.op("Complete", &trainingLevelButton::Complete);
    t.op("Select", &trainingLevelButton::Select);
    t.op("Deselect", &trainingLevelButton::Deselect);
}

void trainingLevelButton::ShowStates(bool locked, bool unlocked, bool completed) {
    _locked = locked;
    SetShown(_lockedState, locked);
    SetShown(_unlockedState, unlocked);
    SetShown(_completedState, completed);
}

void trainingLevelButton::Lock() { ShowStates(true, false, false); }

void trainingLevelButton::Unlock() { ShowStates(false, true, false); }

// The unlocked object stays shown under the completed one, and the lesson counts as not locked, so
// it still takes the ordinary highlight.
void trainingLevelButton::Complete() { ShowStates(false, true, true); }

void trainingLevelButton::Select() {
    if (_locked) {
        // A locked lesson trades its padlock look for the selected padlock look.
        SetShown(_lockedState, false);
        SetShown(_selectedLockedState, true);
    } else {
        SetShown(_selectedState, true);
    }
    if (buttonName) buttonName->color = _selectedLabelColor;
}

// Both highlights go, whatever the flag says: a lesson unlocked while it was selected still loses
// its padlock highlight.
void trainingLevelButton::Deselect() {
    SetShown(_selectedState, false);
    SetShown(_selectedLockedState, false);
    if (_locked) SetShown(_lockedState, true);
    if (buttonName) buttonName->color = _notSelectedLabelColor;
}
