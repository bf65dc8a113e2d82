/*
 * Plays the advert provider locally on a queue of delayed actions. Loads, and cards shown without
 * a presenter, go into the queue through After; an engine system calls Adverts::Update after each
 * late update, which counts them down in unscaled time and runs those due. Delayed reports hold
 * only a weak reference to their advert's State, so they can tell when the advert is gone.
 */
#include "platform/services/AdvertService.h"

#include <vector>

#include "platform/core/Config.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace {
// A pending action of the local service, due after some real time.
struct Pending {
    float remaining;
    std::function<void()> action;
};

struct AdsState {
    std::vector<Pending> pending;
    Adverts::Presenter presenter;
    int cardsShown = 0;
    int nextTip = 0;
    bool initialized = false;
};

AdsState& S() {
    static AdsState s;
    return s;
}

void After(float seconds, std::function<void()> action) { S().pending.push_back({seconds, std::move(action)}); }

// Any mode but "fail" lets adverts load, "noclose" included. It is asked when a load falls due, so
// the configuration of that moment decides.
bool Enabled() { return Config::GetBool("adverts.enabled", true) && Config::GetString("adverts.mode", "fill") != "fail"; }

// Both kinds of advert share the counter: 0 gives UI_Ad_Tip1, 9 gives UI_Ad_Tip10, and 10 starts
// again at UI_Ad_Tip1.
AdCard NextCard(bool rewarded) {
    // The cards are the game's own tips and features, in turn.
    int i = S().nextTip++ % 10 + 1;
    return AdCard{"UI_Ad_Title", "UI_Ad_Tip" + std::to_string(i),
                  static_cast<float>(Config::GetNumber("adverts.cardSeconds", 5)), rewarded};
}

// Shows a card through the presenter, or closes it after its countdown.
void Present(const AdCard& card, std::function<void(bool)> closed) {
    ++S().cardsShown;
    if (S().presenter) {
        S().presenter(card, std::move(closed));
        return;
    }
    // Without a presenter the card counts as watched to its end, so a rewarded advert still pays
    // out.
    After(card.countdownSeconds, [closed] { closed(true); });
}

class AdvertSystem final : public EngineSystem {
public:
    void OnAfterLateUpdate() override { Adverts::Update(Engine::Get().unscaledDeltaTime()); }
};

const bool kInstalled = [] {
    Engine::RegisterModule(8, [](Engine& e) {
        S().pending.clear();
        S().presenter = nullptr;
        S().cardsShown = 0;
        S().initialized = false;
        e.AddSystem(std::make_unique<AdvertSystem>());
    });
    return true;
}();
}  // namespace

struct InterstitialAd::State {
    bool loading = false, loaded = false, destroyed = false, shown = false;
};

struct RewardedAd::State {
    bool destroyed = false, shown = false;
};

namespace Adverts {
void Initialize(std::function<void()> done) {
    S().initialized = true;
    if (done) done();
}
bool initialized() { return S().initialized; }
void SetPresenter(Presenter presenter) { S().presenter = std::move(presenter); }
int cardsShown() { return S().cardsShown; }

void Update(float dt) {
    // Due actions run only after the loop, because one may call After (a handler that loads the
    // next advert, say), and growing the list would invalidate the iterator. What it adds waits
    // for a later Update.
    std::vector<std::function<void()>> due;
    auto& pending = S().pending;
    for (auto it = pending.begin(); it != pending.end();) {
        // A delay of 0.5 with steps of 0.2 leaves 0.3, 0.1 and then -0.1, so the action runs in
        // the third Update.
        it->remaining -= dt;
        if (it->remaining <= 0) {
            due.push_back(std::move(it->action));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& action : due) action();
}
}  // namespace Adverts

InterstitialAd::InterstitialAd(std::string unitId) : state_(std::make_shared<State>()), unitId_(std::move(unitId)) {}
// The flag matters when someone holds a copy of state_: the weak references still lock then, and
// only the flag stops the reports.
InterstitialAd::~InterstitialAd() { state_->destroyed = true; }

void InterstitialAd::LoadAd() {
    // loaded is never cleared, so one object loads successfully once; after a failed load both
    // flags are false and LoadAd may be called again.
    if (state_->loading || state_->loaded || state_->destroyed) return;
    state_->loading = true;
    std::weak_ptr<State> weak = state_;
    // Reports go through the object while it lives; a released advert is silent.
    After(static_cast<float>(Config::GetNumber("adverts.loadSeconds", 0.5)), [this, weak] {
        // `this` is a bare pointer here, so this check must come before any member is touched.
        auto s = weak.lock();
        if (!s || s->destroyed) return;
        // Cleared before the handlers run, so that OnAdFailedToLoad can start another load at
        // once.
        s->loading = false;
        if (!Enabled()) {
            if (OnAdFailedToLoad) OnAdFailedToLoad("No fill");
            return;
        }
        s->loaded = true;
        if (OnAdLoaded) OnAdLoaded();
    });
}

bool InterstitialAd::IsLoaded() const { return state_->loaded && !state_->destroyed && !state_->shown; }

void InterstitialAd::Show() {
    if (!IsLoaded()) return;
    // Set before OnAdOpening, so a handler that calls Show again is turned away.
    state_->shown = true;
    if (OnAdOpening) OnAdOpening();
    bool neverCloses = Config::GetString("adverts.mode", "fill") == "noclose";
    std::weak_ptr<State> weak = state_;
    Present(NextCard(false), [this, weak, neverCloses](bool) {
        auto s = weak.lock();
        if (!s || s->destroyed || neverCloses) return;
        if (OnAdClosed) OnAdClosed();
    });
}

void InterstitialAd::Destroy() { state_->destroyed = true; }

void RewardedAd::Load(const std::string& unitId, LoadCallback done) {
    After(static_cast<float>(Config::GetNumber("adverts.loadSeconds", 0.5)), [unitId, done] {
        if (!Enabled()) {
            if (done) done(nullptr, "No fill for " + unitId);
            return;
        }
        // The advert comes into being only when the load succeeds. The callback has to keep the
        // pointer, or the advert is destroyed as soon as this action ends.
        auto ad = std::make_shared<RewardedAd>();
        ad->state_ = std::make_shared<State>();
        if (done) done(ad, "");
    });
}

RewardedAd::~RewardedAd() {
    if (state_) state_->destroyed = true;
}

// state_ is null for an advert not made by Load, and such an advert cannot be shown.
bool RewardedAd::CanShowAd() const { return state_ && !state_->destroyed && !state_->shown; }

void RewardedAd::Show(std::function<void()> onReward) {
    if (!CanShowAd()) {
        if (OnAdFullScreenContentFailed) OnAdFullScreenContentFailed("The advert cannot be shown");
        return;
    }
    state_->shown = true;
    if (OnAdFullScreenContentOpened) OnAdFullScreenContentOpened();
    std::weak_ptr<State> weak = state_;
    Present(NextCard(true), [this, weak, onReward](bool watched) {
        auto s = weak.lock();
        if (!s || s->destroyed) return;
        // The reward is reported before the closing. A card closed early reports only the closing,
        // and an advert destroyed meanwhile reports neither.
        if (watched && onReward) onReward();
        if (OnAdFullScreenContentClosed) OnAdFullScreenContentClosed();
    });
}

void RewardedAd::Destroy() {
    if (state_) state_->destroyed = true;
}
