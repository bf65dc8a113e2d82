/*
 * Cycles through a list of pictures on a countdown: Awake loads the timer, Update runs it down by
 * frame time and, at zero, moves to the next index and leaves only that entry active.
 */
#include "menu/SpecialEventScreenshotSwitcher.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

REGISTER_COMPONENT(SpecialEventScreenshotSwitcher);

void SpecialEventScreenshotSwitcher::Reflect(TypeBuilder<SpecialEventScreenshotSwitcher>& t) {
    t.field("_Screenshots", &SpecialEventScreenshotSwitcher::_Screenshots);
    t.field("_SwitchTime", &SpecialEventScreenshotSwitcher::_SwitchTime);
    t.readonly("_current", [](const SpecialEventScreenshotSwitcher& s) { return s._current; });
}

void SpecialEventScreenshotSwitcher::Awake() { _timeLeft = _SwitchTime; }

void SpecialEventScreenshotSwitcher::Update() {
    if (_Screenshots.empty()) return;
    _timeLeft -= Time::deltaTime();
    if (_timeLeft > 0) return;
    // With three entries the index runs 0, 1, 2, 0; the early return for an empty list keeps the
    // modulo from dividing by zero.
    _current = (_current + 1) % static_cast<int>(_Screenshots.size());
    for (size_t i = 0; i < _Screenshots.size(); ++i) {
        if (_Screenshots[i]) _Screenshots[i]->SetActive(static_cast<int>(i) == _current);
    }
    _timeLeft = _SwitchTime;
}
