#include "seasonal/SnowBall.h"

#include "core/LevelEvents.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

REGISTER_COMPONENT(SnowBall);

void SnowBall::Reflect(TypeBuilder<SnowBall>& t) {
    t.field("_rb", &SnowBall::_rb);
    t.field("_isOnSnow", &SnowBall::_isOnSnow);
    t.field("lastRot", &SnowBall::lastRot);
    t.field("_currentScale", &SnowBall::_currentScale);
    t.field("_ui", &SnowBall::_ui);
    t.field("_useInSandbox", &SnowBall::_useInSandbox);
}

void SnowBall::FindInterface() {
    _ui = LevelEvents::FindInterface();
}

void SnowBall::Start() {
    _rb = GetComponent<Rigidbody>();
    _currentScale = transform()->localScale().x;
    colliderScale_ = _currentScale;
    FindInterface();
}

void SnowBall::FixedUpdate() {
    if (!_rb) return;
    const float speed = _rb->velocity().magnitude();
    if (speed == 0) return;
    const float divisor = _isOnSnow ? kSnowDivisor : kFloorDivisor;
    const Quaternion rotation = transform()->rotation();
    // Only a ball that turns picks snow up; one pushed along sliding does not.
    const bool grows = rotation.y != lastRot.y;
    if (grows) _currentScale += speed / divisor;
    lastRot = rotation;
    transform()->SetLocalScale({_currentScale, _currentScale, _currentScale});
    // The physics does not see a new scale of the body's own object by
    // itself; setting the radius has the sphere rebuilt at the new size. A
    // rebuilt sphere meets its zones anew (no stay that step), so it is
    // rebuilt only once it has grown by a fiftieth.
    if (grows && _currentScale > colliderScale_ * 1.02f) {
        if (auto* sphere = GetComponent<SphereCollider>()) sphere->SetRadius(sphere->radius());
        colliderScale_ = _currentScale;
    }
    if (_useInSandbox) return;
    if (_ui) {
        LevelEvents::Get().snowballGrew.Emit(transform()->localScale().x);
    } else {
        FindInterface();
        Debug::Log("No UI :(");
    }
}

void SnowBall::OnTriggerStay(Collider& other) {
    // Leaving the snow changes nothing until the ball sits in some other zone.
    _isOnSnow = other.gameObject()->CompareTag("Snow");
}
