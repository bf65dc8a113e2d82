// The small behaviours of the menu's pictures and buttons.
#include <gtest/gtest.h>

#include "menu/SpecialEventScreenshotSwitcher.h"
#include "menu/mainMenuButton.h"
#include "menu/rotationPalletsVideo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "support/EngineTest.h"

namespace {
using MenuBehavioursTest = EngineTest;

// Makes count children named by their index, with the first active and the rest hidden. The tests
// compare these indexes with the order in which pictures appear.
std::vector<GameObject*> Children(GameObject& parent, int count) {
    std::vector<GameObject*> children;
    for (int i = 0; i < count; ++i) {
        GameObject* child = GameObject::Create(std::to_string(i));
        child->transform()->SetParent(parent.transform(), false);
        child->SetActive(i == 0);
        children.push_back(child);
    }
    return children;
}

// Index of the active child, or -1 when none is. A second active child fails the test here, and
// the later index is returned.
int Shown(const std::vector<GameObject*>& children) {
    int shown = -1;
    for (size_t i = 0; i < children.size(); ++i) {
        if (!children[i]->activeSelf()) continue;
        EXPECT_EQ(shown, -1) << "one picture at a time";
        shown = static_cast<int>(i);
    }
    return shown;
}
}  // namespace

TEST_F(MenuBehavioursTest, NewsPicturesChangeEveryFewSecondsFromTheSecond) {
    GameObject* holder = GameObject::Create("News");
    const std::vector<GameObject*> pictures = Children(*holder, 3);
    auto* switcher = holder->AddComponent<SpecialEventScreenshotSwitcher>();
    switcher->_SwitchTime = 1;
    for (GameObject* picture : pictures) switcher->_Screenshots.push_back(picture);
    // Awake is called by hand once the interval and the pictures are set, so that it starts from
    // complete data.
    switcher->Awake();
    std::vector<int> seen;
    // The offset puts the looks at 1.1, 2.1, 3.1 and 4.1 seconds, clear of the changes at whole
    // seconds, where a small timing difference could decide the result.
    Seconds(0.1);  // look between the changes
    for (int second = 0; second < 4; ++second) {
        Seconds(1);
        seen.push_back(Shown(pictures));
    }
    // Picture 0 was active from the start, so the first change leads to 1, and after 2 the round
    // begins again.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(MenuBehavioursTest, TheFlipBookStartsWithItsFirstChildAndWraps) {
    GameObject* book = GameObject::Create("Book");
    const std::vector<GameObject*> pages = Children(*book, 3);
    // The book starts on its last page, so seeing page 0 first proves that the flip book chose it
    // and did not merely keep what was active.
    pages[0]->SetActive(false);
    pages[2]->SetActive(true);
    auto* flip = book->AddComponent<rotationPalletsVideo>();
    flip->_timeOut = 0.5f;
    flip->Awake();
    std::vector<int> seen;
    Seconds(0.1);
    for (int step = 0; step < 4; ++step) {
        Seconds(0.5);
        seen.push_back(Shown(pages));
    }
    // The looks fall at 0.6, 1.1, 1.6 and 2.1 seconds. Unlike the news pictures, the first look
    // still finds page 0, and the fourth shows the wrap from 2 back to 0.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(MenuBehavioursTest, AMenuButtonSwitchesItsLooksAndStars) {
    GameObject* go = GameObject::Create("Button");
    auto* button = go->AddComponent<mainMenuButton>();
    // Adds a named child under the button in the given state, and returns it so that it can be
    // wired to a field as the scene would do.
    auto look = [&](const char* name, bool active) {
        GameObject* child = GameObject::Create(name);
        child->transform()->SetParent(go->transform(), false);
        child->SetActive(active);
        return child;
    };
    button->_selectedBg = look("Selected", false);
    button->_notSelectedBg = look("Plain", true);
    GameObject* label = look("Label", true);
    button->_nameLabel = label->AddComponent<UILabel>();
    button->_selectedLabelColor = Color::red();
    button->_notSelectedLabelColor = Color::blue();
    // The order matters: index 0 is left, 1 is middle and 2 is right, and SetTwoStars picks its
    // pictures by it.
    for (const char* star : {"Left", "Middle", "Right"}) button->_stars.push_back(look(star, true)->AddComponent<UISprite>());

    button->Select();
    EXPECT_TRUE(button->IsSelected());
    EXPECT_FALSE(button->_notSelectedBg->activeSelf());
    EXPECT_EQ(button->_nameLabel->color, Color::red());
    button->Deselect();
    EXPECT_EQ(button->_nameLabel->color, Color::blue());
    EXPECT_FALSE(button->IsSelected());

    // Without star pictures a button keeps its stars as they are.
    button->SetTwoStars();
    EXPECT_EQ(button->_stars[0]->spriteName, "");
    // The small pictures serve the outer stars and the big ones the middle star, so two stars read
    // gold, big gold, grey.
    button->_smallGreyStar = "grey";
    button->_smallGoldStar = "gold";
    button->_bigGreyStar = "big grey";
    button->_bigGoldStar = "big gold";
    button->SetTwoStars();
    EXPECT_EQ(button->_stars[0]->spriteName, "gold");
    EXPECT_EQ(button->_stars[1]->spriteName, "big gold");
    EXPECT_EQ(button->_stars[2]->spriteName, "grey");
    button->SetStars(7);  // not a star count: nothing changes
    EXPECT_EQ(button->_stars[1]->spriteName, "big gold");
    button->SetStarsTransparent();
    // Transparent means half alpha on the sprite's colour, checked here on the right star, the
    // grey one.
    EXPECT_FLOAT_EQ(button->_stars[2]->color.a, 0.5f);
}
