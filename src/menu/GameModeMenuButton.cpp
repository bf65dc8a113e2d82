/*
 * Shows a menu button as locked or unlocked by switching up to three optional objects: two locked
 * looks and the unlocked look they share.
 */
#include "menu/GameModeMenuButton.h"

#include "platform/engine/GameObject.h"

REGISTER_COMPONENT(GameModeMenuButton);

void GameModeMenuButton::Reflect(TypeBuilder<GameModeMenuButton>& t) {
    t.field("_lockedState", &GameModeMenuButton::_lockedState);
    t.field("_lockedStateAlpha", &GameModeMenuButton::_lockedStateAlpha);
    t.field("_unlockedState", &GameModeMenuButton::_unlockedState);
    t.readonly("unlocked", &GameModeMenuButton::IsUnlocked);
    t.op("Lock", &GameModeMenuButton::Lock);
    t.op("LockAlpha", &GameModeMenuButton::LockAlpha);
    t.op("Unlock", &GameModeMenuButton::Unlock);
}

void GameModeMenuButton::Lock() {
    if (_lockedState) _lockedState->SetActive(true);
    if (_unlockedState) _unlockedState->SetActive(false);
}

void GameModeMenuButton::LockAlpha() {
    if (_lockedStateAlpha) _lockedStateAlpha->SetActive(true);
    if (_unlockedState) _unlockedState->SetActive(false);
}

void GameModeMenuButton::Unlock() {
    // Either lock call may have come before, so both locked looks are hidden.
    if (_lockedState) _lockedState->SetActive(false);
    if (_lockedStateAlpha) _lockedStateAlpha->SetActive(false);
    if (_unlockedState) _unlockedState->SetActive(true);
}

// The state is read from the unlocked object itself, not from a separate flag, and without that
// object the answer is false.
bool GameModeMenuButton::IsUnlocked() const { return _unlockedState && _unlockedState->activeSelf(); }
