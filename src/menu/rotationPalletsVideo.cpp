/*
 * Counts frame time down and, when it runs out, activates the child at the current index,
 * deactivates its siblings and moves the index on.
 */
#include "menu/rotationPalletsVideo.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

REGISTER_COMPONENT(rotationPalletsVideo);

void rotationPalletsVideo::Reflect(TypeBuilder<rotationPalletsVideo>& t) {
    t.field("_timeOut", &rotationPalletsVideo::_timeOut);
    t.field("_current", &rotationPalletsVideo::_current);
}

void rotationPalletsVideo::Awake() { _timeLeft = _timeOut; }

void rotationPalletsVideo::Update() {
    _timeLeft -= Time::deltaTime();
    if (_timeLeft > 0) return;
    Transform* self = transform();
    const int count = self->childCount();
    for (int i = 0; i < count; ++i) self->GetChild(i)->gameObject()->SetActive(i == _current);
    _timeLeft = _timeOut;
    // With three children, index 2 is followed by 0. Testing count avoids a modulo by zero.
    _current = count > 0 ? (_current + 1) % count : 0;
}
