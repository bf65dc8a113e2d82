/*
 * Switches a poster between two scene objects, one for each state, and an exclamation mark apart
 * from them. No flag is stored: the objects' active state is the state.
 */
#include "menu/Poster.h"

#include "menu/MenuObjects.h"
#include "platform/engine/GameObject.h"

REGISTER_COMPONENT(Poster);

using MenuObjects::SetShown;

void Poster::Reflect(TypeBuilder<Poster>& t) {
    t.field("_lockedState", &Poster::_lockedState);
    t.field("_unlockedState", &Poster::_unlockedState);
    t.field("_exclamation", &Poster::_exclamation);
    t.readonly("unlocked", &Poster::IsUnlocked);
    t.op("Lock", &Poster::Lock);
    t.op("Unlock", &Poster::Unlock);
    t.op("ShowExclamation", &Poster::ShowExclamation);
    t.op("HideExclamation", &Poster::HideExclamation);
}

// Both objects are set on each call, so repeating it is harmless and a missing one is skipped.
void Poster::Lock() {
    SetShown(_lockedState, true);
    SetShown(_unlockedState, false);
}

void Poster::Unlock() {
    SetShown(_lockedState, false);
    SetShown(_unlockedState, true);
}

void Poster::ShowExclamation() { SetShown(_exclamation, true); }

void Poster::HideExclamation() { SetShown(_exclamation, false); }

// Until Lock() or Unlock() runs, the answer comes from how the scene set the object; without an
// unlocked object it is false.
bool Poster::IsUnlocked() const { return _unlockedState && _unlockedState->activeSelf(); }
