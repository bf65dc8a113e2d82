// The manager's speech bubbles.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Loc.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILocalize.h"
#include "platform/ui/UIWidget.h"
#include "rodeo/ManagerTalking.h"
#include "support/EngineTest.h"
#include "../core/TestScenes.h"

namespace {
// Builds a manager from scene JSON, so that its bubble and extra element references are resolved
// by the normal scene load. The scene name is a parameter, and the scenes put in place for a test
// are cleared before the engine is torn down.
class ManagerTalkingTest : public EngineTest {
protected:
    void TearDown() override {
        TestScenes::Clear();
        EngineTest::TearDown();
    }
    // A manager with four bubbles and four extra elements in a scene of that name.
    ManagerTalking& Manager(const std::string& scene) {
        Json bubbles = Json::array(), extras = Json::array(), children = Json::array();
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i);
            // Each bubble starts hidden and holds a label reading "old" with its own localisation
            // key. A test can therefore tell whether showing the bubble replaced the placeholder
            // with the text for that key.
            children.push_back({{"name", "Bubble" + n},
                                {"active", false},
                                {"components", {{{"type", "UIWidget"}}}},
                                {"children", {{{"name", "Text"},
                                               {"components",
                                                {{{"type", "UILabel"}, {"fields", {{"text", "old"}}}},
                                                 {{"type", "UILocalize"},
                                                  {"fields", {{"key", "MenuIntroDialogue" + n + "Label"}}}}}}}}}});
            children.push_back({{"name", "Extra" + n}, {"active", false}});
            // References are written as paths from the scene root, while Active() takes paths
            // below the manager, without the "Manager/" prefix.
            bubbles.push_back("Manager/Bubble" + n);
            extras.push_back("Manager/Extra" + n);
        }
        TestScenes::Put(scene, {{"objects", {{{"name", "Manager"},
                                              {"components", {{{"type", "ManagerTalking"},
                                                               {"fields", {{"_dialogues", bubbles},
                                                                           {"_additionalElementsToShow", extras}}}}}},
                                              {"children", children}}}}});
        EXPECT_TRUE(engine->LoadSceneNow(scene, LoadSceneMode::Single).ok());
        // The reference belongs to the loaded scene and must not be used after another scene has
        // been loaded in its place.
        return *GameObject::Find("Manager")->GetComponent<ManagerTalking>();
    }
    static bool Active(const std::string& path) { return GameObject::Find("Manager")->FindChild(path)->activeSelf(); }
};
}  // namespace

TEST_F(ManagerTalkingTest, ShowsOneBubbleWithItsTextAndFadesItIn) {
    ManagerTalking& manager = Manager("talk");
    // Both calls come in the same frame, so the second has to hide the first bubble at once,
    // without waiting for its fade.
    manager.Say(1);
    manager.Say(2);
    EXPECT_FALSE(Active("Bubble1"));
    EXPECT_TRUE(Active("Bubble2"));
    EXPECT_EQ(GameObject::Find("Manager/Bubble2/Text")->GetComponent<UILabel>()->text, Loc::Get("MenuIntroDialogue2Label"));
    UIWidget* bubble = GameObject::Find("Manager/Bubble2")->GetComponent<UIWidget>();
    // One frame must leave the fade partly done, and the further 0.25 s must complete it. A fade
    // that jumps straight to 1, or one that takes much longer than a quarter of a second, fails
    // here.
    Frames(1);
    EXPECT_GT(bubble->alpha, 0.0f);
    EXPECT_LT(bubble->alpha, 1.0f);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(bubble->alpha, 1.0f);
    // Extra elements shown before stay shown.
    EXPECT_TRUE(Active("Extra1"));
    EXPECT_TRUE(Active("Extra2"));
}

TEST_F(ManagerTalkingTest, InTheMenuTheFourthBubbleTakesThePlaceOfTheEarlierPointers) {
    ManagerTalking& elsewhere = Manager("talk");
    // Outside the menu, index 3 is treated like the others: the extra elements add up and all four
    // stay shown.
    for (int i = 0; i <= 3; ++i) elsewhere.Say(i);
    for (const char* extra : {"Extra0", "Extra1", "Extra2", "Extra3"}) EXPECT_TRUE(Active(extra)) << extra;

    // The menu's own manager: its pointers at the career, the shop and the loot pallet.
    ASSERT_TRUE(engine->LoadSceneNow("mainMenu", LoadSceneMode::Single).ok());
    GameObject* dialogues = GameObject::Find("UI Root")->FindChild("TalkingManager/DialogueWindow/Dialogues");
    ManagerTalking& menu = *dialogues->GetComponent<ManagerTalking>();
    // An assertion that stops the test, because the lines below index the list up to 3.
    ASSERT_EQ(menu._additionalElementsToShow.size(), 5u);
    menu.Say(1);
    menu.Say(2);
    EXPECT_TRUE(menu._additionalElementsToShow[1]->activeSelf());
    EXPECT_TRUE(menu._additionalElementsToShow[2]->activeSelf());
    // The same index as in the loop above, but here it hides elements 1 and 2 while showing its
    // own.
    menu.Say(3);
    EXPECT_TRUE(menu._additionalElementsToShow[3]->activeSelf());
    EXPECT_FALSE(menu._additionalElementsToShow[1]->activeSelf());
    EXPECT_FALSE(menu._additionalElementsToShow[2]->activeSelf());
}

TEST_F(ManagerTalkingTest, AnUnknownBubbleIsLoggedAndHidesTheOthers) {
    ManagerTalking& manager = Manager("talk");
    // Shows a bubble first, so that there is something for the unknown index to hide. Index 9 lies
    // past the four bubbles, and the call must log it without reading beyond the list.
    manager.Say(0);
    manager.Say(9);
    EXPECT_FALSE(Active("Bubble0"));
    EXPECT_TRUE(LogCapture::Contains("ManagerTalking has no dialogue 9"));
}
