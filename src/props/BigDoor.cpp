/*
 * Runs the door as a state machine. A sensor's trigger, the `ToggleDoorNow` flag or a direct call
 * changes the state, and Update then ramps the joint's target a little each frame. The state moves
 * on to Open or Closed only when the leaf's measured z passes a limit, so physics decides when a
 * move has ended. The joint target runs opposite to z: 0 is shut and -3.3 is open.
 */
#include "props/BigDoor.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

REGISTER_COMPONENT(BigDoor);

void BigDoor::Reflect(TypeBuilder<BigDoor>& t) {
    t.field("_bd", &BigDoor::_bd);
    t.field("ToggleDoorNow", &BigDoor::ToggleDoorNow);
    t.field("_state", &BigDoor::_state);
    t.field("_doorJoint", &BigDoor::_doorJoint);
    t.field("_wing1", &BigDoor::_wing1);
    t.field("_wing2", &BigDoor::_wing2);
    t.field("_meshElementsToHide", &BigDoor::_meshElementsToHide);
    t.field("_elementsHidden", &BigDoor::_elementsHidden);
    t.field("_targetOpenPosition", &BigDoor::_targetOpenPosition);
    t.field("_targetClosePosition", &BigDoor::_targetClosePosition);
    t.field("_previousPosition", &BigDoor::_previousPosition);
    t.op("ToggleDoor", &BigDoor::ToggleDoor);
    t.op("OpenDoor", &BigDoor::OpenDoor);
    t.op("CloseDoor", &BigDoor::CloseDoor);
    t.op("ToggleDoorVisibility", &BigDoor::ToggleDoorVisibility);
}

float BigDoor::LeafZ() const { return transform()->localPosition().z; }

// The strip just ahead of the closing leaf's edge: a forklift or a pallet
// standing there sends the leaf back open, as a safety edge would, instead
// of being shoved aside or pinned against the wall.
bool BigDoor::SomethingInTheWay() const {
    const Transform* leaf = transform();
    // Closing moves the leaf towards smaller z, so the strip is centred 1.65 + 0.2 = 1.85 units
    // out on the negative z side.
    const Vector3 ahead = leaf->TransformPoint({0, 1.4f, -1.65f - 0.2f});
    const Rigidbody* own = GetComponent<Rigidbody>();
    for (Collider* c : Physics::OverlapBox(ahead, {0.25f, 1.38f, 0.3f}, leaf->rotation(), Physics::AllLayers,
                                           QueryTriggerInteraction::Ignore)) {
        const Rigidbody* body = c->attachedRigidbody();
        // Colliders without a body, kinematic bodies and the leaf's own body don't count, or the
        // door could be stopped by its own surroundings.
        if (body && body != own && !body->isKinematic()) return true;
    }
    return false;
}

void BigDoor::SetTarget(float z) {
    if (_doorJoint) _doorJoint->targetPosition = {0, 0, z};
}

void BigDoor::OnTriggerEnter(Collider& other) {
    if (!_bd) return;
    // If truck and forks enter one after the other, the second toggle finds the door moving and is
    // ignored.
    if (other.CompareTag("Widlak") || other.CompareTag("Forks")) _bd->ToggleDoor();
}

void BigDoor::ToggleDoor() {
    switch (_state) {
        case State::Closed:
        // Update does nothing in Blocked, so the door stays put until a toggle or a direct call
        // moves it on.
        case State::Blocked: _state = State::Opening; break;
        case State::Open: CloseDoor(); break;
        default: break;  // already moving
    }
}

void BigDoor::OpenDoor() { _state = State::Opening; }

void BigDoor::CloseDoor() {
    _previousPosition = LeafZ();
    _state = State::Closing;
}

// The wings are drawn only while the leaf has not slid past them; while
// closing the limits themselves already count as past.
void BigDoor::WingRule(bool inclusive) {
    // At z = 5.5, for example, the first wing is hidden and the second still drawn.
    float z = LeafZ();
    if (_wing1) _wing1->SetEnabled(inclusive ? z <= 4.9f : z < 4.9f);
    if (_wing2) _wing2->SetEnabled(inclusive ? z <= 6.0f : z < 6.0f);
}

void BigDoor::Update() {
    if (_bd) return;
    if (ToggleDoorNow) {
        ToggleDoor();
        ToggleDoorNow = false;
    }
    float dt = Time::deltaTime();
    switch (_state) {
        case State::Opening:
            // The target moves one unit a second, so a ramp from 0 to -3.3 takes 3.3 seconds.
            _targetOpenPosition = std::max(_targetOpenPosition - dt, -3.3f);
            SetTarget(_targetOpenPosition);
            WingRule(true);
            if (LeafZ() > 6.7f) {
                _state = State::Open;
                // Starts the closing ramp where the leaf really is: at z = 6.8 the target begins
                // at 3.54 - 6.8 = -3.26, so the leaf isn't jerked.
                _targetClosePosition = 3.54f - LeafZ();
                if (!_elementsHidden) WingRule(true);
            }
            break;
        case State::Closing:
            if (SomethingInTheWay()) {
                _state = State::Opening;
                break;
            }
            _targetClosePosition = std::min(_targetClosePosition + dt, 0.0f);
            SetTarget(_targetClosePosition);
            WingRule(false);
            if (LeafZ() < 3.6f) {
                _state = State::Closed;
                // The same conversion for the next opening: z = 3.59 gives -0.05.
                _targetOpenPosition = 3.54f - LeafZ();
            }
            break;
        case State::Closed:
        case State::Open:
            // Skipped while elements are hidden, or the rule could switch a hidden wing back on.
            if (!_elementsHidden) WingRule(true);
            break;
        case State::Blocked: break;
    }
}

void BigDoor::ToggleDoorVisibility() {
    _elementsHidden = !_elementsHidden;
    for (const Ref<MeshRenderer>& r : _meshElementsToHide) {
        if (r) r->SetEnabled(!_elementsHidden);
    }
}
