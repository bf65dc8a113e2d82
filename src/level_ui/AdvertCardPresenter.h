// Draws the advertising service's full-screen cards inside a level: the
// card's title and text, a countdown, and the close button that appears
// when the countdown has run out (a rewarded card has paid then). Registered
// as the service's presenter while the interface lives; a card still open
// when the level ends counts as closed early.
#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/services/AdvertService.h"

class UILabel;

class AdvertCardPresenter : public Behaviour {
    COMPONENT(AdvertCardPresenter)
public:
    Ref<GameObject> _card;
    Ref<UILabel> _title, _text, _countdown;
    Ref<GameObject> _closeButton;
    float remaining = 0;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Present(const AdCard& card, std::function<void(bool watched)> closed);
    // The close button.
    void CloseCard();
    bool showing() const { return static_cast<bool>(closed_); }

private:
    void ShowCountdown();
    std::function<void(bool)> closed_;
    bool rewarded_ = false;
};
