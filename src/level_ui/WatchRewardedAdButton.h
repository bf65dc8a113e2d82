// The look of a button that plays a rewarded advert: its lit background
// shows while an advert is ready to be watched.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class WatchRewardedAdButton : public Behaviour {
    COMPONENT(WatchRewardedAdButton)
public:
    Ref<GameObject> _availableBg;

    void SetAdAvailable();
    void SetAdUnavailable();
};
