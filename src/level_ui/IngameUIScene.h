// The interface scene "Ingame_UI", written in code: the HUD, the driving
// controls, the start popups, pause and settings, the summary with its two
// pages, the loot box, posters, the tutorial's manager and the advert card,
// laid out in virtual pixels of a 1080-high root (16:9 phones show 1920
// across; tablets keep 1620 across and see more height). Every reference
// the interface's behaviours need is wired here by path.
#pragma once
#include <string>

#include "core/HouseStyle.h"
#include "level_ui/UiSceneNode.h"
#include "platform/engine/Reflection.h"

class IngameUIScene {
public:
    static Json Build();

    // Which key presses a button on a desktop (UIButton::KeyAnswer): Enter
    // and Space a popup's main button, Escape its back or close button.
    // Buttons with a caption take theirs from it (Next, Yes: main; No,
    // Back: back; Close, Resume: both).
    static constexpr int kMainKey = 1, kBackKey = 2, kBothKeys = 3;

private:
    IngameUIScene() = default;
    Json Document();

    void BuildSounds(UiSceneNode& root);
    void BuildHud(UiSceneNode& root);
    void BuildCounters(UiSceneNode& corner);
    void BuildControls(UiSceneNode& root);
    void BuildSteering(UiSceneNode& corner);
    void BuildRightHand(UiSceneNode& corner);
    void BuildCameraButtons(UiSceneNode& corner);
    void BuildStartPopups(UiSceneNode& root);
    void BuildChallengeLines(UiSceneNode& parent, const std::string& labels, const std::string& normalIcons,
                             const std::string& hardIcons, float width, bool startScreen);
    void BuildPause(UiSceneNode& root);
    void BuildSettings(UiSceneNode& widget);
    void BuildKeysHelp(UiSceneNode& widget);
    void BuildConfirmations(UiSceneNode& root);
    void BuildSummary(UiSceneNode& root);
    void BuildScoreCard(UiSceneNode& page);
    void BuildRewardsPage(UiSceneNode& page);
    void BuildOtherSummaries(UiSceneNode& root);
    void BuildLootBox(UiSceneNode& root);
    void BuildRewardImages(UiSceneNode& panel);
    void BuildPosters(UiSceneNode& root);
    void BuildTutorial(UiSceneNode& root);
    void BuildTalkingManager(UiSceneNode& rig);
    void BuildAdCard(UiSceneNode& root);
    void BuildOverlays(UiSceneNode& root);
    void BuildCollisionEffect(UiSceneNode& effect);
    void BuildRodeoSummary(UiSceneNode& root);
    // A hidden summary screen with its backdrop and titled card; the card.
    UiSceneNode& SummaryCard(UiSceneNode& root, const std::string& name, const std::string& field,
                             const std::string& titleKey);

    // ---- widgets
    static UiSceneNode& Sprite(UiSceneNode& n, const std::string& sprite, float w, float h, const char* color,
                               int depth);
    static UiSceneNode& Panel(UiSceneNode& n, float w, float h, const char* color, int depth);
    static UiSceneNode& Label(UiSceneNode& n, float w, float h, float size, const char* color, int depth,
                              int alignment = 1);
    static UiSceneNode& Text(UiSceneNode& parent, const std::string& name, const std::string& key, float w, float h,
                             float size, const char* color, int depth, int alignment = 1);
    static UiSceneNode& Backdrop(UiSceneNode& parent, const char* color, int depth);
    // The summary's score bar, filled from the left.
    static UiSceneNode& ScoreBar(UiSceneNode& card, float y);
    // A big rounded button with an icon or a caption (or both).
    static UiSceneNode& Button(UiSceneNode& parent, const std::string& name, float w, float h, const char* color,
                               int depth, const std::string& icon, const std::string& captionKey);
    static UiSceneNode& RoundButton(UiSceneNode& parent, const std::string& name, float size, const char* color,
                                    int depth, const std::string& icon);
    static Json Call(const std::string& method, const Json& argument = nullptr);
    static Json CallOn(const std::string& target, const std::string& component, const std::string& method,
                       const Json& argument = nullptr);
    static void OnClick(UiSceneNode& button, const Json& delegates);
    static void OnHold(UiSceneNode& button, const std::string& press, const std::string& release);
    static UiSceneNode& Answers(UiSceneNode& button, int keys);

    // ---- references of the interface's behaviours
    void Ref(const std::string& field, const UiSceneNode& n) { manager_[field] = n.Path(); }
    void RefInList(const std::string& field, const UiSceneNode& n) { manager_[field].push_back(n.Path()); }
    void Key(const std::string& field, const UiSceneNode& n) { desktop_[field] = n.Path(); }

    Json manager_ = Json::object();
    Json desktop_ = Json::object();
};
