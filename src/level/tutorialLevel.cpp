/*
 * Start gathers the tutorial zones in route order, and Update sends the arrow to whatever NextStop
 * returns whenever that changes. Progress is not stored: it is read afresh from the zones and from
 * the manager's delivery list. Once the interface shows a target other than the one sent from
 * here, the arrow is given up for good.
 */
#include "level/tutorialLevel.h"

#include "level/LevelManager.h"
#include "level/palletBase.h"
#include "level/tutorialElement.h"
#include "core/LevelEvents.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider.h"

REGISTER_COMPONENT(tutorialLevel);

namespace {
// A zone waits until the forklift enters it: then its trigger goes off and,
// a second later, the zone itself.
bool Waiting(const tutorialElement& zone) {
    // The box goes off on entry, a second before the zone does, so the arrow moves on without that
    // delay. A zone without a box is judged by its active state alone.
    const BoxCollider* box = zone.GetComponent<BoxCollider>();
    return zone.gameObject()->activeInHierarchy() && (!box || box->enabled());
}
}  // namespace

void tutorialLevel::Reflect(TypeBuilder<tutorialLevel>& t) {
    t.field("_route", &tutorialLevel::_route);
    t.op("EnableFirstPopup", &tutorialLevel::EnableFirstPopup);
}

void tutorialLevel::Start() {
    _ui = LevelEvents::FindInterface();
    _zones.clear();
    // Looping over ids outside and the scene inside puts the zones in route order. Zones with an
    // id missing from _route, such as 99, are left out.
    for (int id : _route) {
        for (const auto& root : gameObject()->scene()->roots()) {
            for (tutorialElement* zone : root->GetComponentsInChildren<tutorialElement>(true)) {
                if (zone->_tutorialID == id) _zones.emplace_back(zone);
            }
        }
    }
}

GameObject* tutorialLevel::NextStop() const {
    for (const Ref<tutorialElement>& zone : _zones) {
        if (zone && Waiting(*zone)) return zone->gameObject();
    }
    const LevelManager* lm = GetComponent<LevelManager>();
    if (!lm) return nullptr;
    // The two lists are matched by index, so the loop stops at the shorter one.
    for (size_t i = 0; i < lm->_pallets.size() && i < lm->_palletsDeliveryStatus.size(); ++i) {
        if (!lm->_palletsDeliveryStatus[i] && lm->_pallets[i]) return lm->_pallets[i]->gameObject();
    }
    return nullptr;
}

void tutorialLevel::Update() {
    if (_arrowHandedOver || !_ui) return;
    // This check comes before a new target is sent, and needs the interface to have taken over the
    // previous one by the next Update; otherwise the arrow would seem to be someone else's.
    if (_pointedAt && LevelEvents::Get().ReadInterface().directionalArrowTarget != _pointedAt.get()) {
        _arrowHandedOver = true;
        return;
    }
    GameObject* next = NextStop();
    if (next == _pointedAt.get()) return;
    _pointedAt = next;
    LevelEvents::Get().arrowTargetChanged.Emit(next);
}

void tutorialLevel::EnableFirstPopup() {
    // Looks the interface up itself, so it does not depend on Start having filled _ui.
    if (!LevelEvents::FindInterface()) return;
    LevelEvents& events = LevelEvents::Get();
    for (int group = 0; group <= 4; ++group) events.controlsDisabled.Emit(group);
    events.cameraControlLock.Emit(true);
    events.tutorialPopup.Emit(0);
}
