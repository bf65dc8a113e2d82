/*
 * Switches one background object on or off as an advert becomes available or not; both operations
 * are registered by name and do nothing when no background is set.
 */
#include "level_ui/WatchRewardedAdButton.h"

#include "platform/engine/GameObject.h"

REGISTER_COMPONENT(WatchRewardedAdButton);

void WatchRewardedAdButton::Reflect(TypeBuilder<WatchRewardedAdButton>& t) {
    t.field("_availableBg", &WatchRewardedAdButton::_availableBg);
    t.op("SetAdAvailable", &WatchRewardedAdButton::SetAdAvailable);
    t.op("SetAdUnavailable", &WatchRewardedAdButton::SetAdUnavailable);
}

void WatchRewardedAdButton::SetAdAvailable() {
    if (_availableBg) _availableBg->SetActive(true);
}

void WatchRewardedAdButton::SetAdUnavailable() {
    if (_availableBg) _availableBg->SetActive(false);
}
