// The in-level interface: the interstitial advert between a level's end and
// its summary, and the rewarded advert on the summary that clears the
// crashes and counts the summary again.
#include "level_ui/InterfaceBits.h"
#include "level_ui/UIManager.h"
#include "level_ui/WatchRewardedAdButton.h"
#include "platform/core/Config.h"
#include "platform/engine/Time.h"
#include "platform/services/AdvertService.h"
#include "platform/ui/UI.h"

using namespace InterfaceBits;

// Reports of the service only set flags; the frame acts on them.
void UIManager::RequestInterstitial() {
    interstitial = std::make_unique<InterstitialAd>(Config::GetString("adverts.interstitialUnit", "interstitial"));
    std::weak_ptr<bool> alive = alive_;
    auto guarded = [alive, this](void (UIManager::*handler)()) {
        return [alive, this, handler] {
            if (auto a = alive.lock(); a && *a) (this->*handler)();
        };
    };
    interstitial->OnAdLoaded = guarded(&UIManager::HandleOnAdLoaded);
    interstitial->OnAdOpening = guarded(&UIManager::HandleOnAdOpened);
    interstitial->OnAdClosed = guarded(&UIManager::HandleOnAdClosed);
    interstitial->OnAdLeavingApplication = guarded(&UIManager::HandleOnAdLeavingApplication);
    interstitial->OnAdFailedToLoad = [alive, this](const std::string& error) {
        if (auto a = alive.lock(); a && *a) HandleOnAdFailedToLoad(error);
    };
    interstitial->LoadAd();
}

void UIManager::HandleOnAdLoaded() {
    _adShowed = false;
    Debug::Log("Ad loaded");
}

void UIManager::HandleOnAdFailedToLoad(const std::string&) {
    if (interstitial) interstitial->Destroy();
}

void UIManager::HandleOnAdOpened() {
    _adClosed = false;
    _adShowed = true;
}

void UIManager::HandleOnAdClosed() {
    _adClosed = true;
    if (interstitial) interstitial->Destroy();
}

void UIManager::HandleOnAdLeavingApplication() {
    if (interstitial) interstitial->Destroy();
}

bool UIManager::UpdateAdvertsAndHandOver() {
    if (Shown(_levelSummaryScreen)) UpdateClearCrashesButton();
    if (_summaryDisplayed || !_interstitialShowing) return false;
    _interstitialWait += Time::unscaledDeltaTime();
    const bool closed = _adShowed && _adClosed;
    // An advert that never reports closing must not keep the player from the summary.
    if (!closed && _interstitialWait < interstitialTimeout) return false;
    if (!closed) Debug::LogWarning("The interstitial did not close in time; the summary opens without it");
    OpenSummaryAfterAdvert();
    return true;
}

void UIManager::OpenSummaryAfterAdvert() {
    _summaryDisplayed = true;
    _interstitialShowing = false;
    ShowLevelSummaryScreen();
    UI::ReleaseAllTouches();
}

void UIManager::UpdateClearCrashesButton() {
    if (!Shown(_ClearCrashesOnSummaryButton)) return;
    auto* look = _ClearCrashesOnSummaryButton->GetComponent<WatchRewardedAdButton>();
    const bool ready = rewardedInterstitialAd && rewardedInterstitialAd->CanShowAd();
    if (ready) {
        if (look) look->SetAdAvailable();
        return;
    }
    if (look) look->SetAdUnavailable();
    if (_RewardAdAlreadyRequested || rewardedInterstitialAd) return;
    _RewardAdAlreadyRequested = true;
    LoadAdInterstitialWithReward();
}

void UIManager::LoadAdInterstitialWithReward() {
    std::weak_ptr<bool> alive = alive_;
    RewardedAd::Load(Config::GetString("adverts.rewardedUnit", "rewarded"),
                     [alive, this](std::shared_ptr<RewardedAd> ad, const std::string& error) {
                         if (auto a = alive.lock(); !a || !*a) return;
                         if (!ad) {
                             Debug::Log("Error loading interestial reward add, reason - " + error);
                             return;
                         }
                         rewardedInterstitialAd = ad;
                         std::weak_ptr<RewardedAd> weakAd = ad;
                         ad->OnAdFullScreenContentFailed = [alive, this, weakAd](const std::string&) {
                             if (auto a = alive.lock(); !a || !*a) return;
                             if (auto failed = weakAd.lock()) failed->Destroy();
                             LoadAdInterstitialWithReward();
                         };
                     });
}

void UIManager::ClearCrashesOnSummary() {
    if (!rewardedInterstitialAd || !rewardedInterstitialAd->CanShowAd()) return;
    std::weak_ptr<bool> alive = alive_;
    rewardedInterstitialAd->Show([alive, this] {
        if (auto a = alive.lock(); a && *a) ClearCrashesOnSummaryInvoke();
    });
}

void UIManager::ClearCrashesOnSummaryInvoke() { Invoke("ClearCrashesAfterTimeout", 0.5f); }

void UIManager::ClearCrashesAfterTimeout() {
    _totalCrashesCount = 0;
    _RewardAdAlreadyShown = true;
    ShowLevelSummaryScreen();
}

void UIManager::ShowDisplayAdQuestion() {
    Show(_driverOnSummary, false);
    Show(DisplayAdQuestionScreen, true);
}

void UIManager::HideDisplayAdQuestion() {
    if (_cameraControlLocked) Show(_driverOnSummary, true);
    Show(DisplayAdQuestionScreen, false);
}

void UIManager::DisplayAdQuestionYes() { Show(DisplayAdQuestionScreen, false); }
void UIManager::DisplayAdQuestionNo() { Show(DisplayAdQuestionScreen, false); }
