/*
 * Shows one advert card at a time for the advert service and answers through the callback passed
 * with it. Awake registers the presenter, Present fills the card, Update runs the countdown, and
 * CloseCard reports whether it had run out. The stored callback is also the state: showing() is
 * true exactly while it is set, so a card presented with an empty callback would not count down.
 */
#include "level_ui/AdvertCardPresenter.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/loc/Localization.h"
#include "platform/ui/Loc.h"
#include "platform/ui/UILabel.h"

REGISTER_COMPONENT(AdvertCardPresenter);

void AdvertCardPresenter::Reflect(TypeBuilder<AdvertCardPresenter>& t) {
    t.field("_card", &AdvertCardPresenter::_card);
    t.field("_title", &AdvertCardPresenter::_title);
    t.field("_text", &AdvertCardPresenter::_text);
    t.field("_countdown", &AdvertCardPresenter::_countdown);
    t.field("_closeButton", &AdvertCardPresenter::_closeButton);
    t.readonly("remaining", [](const AdvertCardPresenter& p) { return p.remaining; });
    t.readonly("showing", [](const AdvertCardPresenter& p) { return p.showing(); });
    t.op("CloseCard", &AdvertCardPresenter::CloseCard);
}

void AdvertCardPresenter::Awake() {
    Ref<AdvertCardPresenter> self = this;
    // The service keeps this function, so it holds a Ref and checks it on each call. If the
    // presenter has gone, the callback is answered at once and the caller is not left waiting.
    Adverts::SetPresenter([self](const AdCard& card, std::function<void(bool)> closed) {
        if (AdvertCardPresenter* p = self.get()) {
            p->Present(card, std::move(closed));
        } else {
            closed(true);
        }
    });
}

void AdvertCardPresenter::OnDestroy() {
    // Unregistering comes first, so a card requested from inside the callback below is not sent to
    // this dying presenter.
    Adverts::SetPresenter(nullptr);
    // A card still open when the level goes is closed unwatched.
    if (auto closed = std::move(closed_)) closed(false);
}

void AdvertCardPresenter::Present(const AdCard& card, std::function<void(bool)> closed) {
    // A second card replaces the first, which counts as closed early.
    if (auto previous = std::move(closed_)) previous(false);
    closed_ = std::move(closed);
    rewarded_ = card.rewarded;
    remaining = card.countdownSeconds;
    if (_title) _title->text = Loc::Get(card.titleKey);
    if (_text) _text->text = Loc::Get(card.textKey);
    if (_card) _card->SetActive(true);
    // Called at once rather than at the next Update, so a card with a countdown of 0 has its close
    // button immediately; Update would skip it.
    ShowCountdown();
}

void AdvertCardPresenter::Update() {
    // The step that brings the time to 0 or below still reaches ShowCountdown, which reveals the
    // button; later frames stop here.
    if (!showing() || remaining <= 0) return;
    // Cards count in real time: the game may stand still behind them.
    remaining -= Time::unscaledDeltaTime();
    ShowCountdown();
}

// The close button comes with the end of the countdown.
void AdvertCardPresenter::ShowCountdown() {
    if (_closeButton) _closeButton->SetActive(remaining <= 0);
    if (!_countdown) return;
    if (remaining > 0) {
        // Rounding up keeps the number above zero while the button is hidden: 4.2 s left reads 5,
        // and 0.1 s reads 1.
        const int seconds = static_cast<int>(std::ceil(remaining));
        _countdown->text = Localization::Format(Loc::Get("UI_Ad_CloseIn"), seconds);
    } else {
        _countdown->text = rewarded_ ? Loc::Get("UI_Ad_RewardEarned") : "";
    }
}

void AdvertCardPresenter::CloseCard() {
    if (_card) _card->SetActive(false);
    // The callback is taken out before it is called, so it may present another card without that
    // card's callback being wiped afterwards. A second press finds it empty and reports nothing.
    auto closed = std::move(closed_);
    closed_ = nullptr;
    if (closed) closed(remaining <= 0);
}
