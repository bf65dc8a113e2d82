/*
 * Turns mouse or touch presses into swipe directions. DetectSwipe handles the finished swipe: the
 * input readers record where a press began and where it is now, and its length in centimetres
 * decides whether subscribers hear of it. DetectRot handles the held press separately, with its
 * own start position and a lock against several fingers. Both classify the movement through
 * direction tables of the same order. The state is static, so it outlives any one detector and has
 * to be reset for each engine run.
 */
#include "camera/SwipeManager.h"

#include "camera/CardinalDirection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"

REGISTER_COMPONENT(SwipeManager);

namespace {
// Each run of the program (each new engine) starts with no detector, no
// subscribers and no press in progress.
const bool kResetEachRun = [] {
    // The constant exists for its initialiser, which registers the reset during static
    // initialisation.
    Engine::RegisterModule(50, [](Engine&) { SwipeManager::ResetClassState(); });
    return true;
}();
}  // namespace

namespace {
// Both enumerations share their values, so one list in the table order
// (which decides ties: straight directions are tried first) builds both.
template <typename Dir>
std::array<std::pair<Dir, Vector2>, 8> DirectionsInOrder() {
    return {{
        {static_cast<Dir>(Swipe::Up), CardinalDirection::Up},
        {static_cast<Dir>(Swipe::Down), CardinalDirection::Down},
        {static_cast<Dir>(Swipe::Right), CardinalDirection::Right},
        {static_cast<Dir>(Swipe::Left), CardinalDirection::Left},
        {static_cast<Dir>(Swipe::UpRight), CardinalDirection::UpRight},
        {static_cast<Dir>(Swipe::UpLeft), CardinalDirection::UpLeft},
        {static_cast<Dir>(Swipe::DownRight), CardinalDirection::DownRight},
        {static_cast<Dir>(Swipe::DownLeft), CardinalDirection::DownLeft},
    }};
}
}  // namespace

const SwipeManager::DirectionTable<Swipe> SwipeManager::cardinalDirections = DirectionsInOrder<Swipe>();
const SwipeManager::DirectionTable<SwipeContinous> SwipeManager::cardinalDirectionsContinous =
    DirectionsInOrder<SwipeContinous>();

void SwipeManager::Reflect(TypeBuilder<SwipeManager>& t) {
    t.field("minSwipeLength", &SwipeManager::minSwipeLength);
    t.field("triggerSwipeAtMinLength", &SwipeManager::triggerSwipeAtMinLength);
    t.field("useEightDirections", &SwipeManager::useEightDirections);
}

// Dropping the handlers means owners must subscribe again in the new run. The scale falls back to
// 72 / 2.54, about 28.3 pixels per centimetre, until Awake reads the screen.
void SwipeManager::ResetClassState() {
    instance = nullptr;
    dpcm = defaultDPI / dpcmFactor;
    firstPressPos = secondPressPos = firstPressPosContinous = swipeVelocity = {};
    swipeStartTime = swipeEndTime = 0;
    swipeEnded = false;
    swipeDirection = Swipe::None;
    swipeDirectionContinous = SwipeContinous::None;
    autoDetectSwipes = false;
    _rotationLocked = false;
    _OnSwipeDetected.Clear();
    _OnSwipe.Clear();
}

void SwipeManager::Awake() {
    instance = this;
    const float dpi = Screen::dpi();
    // A reported dpi of 0 is replaced by the default, which also keeps later divisions by dpcm
    // from dividing by zero. At 72 dpi the default minimum of 0.5 cm is about 14 pixels.
    dpcm = (dpi == 0 ? defaultDPI : dpi) / dpcmFactor;
}

void SwipeManager::Update() {
    if (autoDetectSwipes) DetectSwipe();
    DetectRot();
}

SwipeManager::Settings SwipeManager::Current() {
    if (!instance) return {};
    return {instance->minSwipeLength, instance->triggerSwipeAtMinLength, instance->useEightDirections};
}

void SwipeManager::AddOnSwipeDetected(const void* owner, OnSwipeDetectedHandler handler) {
    _OnSwipeDetected.Add(owner, std::move(handler));
    autoDetectSwipes = true;
}

void SwipeManager::RemoveOnSwipeDetected(const void* owner) { _OnSwipeDetected.Remove(owner); }

// Needs no switch like autoDetectSwipes, because DetectRot runs in every Update.
void SwipeManager::AddOnSwipe(const void* owner, OnSwipeHandler handler) { _OnSwipe.Add(owner, std::move(handler)); }

void SwipeManager::RemoveOnSwipe(const void* owner) { _OnSwipe.Remove(owner); }

// Runs the detection itself, so polling works without any subscriber. It can therefore raise
// OnSwipeDetected from inside the caller's query.
bool SwipeManager::IsSwipingDirection(Swipe dir) {
    DetectSwipe();
    return swipeDirection == dir;
}

// The mouse button wins over touches. A finger that has just lifted can still be counted in
// touchCount, so its phase is checked as well.
bool SwipeManager::PointerHeld() {
    if (Input::GetMouseButton(0)) return true;
    if (Input::touchCount() != 1) return false;
    const TouchPhase phase = Input::GetTouch(0).phase;
    return phase != TouchPhase::Ended && phase != TouchPhase::Canceled;
}

Vector2 SwipeManager::PointerPosition() {
    if (Input::GetMouseButton(0) || Input::touchCount() == 0) return Input::mousePosition();
    return Input::GetTouch(0).position;
}

void SwipeManager::StartPress(Vector2 position) {
    firstPressPos = position;
    // A new press has travelled nothing yet. Without this, a swipe measured
    // before the release would run to where the previous press ended.
    secondPressPos = position;
    swipeStartTime = Time::time();
    swipeEnded = false;
}

// True means secondPressPos is ready to be measured; false lets DetectSwipe try the mouse instead.
// Without early triggering, only the release of the first touch returns true.
bool SwipeManager::GetTouchInput() {
    if (Input::touchCount() == 0) return false;
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) {
        StartPress(touch.position);
        return false;
    }
    if (touch.phase == TouchPhase::Ended) {
        secondPressPos = touch.position;
        return true;
    }
    // A swipe measured before the release runs to where the finger is now.
    if (Current().triggerSwipeAtMinLength) secondPressPos = touch.position;
    return Current().triggerSwipeAtMinLength;
}

bool SwipeManager::GetMouseInput() {
    if (Input::GetMouseButtonDown(0)) {
        StartPress(Input::mousePosition());
        return false;
    }
    if (!Input::GetMouseButtonUp(0)) {
        // The end point follows the mouse only while the button is down, so moving an idle mouse
        // does not lengthen the last press.
        if (Current().triggerSwipeAtMinLength && Input::GetMouseButton(0)) secondPressPos = Input::mousePosition();
        return Current().triggerSwipeAtMinLength;
    }
    secondPressPos = Input::mousePosition();
    return true;
}

void SwipeManager::DetectSwipe() {
    if (!GetTouchInput() && !GetMouseInput()) {
        swipeDirection = Swipe::None;
        return;
    }
    // Keeps it to one report per press: StartPress alone rearms it, apart from the reset. A second
    // call in the release frame, such as from IsSwipingDirection, stops here and still finds the
    // direction set.
    if (swipeEnded) return;
    const Vector2 swipe = secondPressPos - firstPressPos;
    const float distance = swipe.magnitude() / dpcm;
    if (distance < Current().minSwipeLength) {
        // On a release that was too short the direction is cleared. With early triggering the
        // press may still be growing, so the check simply repeats on the next call.
        if (!Current().triggerSwipeAtMinLength) swipeDirection = Swipe::None;
        return;
    }
    swipeEndTime = Time::time();
    // Scaled by the press duration, not divided by it: what the handlers
    // have always been given.
    swipeVelocity = swipe * (swipeEndTime - swipeStartTime);
    swipeDirection = GetSwipeDirByTouch(swipe);
    // Set before the handlers run, so a handler that queries a direction does not raise the event
    // again.
    swipeEnded = true;
    if (!_OnSwipeDetected.empty()) _OnSwipeDetected.Raise(swipeDirection, swipeVelocity, distance);
}

void SwipeManager::GetMouseInputContinous() {
    if (Input::GetMouseButtonDown(0)) firstPressPosContinous = Input::mousePosition();
}

void SwipeManager::GetTouchInputContinous() {
    const int count = Input::touchCount();
    // A second finger locks the rotation until all fingers are up. Otherwise the finger left over
    // from a two-finger gesture would steer from an outdated start position.
    if (count > 1) _rotationLocked = true;
    if (count == 0) _rotationLocked = false;
    if (count == 1 && !_rotationLocked && Input::GetTouch(0).phase == TouchPhase::Began) {
        firstPressPosContinous = Input::GetTouch(0).position;
    }
}

void SwipeManager::DetectRot() {
    GetMouseInputContinous();
    GetTouchInputContinous();
    if (!PointerHeld() || Input::touchCount() > 1 || _rotationLocked) {
        swipeDirectionContinous = SwipeContinous::None;
        return;
    }
    // Reported every frame of the hold, also when the pointer has not moved.
    const Vector2 swipe = PointerPosition() - firstPressPosContinous;
    swipeDirectionContinous = GetSwipeDirByTouchContinous(swipe);
    if (!_OnSwipe.empty()) _OnSwipe.Raise(swipeDirectionContinous, swipe.magnitude() / dpcm);
}

// With unit vectors the dot product is the cosine of the angle between them: 0.906 allows about 25
// degrees either side, 0.5 allows 60. In the four-way case neighbouring ranges overlap, so the
// table order matters: (0.6, 0.8) passes for both Up and Right and is reported as Up.
bool SwipeManager::IsDirection(Vector2 direction, Vector2 cardinalDirection) {
    const float threshold = Current().useEightDirections ? eightDirAngle : fourDirAngle;
    return Vector2::Dot(direction, cardinalDirection) > threshold;
}

template <typename Dir>
Dir SwipeManager::Classify(Vector2 swipe, const DirectionTable<Dir>& table) {
    const Vector2 direction = swipe.normalized();
    for (const auto& [dir, vector] : table) {
        if (IsDirection(direction, vector)) return dir;
    }
    return Dir::None;
}

Swipe SwipeManager::GetSwipeDirByTouch(Vector2 swipe) { return Classify(swipe, cardinalDirections); }

SwipeContinous SwipeManager::GetSwipeDirByTouchContinous(Vector2 swipe) {
    return Classify(swipe, cardinalDirectionsContinous);
}
