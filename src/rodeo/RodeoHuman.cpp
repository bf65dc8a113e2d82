#include "rodeo/RodeoHuman.h"

#include "forklift/Forklift_Controller.h"
#include "core/LevelEvents.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "rodeo/HumanAnimatedBase.h"

REGISTER_COMPONENT(RodeoHuman);

void RodeoHuman::Reflect(TypeBuilder<RodeoHuman>& t) {
    t.field("_stopped", &RodeoHuman::_stopped);
    t.field("_animator", &RodeoHuman::_animator);
    t.field("_hab", &RodeoHuman::_hab);
    t.field("_uiManager", &RodeoHuman::_uiManager);
}

namespace {
void FaceHorizontally(Transform& t, Vector3 point) {
    Vector3 here = t.position();
    point.y = here.y;
    if ((point - here).sqrMagnitude() > 1e-8f) t.LookAt(point);
}
}  // namespace

// The hit box sits on the walking body, under the animator that moves it.
void RodeoHuman::Start() {
    _animator = GetComponentInParent<Animator>();
    _hab = GetComponentInParent<HumanAnimatedBase>();
    _uiManager = LevelEvents::FindInterface();
}

// The hit box keeps facing the forklift; within a quarter of a degree it is
// left alone, so a box that already looks there costs no turn.
void RodeoHuman::Update() {
    if (!_uiManager) return;
    const GameObject* forklift = LevelEvents::Get().ReadInterface().drivenForklift;
    if (!forklift) return;
    Transform& t = *transform();
    Vector3 to = forklift->transform()->position() - t.position();
    to.y = 0;
    if (to.sqrMagnitude() <= 1e-8f) return;
    if (Vector3::Dot(t.forward(), to.normalized()) > 0.99999f) return;
    t.LookAt(t.position() + to);
}

bool RodeoHuman::IsHitBy(const GameObject& other) {
    return other.CompareTag("Widlak") || other.CompareTag("Forks") || other.CompareTag("Paleta");
}

void RodeoHuman::OnTriggerEnter(Collider& other) {
    if (_stopped || !IsHitBy(*other.gameObject())) return;
    if (_hab) _hab->Deactivate();
    _stopped = true;
    Vector3 at = other.transform()->position();
    at.y = 0;
    if (_animator) {
        _animator->SetBool("isWalking", false);
        _animator->SetTrigger("9");
        // The hit reads towards what struck the person.
        FaceHorizontally(*_animator->transform(), at);
    }
    FaceHorizontally(*transform(), at);
    if (_uiManager) LevelEvents::Get().rodeoFailed.Emit(gameObject());
}
