/*
 * Switches off the listed forklifts, then switches on the one at the profile's type index, or type
 * 0 when that index has no entry.
 */
#include "forklift/ForkliftTypeChooser.h"

#include <string>

#include "core/PlayerDataManager.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"

REGISTER_COMPONENT(ForkliftTypeChooser);

void ForkliftTypeChooser::Reflect(TypeBuilder<ForkliftTypeChooser>& t) {
    t.field("_forkliftTypes", &ForkliftTypeChooser::_forkliftTypes);
}

void ForkliftTypeChooser::Awake() {
    for (const Ref<GameObject>& type : _forkliftTypes) {
        if (type) type->SetActive(false);
    }
    if (_forkliftTypes.empty()) return;
    // The type number is used directly as the list index, so type 2 shows the third entry.
    int chosen = PlayerDataManager::Instance()->GetCurrentForkliftType();
    // A profile from a build with more forklift types must still get a forklift.
    if (chosen < 0 || chosen >= static_cast<int>(_forkliftTypes.size()) || !_forkliftTypes[chosen]) {
        Debug::LogWarning("ForkliftTypeChooser: no forklift of type " + std::to_string(chosen) +
                          " in this level, showing type 0");
        chosen = 0;
    }
    // Entry 0 may be an empty reference too.
    if (_forkliftTypes[chosen]) _forkliftTypes[chosen]->SetActive(true);
}
