// The four letters, the loot box and its draw, and the safety posters of a
// level. Owned by the in-level interface, which keeps the scene's names for
// this state and forwards its operations here.
#pragma once
#include "level_ui/LootBoxDraw.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Ref.h"
#include "platform/math/Color.h"

// Groups the state and scene references of a level's rewards in one object: the letters found, the
// box and reward panels, and the posters. The public operations are the steps of those flows,
// while the private helpers take a finished LootReward, which keeps choosing a reward apart from
// showing and granting it.
class GameObject;
class UILabel;
class UIManager;

class RewardsArea {
public:
    // Keeps only a reference, so the interface must outlive this object.
    explicit RewardsArea(UIManager& ui) : ui_(ui) {}
    // A copy would hold a second set of letter flags and rewards for the same interface.
    RewardsArea(const RewardsArea&) = delete;
    RewardsArea& operator=(const RewardsArea&) = delete;

    // One flag per letter, so finding the same letter twice cannot count twice.
    bool _fCollected = false, _oCollected = false, _rCollected = false, _kCollected = false;
    bool _forkCollected = false;
    float _allLettersCollectTime = 0;
    float _cashRewards = 0;
    Ref<UILabel> _collectLetterLabel;
    Color _lettersCollectedColor{1, 0.85f, 0.2f, 1}, _specialLettersCollectedColor{0.5f, 0.85f, 1, 1};
    Ref<GameObject> _BoxCollectPanel, _BoxCollectPanelBG, _BoxCollectButton;
    Ref<GameObject> _RandomRewardPanel, _RandomRewardCollectButton;
    // One image group per reward kind; LootReward::imageChild is the index within the group.
    Ref<GameObject> _randomRewardForkliftsImages, _randomRewardPaintsImages, _randomRewardDriversImages;
    Ref<GameObject> _randomRewardDecalsImages, _randomRewardCashImages, _randomRewardAllItemsUnlockedImage;
    Ref<GameObject> _posterCollectPanel, _posterClaimButton, _posterPosters, _postersGrid;
    AudioClipRef _lootPalletUnlockedSound;

    void CollectLetters(const std::string& letter);
    void ShowBoxCollectPanelAfterWatchingAd();
    void OpenBox();
    void ShowRandomReward();
    void RandomUnlockItem();
    void ClaimRandomReward();
    void HideBoxAndShowContinueButton();
    void ShowPoster();
    void ClaimPoster();
    void AfterPosterClaimed();

private:
    void ShowRewardImage(GameObject* group, int child);
    void HideRewardImages();
    void GrantItem(const LootReward& reward);
    void GrantCash(const LootReward& reward);

    UIManager& ui_;
};
