// The in-level interface: the four letters, the loot box and its draw, and
// the safety posters.
#include "camera/CameraDrag.h"
#include "core/PlayerDataManager.h"
#include "level/LevelManager.h"
#include "level_ui/InterfaceBits.h"
#include "level_ui/UIManager.h"
#include "level_ui/UIManagerReflect.h"
#include "platform/engine/Random.h"
#include "platform/text/Culture.h"
#include "platform/ui/UISprite.h"

using namespace InterfaceBits;


void UIManager::ReflectRewards(TypeBuilder<UIManager>& t) {
    FIELD(_fCollected), FIELD(_oCollected), FIELD(_rCollected), FIELD(_kCollected), FIELD(_forkCollected);
    FIELD(_allLettersCollectTime), FIELD(_cashRewards), FIELD(_collectLetterLabel), FIELD(_lettersCollectedColor);
    FIELD(_specialLettersCollectedColor), FIELD(_BoxCollectPanel), FIELD(_BoxCollectPanelBG), FIELD(_BoxCollectButton);
    FIELD(_RandomRewardPanel), FIELD(_RandomRewardCollectButton), FIELD(_randomRewardForkliftsImages);
    FIELD(_randomRewardPaintsImages), FIELD(_randomRewardDriversImages), FIELD(_randomRewardDecalsImages);
    FIELD(_randomRewardCashImages), FIELD(_randomRewardAllItemsUnlockedImage), FIELD(_posterCollectPanel);
    FIELD(_posterClaimButton), FIELD(_posterPosters), FIELD(_postersGrid), FIELD(_lootPalletUnlockedSound);
    OP(CollectLetters), OP(ShowBoxCollectPanel), OP(ShowBoxCollectPanelAfterWatchingAd), OP(OpenBox);
    OP(ShowRandomReward), OP(RandomUnlockItem), OP(ClaimRandomReward), OP(HideBoxAndShowContinueButton);
    OP(ShowPoster), OP(ClaimPoster), OP(AfterPosterClaimed);
}

// ================= letters

void UIManager::CollectLetters(std::string _letter) {
    std::string shown = _letter;
    if (_thisLevelIsSpecial) {
        static const std::pair<const char*, const char*> kXmas[] = {{"F", "X"}, {"O", "M"}, {"R", "A"}, {"K", "S"}};
        for (const auto& [fork, xmas] : kXmas) {
            if (_letter == fork) shown = xmas;
        }
    }
    if (_collectLetterLabel) {
        if (_thisLevelIsSpecial) _collectLetterLabel->color = _specialLettersCollectedColor;
        _collectLetterLabel->gameObject()->SetActive(true);
        _collectLetterLabel->text = shown;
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
    const Slot slots[] = {{"F", &_fCollected, _F.get()}, {"O", &_oCollected, _O.get()},
                          {"R", &_rCollected, _R.get()}, {"K", &_kCollected, _K.get()}};
    for (const Slot& slot : slots) {
        if (_letter != slot.letter) continue;
        *slot.flag = true;
        if (!slot.label) continue;
        slot.label->alpha = 1;
        slot.label->color = _thisLevelIsSpecial ? _specialLettersCollectedColor : _lettersCollectedColor;
    }
    if (LettersFound() == 4) {
        if (IsTutorialLevel()) PlayerDataManager::Instance()->UnlockAchievement(7);
        if (_lm && _lm->_thisIsChallengesTrainingFork) _lm->ShowFinishLocation();
        _forkCollected = true;
        _allLettersCollectTime = timer;
        AnnounceLetterChallenges();
    }
    OpenFORKCount();
}

// ================= the loot box

void UIManager::ShowBoxCollectPanel() {
    _RewardAdAlreadyShown = false;
    ShowBoxCollectPanelAfterWatchingAd();
}

void UIManager::ShowBoxCollectPanelAfterWatchingAd() {
    Play(_ShowSummarySound);
    for (GameObject* go : {_BoxCollectPanel.get(), _BoxCollectPanelBG.get(), _BoxCollectButton.get()}) Show(go, true);
    MoveTo(_BoxCollectPanel, {0, 0, 0}, 0.3f);
    MoveTo(_BoxCollectButton, {0, -550, 0}, 0.3f);
}

void UIManager::OpenBox() {
    Play(_lootPalletUnlockedSound);
    MoveTo(_BoxCollectPanel, {0, 4000, 0}, 0.3f);
    MoveTo(_BoxCollectButton, {0, -2000, 0}, 0.3f);
    ShowRandomReward();
}

void UIManager::ShowRandomReward() {
    RandomUnlockItem();
    Show(_RandomRewardPanel, true);
    Show(_RandomRewardCollectButton, true);
    MoveTo(_RandomRewardPanel, {0, 0, 0}, 0.3f);
    MoveTo(_RandomRewardCollectButton, {0, -550, 0}, 0.3f);
}

void UIManager::HideRewardImages() {
    Show(_randomRewardAllItemsUnlockedImage, false);
    for (GameObject* group : {_randomRewardForkliftsImages.get(), _randomRewardPaintsImages.get(),
                              _randomRewardDriversImages.get(), _randomRewardDecalsImages.get(),
                              _randomRewardCashImages.get()}) {
        if (!group) continue;
        for (const auto& child : group->children()) child->SetActive(false);
    }
}

void UIManager::ShowRewardImage(GameObject* group, int child) {
    if (!group || child < 0 || child >= static_cast<int>(group->children().size())) return;
    group->children()[static_cast<size_t>(child)]->SetActive(true);
}

namespace {
UILabel* CaptionOf(GameObject* button) {
    if (!button || button->children().empty()) return nullptr;
    return button->children().front()->GetComponentInChildren<UILabel>(true);
}
}  // namespace

void UIManager::RandomUnlockItem() {
    PlayerDataManager& profile = *PlayerDataManager::Instance();
    HideRewardImages();
    const LootReward reward = LootBoxDraw::Draw([&](int id) { return profile.GetItemUnlockData(id); },
                                                _thisLevelIsSpecial, _isUsingOnlineFeatures,
                                                [](int from, int to) { return Random::Range(from, to); });
    if (reward.completesCollection) profile.UnlockAchievement(4);
    if (reward.kind == LootReward::Kind::Cash) {
        GrantCash(reward);
    } else {
        GrantItem(reward);
    }
    SetText(CaptionOf(_RandomRewardCollectButton), Text(reward.captionKey));
}

void UIManager::GrantItem(const LootReward& reward) {
    using Kind = LootReward::Kind;
    GameObject* groups[] = {nullptr, _randomRewardForkliftsImages, _randomRewardPaintsImages,
                            _randomRewardDriversImages, _randomRewardDecalsImages};
    ShowRewardImage(groups[static_cast<int>(reward.kind)], reward.imageChild);
    PlayerDataManager& profile = *PlayerDataManager::Instance();
    profile.ChangeUnlockData(reward.unlockId, 1);
    (void)profile.SaveUserData();
    profile.SetNewItems(reward.kind == Kind::Forklift, reward.kind == Kind::Paint, reward.kind == Kind::Driver,
                        reward.kind == Kind::Decal, reward.unlockId);
}

void UIManager::GrantCash(const LootReward& reward) {
    ShowRewardImage(_randomRewardCashImages, reward.imageChild);
    _cashRewards = static_cast<float>(reward.cash);
    PlayerDataManager::Instance()->SetRewardsToBeAdded(0, _cashRewards, 0);
    SetText(summaryCashEarned, "$" + text::FormatNumberN0(std::llround(_cashAfterSummary + _cashRewards)));
}

void UIManager::ClaimRandomReward() {
    Play(_clickSound);
    MoveTo(_RandomRewardPanel, {0, 2000, 0}, 0.3f);
    MoveTo(_RandomRewardCollectButton, {0, -2000, 0}, 0.3f);
    HideBoxAndShowContinueButton();
}

void UIManager::HideBoxAndShowContinueButton() {
    for (GameObject* go : {_BoxCollectPanel.get(), _BoxCollectButton.get(), _BoxCollectPanelBG.get()}) Show(go, false);
    MoveTo(summaryContinueButton, {0, -365, 0}, 0.5f);
}

// ================= posters

void UIManager::ShowPoster() {
    PlayerDataManager& profile = *PlayerDataManager::Instance();
    std::vector<int> locked;
    for (int id = 150; id <= 191; ++id) {
        if (profile.GetItemUnlockData(id) == 0) locked.push_back(id);
    }
    if (_postersGrid) {
        for (const auto& child : _postersGrid->children()) child->SetActive(false);
        const int count = static_cast<int>(_postersGrid->children().size());
        if (locked.empty()) {
            if (count > 0) _postersGrid->children()[static_cast<size_t>(Random::Range(0, count))]->SetActive(true);
        } else {
            _unlockedPosterId = locked[static_cast<size_t>(Random::Range(0, static_cast<int>(locked.size())))];
            ShowRewardImage(_postersGrid, _unlockedPosterId - 150);
        }
    } else if (!locked.empty()) {
        _unlockedPosterId = locked[static_cast<size_t>(Random::Range(0, static_cast<int>(locked.size())))];
    }
    ReleaseControls();
    HideAllOnScreenButtons();
    _timepaused = true;
    _controlsLocked = true;
    Show(_posterCollectPanel, true);
    Show(_posterClaimButton, true);
    MoveTo(_posterPosters, {0, 0, 0}, 0.3f);
    MoveTo(_posterClaimButton, {0, -358, 0}, 0.3f);
}

void UIManager::ClaimPoster() {
    Play(_clickSound);
    MoveTo(_posterPosters, {0, 2000, 0}, 0.3f);
    MoveTo(_posterClaimButton, {0, -2000, 0}, 0.3f);
    Invoke("AfterPosterClaimed", 0.3f);
}

void UIManager::AfterPosterClaimed() {
    _timepaused = false;
    _controlsLocked = false;
    Show(_posterCollectPanel, false);
    ShowAllOnScreenButtons();
}
