// The settings screen: the toggles, difficulty, quality, the seventeen
// languages, leaving towards home, and erasing the progress.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "menu/mainMenuButton.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Time.h"
#include "platform/loc/Localization.h"
#include "platform/ui/UIWidget.h"

namespace {
// Adds to MenuTest the one measurement that the news test needs; the tests that need no more than
// the shared menu helpers run on MenuTest itself.
class SettingsTest : public MenuTest {
protected:
    // How often the news panel was hidden or shown again while `run` and the
    // frames after it ran.
    int NewsChanges(mainMenuManager& menu, const std::function<void()>& run, int frames) {
        int changes = 0;
        // Read before `run`, so a flip made inside `run` itself already counts at the first look.
        bool shown = menu._WhatsNewSection->activeSelf();
        run();
        // Looks once more than it runs frames: the first look comes straight after `run`, and each
        // later one follows a frame. With 5 frames that is 6 looks. Hiding the panel and showing
        // it again counts 2, but only if a look falls between the two; both within one frame would
        // count 0.
        for (int i = 0; i <= frames; ++i) {
            if (menu._WhatsNewSection->activeSelf() != shown) {
                ++changes;
                shown = !shown;
            }
            // The refresh happens at the ends of frames: look in between.
            if (i < frames) engine->Frame(kFrame);
        }
        return changes;
    }
};
}  // namespace

// The stored setting 8 runs opposite to the engine's level: stored 0 is Ultra at engine level 3,
// stored 3 is Low at engine level 0. Passing the stored value straight to the engine would turn
// the two ends around.
TEST_F(MenuTest, QualityTurnsRoundAndSetsTheEngineLevel) {
    PlayerDataManager& p = ReturningProfile();
    mainMenuManager& menu = OpenMenu();
    menu.SettingsScreen();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    EXPECT_EQ(TextOf(menu._currentQualityLabel), Loc::Get("UI_Settings_Quality_Ultra"));
    // Left adds one to the stored value, so three presses go 0, 1, 2, 3.
    for (int press = 0; press < 3; ++press) menu.ToggleQualityLeft();
    EXPECT_EQ(p.GetPlayerSettings(8), 3);
    EXPECT_EQ(TextOf(menu._currentQualityLabel), Loc::Get("UI_Settings_Quality_Low"));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    // The fourth press passes the end and wraps from 3 to 0. The press to the right below wraps
    // the other way, from 0 back to 3.
    menu.ToggleQualityLeft();
    EXPECT_EQ(p.GetPlayerSettings(8), 0);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    menu.ToggleQualityRight();
    EXPECT_EQ(TextOf(menu._currentQualityLabel), Loc::Get("UI_Settings_Quality_Low"));
    EXPECT_TRUE(menu._settingsAreDirty);
}

// The stored setting 4 is an index into the language list, 0 to 16. Left from English at 0 wraps
// to 16, and the label, the localization and the profile must move together.
TEST_F(MenuTest, LanguagesTurnRoundTheSeventeen) {
    PlayerDataManager& p = ReturningProfile();
    mainMenuManager& menu = OpenMenu();
    menu.SettingsScreen();
    EXPECT_EQ(TextOf(menu._currentLanguageLabel), "English");
    menu.ChangeLanguageLeft();
    EXPECT_EQ(TextOf(menu._currentLanguageLabel), "Українець");
    EXPECT_EQ(Loc::Current().CurrentLanguage(), "Українець");
    EXPECT_EQ(p.GetPlayerSettings(4), 16);
    EXPECT_EQ(TextOf(menu._currentDifficultyLabel), Loc::Get("NormalLabel")) << "written again in the new language";
    // Two steps, 16 to 0 to 1: the first wraps back to English, the second reaches the entry after
    // it.
    menu.ChangeLanguageRight();
    menu.ChangeLanguageRight();
    EXPECT_EQ(TextOf(menu._currentLanguageLabel), "Polski");
    EXPECT_EQ(menu._localizationLanguages.size(), 17u);
}

TEST_F(MenuTest, AStoredLanguageOutsideTheListIsEnglish) {
    PlayerDataManager& p = ReturningProfile();
    // The last index is 16, so 40 has no entry. It is stored before OpenMenu because opening the
    // menu is what applies the stored language.
    p.ChangePlayerSettings(4, 40);
    OpenMenu();
    EXPECT_EQ(Loc::Current().CurrentLanguage(), "English");
    // A valid index takes effect on the next opening, so the fallback to English came from the
    // value alone and does not stick.
    p.ChangePlayerSettings(4, 11);
    OpenMenu();
    EXPECT_EQ(Loc::Current().CurrentLanguage(), "日本語");
}

// Difficulty is stored as 0 normal, 1 hard, 2 easy, which is not the order of hardness. Left
// subtracts one and right adds one, both wrapping within 0 to 2. Code that compared difficulties
// by number would rank easy above hard.
TEST_F(MenuTest, DifficultyTurnsRoundAndFadesTheChallengesItDoesNotCount) {
    PlayerDataManager& p = ReturningProfile();
    mainMenuManager& menu = OpenMenu();
    menu.SettingsScreen();
    const int left[] = {2, 1, 0};  // normal -> easy -> hard -> normal
    for (int expected : left) {
        menu.ToggleDifficultyLeft();
        EXPECT_EQ(p.GetPlayerSettings(9), expected);
    }
    const int right[] = {1, 2, 0};  // normal -> hard -> easy -> normal
    for (int expected : right) {
        menu.ToggleDifficultyRight();
        EXPECT_EQ(p.GetPlayerSettings(9), expected);
    }
    menu.ToggleDifficultyLeft();  // easy
    EXPECT_EQ(TextOf(menu._currentDifficultyLabel), Loc::Get("EasyLabel"));
    // The levels have a difficulty label of their own, which must follow a toggle made in the
    // settings.
    EXPECT_EQ(menu._currentDifficultyLabelInLevels->color, menu._easyColor);
    EXPECT_FLOAT_EQ(menu._easyChallengesIcon->color.a, 1);
    EXPECT_FLOAT_EQ(menu._normalChallengesIcon->color.a, 0.3f);
    EXPECT_FLOAT_EQ(menu._hardChallengesIcon->color.a, 0.3f);
    EXPECT_FLOAT_EQ(menu._normalSpecialChallengesIcon->color.a, 0.3f);
    menu.ToggleDifficultyRight();  // normal
    EXPECT_FLOAT_EQ(menu._normalChallengesIcon->color.a, 1);
    EXPECT_FLOAT_EQ(menu._hardChallengesIcon->color.a, 0.3f);
}

TEST_F(MenuTest, SoundMusicControlsAndSensitivityToggle) {
    PlayerDataManager& p = ReturningProfile();
    // Stored before the menu opens, so the effects start at volume 1 and the first toggle turns
    // them off.
    p.ChangePlayerSettings(0, 1);
    mainMenuManager& menu = OpenMenu();
    menu.SettingsScreen();
    SoundManager& sounds = *SoundManager::Instance();
    EXPECT_EQ(sounds.volume, 1);
    menu.ToggleSoundEffects();
    EXPECT_EQ(p.GetPlayerSettings(0), 0);
    EXPECT_EQ(sounds.volume, 0);
    EXPECT_TRUE(Shown(menu._SoundEffectsOffIcon));
    EXPECT_FALSE(Shown(menu._SoundEffectsOnIcon));
    // 0.5 is neither 0 nor 1, so the toggle leaves both the volume and setting 0 alone. It still
    // marks the settings dirty, which shows only because the flag is cleared by hand first.
    sounds.SetVolume(0.5f);  // only the stored volumes toggle
    menu._settingsAreDirty = false;
    menu.ToggleSoundEffects();
    EXPECT_EQ(sounds.volume, 0.5f);
    EXPECT_EQ(p.GetPlayerSettings(0), 0);
    EXPECT_TRUE(menu._settingsAreDirty);

    // Music has to stay in step in three places: setting 1, the sound manager's volume and the
    // menu's own music player.
    menu.ToggleMusic();
    EXPECT_EQ(p.GetPlayerSettings(1), 1);
    EXPECT_EQ(sounds.musicVolume, 1);
    EXPECT_EQ(menu.MenuMusicPlayer->volume(), 1);
    EXPECT_TRUE(Shown(menu._MusicOnIcon));

    menu.ToggleControls();
    EXPECT_EQ(p.GetPlayerSettings(2), 1);
    EXPECT_TRUE(Shown(menu._ControlsButtonsIcon));
    EXPECT_FALSE(Shown(menu._ControlsWheelIcon));
    menu.ToggleSensitivity();
    EXPECT_EQ(p.GetPlayerSettings(6), 1);
    EXPECT_TRUE(Shown(menu._ControlsHiSensitivityIcon));
    p.ChangePlayerSettings(2, 5);  // values the toggles do not know stay
    menu.ToggleControls();
    EXPECT_EQ(p.GetPlayerSettings(2), 5);
}

// Leaves twice. With nothing changed there is neither a save nor a refresh; after one toggle there
// is one save, the news panel goes off and on again, and the dirty flag ends up cleared.
TEST_F(SettingsTest, LeavingTheSettingsHomeSavesOnceAndRefreshesTheNewsOverTwoFrames) {
    ReturningProfile();
    mainMenuManager& menu = OpenMenu();
    menu.SettingsScreen();
    GameObject* back = At("Settings/TopLeft/Button_BackToHome");
    ASSERT_NE(back, nullptr);
    LogCapture::Clear();
    EXPECT_EQ(NewsChanges(menu, [&] { menu.Back(back); }, 5), 0) << "nothing changed: no refresh";
    EXPECT_FALSE(LogCapture::Contains("Saving user data"));
    EXPECT_TRUE(Shown(menu._HomeScreen));

    menu.SettingsScreen();
    menu.ToggleMusic();
    // Cleared after the toggle, so the lines counted below come from leaving alone.
    LogCapture::Clear();
    EXPECT_EQ(NewsChanges(menu, [&] { menu.Back(back); }, 5), 2);
    int saves = 0;
    // Counts the lines, because Contains cannot tell one save from two.
    for (const LogLine& line : LogCapture::Lines()) saves += line.text == "Saving user data" ? 1 : 0;
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(menu._settingsAreDirty);
    EXPECT_TRUE(menu._WhatsNewSection->activeSelf());
}

// Back is handed the button object and chooses the target by its name, so renaming a button
// changes where it leads. The buttons are passed in directly, without opening their screens first.
TEST_F(MenuTest, BackButtonsGoWhereTheirNamesSay) {
    ReturningProfile();
    mainMenuManager& menu = OpenMenu();
    struct Case {
        const char* button;
        const char* screen;
    };
    for (const Case& c : {Case{"Career/TopLeft/Button_BackToPlayScreen", "Play"},
                          Case{"Seasonal/TopLeft/Button_BackToPlayScreenPage2", "Play/Page2"},
                          Case{"Warehouse1/TopLeft/Button_BackToCareerScreen", "Career"},
                          Case{"SeasonalLevels/TopLeft/Button_BackToSpecialWarehouse", "Home"}}) {
        SCOPED_TRACE(c.button);
        menu.Back(At(c.button));
        // The seasonal warehouse is shut in March: its back button opens nothing.
        if (std::string(c.screen) == "Home") {
            // "Home" merely marks this case: the check is that the special warehouse stays shut,
            // not that the home screen opens.
            EXPECT_FALSE(Shown(menu._SpecialWarehouseScreen));
        } else {
            EXPECT_TRUE(At(c.screen)->activeInHierarchy());
        }
    }
    // Any other name only hides the start button and the driver preview.
    menu.SelectWarehouseAndOpen(0);
    // Selecting a level brings up the start button; without that, the check after Back would have
    // nothing to hide.
    menu.SelectLevel(menu._levelsButtons[0]->gameObject());
    ASSERT_TRUE(Shown(menu._levelsStartButton));
    GameObject* other = At("Warehouse1/Title");
    menu.Back(other);
    EXPECT_FALSE(Shown(menu._levelsStartButton));
    EXPECT_TRUE(Shown(menu._warehouseScreens[0]));
}

// The profile is moved away from its defaults before the menu opens, so a checked value that the
// reset skipped would show.
TEST_F(MenuTest, ErasingTheProgressResetsTheProfileAndTheLabels) {
    PlayerDataManager& p = ReturningProfile();
    p.AddCash(5000);
    p.AddLetters(40);
    p.AddExperience(900);
    p.ChangeLevelProgress(3, 3);
    p.ChangeUnlockData(15, 2);
    p.ChangeCurrentCustomization(1, 5);
    p.ChangePlayerSettings(0, 1);
    p.ChangePlayerSettings(9, 1);
    p.ChangePlayerSettings(8, 2);
    p.ChangePlayerSettings(4, 3);
    mainMenuManager& menu = OpenMenu();
    menu.SettingsScreen();
    ASSERT_EQ(TextOf(menu._currentDifficultyLabel), Loc::Get("HardLabel"));
    ASSERT_TRUE(Shown(menu._SoundEffectsOnIcon));
    // Kept to show that the label still reads the old language after the stored setting 4 has gone
    // back to 0.
    const std::string language = TextOf(menu._currentLanguageLabel);
    menu.ShowResetProgressQuestion();
    EXPECT_TRUE(Shown(menu._resetProgressQuestion));
    menu.ResetProgressQuestionYes();
    EXPECT_FALSE(Shown(menu._resetProgressQuestion));

    EXPECT_EQ(p.GetCurrentCash(), 0);
    EXPECT_EQ(p.GetCurrentLetters(), 0);
    EXPECT_EQ(p.GetCurrentExperience(), 0);
    EXPECT_EQ(p.GetLevelProgress(3), 0);
    EXPECT_EQ(p.GetItemUnlockData(15), 0);
    EXPECT_EQ(p.GetCurrentPaint(), 0);
    EXPECT_EQ(p.GetPlayerSettings(4), 0);
    // These are the ids of the first forklift, paint, driver and decal. They come back as 2,
    // owned, so an erased profile still has something to equip, while paint 5 (id 15) falls to 0,
    // locked.
    for (int owned : {0, 10, 50, 100}) EXPECT_EQ(p.GetItemUnlockData(owned), 2) << owned;
    EXPECT_EQ(p.GetCollectBoxTime(), kNow + std::chrono::minutes(15));
    // Difficulty and quality show the defaults at once; the rest waits for the screen to open again.
    EXPECT_EQ(TextOf(menu._currentDifficultyLabel), Loc::Get("NormalLabel"));
    EXPECT_EQ(TextOf(menu._currentQualityLabel), Loc::Get("UI_Settings_Quality_Ultra"));
    EXPECT_TRUE(Shown(menu._SoundEffectsOnIcon));
    EXPECT_EQ(TextOf(menu._currentLanguageLabel), language);
    // The money label is checked after a second of frames, whereas the profile's cash is already 0
    // straight after the answer.
    Seconds(1);
    EXPECT_EQ(TextOf(menu._moneyCountLabel), "0");
}
