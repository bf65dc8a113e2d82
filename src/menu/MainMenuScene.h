// The menu scene "mainMenu", written in code: every screen, popup, button,
// label and 3D preview of the menu, laid out for 16:9 phones and 4:3
// tablets, with the menu controller on "UI Root" holding references to all
// of it. Registered as the scene provider of "mainMenu"; the configuration
// file supplies the build values (seasonal window, pages, loot timer).
//
// Layout: the interface root keeps 1080 virtual pixels of height (on
// screens narrower than 3:2 it keeps 1620 of width), so everything that
// matters lies within x -800..800 and y -520..520; corner groups follow the
// screen's corners.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Reflection.h"
#include "platform/engine/SceneNode.h"

class MainMenuScene {
public:
    // The scene document.
    static Json Build();
    // Shop prices: cash for drivers, forklift types and paints, letters for decals.
    static int DriverPrice(int driver);
    static int ForkliftPrice(int type);
    static int PaintPrice(int paint);
    static int DecalPrice(int decal);
    // Item counts of the shop grids (the models the game has).
    static int DriverCount();
    static int ForkliftTypeCount();
    static int PaintCount() { return 25; }
    static int DecalCount() { return 40; }

private:
    MainMenuScene();
    Json Document();

    // ---- every screen and layer
    void BuildBackdrop();
    void BuildTopBar();
    void BuildHome();
    void BuildSidebar();
    void BuildHelpPopups();
    void BuildPlay();
    void BuildCareer();
    void BuildWarehouses();
    void BuildTraining();
    void BuildRodeo();
    void BuildSeasonal();
    void BuildShop();
    void BuildSettings();
    void BuildLicense();
    void BuildCredits();
    void BuildPosters();
    void BuildTrials();
    void BuildLoading();
    void BuildLoot();
    void BuildTalkingManager();
    void BuildDeveloper();
    void BuildQuestions();
    void BuildWorld();
    void BuildSoundsAndServices();
    void SetConfiguration();

    // ---- shared pieces
    SceneNode& Screen(const std::string& name, const std::string& field, int depth = 10);
    SceneNode& Title(SceneNode& screen, const std::string& key, bool hideForRewards);
    SceneNode& BackButton(SceneNode& screen, const std::string& name, bool hideForRewards, bool bottom = false);
    SceneNode& LevelButton(SceneNode& parent, const std::string& name, const std::string& number,
                           const std::string& method);
    // Three stars in a button's look, the middle one big, for the button's stars.
    void Stars(SceneNode& look, SceneNode& button, float y, float spacing, float small, float big);
    void LevelInfoPanel(SceneNode& parent, bool seasonal);
    SceneNode& ItemPicture(SceneNode& parent, int category, int number, float size, int depth);
    SceneNode& ShopItem(SceneNode& parent, int category, int number);
    SceneNode& Popup(SceneNode& layer, const std::string& name, const std::string& field, const std::string& icon,
                     const std::string& textKey, const std::string& toggle, float height = 380);
    SceneNode& Question(SceneNode& layer, const std::string& name, const std::string& textKey, Json yes, Json no);
    // A game-mode card with an unlocked, a locked and a test-build look.
    SceneNode& GatedCard(SceneNode& parent, const std::string& name, const std::string& icon,
                         const std::string& titleKey, const std::string& method, float width, float height,
                         const std::string& requiredField);
    SceneNode& ModeCard(SceneNode& parent, const std::string& name, const std::string& icon,
                        const std::string& titleKey, const std::string& method, float width, float height);
    void Selectable(SceneNode& button, const std::string& selectedColor, const std::string& plainColor, float width,
                    float height, int depth, SceneNode* nameLabel = nullptr);

    // ---- the menu controller's references
    void Ref(const std::string& field, const SceneNode& node);
    void Refs(const std::string& field, const std::vector<const SceneNode*>& nodes);
    void RefsAppend(const std::string& field, const SceneNode& node);
    void Set(const std::string& field, Json value);

    SceneNode root_{"UI Root"};
    SceneNode world_{"MenuWorld"};
    SceneNode sounds_{"MenuSounds"};
    Json manager_ = Json::object();
    SceneNode* levelInfo_ = nullptr;
    SceneNode* topLeft_ = nullptr;
    SceneNode* overlays_ = nullptr;
};
