#include "level/SlipperyFloor.h"

#include "level/IceGrip.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

REGISTER_COMPONENT(SlipperyFloor);

void SlipperyFloor::Reflect(TypeBuilder<SlipperyFloor>& t) { t.field("_gripFactor", &SlipperyFloor::_gripFactor); }

namespace {
// The forklift is seen by its one detection collider; its grip lives on
// the body that collider belongs to.
GameObject* ForkliftBody(Collider& other) {
    if (!other.CompareTag("FinishCollider")) return nullptr;
    Rigidbody* body = other.attachedRigidbody();
    return body ? body->gameObject() : nullptr;
}
}  // namespace

void SlipperyFloor::OnTriggerEnter(Collider& other) {
    GameObject* body = ForkliftBody(other);
    if (!body) return;
    IceGrip* grip = body->GetComponent<IceGrip>();
    if (!grip) grip = body->AddComponent<IceGrip>();
    grip->Enter(_gripFactor);
}

void SlipperyFloor::OnTriggerExit(Collider& other) {
    GameObject* body = ForkliftBody(other);
    if (IceGrip* grip = body ? body->GetComponent<IceGrip>() : nullptr) grip->Leave();
}
