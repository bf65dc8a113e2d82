// A waiting indicator: the sprite on this object empties over
// `_tweenTime` seconds, refills over the same time, and so on for ever.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class UISprite;

class FillTweener : public Behaviour {
    COMPONENT(FillTweener)
public:
    float _tweenTime = 2;
    float _tweenTimeCurrent = 0;
    float _fillTarget = 0;  // 0 while emptying, 1 while filling
    Ref<UISprite> _sprite;

    void Start() override;
    void Update() override;
};
