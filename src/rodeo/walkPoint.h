// One waypoint of a walking person's path: how the person leaves it, the
// gesture played while waiting there, and how long the wait is.
#pragma once
#include "platform/engine/Component.h"

// Gait and load used when leaving a point.
enum class WalkPointBehaviour {
    Standing = 0,
    RandomWalkRun = 1,
    Walking = 2,
    Walking_Carrying = 3,
    Walking_Carrying_Big_Box = 4,
    Walking_Silently = 5,
    Running = 6,
    Running_Scared = 7,
    Jogging = 8,
};

// Gesture played while waiting at a point.
enum class WalkPointIdleBreak {
    None = 0,
    Random = 1,
    Wave = 2,
    Look_Around = 3,
    Shake = 4,
    Shoulder_Rubbing = 5,
    Arm_Stretching = 6,
    Arm_Gesture = 7,
    Looking = 8,
    Pointing = 9,
    Search_Pockets = 10,
};

class walkPoint : public Behaviour {
    COMPONENT(walkPoint)
public:
    WalkPointBehaviour _walkPointBehaviourChangeTo = WalkPointBehaviour::Walking;
    WalkPointIdleBreak _walkPointidleBreak = WalkPointIdleBreak::None;
    float _walkPointWaitTime = 0;
};
