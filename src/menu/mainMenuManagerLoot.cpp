// The home screen's loot pallet: a countdown to the next collection, kept in
// the profile so it runs on while the game is closed, the collection behind
// a rewarded advert, the crate, the random reward and the reminder.
#include <chrono>
#include <cmath>
#include <cstdio>

#include "core/GameClock.h"
#include "core/PlayerDataManager.h"
#include "menu/MenuObjects.h"
#include "menu/RandomRewardDraw.h"
#include "menu/mainMenuManager.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Loc.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UILabel.h"
#include "services/mobileNotifications.h"

namespace {
// Length of the wait written to the profile. loottimer restarts from _baseLootTimer instead, and
// UpdateLootTimer then replaces that with the time left until the saved moment.
constexpr auto kCollectEvery = std::chrono::minutes(15);
constexpr float kPanelSeconds = 0.3f;
const Vector3 kPanelShown{0, 75, 0};
const Vector3 kButtonShown{0, -355, 0};
constexpr float kReminderMinutes = 60;
constexpr int kAchievementEveryItem = 4;

using Kind = RewardChoice::Kind;

const char* CaptionKey(Kind kind) {
    switch (kind) {
        case Kind::Forklift: return "NewForkliftUnlockedLabel";
        case Kind::Paint: return "NewPaintUnlockedLabel";
        case Kind::Driver: return "NewDriverUnlockedLabel";
        case Kind::Cash: return "CashReward";
        // RandomUnlockItem turns the null into an empty caption.
        default: return nullptr;  // a decal shows its picture alone
    }
}

void Slide(const Ref<GameObject>& object, Vector3 to) {
    if (object) TweenPosition::Begin(*object, kPanelSeconds, to, Ease::Out);
}

// Hides the pictures inside the holder but leaves the holder itself as it is, so ShowRewardPicture
// needs to switch on a single child.
void HideChildren(const Ref<GameObject>& holder) {
    if (!holder) return;
    for (int i = 0; i < holder->transform()->childCount(); ++i) holder->transform()->GetChild(i)->gameObject()->SetActive(false);
}
}  // namespace

void mainMenuManager::ReflectLoot(TypeBuilder<mainMenuManager>& t) {
    using M = mainMenuManager;
    // ShowBoxAfterTimeout is started by Invoke under the name registered below, so the two strings
    // must stay the same.
    t.field("loottimer", &M::loottimer);
    t.field("_lootPalletIsReady", &M::_lootPalletIsReady);
    t.field("_cashWon", &M::_cashWon);
    t.field("LootTimerLabel", &M::LootTimerLabel);
    t.field("LootCollectLabel", &M::LootCollectLabel);
    t.field("LootCollectLabelLoading", &M::LootCollectLabelLoading);
    t.field("LootButtonLabel", &M::LootButtonLabel);
    t.field("_lootBoxPhysicalBox", &M::_lootBoxPhysicalBox);
    t.field("_BoxCollectPanel", &M::_BoxCollectPanel);
    t.field("_BoxCollectBox", &M::_BoxCollectBox);
    t.field("_BoxCollectPanelBG", &M::_BoxCollectPanelBG);
    t.field("_BoxCollectButton", &M::_BoxCollectButton);
    t.field("_RandomRewardPanel", &M::_RandomRewardPanel);
    t.field("_RandomRewardCollectButton", &M::_RandomRewardCollectButton);
    t.field("_randomRewardForkliftsImages", &M::_randomRewardForkliftsImages);
    t.field("_randomRewardPaintsImages", &M::_randomRewardPaintsImages);
    t.field("_randomRewardDriversImages", &M::_randomRewardDriversImages);
    t.field("_randomRewardDecalsImages", &M::_randomRewardDecalsImages);
    t.field("_randomRewardCashImages", &M::_randomRewardCashImages);
    t.field("_randomRewardAllItemsUnlockedImage", &M::_randomRewardAllItemsUnlockedImage);

    t.op("UpdateLootTimer", &M::UpdateLootTimer);
    t.op("LoadCollectBoxTime", &M::LoadCollectBoxTime);
    t.op("ShowLootBox", &M::ShowLootBox);
    t.op("LootPallet", &M::LootPallet);
    t.op("CollectLootBox", &M::CollectLootBox);
    t.op("ShowBoxCollectPanelAfterWatchingAd", &M::ShowBoxCollectPanelAfterWatchingAd);
    t.op("ShowBoxAfterTimeout", &M::ShowBoxAfterTimeout);
    t.op("OpenBox", &M::OpenBox);
    t.op("ShowRandomReward", &M::ShowRandomReward);
    t.op("RandomUnlockItem", &M::RandomUnlockItem);
    t.op("ClaimRandomReward", &M::ClaimRandomReward);
    t.op("ResetCollectBoxTimer", &M::ResetCollectBoxTimer);
    t.op("SendPalletNotification", &M::SendPalletNotification);
    t.op("ShowDisplayAdQuestion", &M::ShowDisplayAdQuestion);
    t.op("HideDisplayAdQuestion", &M::HideDisplayAdQuestion);
    t.op("DisplayAdQuestionNo", &M::DisplayAdQuestionNo);
}

// ================= the countdown

std::string mainMenuManager::CountdownText(float t) {
    // Hours are left out: the wait is never longer than a quarter of an hour.
    const float withinHour = t - 3600 * std::floor(t / 3600);
    // For 754 seconds this gives 12 minutes and 754 - 720 = 34 seconds, shown as "12:34". With the
    // hours taken off, both parts stay below 60 and fit the two-digit fields.
    const int minutes = static_cast<int>(std::floor(withinHour / 60));
    const int seconds = static_cast<int>(std::floor(withinHour - 60 * static_cast<float>(minutes)));
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d", minutes, seconds);
    return Loc::Get("LootBoxNotReady") + " " + clock;
}

// Seconds left until the saved moment, taken from the clock and not from a running counter. A
// profile with no saved moment gives the full _baseLootTimer, and a moment already past gives 0.
float mainMenuManager::LoadCollectBoxTime() {
    PlayerDataManager& profile = Profile();
    if (!profile._collectBoxTime) return _baseLootTimer;
    const auto now = GameClock::Now();
    const auto ready = profile.GetCollectBoxTime();
    if (now > ready) return 0;
    // Whole seconds, cut off: with 0.9 seconds left the result is 0 and the pallet counts as
    // ready.
    return static_cast<float>(std::chrono::duration_cast<std::chrono::seconds>(ready - now).count());
}

void mainMenuManager::UpdateLootTimer() {
    // Once the pallet is ready nothing is recalculated until ResetCollectBoxTimer clears the flag.
    if (_lootPalletIsReady) return;
    loottimer = LoadCollectBoxTime();
    if (loottimer <= 0) {
        // LootPallet and CollectLootBox compare loottimer with exactly 0, so the ready state must
        // hold that value.
        loottimer = 0;
        ShowLootBox();
        return;
    }
    if (LootTimerLabel) {
        LootTimerLabel->gameObject()->SetActive(true);
        LootTimerLabel->text = CountdownText(loottimer);
    }
}

// Setting the flag is what stops the countdown; the rest swaps the timer label for the box and its
// collect captions.
void mainMenuManager::ShowLootBox() {
    _lootPalletIsReady = true;
    if (LootTimerLabel) LootTimerLabel->gameObject()->SetActive(false);
    SetShown(_lootBoxPhysicalBox, true);
    SetShown(LootCollectLabel, true);
    SetShown(LootButtonLabel, true);
}

// The collect captions and the loading caption exclude each other. LootPallet reads the loading
// caption's visibility, so this choice also decides whether a press is accepted while no advert is
// held.
void mainMenuManager::ShowLootCaptions(bool advertReady) {
    SetShown(LootCollectLabel, advertReady);
    SetShown(LootButtonLabel, advertReady);
    SetShown(LootCollectLabelLoading, !advertReady);
}

// Puts the pallet back to waiting: flag, label and captions first, then the next ready moment.
// Saving straight away means that closing the game now doesn't bring the old, already reached
// moment back.
void mainMenuManager::ResetCollectBoxTimer() {
    _lootPalletIsReady = false;
    loottimer = _baseLootTimer;
    if (LootTimerLabel) LootTimerLabel->gameObject()->SetActive(true);
    SetShown(LootCollectLabel, false);
    SetShown(LootCollectLabelLoading, false);
    SetShown(LootButtonLabel, false);
    Profile().SetCollectBoxTime(GameClock::Now() + kCollectEvery);
    SaveProfile();
}

// ================= collecting

void mainMenuManager::LootPallet() {
    // A press counts when the countdown is over and either the loading caption is hidden or an
    // advert is there. Otherwise the player just hears the refusal sound.
    if (loottimer == 0 && (!IsShown(LootCollectLabelLoading) || rewardedInterstitialAd)) {
        Click();
        CollectLootBox();
    } else {
        PlaySound(_clickNotPossibleSound);
    }
}

void mainMenuManager::CollectLootBox() {
    // This method is registered as an operation of its own and can be reached without LootPallet,
    // hence the second check of the timer.
    if (loottimer != 0) {
        Debug::Log("Click on not ready pallet");
        return;
    }
    // The collection goes on in the method handed over here, so the timer isn't reset at this
    // point: a pallet whose advert doesn't lead to that method stays ready.
    WatchAdvert(&mainMenuManager::ShowBoxCollectPanelAfterWatchingAd);
}

// The box follows half a second later, through Invoke.
void mainMenuManager::ShowBoxCollectPanelAfterWatchingAd() { Invoke("ShowBoxAfterTimeout", 0.5f); }

// Used for the box and for the reward. The slide begins wherever the objects were left, which
// after an earlier round is off screen, where OpenBox and ClaimRandomReward sent them.
void mainMenuManager::SlideIn(const Ref<GameObject>& panel, const Ref<GameObject>& button) {
    SetShown(panel, true);
    SetShown(button, true);
    Slide(panel, kPanelShown);
    Slide(button, kButtonShown);
}

void mainMenuManager::ShowBoxAfterTimeout() {
    // The countdown starts again before the reward is chosen: leaving now
    // forfeits only cash not yet claimed.
    ResetCollectBoxTimer();
    SetShown(_lootBoxPhysicalBox, false);
    if (_mobileNotifications) _mobileNotifications->CancelAllDisplayedNotificationsFunction();
    PlaySound(_boxCollectSound);
    SetShown(_BoxCollectBox, true);
    SetShown(_BoxCollectPanelBG, true);
    SlideIn(_BoxCollectPanel, _BoxCollectButton);
}

// The box panel and its button merely slide away, one up and one down, and stay active;
// ClaimRandomReward switches them off later.
void mainMenuManager::OpenBox() {
    PlaySound(_boxOpenSound);
    Slide(_BoxCollectPanel, {0, 4000, 0});
    Slide(_BoxCollectButton, {0, -2000, 0});
    ShowRandomReward();
}

void mainMenuManager::ShowRandomReward() {
    // The reward is drawn before the panel slides in, so its picture and caption are already in
    // place when the panel comes into view.
    RandomUnlockItem();
    SlideIn(_RandomRewardPanel, _RandomRewardCollectButton);
}

// Ends the collection. An item was already unlocked and saved when it was drawn, so cash is the
// one reward still to be credited here. The reward panel and its button slide away but are not
// switched off.
void mainMenuManager::ClaimRandomReward() {
    Click();
    Slide(_RandomRewardPanel, {0, 2000, 0});
    Slide(_RandomRewardCollectButton, {0, -2000, 0});
    for (const Ref<GameObject>* object : {&_BoxCollectPanel, &_BoxCollectButton, &_BoxCollectPanelBG, &_BoxCollectBox}) {
        SetShown(*object, false);
    }
    if (_cashWon != 0) {
        Profile().AddCash(_cashWon);
        // Claimed cash is kept at once: the next save would take it anyway,
        // but leaving the game now must not lose it.
        SaveProfile();
        // The counters run from the amounts on their labels to the new totals, so this has to
        // follow AddCash.
        UpdateExperienceCashAndLetters();
        // Cleared so that a second press during the slide doesn't pay the same cash again.
        _cashWon = 0;
    }
    // The reward may have unlocked something the open shop still shows as locked.
    if (IsShown(_ShopScreen)) UpdateShopBeforeShowing();
}

// ================= the reward

void mainMenuManager::HideRewardPictures() {
    SetShown(_randomRewardAllItemsUnlockedImage, false);
    for (const Ref<GameObject>* holder : {&_randomRewardForkliftsImages, &_randomRewardPaintsImages,
                                          &_randomRewardDriversImages, &_randomRewardDecalsImages,
                                          &_randomRewardCashImages}) {
        HideChildren(*holder);
    }
}

void mainMenuManager::ShowRewardPicture(const RewardChoice& choice) {
    // Cash is the starting value, so its case below has nothing to change.
    const Ref<GameObject>* holder = &_randomRewardCashImages;
    switch (choice.kind) {
        case Kind::Forklift: holder = &_randomRewardForkliftsImages; break;
        case Kind::Paint: holder = &_randomRewardPaintsImages; break;
        case Kind::Driver: holder = &_randomRewardDriversImages; break;
        case Kind::Decal: holder = &_randomRewardDecalsImages; break;
        case Kind::Cash: break;
    }
    // choice.picture is the index of a child in the chosen holder, so the order of the pictures
    // there must match the numbers the draw gives. If there is no such child, no picture is shown.
    if (GameObject* picture = MenuObjects::Child(holder->get(), choice.picture)) picture->SetActive(true);
}

// For items only: RandomUnlockItem returns before this point when cash was drawn. Exactly one of
// the four flags handed to SetNewItems is therefore true.
void mainMenuManager::ApplyItemReward(const RewardChoice& choice) {
    PlayerDataManager& profile = Profile();
    profile.ChangeUnlockData(choice.unlockId, 1);
    SaveProfile();
    profile.SetNewItems(choice.kind == Kind::Forklift, choice.kind == Kind::Paint, choice.kind == Kind::Driver,
                        choice.kind == Kind::Decal, choice.unlockId);
    ShowNewItemsSign();
}

// Draws the reward and shows it. Items take effect at once, while cash waits in _cashWon until it
// is claimed.
void mainMenuManager::RandomUnlockItem() {
    const PlayerDataManager& profile = Profile();
    RewardPools pools;
    // Gathers the ids in a range, both ends included, whose unlock value is still 0. Owned items
    // stay out of the pools, so they can't be drawn again.
    auto collect = [&](std::vector<int>& pool, int first, int last) {
        for (int id = first; id <= last; ++id) {
            if (profile.GetItemUnlockData(id) == 0) pool.push_back(id);
        }
    };
    // The ranges hold 4 forklifts, 25 paints, 30 drivers and 30 decals. Ids between them, such as
    // 4 to 9, are not offered here.
    collect(pools.forklifts, 0, 3);
    collect(pools.paints, 10, 34);
    collect(pools.drivers, 50, 79);
    collect(pools.decals, 102, 131);
    HideRewardPictures();

    // The draw gets its random numbers through this function instead of calling the engine itself.
    const RewardChoice choice = RandomRewardDraw::Draw(pools, [](int min, int max) { return Random::Range(min, max); });
    // Covers a player who already owns everything on offer; the collection's last item is handled
    // at the end of this method.
    if (pools.AllEmpty()) Profile().UnlockAchievement(kAchievementEveryItem);
    ShowRewardPicture(choice);
    const char* caption = CaptionKey(choice.kind);
    if (GameObject* label = MenuObjects::Child(_RandomRewardCollectButton.get(), 0)) {
        // A decal has no caption, and the text is emptied for it, since the previous reward's
        // caption would otherwise stay on the button.
        if (UILabel* text = label->GetComponent<UILabel>()) text->text = caption ? Loc::Get(caption) : std::string();
    }
    if (choice.kind == Kind::Cash) {
        // Stored, not added. ClaimRandomReward credits it, and until then it isn't in the profile.
        _cashWon = choice.cash;
        return;
    }
    ApplyItemReward(choice);
    // Awarded after the item is applied, so the unlock is already recorded when the achievement is
    // granted.
    if (choice.completesCollection) Profile().UnlockAchievement(kAchievementEveryItem);
}

// ================= the reminder and the advert question

void mainMenuManager::SendPalletNotification() {
    if (!_mobileNotifications) return;
    _mobileNotifications->SendNotification(Loc::Get("HeyComeBackLabel"), Loc::Get("LootPalletIsReadyToCollectLabel"),
                                           kReminderMinutes, mobileNotifications::_idPallet);
}

void mainMenuManager::ShowDisplayAdQuestion() {
    Click();
    SetShown(DisplayAdQuestionScreen, true);
}

void mainMenuManager::HideDisplayAdQuestion() {
    Click();
    SetShown(DisplayAdQuestionScreen, false);
}

void mainMenuManager::DisplayAdQuestionNo() {
    // Saying no gives this pallet up.
    ResetCollectBoxTimer();
    // The click sound comes from here, which is why this method doesn't call Click itself.
    HideDisplayAdQuestion();
}
