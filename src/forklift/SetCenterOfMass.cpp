/*
 * Applies the reflected `com` to the object's own Rigidbody once at start, and does nothing
 * without one.
 */
#include "forklift/SetCenterOfMass.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"

REGISTER_COMPONENT(SetCenterOfMass);

void SetCenterOfMass::Reflect(TypeBuilder<SetCenterOfMass>& t) { t.field("com", &SetCenterOfMass::com); }

void SetCenterOfMass::Start() {
    if (Rigidbody* rb = GetComponent<Rigidbody>()) rb->SetCenterOfMass(com);
}
