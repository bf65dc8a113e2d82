/*
 * Unlock swaps two optional looks, hiding the locked object and showing the unlocked one; nothing
 * here swaps them back, and either reference may be left unset.
 */
#include "menu/SpecialWarehouseButton.h"

#include "platform/engine/GameObject.h"

REGISTER_COMPONENT(SpecialWarehouseButton);

void SpecialWarehouseButton::Reflect(TypeBuilder<SpecialWarehouseButton>& t) {
    t.field("_lockedState", &SpecialWarehouseButton::_lockedState);
    t.field("_unlockedState", &SpecialWarehouseButton::_unlockedState);
    t.op("Unlock", &SpecialWarehouseButton::Unlock);
}

void SpecialWarehouseButton::Unlock() {
    if (_lockedState) _lockedState->SetActive(false);
    if (_unlockedState) _unlockedState->SetActive(true);
}
