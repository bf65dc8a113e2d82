/*
 * Turns new touches into OnMouseDown calls on the 3D object under them, with ObjectAt doing the
 * ray cast for each touch.
 */
#include "level_ui/MouseDownTouch.h"

#include "platform/engine/GameObject.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/UI.h"

REGISTER_COMPONENT(MouseDownTouch);

void MouseDownTouch::Reflect(TypeBuilder<MouseDownTouch>& t) {
    t.field("maxDistance", &MouseDownTouch::maxDistance);
}

GameObject* MouseDownTouch::ObjectAt(Vector2 screenPoint, float maxDistance) {
    Camera* main = Camera::main();
    if (!main) return nullptr;
    RaycastHit hit;
    if (!Physics::Raycast(main->ScreenPointToRay(screenPoint), hit, maxDistance)) return nullptr;
    return hit.collider ? hit.collider->gameObject() : nullptr;
}

void MouseDownTouch::Update() {
    for (const Touch& touch : Input::touches()) {
        // Only the first frame of a touch counts, so a held finger does not press again.
        if (touch.phase != TouchPhase::Began || UI::IsPointerOverWidget(touch.fingerId)) continue;
        GameObject* go = ObjectAt(touch.position, maxDistance);
        if (!go) continue;
        // A handler may destroy the object, so this reference is tested before each further
        // behaviour is called.
        Ref<GameObject> target = go;
        for (Behaviour* b : go->GetComponents<Behaviour>()) {
            if (!target) break;
            if (b->isActiveAndEnabled()) b->OnMouseDown();
        }
    }
}
