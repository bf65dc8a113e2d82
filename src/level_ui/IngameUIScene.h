// The interface scene "Ingame_UI", written in code: the HUD, the driving
// controls, the start popups, pause and settings, the summary with its two
// pages, the loot box, posters, the tutorial's manager and the advert card,
// laid out in virtual pixels of a 1080-high root (16:9 phones show 1920
// across; tablets keep 1620 across and see more height). Every reference
// the interface's behaviours need is wired here by path.
#pragma once
#include <string>

#include "core/HouseStyle.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/SceneNode.h"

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

    void BuildSounds(SceneNode& root);
    void BuildHud(SceneNode& root);
    void BuildCounters(SceneNode& corner);
    void BuildControls(SceneNode& root);
    void BuildSteering(SceneNode& corner);
    void BuildRightHand(SceneNode& corner);
    void BuildCameraButtons(SceneNode& corner);
    void BuildStartPopups(SceneNode& root);
    void BuildChallengeLines(SceneNode& parent, const std::string& labels, const std::string& normalIcons,
                             const std::string& hardIcons, float width, bool startScreen);
    void BuildPause(SceneNode& root);
    void BuildSettings(SceneNode& widget);
    void BuildKeysHelp(SceneNode& widget);
    void BuildConfirmations(SceneNode& root);
    void BuildSummary(SceneNode& root);
    void BuildScoreCard(SceneNode& page);
    void BuildRewardsPage(SceneNode& page);
    void BuildOtherSummaries(SceneNode& root);
    void BuildLootBox(SceneNode& root);
    void BuildRewardImages(SceneNode& panel);
    void BuildPosters(SceneNode& root);
    void BuildTutorial(SceneNode& root);
    void BuildTalkingManager(SceneNode& rig);
    void BuildAdCard(SceneNode& root);
    void BuildOverlays(SceneNode& root);
    void BuildCollisionEffect(SceneNode& effect);
    void BuildRodeoSummary(SceneNode& root);
    void BuildRodeoScorePage(SceneNode& page);
    void SkipAndContinue(SceneNode& screen, const char* skipOp, const char* skipField, const char* continueField);
    struct ScoreRow {
        const char* name;
        const char* icon;
        const char* key;
        const char* countField;
        const char* pointsField;
        const char* color;
        float y;
    };
    void ScoreStars(SceneNode& card, const char* const fields[3], float x, const char* tint);
    void AddScoreRow(SceneNode& card, const ScoreRow& row, float x, float countWidth);
    void BuildLeaderboardPage(SceneNode& page);
    // A hidden summary screen with its backdrop and titled card; the card.
    SceneNode& SummaryCard(SceneNode& root, const std::string& name, const std::string& field,
                           const std::string& titleKey);

    // ---- widgets
    static SceneNode& Sprite(SceneNode& n, const std::string& sprite, float w, float h, const char* color, int depth);
    static SceneNode& Panel(SceneNode& n, float w, float h, const char* color, int depth);
    static SceneNode& Label(SceneNode& n, float w, float h, float size, const char* color, int depth,
                            int alignment = 1);
    static SceneNode& Text(SceneNode& parent, const std::string& name, const std::string& key, float w, float h,
                           float size, const char* color, int depth, int alignment = 1);
    static SceneNode& Backdrop(SceneNode& parent, const char* color, int depth);
    // The summary's score bar, filled from the left.
    static SceneNode& ScoreBar(SceneNode& card, float y);
    // A big rounded button with an icon or a caption (or both).
    static SceneNode& Button(SceneNode& parent, const std::string& name, float w, float h, const char* color, int depth,
                             const std::string& icon, const std::string& captionKey);
    static SceneNode& RoundButton(SceneNode& parent, const std::string& name, float size, const char* color, int depth,
                                  const std::string& icon);
    static Json Call(const std::string& method, const Json& argument = nullptr);
    static Json CallOn(const std::string& target, const std::string& component, const std::string& method,
                       const Json& argument = nullptr);
    static void OnClick(SceneNode& button, const Json& delegates);
    static void OnHold(SceneNode& button, const std::string& press, const std::string& release);
    static SceneNode& Answers(SceneNode& button, int keys);

    // ---- references of the interface's behaviours
    void Ref(const std::string& field, const SceneNode& n) { manager_[field] = n.Path(); }
    void RefInList(const std::string& field, const SceneNode& n) { manager_[field].push_back(n.Path()); }
    void Key(const std::string& field, const SceneNode& n) { desktop_[field] = n.Path(); }

    Json manager_ = Json::object();
    Json desktop_ = Json::object();
};
