// A seeded player who taps whatever button is on screen, in the menu and in a
// level, wherever the taps lead: the game must never log an error or get
// stuck without a button to press.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>

#include "core/PlayerDataManager.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIWidget.h"
#include "support/EngineTest.h"

namespace {
using RandomTapsTest = EngineTest;

std::vector<UIWidget*> ShownButtons() {
    std::vector<UIWidget*> found;
    for (int s = 0; s < SceneManager::sceneCount(); ++s) {
        for (const auto& root : SceneManager::GetSceneAt(s)->roots()) {
            if (!root->activeInHierarchy()) continue;
            for (UIButton* button : root->GetComponentsInChildren<UIButton>()) {
                UIWidget* widget = button->GetComponent<UIWidget>();
                if (button->enabled() && widget && widget->enabled()) found.push_back(widget);
            }
        }
    }
    return found;
}

TEST_F(RandomTapsTest, SeededTapsThroughMenuAndLevelsLogNoError) {
    ASSERT_TRUE(engine->LoadSceneNow("Start", LoadSceneMode::Single).ok());
    Frames(3);
    // A player past the tutorial, so the menu stays up.
    PlayerDataManager::Instance()->ChangeLevelProgress(0, 1);
    PlayerDataManager::Instance()->RemoveJustCreatedSaveFlag();
    const std::pair<const char*, unsigned> runs[] = {{"mainMenu", 3}, {"1", 8}, {"5", 11}};
    for (auto [scene, seed] : runs) {
        SCOPED_TRACE(std::string(scene) + ", seed " + std::to_string(seed));
        ASSERT_TRUE(engine->LoadSceneNow(scene, LoadSceneMode::Single).ok());
        Frames(3);

        std::mt19937 random(seed);
        const int waits[] = {1, 5, 30, 90};
        int idle = 0;
        for (int step = 0; step < 250; ++step) {
            const std::vector<UIWidget*> buttons = ShownButtons();
            if (buttons.empty()) {
                ASSERT_LT(++idle, 20) << "no button to press for 10 seconds in " << SceneManager::GetActiveScene()->name();
                Seconds(0.5);
                continue;
            }
            idle = 0;
            Ref<UIWidget> widget = buttons[random() % buttons.size()];
            UI::System()->PressSynthetic(*widget);
            Frames(1);
            if (widget) UI::System()->ReleaseSynthetic(*widget);
            Frames(waits[random() % 4]);
        }
        for (const LogLine& line : LogCapture::Lines()) {
            EXPECT_NE(line.level, LogLevel::Error) << line.text;
        }
        LogCapture::Clear();
    }
}
}  // namespace
