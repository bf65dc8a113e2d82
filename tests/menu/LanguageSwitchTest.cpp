// A language switch rewrites every text the interface scenes hold: after
// each of the seventeen switches no label of the menu or of the in-level
// interface still shows a text of the language before, dates included, and
// no word of a language written with spaces is broken inside.
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "MenuFixture.h"
#include "level_ui/UIManager.h"
#include "platform/engine/Scene.h"
#include "platform/loc/LanguageDetection.h"
#include "platform/loc/Localization.h"
#include "platform/text/Culture.h"
#include "platform/ui/UI.h"
#include "platform/ui/UISystem.h"

namespace {
// Texts of `from` that no text of `to` contains: seeing one after the
// switch means a label kept the old language. Short texts ("OK", "F") and
// the parts between placeholders shorter than five characters say nothing.
std::vector<std::string> Telltales(Localization& table, const std::string& from, const std::string& to) {
    std::vector<std::string> all;
    for (const std::string& key : table.Keys()) {
        if (auto text = table.TextIn(key, to)) all.emplace_back(*text);
    }
    std::vector<std::string> telltales;
    for (const std::string& key : table.Keys()) {
        const std::optional<std::string_view> old = table.TextIn(key, from);
        if (!old || old == table.TextIn(key, to)) continue;
        // The longest run without a placeholder.
        std::string best, run;
        for (char c : std::string(*old) + "{") {
            if (c == '{' || c == '}' || c == '[' || c == ']') {
                if (run.size() > best.size()) best = run;
                run.clear();
            } else {
                run += c;
            }
        }
        if (best.size() < 10) continue;  // bytes: five Cyrillic letters, three kanji
        const bool shared = std::any_of(all.begin(), all.end(), [&](const std::string& t) {
            return t.find(best) != std::string::npos;
        });
        if (!shared) telltales.push_back(best);
    }
    return telltales;
}

std::vector<UILabel*> LabelsOf(const std::string& sceneName) {
    std::vector<UILabel*> labels;
    Scene* scene = SceneManager::GetSceneByName(sceneName);
    if (!scene) return labels;
    for (GameObject* root : scene->GetRootGameObjects()) {
        for (UILabel* label : root->GetComponentsInChildren<UILabel>(true)) labels.push_back(label);
    }
    return labels;
}

// Languages written with spaces between words.
bool SpacedLanguage(const std::string& language) {
    return language != "日本語" && language != "简体中文";
}

class LanguageSwitchTest : public MenuTest {
protected:
    // Every shown label of the scene that still reads like `from` (a hidden
    // one writes its text when it is shown).
    static std::vector<std::string> StaleLabels(const std::string& sceneName, const std::string& from,
                                                const std::string& to) {
        const std::vector<std::string> telltales = Telltales(Loc::Current(), from, to);
        std::vector<std::string> stale;
        for (UILabel* label : LabelsOf(sceneName)) {
            if (!label->gameObject()->activeInHierarchy()) continue;
            for (const std::string& t : telltales) {
                if (label->text.find(t) == std::string::npos) continue;
                stale.push_back(label->gameObject()->name() + ": " + label->text);
                break;
            }
        }
        return stale;
    }

    // Every shown label whose layout broke a word inside.
    static std::vector<std::string> BrokenWords(const std::string& sceneName) {
        std::vector<std::string> broken;
        for (UILabel* label : LabelsOf(sceneName)) {
            if (label->gameObject()->activeInHierarchy() && label->layout().brokenWords > 0)
                broken.push_back(label->gameObject()->name() + ": " + label->text);
        }
        return broken;
    }
};

TEST_F(LanguageSwitchTest, EverySwitchInTheMenuRewritesEveryLabelAndDate) {
    // Within the seasonal window, so the seasonal card shows its end date.
    GameClock::Freeze(std::chrono::sys_days{std::chrono::year{2026} / 12 / 20} + std::chrono::hours{12});
    ReturningProfile();
    mainMenuManager& menu = OpenMenu();
    menu.SettingsScreen();
    Frames(2);
    const std::vector<std::string>& languages = LanguageDetection::LanguageNames();
    ASSERT_EQ(languages.size(), 17u);
    using Screen = void (mainMenuManager::*)();
    const std::pair<const char*, Screen> screens[] = {
        {"settings", nullptr},
        {"home", &mainMenuManager::Home},
        {"play", &mainMenuManager::PlayScreen},
        {"modes page 2", &mainMenuManager::GameModesNextPage},
        {"career", &mainMenuManager::CareerScreen},
        {"shop", &mainMenuManager::ShopScreen},
        {"training", &mainMenuManager::TrainingScreen},
    };
    std::string before = Loc::Current().CurrentLanguage();
    for (size_t n = 0; n < languages.size(); ++n) {
        menu.ChangeLanguageRight();
        const std::string now = Loc::Current().CurrentLanguage();
        for (const auto& [name, open] : screens) {
            if (open) (menu.*open)();
            Frames(2);
            EXPECT_EQ(StaleLabels("mainMenu", before, now), std::vector<std::string>{})
                << before << " -> " << now << " on " << name;
            if (SpacedLanguage(now)) {
                EXPECT_EQ(BrokenWords("mainMenu"), std::vector<std::string>{}) << now << " on " << name;
            }
        }
        // The seasonal card's date in the new language's own form.
        const std::string expected =
            Loc::Get("EndsOnLabel") + " " +
            Loc::DisplayCulture().FormatShortDate(std::chrono::sys_days{std::chrono::year{2027} / 1 / 15});
        EXPECT_EQ(TextOf(menu._specialWarehouseEndTimerLabel), expected) << now;
        menu.SettingsScreen();
        before = now;
    }
    EXPECT_EQ(before, languages[0]);  // round the list back to the start
}

// The same for the in-level interface, every label of which is written by
// its key or by the level's code when the level starts.
TEST_F(LanguageSwitchTest, EverySwitchInALevelRewritesTheInterface) {
    ReturningProfile();
    ASSERT_TRUE(engine->LoadSceneNow("Ingame_UI", LoadSceneMode::Single).ok());
    Frames(2);
    // The pause menu's settings, with the longest words of the scene.
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    ui->TogglePauseWidget();
    ui->SettingsToggle();
    Frames(1);
    ASSERT_TRUE(ui->_settingsPanel && ui->_settingsPanel->activeInHierarchy());
    std::string before = Loc::Current().CurrentLanguage();
    for (const std::string& language : LanguageDetection::LanguageNames()) {
        if (language == before) continue;
        ASSERT_TRUE(Loc::SetLanguage(language));
        Frames(2);
        EXPECT_EQ(StaleLabels("Ingame_UI", before, language), std::vector<std::string>{}) << before << " -> " << language;
        if (SpacedLanguage(language)) {
            EXPECT_EQ(BrokenWords("Ingame_UI"), std::vector<std::string>{}) << language;
        }
        before = language;
    }
}
}  // namespace
