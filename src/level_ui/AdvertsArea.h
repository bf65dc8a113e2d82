// The adverts around a level's summary: the interstitial between the end of
// a level and its summary, and the rewarded advert on the summary that clears
// the crashes. Owned by the in-level interface, which keeps the scene's names
// for this state and forwards its operations here.
#pragma once
#include <memory>
#include <string>

#include "platform/engine/Ref.h"

class GameObject;
class InterstitialAd;
class RewardedAd;
class UIManager;

class AdvertsArea {
public:
    explicit AdvertsArea(UIManager& ui);
    ~AdvertsArea();
    AdvertsArea(const AdvertsArea&) = delete;
    AdvertsArea& operator=(const AdvertsArea&) = delete;

    std::unique_ptr<InterstitialAd> interstitial;
    std::shared_ptr<RewardedAd> rewardedInterstitialAd;
    bool _adShowed = false, _adClosed = false;
    bool _RewardAdAlreadyRequested = false, _RewardAdAlreadyShown = false;
    // The interstitial was asked to show; real seconds since then. The summary
    // opens after `interstitialTimeout` even if the advert never reports closed.
    bool _interstitialShowing = false;
    float _interstitialWait = 0;
    float interstitialTimeout = 8;
    Ref<GameObject> DisplayAdQuestionScreen;

    void RequestInterstitial();
    // True when the interstitial was ready and is showing; the summary then
    // waits for it.
    bool ShowInterstitial();
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& error);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();
    void LoadAdInterstitialWithReward();
    void ClearCrashesOnSummary();
    void ClearCrashesAfterTimeout();
    void ShowDisplayAdQuestion();
    void HideDisplayAdQuestion();
    void CloseDisplayAdQuestion();
    // Each frame: true when it opened the summary this frame.
    bool UpdateAndHandOver();
    // The interface goes: reports that come later reach nothing.
    void Shutdown();

private:
    void UpdateClearCrashesButton();
    void OpenSummaryAfterAdvert();
    // Wraps a report of the service so that it acts only while the area lives.
    template <typename F>
    auto Guarded(F f) const;

    UIManager& ui_;
    std::shared_ptr<bool> alive_;
};
