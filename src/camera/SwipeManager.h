// The level's gesture detector. Each frame it reads the primary pointer (a
// touch, or the mouse standing in for one) and reports a finished swipe once
// per press (`OnSwipeDetected`) and, every frame a single pointer is held,
// the continuous swipe from where the press began (`OnSwipe`). Distances are
// centimetres of screen so gestures feel alike on every screen density. The
// state is class-wide: the detector created last is `instance`, and a new
// engine run starts from a clean slate.
#pragma once
#include <array>
#include <utility>

#include "camera/Swipe.h"
#include "camera/SwipeEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vector.h"

class SwipeManager : public Behaviour {
    COMPONENT(SwipeManager)
public:
    using OnSwipeDetectedHandler = SwipeEvent<Swipe, Vector2, float>::Handler;
    using OnSwipeHandler = SwipeEvent<SwipeContinous, float>::Handler;

    static constexpr float eightDirAngle = 0.906f;
    static constexpr float fourDirAngle = 0.5f;
    static constexpr float defaultDPI = 72;
    static constexpr float dpcmFactor = 2.54f;

    static constexpr float kDefaultMinSwipeLength = 0.5f;

    // Centimetres a press must travel to count as a swipe.
    float minSwipeLength = kDefaultMinSwipeLength;
    // Report the swipe as soon as the press has travelled far enough,
    // without waiting for the release.
    bool triggerSwipeAtMinLength = false;
    bool useEightDirections = false;

    static inline Ref<SwipeManager> instance;
    static inline float dpcm = defaultDPI / dpcmFactor;
    static inline Vector2 firstPressPos;
    static inline Vector2 secondPressPos;
    static inline float swipeStartTime = 0;
    static inline float swipeEndTime = 0;
    static inline bool swipeEnded = false;
    static inline Swipe swipeDirection = Swipe::None;
    static inline Vector2 swipeVelocity;
    static inline bool autoDetectSwipes = false;
    static inline Vector2 firstPressPosContinous;
    static inline SwipeContinous swipeDirectionContinous = SwipeContinous::None;

    void Awake() override;
    void Update() override;

    // Subscribing to the finished swipes switches their detection on for good.
    static void AddOnSwipeDetected(const void* owner, OnSwipeDetectedHandler handler);
    static void RemoveOnSwipeDetected(const void* owner);
    static void AddOnSwipe(const void* owner, OnSwipeHandler handler);
    static void RemoveOnSwipe(const void* owner);

    static bool IsSwiping() { return swipeDirection != Swipe::None; }
    static bool IsSwipingContinous() { return swipeDirectionContinous != SwipeContinous::None; }
    static bool IsSwipingUp() { return IsSwipingDirection(Swipe::Up); }
    static bool IsSwipingDown() { return IsSwipingDirection(Swipe::Down); }
    static bool IsSwipingLeft() { return IsSwipingDirection(Swipe::Left); }
    static bool IsSwipingRight() { return IsSwipingDirection(Swipe::Right); }
    static bool IsSwipingUpLeft() { return IsSwipingDirection(Swipe::UpLeft); }
    static bool IsSwipingUpRight() { return IsSwipingDirection(Swipe::UpRight); }
    static bool IsSwipingDownLeft() { return IsSwipingDirection(Swipe::DownLeft); }
    static bool IsSwipingDownRight() { return IsSwipingDirection(Swipe::DownRight); }
    static bool IsSwipingDirection(Swipe dir);

    static void DetectSwipe();
    static void DetectRot();
    static Swipe GetSwipeDirByTouch(Vector2 swipe);
    static SwipeContinous GetSwipeDirByTouchContinous(Vector2 swipe);

    // The primary pointer as the camera reads it too: held while the mouse
    // button is down or exactly one finger touches, at the mouse position or
    // that finger's.
    static bool PointerHeld();
    static Vector2 PointerPosition();

    // Back to the state of a program that has just started.
    static void ResetClassState();

private:
    struct Settings {
        float minSwipeLength = kDefaultMinSwipeLength;
        bool triggerSwipeAtMinLength = false;
        bool useEightDirections = false;
    };
    template <typename Dir>
    using DirectionTable = std::array<std::pair<Dir, Vector2>, 8>;
    static const DirectionTable<Swipe> cardinalDirections;
    static const DirectionTable<SwipeContinous> cardinalDirectionsContinous;

    static inline bool _rotationLocked = false;
    static inline SwipeEvent<Swipe, Vector2, float> _OnSwipeDetected;
    static inline SwipeEvent<SwipeContinous, float> _OnSwipe;

    static void StartPress(Vector2 position);
    static bool GetTouchInput();
    static bool GetMouseInput();
    static void GetTouchInputContinous();
    static void GetMouseInputContinous();
    static bool IsDirection(Vector2 direction, Vector2 cardinalDirection);
    template <typename Dir>
    static Dir Classify(Vector2 swipe, const DirectionTable<Dir>& table);
    // The settings of the current detector (the construction values without one).
    static Settings Current();
};
