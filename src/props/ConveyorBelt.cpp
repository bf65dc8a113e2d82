/*
 * Keeps a list of the pallets in the trigger and, each physics step, accelerates them towards the
 * belt point that NextPoint picks. Progress along the points is stored in the pallet's
 * ConveyorHelper, not in the belt. The texture scroll in Update runs on its own, whether or not a
 * pallet is present.
 */
#include "props/ConveyorBelt.h"

#include <algorithm>
#include <set>

#include "level/paletaDolna.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "props/ConveyorHelper.h"

REGISTER_COMPONENT(ConveyorBelt);

void ConveyorBelt::Reflect(TypeBuilder<ConveyorBelt>& t) {
    t.field("_Acceleration", &ConveyorBelt::_Acceleration);
    t.field("_MaxSpeed", &ConveyorBelt::_MaxSpeed);
    t.field("_RotateSpeed", &ConveyorBelt::_RotateSpeed);
    t.field("_rotateObjects", &ConveyorBelt::_rotateObjects);
    t.field("visualSpeedScalar", &ConveyorBelt::visualSpeedScalar);
    t.field("_beltRenderers", &ConveyorBelt::_beltRenderers);
}

void ConveyorBelt::Start() {
    // The points are read once, in child order; children added later are not followed.
    _movePoints.clear();
    for (int i = 0; i < transform()->childCount(); ++i) _movePoints.push_back(transform()->GetChild(i));
}

void ConveyorBelt::Update() {
    currentScroll += Time::deltaTime() * _MaxSpeed * visualSpeedScalar;
    for (const Ref<MeshRenderer>& r : _beltRenderers) {
        if (r) r->material()->mainTextureOffset = {0, currentScroll};
    }
}

// A collider of a pallet's body object counts, and so does the parent of a
// collider whose object or one of its parents carries the pallet's sensor.
void ConveyorBelt::Entries(Collider& other, std::vector<GameObject*>& out) const {
    GameObject* go = other.gameObject();
    if (go->GetComponent<paletaDolna>()) out.push_back(go);
    if (go->GetComponentInParent<paletaDolna>() && go->parent()) out.push_back(go->parent());
}

void ConveyorBelt::OnTriggerEnter(Collider& other) {
    std::vector<GameObject*> entries;
    Entries(other, entries);
    // Duplicates are wanted: with two boards inside, the pallet is listed twice and stays listed
    // when one board leaves.
    for (GameObject* e : entries) currentCollisions.push_back(e);
}

void ConveyorBelt::OnTriggerExit(Collider& other) {
    std::vector<GameObject*> entries;
    Entries(other, entries);
    for (GameObject* e : entries) {
        auto it = std::find(currentCollisions.begin(), currentCollisions.end(), Ref<GameObject>(e));
        if (it != currentCollisions.end()) currentCollisions.erase(it);
    }
}

Transform* ConveyorBelt::NextPoint(GameObject& object) {
    if (_movePoints.empty()) return nullptr;
    ConveyorHelper* helper = object.GetComponent<ConveyorHelper>();
    // Without a helper there is nowhere to keep progress, so the object always heads for the first
    // point.
    if (!helper) return _movePoints.front();
    const int last = static_cast<int>(_movePoints.size()) - 1;
    int index = std::min(helper->_currentPoint, last);
    // One pass per point at most: at the last point the clamped index stops moving, and an object
    // resting there would otherwise loop forever.
    for (size_t i = 0; i < _movePoints.size(); ++i) {
        Transform* point = _movePoints[static_cast<size_t>(index)];
        // A squared limit of 0.6 means a distance of about 0.77 units.
        if (!point || (point->position() - object.transform()->position()).sqrMagnitude() >= kPointReachedSqr) break;
        ++helper->_currentPoint;
        index = std::min(helper->_currentPoint, last);
    }
    return _movePoints[static_cast<size_t>(index)];
}

// A pallet listed by several of its boards is still pulled once a step.
void ConveyorBelt::FixedUpdate() {
    std::set<GameObject*> pulled;
    for (const Ref<GameObject>& entry : currentCollisions) {
        if (!entry || !pulled.insert(entry.get()).second) continue;
        paletaDolna* sensor = entry->GetComponent<paletaDolna>();
        // Entries may add a parent that has no sensor of its own; such an entry is passed over
        // here.
        Rigidbody* body = sensor ? sensor->_PalletRb.get() : nullptr;
        // With `_MaxSpeed` at 4 the pull stops at 2 units a second. A pallet at the limit isn't
        // turned in this step either.
        if (!body || body->velocity().sqrMagnitude() >= _MaxSpeed) continue;
        Transform* target = NextPoint(*entry);
        if (!target) continue;
        Transform* t = entry->transform();
        // The pull grows with the distance to the point, and the acceleration mode leaves mass out
        // of it.
        body->AddForce((target->position() - t->position()) * _Acceleration, ForceMode::Acceleration);
        if (!_rotateObjects) continue;
        Vector3 heading = target->position() - t->position();
        heading.y = 0;
        // Almost straight above or below the point there is no usable heading.
        if (heading.sqrMagnitude() < 1e-6f) continue;
        Quaternion goal = Quaternion::LookRotation(heading);
        float angle = Quaternion::Angle(t->rotation(), goal);
        float step = _RotateSpeed * Time::deltaTime();
        // Turns at a steady rate: 90 degrees a second over 0.02 s is 1.8 degrees, so 45 degrees
        // away the fraction is 0.04. Taking the goal directly when it is within one step also
        // avoids dividing by a zero angle.
        t->SetRotation(angle <= step ? goal : Quaternion::Slerp(t->rotation(), goal, step / angle));
    }
}
