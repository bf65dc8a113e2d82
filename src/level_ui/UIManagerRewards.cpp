// The rewards area of the in-level interface: the four letters, the loot box
// and its draw, and the safety posters.
#include "camera/CameraDrag.h"
#include "core/PlayerDataManager.h"
#include "level/LevelManager.h"
#include "level_ui/InterfaceBits.h"
#include "level_ui/RewardsArea.h"
#include "level_ui/UIManager.h"
#include "level_ui/UIManagerReflect.h"
#include "platform/engine/Random.h"
#include "platform/text/Culture.h"
#include "platform/ui/UISprite.h"

using namespace InterfaceBits;

// The three reward flows run here: collecting the four letters, opening the loot box and drawing
// from it, and finding a safety poster. RewardsArea does the work and reaches back through ui_ for
// the shared interface state, such as the pause flags, the timer and the cash counted by the
// summary. UIManager mostly forwards calls to rewards_, so callers and registered names keep using
// the manager. A box goes from its panel to OpenBox, then the draw, then the claim, which finally
// brings in the summary's continue button. A poster pauses play until it is claimed.
void UIManager::ReflectRewards(TypeBuilder<UIManager>& t) {
    AREA_FIELD(rewards_, _fCollected);
    AREA_FIELD(rewards_, _oCollected);
    AREA_FIELD(rewards_, _rCollected);
    AREA_FIELD(rewards_, _kCollected);
    AREA_FIELD(rewards_, _forkCollected);
    AREA_FIELD(rewards_, _allLettersCollectTime);
    AREA_FIELD(rewards_, _cashRewards);
    AREA_FIELD(rewards_, _collectLetterLabel);
    AREA_FIELD(rewards_, _lettersCollectedColor);
    AREA_FIELD(rewards_, _specialLettersCollectedColor);
    AREA_FIELD(rewards_, _BoxCollectPanel);
    AREA_FIELD(rewards_, _BoxCollectPanelBG);
    AREA_FIELD(rewards_, _BoxCollectButton);
    AREA_FIELD(rewards_, _RandomRewardPanel);
    AREA_FIELD(rewards_, _RandomRewardCollectButton);
    AREA_FIELD(rewards_, _randomRewardForkliftsImages);
    AREA_FIELD(rewards_, _randomRewardPaintsImages);
    AREA_FIELD(rewards_, _randomRewardDriversImages);
    AREA_FIELD(rewards_, _randomRewardDecalsImages);
    AREA_FIELD(rewards_, _randomRewardCashImages);
    AREA_FIELD(rewards_, _randomRewardAllItemsUnlockedImage);
    AREA_FIELD(rewards_, _posterCollectPanel);
    AREA_FIELD(rewards_, _posterClaimButton);
    AREA_FIELD(rewards_, _posterPosters);
    AREA_FIELD(rewards_, _postersGrid);
    AREA_FIELD(rewards_, _lootPalletUnlockedSound);
    OP(CollectLetters), OP(ShowBoxCollectPanel), OP(ShowBoxCollectPanelAfterWatchingAd), OP(OpenBox);
    OP(ShowRandomReward), OP(RandomUnlockItem), OP(ClaimRandomReward), OP(HideBoxAndShowContinueButton);
    OP(ShowPoster), OP(ClaimPoster), OP(AfterPosterClaimed);
}

// ================= letters

void RewardsArea::CollectLetters(const std::string& _letter) {
    // The letter shown and the letter recorded are kept apart. On a special level "O" appears as
    // "M", but _letter stays "O", so the slots below still match it and set _oCollected.
    std::string shown = _letter;
    if (ui_._thisLevelIsSpecial) {
        static const std::pair<const char*, const char*> kXmas[] = {{"F", "X"}, {"O", "M"}, {"R", "A"}, {"K", "S"}};
        for (const auto& [fork, xmas] : kXmas) {
            if (_letter == fork) shown = xmas;
        }
    }
    if (_collectLetterLabel) {
        if (ui_._thisLevelIsSpecial) _collectLetterLabel->color = _specialLettersCollectedColor;
        _collectLetterLabel->gameObject()->SetActive(true);
        _collectLetterLabel->text = shown;
        // Every letter reuses the same label, so its tween has to be rewound before it plays;
        // otherwise a second letter would start from where the first one ended.
        if (auto* fly = _collectLetterLabel->GetComponent<TweenPosition>()) {
            fly->ResetToBeginning();
            fly->PlayForward();
        }
    }
    struct Slot {
        const char* letter;
        bool* flag;
        UILabel* label;
    };
    const Slot slots[] = {{"F", &_fCollected, ui_._F.get()}, {"O", &_oCollected, ui_._O.get()},
                          {"R", &_rCollected, ui_._R.get()}, {"K", &_kCollected, ui_._K.get()}};
    // The flag is set before the label is tested, so a letter counts even when its label is
    // absent. A string that matches no slot changes no flag.
    for (const Slot& slot : slots) {
        if (_letter != slot.letter) continue;
        *slot.flag = true;
        if (!slot.label) continue;
        slot.label->alpha = 1;
        slot.label->color = ui_._thisLevelIsSpecial ? _specialLettersCollectedColor : _lettersCollectedColor;
    }
    // This is asked after the slot loop, so the call that brings the last letter already counts
    // it.
    if (ui_.LettersFound() == 4) {
        if (ui_.IsTutorialLevel()) PlayerDataManager::Instance()->UnlockAchievement(7);
        if (ui_._lm && ui_._lm->_thisIsChallengesTrainingFork) ui_._lm->ShowFinishLocation();
        // The flag and the time are stored before the announcement, so anything
        // AnnounceLetterChallenges reads from them is already up to date.
        _forkCollected = true;
        _allLettersCollectTime = ui_.timer;
        ui_.AnnounceLetterChallenges();
    }
    ui_.OpenFORKCount();
}

// ================= the loot box

void UIManager::ShowBoxCollectPanel() {
    // This is the entry for a newly earned box. It clears the advert flag and then opens the same
    // panel as ShowBoxCollectPanelAfterWatchingAd, which leaves that flag alone when called
    // directly.
    _RewardAdAlreadyShown = false;
    rewards_.ShowBoxCollectPanelAfterWatchingAd();
}

// The objects are activated first and then slid to their places: the panel to the centre, the
// button 550 units below it. OpenBox later moves the panel and button away but leaves them active.
void RewardsArea::ShowBoxCollectPanelAfterWatchingAd() {
    Play(ui_._ShowSummarySound);
    for (GameObject* go : {_BoxCollectPanel.get(), _BoxCollectPanelBG.get(), _BoxCollectButton.get()}) Show(go, true);
    MoveTo(_BoxCollectPanel, {0, 0, 0}, 0.3f);
    MoveTo(_BoxCollectButton, {0, -550, 0}, 0.3f);
}

void RewardsArea::OpenBox() {
    Play(_lootPalletUnlockedSound);
    MoveTo(_BoxCollectPanel, {0, 4000, 0}, 0.3f);
    MoveTo(_BoxCollectButton, {0, -2000, 0}, 0.3f);
    // The draw starts at once, while the box panel is still sliding out, so the two panels cross
    // on screen.
    ShowRandomReward();
}

void RewardsArea::ShowRandomReward() {
    // Drawing comes before showing, so the panel appears with its picture and caption already set.
    RandomUnlockItem();
    Show(_RandomRewardPanel, true);
    Show(_RandomRewardCollectButton, true);
    MoveTo(_RandomRewardPanel, {0, 0, 0}, 0.3f);
    MoveTo(_RandomRewardCollectButton, {0, -550, 0}, 0.3f);
}

// Pictures stay active once lit, so each draw clears all of them first; without this the previous
// reward would show beside the new one. Unassigned groups are skipped.
void RewardsArea::HideRewardImages() {
    Show(_randomRewardAllItemsUnlockedImage, false);
    for (GameObject* group : {_randomRewardForkliftsImages.get(), _randomRewardPaintsImages.get(),
                              _randomRewardDriversImages.get(), _randomRewardDecalsImages.get(),
                              _randomRewardCashImages.get()}) {
        if (!group) continue;
        for (const auto& child : group->children()) child->SetActive(false);
    }
}

void RewardsArea::ShowRewardImage(GameObject* group, int child) {
    // A missing group or a child index outside the group shows no picture and is not an error.
    // GrantItem and ShowPoster rely on this and pass their indexes unchecked.
    if (!group || child < 0 || child >= static_cast<int>(group->children().size())) return;
    group->children()[static_cast<size_t>(child)]->SetActive(true);
}

namespace {
UILabel* CaptionOf(GameObject* button) {
    if (!button || button->children().empty()) return nullptr;
    return button->children().front()->GetComponentInChildren<UILabel>(true);
}
}  // namespace

// LootBoxDraw picks the reward through the two callbacks, one reading an item's unlock state and
// one supplying random numbers. This method then applies the result: achievement, grant, and
// finally the caption on the collect button.
void RewardsArea::RandomUnlockItem() {
    PlayerDataManager& profile = *PlayerDataManager::Instance();
    HideRewardImages();
    const LootReward reward = LootBoxDraw::Draw([&](int id) { return profile.GetItemUnlockData(id); },
                                                ui_._thisLevelIsSpecial, ui_._isUsingOnlineFeatures,
                                                [](int from, int to) { return Random::Range(from, to); });
    if (reward.completesCollection) profile.UnlockAchievement(4);
    if (reward.kind == LootReward::Kind::Cash) {
        GrantCash(reward);
    } else {
        GrantItem(reward);
    }
    SetText(CaptionOf(_RandomRewardCollectButton), Text(reward.captionKey));
}

void RewardsArea::GrantItem(const LootReward& reward) {
    using Kind = LootReward::Kind;
    // The array is indexed by the numeric value of LootReward::Kind, so its order must follow that
    // enumeration. Slot 0 has no item group, and ShowRewardImage ignores the null.
    GameObject* groups[] = {nullptr, _randomRewardForkliftsImages, _randomRewardPaintsImages,
                            _randomRewardDriversImages, _randomRewardDecalsImages};
    ShowRewardImage(groups[static_cast<int>(reward.kind)], reward.imageChild);
    PlayerDataManager& profile = *PlayerDataManager::Instance();
    // The unlock is recorded and a save requested during the draw, not on the claim.
    // ClaimRandomReward only moves panels, so the item does not depend on that button being
    // pressed.
    profile.ChangeUnlockData(reward.unlockId, 1);
    (void)profile.SaveUserData();
    profile.SetNewItems(reward.kind == Kind::Forklift, reward.kind == Kind::Paint, reward.kind == Kind::Driver,
                        reward.kind == Kind::Decal, reward.unlockId);
}

void RewardsArea::GrantCash(const LootReward& reward) {
    ShowRewardImage(_randomRewardCashImages, reward.imageChild);
    _cashRewards = static_cast<float>(reward.cash);
    // The arguments are experience, cash and letters, in that order, so a cash reward passes zero
    // for the other two.
    PlayerDataManager::Instance()->SetRewardsToBeAdded(0, _cashRewards, 0);
    // The label shows the summary's cash plus the draw: 1200 from the level and 500 from the box
    // show as 1700 dollars. _cashAfterSummary itself is only read, so the sum always starts from
    // the level's own cash.
    SetText(ui_.summaryCashEarned, "$" + text::FormatNumberN0(std::llround(ui_._cashAfterSummary + _cashRewards)));
}

void RewardsArea::ClaimRandomReward() {
    Play(ui_._clickSound);
    MoveTo(_RandomRewardPanel, {0, 2000, 0}, 0.3f);
    MoveTo(_RandomRewardCollectButton, {0, -2000, 0}, 0.3f);
    HideBoxAndShowContinueButton();
}

// Ends the box flow. When UpdatingSummaryScreen opens a box it leaves the continue button parked
// below the screen, so this move is what lets the player go on.
void RewardsArea::HideBoxAndShowContinueButton() {
    for (GameObject* go : {_BoxCollectPanel.get(), _BoxCollectButton.get(), _BoxCollectPanelBG.get()}) Show(go, false);
    MoveTo(ui_.summaryContinueButton, {0, -365, 0}, 0.5f);
}

// ================= posters

void RewardsArea::ShowPoster() {
    PlayerDataManager& profile = *PlayerDataManager::Instance();
    std::vector<int> locked;
    // Posters take the item ids 150 to 191, both included, and an unlock value of 0 marks one as
    // still locked.
    for (int id = 150; id <= 191; ++id) {
        if (profile.GetItemUnlockData(id) == 0) locked.push_back(id);
    }
    if (_postersGrid) {
        for (const auto& child : _postersGrid->children()) child->SetActive(false);
        const int count = static_cast<int>(_postersGrid->children().size());
        if (locked.empty()) {
            // With nothing left to unlock, a random poster is shown for display only and
            // _unlockedPosterId keeps its earlier value.
            if (count > 0) _postersGrid->children()[static_cast<size_t>(Random::Range(0, count))]->SetActive(true);
        } else {
            // The upper bound passed to Range is the list's size, so the indexing relies on that
            // bound being exclusive: three locked posters must give 0, 1 or 2.
            ui_._unlockedPosterId = locked[static_cast<size_t>(Random::Range(0, static_cast<int>(locked.size())))];
            // The grid's children must stand in id order starting at 150, so id 153 lights child
            // 3.
            ShowRewardImage(_postersGrid, ui_._unlockedPosterId - 150);
        }
    } else if (!locked.empty()) {
        // Without a grid there is no picture to light, but a locked poster is still chosen so that
        // the id is set.
        ui_._unlockedPosterId = locked[static_cast<size_t>(Random::Range(0, static_cast<int>(locked.size())))];
    }
    // Held controls are released before the lock goes on, so a pedal pressed at the moment of the
    // find does not stay pressed behind the panel. AfterPosterClaimed lifts the pause and the
    // lock.
    ui_.ReleaseControls();
    ui_.HideAllOnScreenButtons();
    ui_._timepaused = true;
    ui_._controlsLocked = true;
    Show(_posterCollectPanel, true);
    Show(_posterClaimButton, true);
    MoveTo(_posterPosters, {0, 0, 0}, 0.3f);
    MoveTo(_posterClaimButton, {0, -358, 0}, 0.3f);
}

void RewardsArea::ClaimPoster() {
    Play(ui_._clickSound);
    MoveTo(_posterPosters, {0, 2000, 0}, 0.3f);
    MoveTo(_posterClaimButton, {0, -2000, 0}, 0.3f);
    // The delay equals the length of the slide, so the panel is switched off only after the poster
    // has left the screen. The operation is called by name, so the string must match the
    // registered one.
    ui_.Invoke("AfterPosterClaimed", 0.3f);
}

// Undoes what ShowPoster set: time runs again, the controls unlock and the on-screen buttons
// return.
void RewardsArea::AfterPosterClaimed() {
    ui_._timepaused = false;
    ui_._controlsLocked = false;
    Show(_posterCollectPanel, false);
    ui_.ShowAllOnScreenButtons();
}

// ================= the interface's names for the rewards' operations

void UIManager::CollectLetters(std::string _letter) { rewards_.CollectLetters(_letter); }
void UIManager::ShowBoxCollectPanelAfterWatchingAd() { rewards_.ShowBoxCollectPanelAfterWatchingAd(); }
void UIManager::OpenBox() { rewards_.OpenBox(); }
void UIManager::ShowRandomReward() { rewards_.ShowRandomReward(); }
void UIManager::RandomUnlockItem() { rewards_.RandomUnlockItem(); }
void UIManager::ClaimRandomReward() { rewards_.ClaimRandomReward(); }
void UIManager::HideBoxAndShowContinueButton() { rewards_.HideBoxAndShowContinueButton(); }
void UIManager::ShowPoster() { rewards_.ShowPoster(); }
void UIManager::ClaimPoster() { rewards_.ClaimPoster(); }
void UIManager::AfterPosterClaimed() { rewards_.AfterPosterClaimed(); }
