// Keys on a desktop answer the popups of the menu and of a level as a tap
// on their buttons would.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "level_ui/UIManager.h"
#include "platform/input/Input.h"
#include "../platform/ui/UITestFixture.h"


// On a desktop the keys answer the menu's questions and the level's popups:
// Escape closes the quit question, Enter starts level 1 from its start popup,
// Escape pauses and Escape again resumes (once each, not twice a press).
TEST_F(MenuTest, KeysAnswerTheMenusAndTheLevelsPopups) {
    ReturningProfile();
    mainMenuManager& menu = OpenMenu();
    menu.ShowAreYouSureQuestion();
    Frames(1);
    ASSERT_TRUE(Shown(menu.AreYouSureQuestionScreen));
    TapKey("Escape");
    Frames(1);
    EXPECT_FALSE(Shown(menu.AreYouSureQuestionScreen));
    menu.SettingsScreen();
    Frames(1);
    TapKey("Escape");  // the settings screen's back button
    Frames(1);
    EXPECT_TRUE(Shown(menu._HomeScreen));

    ASSERT_TRUE(engine->LoadSceneNow("1", LoadSceneMode::Single).ok());
    Frames(3);
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(Shown(ui->levelStartPopup));
    EXPECT_TRUE(ui->_controlsLocked);
    TapKey("Return");
    Frames(2);
    EXPECT_FALSE(ui->_controlsLocked);
    Seconds(1.1);  // the popup slides away for a second
    EXPECT_FALSE(Shown(ui->levelStartPopup));
    TapKey("Escape");
    Frames(1);
    EXPECT_TRUE(ui->pauseWidgetVisible);
    TapKey("Escape");
    Frames(1);
    EXPECT_FALSE(ui->pauseWidgetVisible);
}
