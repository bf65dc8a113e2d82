/*
 * Drives a person's animator and heading from a list of waypoints. Update measures the flat
 * distance to the current point; outside the arrival distance it just corrects the heading. On
 * arrival it stops the gait, waits, may play a gesture, then has ContinueWalking read the gait
 * from the point being left before AdvanceWaypoint picks the next one. That order matters, because
 * both use _currentWaypoint. Two flags make the stop and the gesture happen once per visit, and
 * _stopped ends the updates.
 */
#include "rodeo/HumanAnimatedBase.h"

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "rodeo/walkPoint.h"

REGISTER_COMPONENT(HumanAnimatedBase);

void HumanAnimatedBase::Reflect(TypeBuilder<HumanAnimatedBase>& t) {
    t.field("_behaviour", &HumanAnimatedBase::_behaviour);
    t.field("_waypoints", &HumanAnimatedBase::_waypoints);
    t.field("_loop", &HumanAnimatedBase::_loop);
    t.field("_pingpong", &HumanAnimatedBase::_pingpong);
    t.field("_BaseTransform", &HumanAnimatedBase::_BaseTransform);
    t.field("_carryObject", &HumanAnimatedBase::_carryObject);
    t.field("_carryBigObject", &HumanAnimatedBase::_carryBigObject);
    t.field("_waitTimeAtEachPoint", &HumanAnimatedBase::_waitTimeAtEachPoint);
    t.field("_waitTimeAtEachPointCurrent", &HumanAnimatedBase::_waitTimeAtEachPointCurrent);
    t.field("_currentWaypoint", &HumanAnimatedBase::_currentWaypoint);
    t.field("_goingBack", &HumanAnimatedBase::_goingBack);
    t.field("_canTransitToIdleAgain", &HumanAnimatedBase::_canTransitToIdleAgain);
    t.field("_canPlayIdleAgain", &HumanAnimatedBase::_canPlayIdleAgain);
    t.field("_stopped", &HumanAnimatedBase::_stopped);
    t.op("Deactivate", &HumanAnimatedBase::Deactivate);
    t.op("ContinueWalking", &HumanAnimatedBase::ContinueWalking);
}

const std::vector<std::string>& HumanAnimatedBase::MovementBools() {
    static const std::vector<std::string> names = {"isWalking", "isWalkingSilently", "isRunning", "isRunningScared",
                                                   "isJogging", "isCarrying", "isCarryingBigBox"};
    return names;
}

const std::vector<std::string>& HumanAnimatedBase::GestureTriggers() {
    static const std::vector<std::string> names = {"Wave", "LookAround", "Shake", "ShoulderRubbing", "ArmStretching",
                                                   "ArmGesture", "Looking", "Pointing", "SearchPockets"};
    return names;
}

void HumanAnimatedBase::Start() {
    // The animator is taken from the object of _BaseTransform; without it the movement and gesture
    // calls return early.
    if (_BaseTransform) _animator = _BaseTransform->gameObject()->GetComponent<Animator>();
    if (_behaviour != Behaviour::Standing) ContinueWalking();
}

void HumanAnimatedBase::Deactivate() { _stopped = true; }

void HumanAnimatedBase::AllMovementBoolsOff() {
    if (!_animator) return;
    for (const std::string& name : MovementBools()) _animator->SetBool(name, false);
}

void HumanAnimatedBase::ContinueWalking() {
    // Gaits are separate bools, so the old one is cleared before one is set. A point without a
    // walkPoint, or one asking for Standing, leaves them cleared.
    AllMovementBoolsOff();
    if (_currentWaypoint < 0 || _currentWaypoint >= static_cast<int>(_waypoints.size())) return;
    Transform* point = _waypoints[static_cast<size_t>(_currentWaypoint)];
    walkPoint* wp = point ? point->gameObject()->GetComponent<walkPoint>() : nullptr;
    if (!wp || !_animator) return;
    using B = WalkPointBehaviour;
    switch (wp->_walkPointBehaviourChangeTo) {
        case B::Standing: break;
        case B::Walking: _animator->SetBool("isWalking", true); break;
        case B::Walking_Carrying:
            _animator->SetBool("isCarrying", true);
            if (_carryObject) _carryObject->SetActive(true);
            break;
        case B::Walking_Carrying_Big_Box:
            _animator->SetBool("isCarryingBigBox", true);
            if (_carryBigObject) _carryBigObject->SetActive(true);
            break;
        case B::Walking_Silently: _animator->SetBool("isWalkingSilently", true); break;
        case B::Running: _animator->SetBool("isRunning", true); break;
        case B::Running_Scared: _animator->SetBool("isRunningScared", true); break;
        case B::Jogging: _animator->SetBool("isJogging", true); break;
        case B::RandomWalkRun: {
            static const char* gaits[] = {"isWalking", "isWalkingSilently", "isRunning", "isRunningScared", "isJogging"};
            _animator->SetTrigger(gaits[Random::Range(0, 5)]);
            break;
        }
    }
}

void HumanAnimatedBase::PlayGesture(int idleBreak) {
    if (!_animator) return;
    const std::vector<std::string>& gestures = GestureTriggers();
    if (idleBreak == static_cast<int>(WalkPointIdleBreak::Random)) {
        _animator->SetTrigger(gestures[static_cast<size_t>(Random::Range(0, 9))]);
    } else if (idleBreak >= static_cast<int>(WalkPointIdleBreak::Wave) &&
               idleBreak <= static_cast<int>(WalkPointIdleBreak::Search_Pockets)) {
        // The subtraction expects the idle breaks from Wave to Search_Pockets to run parallel to
        // the trigger list: Wave gives index 0, the next value 1. Reordering one of the two would
        // play the wrong gesture.
        _animator->SetTrigger(gestures[static_cast<size_t>(idleBreak - static_cast<int>(WalkPointIdleBreak::Wave))]);
    }
}

void HumanAnimatedBase::AdvanceWaypoint() {
    const int count = static_cast<int>(_waypoints.size());
    _currentWaypoint += _goingBack ? -1 : 1;
    if (_currentWaypoint >= count) {
        // _loop is tested first and wins when _pingpong is set too.
        if (_loop) {
            _currentWaypoint = 0;
        } else if (_pingpong) {
            // With four points, stepping past index 3 gives 4, which becomes 2, so the end point
            // is not visited twice in a row. On the way back, stepping below 0 gives 1 and turns
            // forward again.
            _currentWaypoint = count - 2;
            _goingBack = true;
        } else {
            // The end of an open path: the person stays at the last point.
            _currentWaypoint = count - 1;
            // ContinueWalking has just set the last point's gait, so it is cleared again here;
            // otherwise the person would walk on past the end.
            AllMovementBoolsOff();
            Deactivate();
        }
    } else if (_currentWaypoint < 0) {
        _currentWaypoint = 1;
        _goingBack = false;
    }
    if (_currentWaypoint < 0) _currentWaypoint = 0;  // a path of one point
}

namespace {
constexpr float kFacingCosine = 0.99999f;  // within about a quarter of a degree
}  // namespace

void HumanAnimatedBase::FaceCurrentWaypoint(Transform& body, Vector3 at) {
    Transform* point = _waypoints[static_cast<size_t>(_currentWaypoint)];
    if (!point) return;
    Vector3 target = point->position();
    // Taking the body's own height keeps the turn level, so the person does not tilt towards a
    // higher or lower point.
    target.y = at.y;
    Vector3 to = target - at;
    const float length2 = to.sqrMagnitude();
    // On the spot of the point there is no direction to turn to.
    if (length2 <= 1e-8f) return;
    // Already facing it (the stride keeps a walker on its line): leave the
    // body, and everything it carries, untouched.
    const float along = Vector3::Dot(body.forward(), to);
    // Comparing squares avoids a square root but loses the sign, so along > 0 rules out a point
    // behind. At 10 m the limit for along is 9.9999, about 4.5 cm to the side.
    if (along > 0 && along * along > kFacingCosine * kFacingCosine * length2) return;
    body.LookAt(target);
}

void HumanAnimatedBase::Update() {
    if (_waypoints.empty() || _stopped) return;
    Transform* body = _BaseTransform;
    Transform* point = _waypoints[static_cast<size_t>(_currentWaypoint)];
    if (!body || !point) return;
    const Vector3 at = body->position();
    Vector3 d = point->position() - at;
    d.y = 0;
    if (d.sqrMagnitude() < kArrivalDistance * kArrivalDistance) {
        walkPoint* wp = point->gameObject()->GetComponent<walkPoint>();
        // Runs on the first frame of a visit and starts the countdown; a point without a walkPoint
        // has no wait and is left in the same frame.
        if (_canTransitToIdleAgain) {
            _waitTimeAtEachPoint = wp ? wp->_walkPointWaitTime : 0;
            _waitTimeAtEachPointCurrent = _waitTimeAtEachPoint;
            AllMovementBoolsOff();
            _canTransitToIdleAgain = false;
        }
        // A gesture needs a wait to play in. The movement bools are already off by now, as
        // gestures start from standing.
        if (_canPlayIdleAgain && wp && _waitTimeAtEachPoint > 0 && wp->_walkPointidleBreak != WalkPointIdleBreak::None) {
            PlayGesture(static_cast<int>(wp->_walkPointidleBreak));
            _canPlayIdleAgain = false;
        }
        _waitTimeAtEachPointCurrent -= Time::deltaTime();
        if (_waitTimeAtEachPointCurrent > 0) return;
        ContinueWalking();
        _canPlayIdleAgain = true;
        _canTransitToIdleAgain = true;
        AdvanceWaypoint();
        // AdvanceWaypoint may just have ended the path; then the heading stays as it was.
        if (_stopped) return;
    }
    FaceCurrentWaypoint(*body, at);
}
