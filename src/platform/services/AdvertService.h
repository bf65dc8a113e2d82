// Full-screen adverts: interstitials and rewarded adverts. The local service
// shows the game's own full-screen cards (a tip or a feature of the game)
// with a countdown and a close button, drawn by whoever sets a presenter
// (the interface); without one a card "closes" by itself after its
// countdown. Configuration (adverts.*): enabled, mode "fill" (load and close
// normally), "fail" (never load), "noclose" (an interstitial never reports
// closing), loadSeconds, cardSeconds. Reports come from the engine's frame,
// on the main thread.
#pragma once
#include <functional>
#include <memory>
#include <string>

struct AdCard {
    std::string titleKey;  // localization keys of the card's texts
    std::string textKey;
    float countdownSeconds = 5;
    bool rewarded = false;
};

class InterstitialAd {
public:
    explicit InterstitialAd(std::string unitId);
    ~InterstitialAd();
    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& error)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
    std::function<void()> OnAdLeavingApplication;

    void LoadAd();
    bool IsLoaded() const;
    void Show();
    void Destroy();
    const std::string& unitId() const { return unitId_; }

    struct State;
    std::shared_ptr<State> state_;

private:
    std::string unitId_;
};

class RewardedAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, const std::string& error)>;
    // Loads a rewarded advert; the callback gets the advert or an error.
    static void Load(const std::string& unitId, LoadCallback done);
    ~RewardedAd();

    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const std::string& error)> OnAdFullScreenContentFailed;

    bool CanShowAd() const;
    // The reward report comes when the card has been watched to its end.
    void Show(std::function<void()> onReward);
    void Destroy();

    struct State;
    std::shared_ptr<State> state_;
};

namespace Adverts {
// Starts the service; `done` (may be empty) is called once it is ready.
void Initialize(std::function<void()> done);
bool initialized();
// The card presenter: shows `card` and calls `closed(watched)` when the
// player closes it (watched: the countdown ran out first).
using Presenter = std::function<void(const AdCard& card, std::function<void(bool watched)> closed)>;
void SetPresenter(Presenter presenter);
// Advances loads and card countdowns (the engine calls it each frame).
void Update(float unscaledSeconds);
// Cards shown so far in this run (for tests and logs).
int cardsShown();
}  // namespace Adverts
