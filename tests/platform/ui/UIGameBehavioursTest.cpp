/*
 * Checks behaviours that act on interface widgets: a label that copies another, a sprite that
 * empties and refills, and a correction that adapts the root and three displays to the screen
 * shape. These tests build their objects in code, set the fields and then run frames or wake the
 * tree by hand. The last test loads a sample scene instead and reads, changes and taps it through
 * automation commands.
 */
#include <gtest/gtest.h>

#include "core/ShadowScript.h"
#include "level_ui/FillTweener.h"
#include "level_ui/iPadUICorrections.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "UITestFixture.h"
#include "support/TestPaths.h"

namespace {
class UIGameBehavioursTest : public UITestFixture {};

TEST_F(UIGameBehavioursTest, ShadowLabelCopiesTheTextAtStartAndWheneverItChanges) {
    UILabel* text = Make<UILabel>("TimerLabel", {0, 0, 0}, 200, 60);
    UILabel* shadow = Make<UILabel>("TimerShadow", {3, -3, 0}, 200, 60);
    text->text = "00:00";
    // Both fields are set before the first frame, so Start already finds the source and the copy.
    auto* s = shadow->gameObject()->AddComponent<ShadowScript>();
    s->_text = text;
    s->_myText = shadow;
    Frames(1);
    EXPECT_EQ(shadow->text, "00:00");
    text->text = "01:07";
    Frames(1);
    EXPECT_EQ(shadow->text, "01:07");
    text->gameObject()->SetActive(false);  // a hidden source still feeds its shadow
    text->text = "01:08";
    Frames(1);
    EXPECT_EQ(shadow->text, "01:08");
}

TEST_F(UIGameBehavioursTest, FillTweenerEmptiesAndRefillsEveryTwoSeconds) {
    auto* sprite = Make<UISprite>("Waiting", {0, 0, 0}, 100, 100);
    sprite->type = UISprite::Type::Filled;
    auto* f = sprite->gameObject()->AddComponent<FillTweener>();
    Frames(1);  // Start, then the first frame's step
    // The countdown starts at 2 seconds and has lost one frame of 1/60 second.
    EXPECT_NEAR(f->_tweenTimeCurrent, 2 - 1.0f / 60, 1e-4f);
    // Completes the first half second: 1 - 0.5 / 2 leaves 0.75 of the sprite filled.
    Seconds(0.5 - 1.0 / 60);
    EXPECT_NEAR(sprite->fillAmount, 0.75f, 1e-3f);  // emptying
    // Half a second into the refill. Each turn restarts the full time and
    // drops what the last frame overshot, so a turn may cost up to a frame.
    Seconds(2.0);
    EXPECT_EQ(f->_fillTarget, 1);
    // At 2.5 seconds the refill has run for 0.5 of its 2 seconds, which gives 0.25. One frame is
    // worth about 0.008 of the fill, so 0.01 allows for one lost frame and the 0.02 below for two.
    EXPECT_NEAR(sprite->fillAmount, 0.25f, 0.01f);
    Seconds(2.0);  // full again at 4 s, then emptying
    EXPECT_EQ(f->_fillTarget, 0);
    EXPECT_NEAR(sprite->fillAmount, 0.75f, 0.02f);
}

TEST_F(UIGameBehavioursTest, TabletCorrectionsFitTheWidthAndMoveTheDisplays) {
    struct Case {
        int w, h;
        bool tablet;
    };
    // The shapes are 16:9 and 4:3, one on each side of the limit.
    for (const Case& c : {Case{1280, 720, false}, Case{1024, 768, true}}) {
        SCOPED_TRACE(c.w);
        Screen::SetSize(c.w, c.h);
        GameObject* driver = GameObject::Create("DriverDisplay");
        driver->transform()->SetLocalPosition({1, 2, 3});
        GameObject* forklift = GameObject::Create("ForkliftDisplay");
        GameObject* others = GameObject::Create("OthersDisplay");
        GameObject* menuRoot = GameObject::Create("Menu UI Root");
        auto* r = menuRoot->AddComponent<UIRoot>();
        r->fitWidth = true;  // whatever the scene said, the shape decides
        {
            // Holds back waking while the component is added, so that its object fields are filled
            // in before WakeTree runs it. The scope must close before that call.
            Engine::SuppressWake hold;
            auto* fix = menuRoot->AddComponent<iPadUICorrections>();
            fix->_driverCustomizationObject = driver;
            fix->_forkliftCustomizationObject = forklift;
            fix->_othersCustomizationObject = others;
        }
        engine->WakeTree(*menuRoot);
        // Both cases start with fitWidth on, so the phone case proves it is switched off and not
        // merely left alone.
        EXPECT_EQ(r->fitWidth, c.tablet);
        EXPECT_EQ(r->fitHeight, !c.tablet);
        if (c.tablet) {
            EXPECT_EQ(driver->transform()->localPosition(), Vector3(43.19f, -0.88f, 8.4f));
            EXPECT_EQ(forklift->transform()->localPosition(), Vector3(43.78f, -1.164f, 11.178f));
            EXPECT_EQ(others->transform()->localPosition(), Vector3(43.92f, -1.164f, 11.178f));
        } else {
            // On a phone the display must keep the position it was given above.
            EXPECT_EQ(driver->transform()->localPosition(), Vector3(1, 2, 3));
        }
    }
}

class UISampleSceneTest : public UITestFixture {
protected:
    void ConfigureEngine(EngineOptions&) override {
        std::vector<std::string> roots = Assets::Roots();
        // The test data goes to the front of the list, and the other roots stay available behind
        // it.
        roots.insert(roots.begin(), TestPaths::SourceDir() + "/tests/data/ui");
        Assets::SetRoots(roots);
    }
};

TEST_F(UISampleSceneTest, SceneBuildsAScreenThatAutomationCanRead) {
    Run("load ui_sample");  // replaces the fixture's scene
    Frames(1);
    EXPECT_EQ(Run("text \"UI Root/Panel/ResumeButton/Label\""), Json("Resume"));
    EXPECT_EQ(Run("text \"UI Root/Panel/Cash\""), Json("$1,031"));
    // The grid laid the icons out in a row of 195-pixel cells.
    EXPECT_EQ(Run("get \"UI Root/Panel/Icons/4\" Transform localPosition"), Json::array({780.0, 0.0, 0.0}));
    // Pushes the icon out of its cell so that the tap has something to repair; x must return to 4
    // * 195 = 780.
    Run("set \"UI Root/Panel/Icons/4\" Transform localPosition [0, 99, 0]");
    Run("tap \"UI Root/Panel/ResumeButton\"");  // bound to the grid's Reposition
    EXPECT_EQ(Run("get \"UI Root/Panel/Icons/4\" Transform localPosition"), Json::array({780.0, 0.0, 0.0}));
    GameObject* fill = GameObject::Find("UI Root/Panel/ProgressBack/Fill");
    ASSERT_NE(fill, nullptr);
    // The bar is 900 wide when full, so 0.65 of it is 585.
    EXPECT_FLOAT_EQ(fill->GetComponent<UISprite>()->width, 900 * 0.65f);  // a sliced bar follows by width
    // The panel exists but has no label of its own, so the command must fail rather than return an
    // empty text.
    EXPECT_NE(RunFailing("text \"UI Root/Panel\"").find("no label"), std::string::npos);
}
}  // namespace
