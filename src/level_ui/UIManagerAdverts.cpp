// The adverts area of the in-level interface: the interstitial advert between
// a level's end and its summary, and the rewarded advert on the summary that
// clears the crashes and counts the summary again.
#include "level_ui/AdvertsArea.h"
#include "level_ui/InterfaceBits.h"
#include "level_ui/UIManager.h"
#include "level_ui/WatchRewardedAdButton.h"
#include "platform/core/Config.h"
#include "platform/engine/Time.h"
#include "platform/services/AdvertService.h"
#include "platform/ui/UI.h"

using namespace InterfaceBits;

// The flag starts true and is shared by every callback this area hands to the advert service.
AdvertsArea::AdvertsArea(UIManager& ui) : ui_(ui), alive_(std::make_shared<bool>(true)) {}
// Destroying the area releases alive_. The callbacks hold it only weakly, so they fall silent even
// when Shutdown was not called first.
AdvertsArea::~AdvertsArea() = default;

// Wraps a callback so that it runs only while the area is in use. It does nothing in two cases:
// the flag is gone because the area was destroyed, or it is false because Shutdown ran. Without
// this a late report would use a dangling `this`.
template <typename F>
auto AdvertsArea::Guarded(F f) const {
    // Captured as weak on purpose: a shared copy inside a stored callback would keep the flag
    // alive, and true, after the area is gone.
    return [alive = std::weak_ptr<bool>(alive_), f](auto&&... args) {
        if (auto a = alive.lock(); a && *a) f(std::forward<decltype(args)>(args)...);
    };
}

// Reports of the service only set flags; the frame acts on them.
void AdvertsArea::RequestInterstitial() {
    interstitial = std::make_unique<InterstitialAd>(Config::GetString("adverts.interstitialUnit", "interstitial"));
    interstitial->OnAdLoaded = Guarded([this] { HandleOnAdLoaded(); });
    interstitial->OnAdOpening = Guarded([this] { HandleOnAdOpened(); });
    interstitial->OnAdClosed = Guarded([this] { HandleOnAdClosed(); });
    interstitial->OnAdLeavingApplication = Guarded([this] { HandleOnAdLeavingApplication(); });
    interstitial->OnAdFailedToLoad = Guarded([this](const std::string& error) { HandleOnAdFailedToLoad(error); });
    // Loading starts only after all callbacks are set, so even a report that comes at once is
    // heard.
    interstitial->LoadAd();
}

// False means that no advert was ready and nothing has changed; no hand-over will follow, so the
// caller has to open the summary itself. True means that UpdateAndHandOver will open it.
bool AdvertsArea::ShowInterstitial() {
    if (!interstitial || !interstitial->IsLoaded()) return false;
    // Flag and clock are set before Show(), so a report sent from within that call already finds
    // the wait running from 0.
    _interstitialShowing = true;
    _interstitialWait = 0;
    interstitial->Show();
    return true;
}

// Clears the mark of an earlier advert; otherwise its "showed" and "closed" together would end the
// wait for the new one at once.
void AdvertsArea::HandleOnAdLoaded() {
    _adShowed = false;
    Debug::Log("Ad loaded");
}

void AdvertsArea::HandleOnAdFailedToLoad(const std::string&) {
    if (interstitial) interstitial->Destroy();
}

// Resets the closed flag, so that only a closing that follows this opening counts.
void AdvertsArea::HandleOnAdOpened() {
    _adClosed = false;
    _adShowed = true;
}

void AdvertsArea::HandleOnAdClosed() {
    _adClosed = true;
    if (interstitial) interstitial->Destroy();
}

// Does not set _adClosed. If no closing report follows, the summary opens through the timeout.
void AdvertsArea::HandleOnAdLeavingApplication() {
    if (interstitial) interstitial->Destroy();
}

// Runs each frame. The button is refreshed first because it is needed after the summary has
// opened, when the rest returns early.
bool AdvertsArea::UpdateAndHandOver() {
    if (Shown(ui_._levelSummaryScreen)) UpdateClearCrashesButton();
    if (ui_._summaryDisplayed || !_interstitialShowing) return false;
    // Unscaled time keeps the wait running while the game is paused by its time scale. With a
    // limit of 8 and frames of 0.5 seconds, the 15th frame has 7.5 and goes on waiting, and the
    // 16th reaches 8 and opens the summary.
    _interstitialWait += Time::unscaledDeltaTime();
    const bool closed = _adShowed && _adClosed;
    // An advert that never reports closing must not keep the player from the summary.
    if (!closed && _interstitialWait < interstitialTimeout) return false;
    if (!closed) Debug::LogWarning("The interstitial did not close in time; the summary opens without it");
    OpenSummaryAfterAdvert();
    return true;
}

void AdvertsArea::OpenSummaryAfterAdvert() {
    // Both flags change before the summary opens, so the next frame no longer sees a waiting
    // advert. Touches are released last, so that none from before the advert stays held on the new
    // screen.
    ui_._summaryDisplayed = true;
    _interstitialShowing = false;
    ui_.ShowLevelSummaryScreen();
    UI::ReleaseAllTouches();
}

void AdvertsArea::UpdateClearCrashesButton() {
    GameObject* button = ui_._ClearCrashesOnSummaryButton;
    if (!Shown(button)) return;
    auto* look = button->GetComponent<WatchRewardedAdButton>();
    const bool ready = rewardedInterstitialAd && rewardedInterstitialAd->CanShowAd();
    if (ready) {
        if (look) look->SetAdAvailable();
        return;
    }
    if (look) look->SetAdUnavailable();
    // One request only. A failed load leaves the flag set, so the button stays unavailable and is
    // not followed by a new attempt each frame.
    if (_RewardAdAlreadyRequested || rewardedInterstitialAd) return;
    // Set before loading because this method runs every frame and the answer may take many of
    // them.
    _RewardAdAlreadyRequested = true;
    LoadAdInterstitialWithReward();
}

void AdvertsArea::LoadAdInterstitialWithReward() {
    RewardedAd::Load(Config::GetString("adverts.rewardedUnit", "rewarded"),
                     Guarded([this](std::shared_ptr<RewardedAd> ad, const std::string& error) {
                         if (!ad) {
                             Debug::Log("Error loading interestial reward add, reason - " + error);
                             return;
                         }
                         rewardedInterstitialAd = ad;
                         // The advert stores this callback, so a shared pointer in it would make
                         // the advert own itself and never be freed.
                         std::weak_ptr<RewardedAd> weakAd = ad;
                         ad->OnAdFullScreenContentFailed = Guarded([this, weakAd](const std::string&) {
                             if (auto failed = weakAd.lock()) failed->Destroy();
                             // An advert that fails to show is replaced directly; this path does
                             // not ask _RewardAdAlreadyRequested.
                             LoadAdInterstitialWithReward();
                         });
                     }));
}

void AdvertsArea::ClearCrashesOnSummary() {
    // Asked again at the press, since the advert may have become unusable after the button was
    // last refreshed.
    if (!rewardedInterstitialAd || !rewardedInterstitialAd->CanShowAd()) return;
    rewardedInterstitialAd->Show(Guarded([this] { ui_.ClearCrashesOnSummaryInvoke(); }));
}

void AdvertsArea::ClearCrashesAfterTimeout() {
    // The crashes are cleared before the summary opens again, because that call counts from this
    // field.
    ui_._totalCrashesCount = 0;
    _RewardAdAlreadyShown = true;
    ui_.ShowLevelSummaryScreen();
}

void AdvertsArea::ShowDisplayAdQuestion() {
    Show(ui_._driverOnSummary, false);
    Show(DisplayAdQuestionScreen, true);
}

void AdvertsArea::HideDisplayAdQuestion() {
    // The driver was hidden when the question opened and comes back only while the camera is
    // locked.
    if (ui_._cameraControlLocked) Show(ui_._driverOnSummary, true);
    Show(DisplayAdQuestionScreen, false);
}

// Unlike HideDisplayAdQuestion, this leaves the driver figure as it is.
void AdvertsArea::CloseDisplayAdQuestion() { Show(DisplayAdQuestionScreen, false); }

// The flag goes down before the adverts are destroyed, so reports caused by Destroy() are ignored.
// It is never raised again, so an advert requested afterwards would go unheard.
void AdvertsArea::Shutdown() {
    *alive_ = false;
    if (interstitial) interstitial->Destroy();
    if (rewardedInterstitialAd) rewardedInterstitialAd->Destroy();
}

// ================= the interface's names for the adverts' operations

void UIManager::RequestInterstitial() { adverts_.RequestInterstitial(); }
void UIManager::HandleOnAdLoaded() { adverts_.HandleOnAdLoaded(); }
void UIManager::HandleOnAdFailedToLoad(const std::string& error) { adverts_.HandleOnAdFailedToLoad(error); }
void UIManager::HandleOnAdOpened() { adverts_.HandleOnAdOpened(); }
void UIManager::HandleOnAdClosed() { adverts_.HandleOnAdClosed(); }
void UIManager::HandleOnAdLeavingApplication() { adverts_.HandleOnAdLeavingApplication(); }
void UIManager::LoadAdInterstitialWithReward() { adverts_.LoadAdInterstitialWithReward(); }
void UIManager::ClearCrashesOnSummary() { adverts_.ClearCrashesOnSummary(); }
// Invoke finds the method by this string and calls the UIManager forwarder below, which passes the
// work back to the adverts area after half a second.
void UIManager::ClearCrashesOnSummaryInvoke() { Invoke("ClearCrashesAfterTimeout", 0.5f); }
void UIManager::ClearCrashesAfterTimeout() { adverts_.ClearCrashesAfterTimeout(); }
void UIManager::ShowDisplayAdQuestion() { adverts_.ShowDisplayAdQuestion(); }
void UIManager::HideDisplayAdQuestion() { adverts_.HideDisplayAdQuestion(); }
void UIManager::DisplayAdQuestionYes() { adverts_.CloseDisplayAdQuestion(); }
void UIManager::DisplayAdQuestionNo() { adverts_.CloseDisplayAdQuestion(); }
bool UIManager::UpdateAdvertsAndHandOver() { return adverts_.UpdateAndHandOver(); }
