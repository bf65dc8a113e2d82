// Walks a person along a path of waypoints. The animation moves the body
// (root motion); this only turns the body towards the next point, picks the
// gait and the carried box each point asks for, and plays a gesture while
// the person waits at a point.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vector.h"

class Animator;
class GameObject;
class Transform;

class HumanAnimatedBase : public Behaviour {
    COMPONENT(HumanAnimatedBase)
public:
    // How the person starts; anything but Standing walks from the start.
    enum class Behaviour {
        Standing = 0,
        Walking = 1,
        Walking_Carrying = 2,
        Walking_Carrying_Big_Box = 3,
        Walking_Silently = 4,
        Running = 5,
        Running_Scared = 6,
        Jogging = 7,
    };

    // The seven movement bools of the person's animation.
    static const std::vector<std::string>& MovementBools();
    // The nine gesture triggers, in the order a random gesture draws them.
    static const std::vector<std::string>& GestureTriggers();
    static constexpr float kArrivalDistance = 0.5f;

    Behaviour _behaviour = Behaviour::Walking;
    std::vector<Ref<Transform>> _waypoints;
    bool _loop = false;
    bool _pingpong = false;
    Ref<Transform> _BaseTransform;
    Ref<GameObject> _carryObject, _carryBigObject;
    float _waitTimeAtEachPoint = 0;

    // Run-time state.
    float _waitTimeAtEachPointCurrent = 0;
    int _currentWaypoint = 0;
    bool _goingBack = false;
    bool _canTransitToIdleAgain = true;
    bool _canPlayIdleAgain = true;
    bool _stopped = false;
    Ref<Animator> _animator;

    void Start() override;
    void Update() override;

    // Stops walking for good.
    void Deactivate();
    // Sets the gait for leaving the current point.
    void ContinueWalking();

private:
    void AllMovementBoolsOff();
    void PlayGesture(int idleBreak);
    void AdvanceWaypoint();
    void FaceCurrentWaypoint(Transform& body, Vector3 at);
};
