/*
 * Links a pallet to whichever level manager the scene has: a LevelManager is called directly, and
 * without one the rodeo's manager is reached by operation name. DeliverMe starts a blinking
 * coroutine that ends with the pallet switched off, and StopDeliveringMe cancels it and restores
 * the pallet. Start has to run first, as it finds the managers and gathers the renderers that the
 * blinking switches.
 */
#include "level/palletBase.h"

#include "level/LevelManager.h"
#include "level/NamedCall.h"
#include "level/paletaDolna.h"
#include "core/LevelEvents.h"
#include "platform/engine/Transform.h"

REGISTER_COMPONENT(palletBase);

void palletBase::Reflect(TypeBuilder<palletBase>& t) {
    t.field("_weight", &palletBase::_weight);
    t.field("_pd", &palletBase::_pd);
    t.field("_PalletRb", &palletBase::_PalletRb);
    t.field("_lm", &palletBase::_lm);
    t.field("_rlm", &palletBase::_rlm);
    t.field("_renderer", &palletBase::_renderer);
    t.field("listOfChildren", &palletBase::listOfChildren);
    t.op("DeliverMe", &palletBase::DeliverMe);
    t.op("StopDeliveringMe", &palletBase::StopDeliveringMe);
    t.op("CollectMe", &palletBase::CollectMe);
}

void palletBase::Start() {
    if (GameObject* lm = GameObject::Find("LevelManager")) _lm = lm->GetComponent<LevelManager>();
    _rlm = NamedCall::Find("RodeoLevelManager", "RodeoLevelManager");
    _renderer = GetComponent<MeshRenderer>();
    listOfChildren.clear();
    // Only descendants go into the list; the pallet's own renderer is held in _renderer, and
    // SetRenderersEnabled covers both.
    CollectRenderers(*transform());
}

// Depth first: each child before its own children, children in order.
void palletBase::CollectRenderers(Transform& parent) {
    for (int i = 0; i < parent.childCount(); ++i) {
        Transform* child = parent.GetChild(i);
        for (MeshRenderer* r : child->gameObject()->GetComponents<MeshRenderer>()) listOfChildren.push_back(r);
        CollectRenderers(*child);
    }
}

void palletBase::ReportToManager(const char* operation) {
    if (_lm) {
        // This branch knows just two operations and silently ignores other names, whereas the
        // rodeo branch passes on whatever name it is given. A new operation therefore needs its
        // own line here.
        if (std::string_view(operation) == "PickupPallet") _lm->PickupPallet(this);
        if (std::string_view(operation) == "DropPallet") _lm->DropPallet(this);
        return;
    }
    if (_rlm) NamedCall::Call(*_rlm, operation, {gameObject()});
}

void palletBase::SetRenderersEnabled(bool enabled) {
    if (_renderer) _renderer->SetEnabled(enabled);
    for (const Ref<MeshRenderer>& r : listOfChildren) {
        if (r) r->SetEnabled(enabled);
    }
}

void palletBase::DeliverMe() {
    // A run still going is cancelled first, so two blinking sequences never switch the same
    // renderers against each other.
    StopCoroutine(vanishing_);
    vanishing_ = StartCoroutine(Vanish());
}

void palletBase::StopDeliveringMe() {
    StopCoroutine(vanishing_);
    vanishing_ = 0;
    if (_lm) {
        _lm->UnmarkDeliveryLocationAsDeliveredReversed();
    } else if (_rlm) {
        NamedCall::Call(*_rlm, "UnmarkDeliveryLocationAsDeliveredReversed", {});
    }
    // The cancelled run may have stopped in a dark phase, so the renderers are switched on as well
    // as the object.
    SetRenderersEnabled(true);
    gameObject()->SetActive(true);
}

Coroutine palletBase::Vanish() {
    co_await WaitForSeconds{0.2f};
    // The 3.2 s add up from 0.2 s of lead, eight dark phases of 0.2 s (1.6 s) and seven lit gaps
    // between them (1.4 s). The first round skips its gap because the lead has already served as
    // one.
    for (int blink = 0; blink < 8; ++blink) {
        if (blink > 0) co_await WaitForSeconds{0.2f};
        SetRenderersEnabled(false);
        co_await WaitForSeconds{0.2f};
        SetRenderersEnabled(true);
    }
    // The first child is handed to the event, so the order of children in the scene matters; a
    // pallet without children sends null.
    GameObject* tick = transform()->childCount() > 0 ? transform()->GetChild(0)->gameObject() : nullptr;
    if (_lm) {
        _lm->UnmarkDeliveryLocationAsDeliveredReversed();
        _lm->ShowFinishLocationReversed();
        if (_lm->_uiManager) LevelEvents::Get().palletVanished.Emit(tick);
    } else if (_rlm) {
        NamedCall::Call(*_rlm, "UnmarkDeliveryLocationAsDeliveredReversed", {});
        NamedCall::Call(*_rlm, "ShowFinishLocationReversed", {});
    }
    gameObject()->SetActive(false);
    co_await NextFrame{};
}

void palletBase::CollectMe() { StartCoroutine(Collect()); }

Coroutine palletBase::Collect() {
    gameObject()->SetActive(false);
    // Only a LevelManager records the loot; with the rodeo's manager the pallet is just hidden.
    if (_lm) {
        _lm->CollectLootboxOnThisLevel();
        if (_lm->_uiManager) LevelEvents::Get().lootPalletCollected.Emit();
    }
    co_await NextFrame{};
}
