/*
 * Forwards a component's questions to its game object, and a behaviour's coroutines and delayed
 * calls to the engine. The behaviour itself holds only flags, from which it works out whether it
 * may run. The accessors use the game object unchecked, and it is still null inside a component's
 * constructor.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

// Every free path takes the behaviour out of the update lists before this;
// one that did not (a tree freed by its owner alone) must not leave a
// dangling entry behind.
Behaviour::~Behaviour() {
    if (!listed_) return;
    // TryGet, because a behaviour may be freed when there is no engine left to unlist it from.
    if (Engine* engine = Engine::TryGet()) engine->Unlist(*this);
}

void Behaviour::SetEnabled(bool enabled) { Engine::Get().SetBehaviourEnabled(*this, enabled); }

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !IsDestroying() && gameObject()->activeInHierarchy();
}

void Behaviour::RefreshRunnable() {
    // A cached answer that must be refreshed whenever one of its inputs changes. Unlike
    // isActiveAndEnabled it also requires Start: an enabled behaviour on an active object is not
    // runnable until then.
    runnable_ = enabled_ && startCalled_ && !IsDestroying() && gameObject()->activeInHierarchy();
}

CoroutineId Behaviour::StartCoroutine(Coroutine routine) {
    return Engine::Get().StartCoroutine(*this, std::move(routine));
}
// Only the id is passed on, not the behaviour that started the sequence.
void Behaviour::StopCoroutine(CoroutineId id) { Engine::Get().StopCoroutine(id); }
void Behaviour::StopAllCoroutines() { Engine::Get().StopCoroutines(*this); }

void Behaviour::Invoke(std::string_view name, float delaySeconds) {
    Engine::Get().Invoke(*this, name, delaySeconds, 0, false);
}
void Behaviour::InvokeRepeating(std::string_view name, float delaySeconds, float repeatSeconds) {
    Engine::Get().Invoke(*this, name, delaySeconds, repeatSeconds, true);
}
void Behaviour::CancelInvoke(std::string_view name) { Engine::Get().CancelInvoke(*this, name); }
void Behaviour::CancelInvoke() { Engine::Get().CancelInvoke(*this, {}); }
bool Behaviour::IsInvoking(std::string_view name) const { return Engine::Get().IsInvoking(*this, name); }
bool Behaviour::IsInvoking() const { return Engine::Get().IsInvoking(*this, {}); }
