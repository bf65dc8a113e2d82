/*
 * Start hands Invoke the string "Destroy", the same name Reflect gives the method, so the two
 * belong together.
 */
#include "props/DestroyOverTime.h"

#include "platform/engine/GameObject.h"

REGISTER_COMPONENT(DestroyOverTime);

void DestroyOverTime::Reflect(TypeBuilder<DestroyOverTime>& t) {
    t.field("_time", &DestroyOverTime::_time);
    t.op("Destroy", &DestroyOverTime::Destroy);
}

void DestroyOverTime::Start() { Invoke("Destroy", _time); }

void DestroyOverTime::Destroy() { gameObject()->SetActive(false); }
