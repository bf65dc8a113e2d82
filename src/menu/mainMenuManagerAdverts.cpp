// The menu's one rewarded-advert slot and what its adverts grant: cash,
// letters, shop item unlocks and the loot pallet.
#include "core/PlayerDataManager.h"
#include "menu/MenuObjects.h"
#include "menu/mainMenuButton.h"
#include "menu/mainMenuManager.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/services/AdvertService.h"

namespace {
// Paid out in whole by GrantCashToPlayerAfterTimeout, with letters passed as 0.
constexpr int kAdvertCash = 10000;
constexpr int kAdvertLetters = 50;
// Passed to Invoke by the cash and letters rewards only; the four shop unlocks run directly inside
// the reward callback.
constexpr float kGrantDelay = 0.5f;
}  // namespace

void mainMenuManager::ReflectAdverts(TypeBuilder<mainMenuManager>& t) {
    using M = mainMenuManager;
    t.field("_getCashByWatchingAdButton", &M::_getCashByWatchingAdButton);
    t.field("_getLettersByWatchingAdButton", &M::_getLettersByWatchingAdButton);
    t.field("_regularCashHelpWidget", &M::_regularCashHelpWidget);
    // Derived from the slot on each read and has no setter. It says only that an advert is held;
    // WatchAdvert still asks CanShowAd before showing it.
    t.readonly("advertLoaded", [](const M& m) { return m.rewardedInterstitialAd != nullptr; });

    t.op("LoadAdInterstitialWithReward", &M::LoadAdInterstitialWithReward);
    t.op("WatchAdtoGetCash", &M::WatchAdtoGetCash);
    t.op("WatchAdtoGetLetters", &M::WatchAdtoGetLetters);
    t.op("WatchAdToUnlockDriver", &M::WatchAdToUnlockDriver);
    t.op("WatchAdToUnlockForklift", &M::WatchAdToUnlockForklift);
    t.op("WatchAdToUnlockPaint", &M::WatchAdToUnlockPaint);
    t.op("WatchAdToUnlockDecal", &M::WatchAdToUnlockDecal);
    t.op("GrantCashToPlayer", &M::GrantCashToPlayer);
    // Invoke is given this same name as a string in GrantCashToPlayer, so a rename has to change
    // both places.
    t.op("GrantCashToPlayerAfterTimeout", &M::GrantCashToPlayerAfterTimeout);
    t.op("GrantLettersToPlayer", &M::GrantLettersToPlayer);
    t.op("GrantLettersToPlayerAfterTimeout", &M::GrantLettersToPlayerAfterTimeout);
}

// ================= the slot

void mainMenuManager::LoadAdInterstitialWithReward() {
    // The answer comes through a callback, so the menu is held by Ref and tested there before it
    // is touched.
    Ref<mainMenuManager> self(this);
    RewardedAd::Load(_rewardedAdUnit, [self](std::shared_ptr<RewardedAd> ad, const std::string& error) {
        if (!self) return;
        // A null advert means the load failed. The slot keeps whatever it held, and no new request
        // is made from here.
        if (!ad) {
            Debug::Log("Error loading interestial reward add");
            return;
        }
        self->FillAdvertSlot(std::move(ad));
    });
}

// Wires the reports of a fresh advert to RetireAdvert, then puts it in the slot. Both the closed
// and the failed report lead to the next load, which fills the slot through here again.
void mainMenuManager::FillAdvertSlot(std::shared_ptr<RewardedAd> ad) {
    Ref<mainMenuManager> self(this);
    // The callbacks are stored in the advert itself. A shared_ptr captured there would make the
    // advert own itself and never be freed, so they capture a weak one.
    std::weak_ptr<RewardedAd> weak = ad;
    ad->OnAdFullScreenContentOpened = [] {};
    ad->OnAdFullScreenContentClosed = [self, weak] {
        if (self) self->RetireAdvert(weak, false);
    };
    ad->OnAdFullScreenContentFailed = [self, weak](const std::string&) {
        if (self) self->RetireAdvert(weak, true);
    };
    // The last answer wins when two loads overlap.
    if (rewardedInterstitialAd) _retiredAd = std::move(rewardedInterstitialAd);
    // The move comes last because the lines above still use ad. A late report from the advert just
    // displaced no longer matches the slot, so RetireAdvert ignores it.
    rewardedInterstitialAd = std::move(ad);
}

// Empties the slot after an advert has closed or failed and asks for the next one. The locked
// shared_ptr keeps the advert alive for the length of this call.
void mainMenuManager::RetireAdvert(const std::weak_ptr<RewardedAd>& weak, bool destroy) {
    std::shared_ptr<RewardedAd> ad = weak.lock();
    // Lets only the advert now in the slot through. If one advert reports twice, the slot no
    // longer holds it the second time, so only one reload is started.
    if (!ad || ad != rewardedInterstitialAd) return;
    if (destroy) ad->Destroy();
    // The advert is inside its own report now: it is let go next frame.
    _retiredAd = std::move(rewardedInterstitialAd);
    // Comes after the slot is emptied, so advertLoaded reads false until the new answer arrives.
    LoadAdInterstitialWithReward();
}

// Unlike RetireAdvert, this asks for no replacement. A closing report that arrives afterwards
// finds the slot empty and starts no load either.
void mainMenuManager::DropRewardedAd() {
    if (!rewardedInterstitialAd) return;
    rewardedInterstitialAd->Destroy();
    _retiredAd = std::move(rewardedInterstitialAd);
}

// ================= the buttons that follow the slot

void mainMenuManager::FollowAdvertSlot(mainMenuButton* button, bool loaded) {
    // A button hidden in the hierarchy is skipped and keeps its old look until a later call finds
    // it active.
    if (!button || !button->gameObject()->activeInHierarchy()) return;
    if (loaded) {
        button->Select();
    } else {
        button->Deselect();
    }
}

void mainMenuManager::UpdateAdvertButtons() {
    const bool loaded = rewardedInterstitialAd != nullptr;
    FollowAdvertSlot(_getCashByWatchingAdButton.get(), loaded);
    FollowAdvertSlot(_getLettersByWatchingAdButton.get(), loaded);
    // The four shop categories each have their own advert button. Its look is a mainMenuButton on
    // child 0, and a missing child becomes a null that FollowAdvertSlot ignores.
    for (int category = 0; category < 4; ++category) {
        GameObject* advert = AdvertButtonOf(category);
        GameObject* look = MenuObjects::Child(advert, 0);
        FollowAdvertSlot(look ? look->GetComponent<mainMenuButton>() : nullptr, loaded);
    }
}

// ================= watching

void mainMenuManager::WatchAdvert(RewardAction onReward) {
    // With no advert ready the press does nothing and no reward is given.
    if (!rewardedInterstitialAd || !rewardedInterstitialAd->CanShowAd()) return;
    Ref<mainMenuManager> self(this);
    // The reward is a member function pointer, called only if the menu still exists when the
    // advert reports it. The slot is not emptied here; that is left to the closed or failed
    // report.
    rewardedInterstitialAd->Show([self, onReward] {
        if (mainMenuManager* menu = self.get()) (menu->*onReward)();
    });
}

void mainMenuManager::WatchAdtoGetCash() { WatchAdvert(&mainMenuManager::GrantCashToPlayer); }

void mainMenuManager::WatchAdtoGetLetters() { WatchAdvert(&mainMenuManager::GrantLettersToPlayer); }

void mainMenuManager::WatchAdToUnlockDriver() { WatchAdvert(&mainMenuManager::UnlockThisDriver); }

void mainMenuManager::WatchAdToUnlockForklift() { WatchAdvert(&mainMenuManager::UnlockThisForklift); }

void mainMenuManager::WatchAdToUnlockPaint() { WatchAdvert(&mainMenuManager::UnlockThisPaint); }

void mainMenuManager::WatchAdToUnlockDecal() { WatchAdvert(&mainMenuManager::UnlockThisDecal); }

// ================= the rewards

void mainMenuManager::GrantCashToPlayer() { Invoke("GrantCashToPlayerAfterTimeout", kGrantDelay); }

void mainMenuManager::GrantLettersToPlayer() { Invoke("GrantLettersToPlayerAfterTimeout", kGrantDelay); }

// Shared end of both currency rewards; the caller passes 0 for the currency it does not grant, so
// cash arrives as (10000, 0) and letters as (0, 50).
void mainMenuManager::GrantCurrencyAfterAdvert(int cash, int letters) {
    DisableAllPopupsAndSidebar();
    PlayerDataManager& profile = Profile();
    profile.AddCash(cash);
    profile.AddLetters(letters);
    UpdateExperienceCashAndLetters();
    // Saving follows both additions, so the stored profile includes the reward.
    SaveProfile();
}

void mainMenuManager::GrantCashToPlayerAfterTimeout() { GrantCurrencyAfterAdvert(kAdvertCash, 0); }

void mainMenuManager::GrantLettersToPlayerAfterTimeout() { GrantCurrencyAfterAdvert(0, kAdvertLetters); }
