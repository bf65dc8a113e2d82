/*
 * Drives the player profile as the game would and checks what it holds in memory and what it puts
 * on disk. NewProfile loads or creates the save of the current data folder as the object wakes, so
 * a prepared file, a locale or a new folder has to be in place before that call. A further
 * NewProfile in the same folder stands for the next start of the game, and ReadSave looks at the
 * file without going through a profile. The clock is frozen, so times can be compared for
 * equality. The tests at the end load scenes, and one of them reaches the profile through
 * automation commands.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ProfileFixture.h"
#include "TestScenes.h"
#include "core/Singleton.h"
#include "platform/engine/Scene.h"
#include "support/ExistingSave.h"

// Progress for a level is replaced only by a strictly greater value; a refused write leaves the
// entry alone and logs why. Level 5 is offered 2, 1, 2 and 3 in turn, and holds 2 until the 3
// arrives. The log is cleared after the profile is made, so the messages found come from these
// calls.
TEST_F(ProfileTest, ProgressOnlyRisesAndSaysWhyItStays) {
    PlayerDataManager* p = NewProfile();
    LogCapture::Clear();
    p->ChangeLevelProgress(5, 2);
    p->ChangeLevelProgress(5, 1);
    EXPECT_EQ(p->GetLevelProgress(5), 2);
    EXPECT_TRUE(LogCapture::Contains("Will not update level progress since saved (2) is higher than 1"));
    // An equal value is refused too, with the same wording, which is why the expected text says
    // that 2 is higher than 2.
    p->ChangeLevelProgress(5, 2);
    EXPECT_TRUE(LogCapture::Contains("Will not update level progress since saved (2) is higher than 2"));
    p->ChangeLevelProgress(5, 3);
    EXPECT_EQ(p->GetLevelProgress(5), 3);

    p->ChangeLevelLootPalletProgress(8, 1);
    p->ChangeLevelLootPalletProgress(8, 0);
    EXPECT_EQ(p->GetLevelLootPalletProgress(8), 1);
    EXPECT_TRUE(LogCapture::Contains("Will not update level loot pallet progress since saved (1) is higher than 0"));

    // Challenge entries keep the higher value as well: 2 followed by 1 stays 2. Each challenge has
    // a table of its own, so writing the first and fourth for level 12 leaves the second at 0.
    p->UnlockChallenge1(12, 2);
    p->UnlockChallenge1(12, 1);
    p->UnlockChallenge4(12, 1);
    EXPECT_EQ(p->GetChallenge_1_Progress(12), 2);
    EXPECT_EQ(p->GetChallenge_4_Progress(12), 1);
    EXPECT_EQ(p->GetChallenge_2_Progress(12), 0);

    // Unlocks are plain writes: an entry may go down.
    p->ChangeUnlockData(40, 2);
    p->ChangeUnlockData(40, 1);
    EXPECT_EQ(p->GetItemUnlockData(40), 1);
}

// Ids outside a table are ignored on writing and get a fixed answer on reading. The level tables
// have 250 entries, so 250 is the first id past the end, 300 lies further out and -1 lies below
// the start. All three are outside the 15 settings too.
TEST_F(ProfileTest, IdsOutsideTheTablesChangeNothing) {
    PlayerDataManager* p = NewProfile();
    // These are copies, not references, so the comparison after the loop would show an entry that
    // a bad id had changed.
    const std::vector<int> levels = p->levelsSaveDataTable;
    const std::vector<int> settings = p->playerSettingsDataTable;
    for (int id : {300, 250, -1}) {
        p->ChangeLevelProgress(id, 3);
        p->ChangeLevelLootPalletProgress(id, 1);
        p->UnlockChallenge2(id, 2);
        p->ChangeUnlockData(id, 2);
        p->ChangePlayerSettings(id, 1);
        p->ChangeCurrentCustomization(id, 1);
        EXPECT_EQ(p->GetLevelProgress(id), 0) << id;
        // The loot pallet getter answers 1 for an unknown id, where the other two getters here
        // answer 0. The check of level 0 after the loop shows that a real, untouched entry still
        // reads 0, so the 1 belongs to the out-of-range case.
        EXPECT_EQ(p->GetLevelLootPalletProgress(id), 1) << id;
        EXPECT_EQ(p->GetPlayerSettings(id), 0) << id;
    }
    EXPECT_EQ(p->levelsSaveDataTable, levels);
    EXPECT_EQ(p->playerSettingsDataTable, settings);
    EXPECT_EQ(p->GetLevelLootPalletProgress(0), 0);
}

// Taking away more than there is leaves 0 instead of a negative count: 300 cash less 500 gives 0,
// and 1 letter less 2 gives 0.
TEST_F(ProfileTest, CountersClampAtZeroAndRememberThePreviousExperience) {
    PlayerDataManager* p = NewProfile();
    p->AddCash(300);
    p->SubstractCash(500);
    EXPECT_EQ(p->GetCurrentCash(), 0);
    p->AddLetters(4);
    p->SubstractLetters(3);
    EXPECT_EQ(p->GetCurrentLetters(), 1);
    p->SubstractLetters(2);
    EXPECT_EQ(p->GetCurrentLetters(), 0);
    p->AddExperience(100);
    // The previous experience is the total before the latest addition: after 100 and then 20, the
    // current value is 120 and the previous one 100. SetPreviousExperienceAfterUpdate then brings
    // the previous value up to 120.
    p->AddExperience(20);
    EXPECT_EQ(p->GetCurrentExperience(), 120);
    EXPECT_EQ(p->GetPreviousExperience(), 100);
    p->SetPreviousExperienceAfterUpdate();
    EXPECT_EQ(p->GetPreviousExperience(), 120);

    // Pending rewards add up over calls despite the name of the method. The arguments are
    // experience, cash and letters, so the two calls give 10 + 10, 5 + 5 and 1 + 0. They stay
    // pending until ResetRewardsToBeAdded clears them.
    p->SetRewardsToBeAdded(10, 5, 1);
    p->SetRewardsToBeAdded(10, 5, 0);
    EXPECT_FLOAT_EQ(p->GetExperienceToBeAdded(), 20);
    EXPECT_FLOAT_EQ(p->GetCashToBeAdded(), 10);
    EXPECT_FLOAT_EQ(p->GetLettersToBeAdded(), 1);
    p->ResetRewardsToBeAdded();
    EXPECT_FLOAT_EQ(p->GetExperienceToBeAdded() + p->GetCashToBeAdded() + p->GetLettersToBeAdded(), 0);
}

// Whatever a save file or a caller brings, the profile's numbers stay within
// bounds that leave room for every sum the game takes of them (stars over a
// warehouse, cash plus a reward), so no sum overflows.
TEST_F(ProfileTest, NumbersFromTheFileOrCallersStayInBounds) {
    constexpr int kTable = PlayerDataManager::kMaxTableValue;
    constexpr int kCounter = PlayerDataManager::kMaxCounter;
    SaveData huge;
    huge.l_s_d = "2000000000,-5,3";
    huge.c_1_s_d = "2147483647";
    huge.a_s = "0,0,2147483647";
    huge.ca_s_d = INT32_MAX;
    huge.e_s_d = INT32_MAX;
    huge.le_s_d = INT32_MIN;
    huge.t_p_d = INT32_MAX;
    WriteSave(huge);
    PlayerDataManager* p = NewProfile();
    // Each case holds a function instead of a value, because several cases change the profile.
    // They run in table order on one profile, so the cash case adds INT32_MAX twice to a counter
    // that loading has already brought down to kCounter, where a plain int sum would overflow.
    const struct {
        const char* what;
        std::function<int()> value;
        int expected;
    } cases[] = {
        {"level progress of two billion", [&] { return p->GetLevelProgress(0); }, kTable},
        {"negative level progress", [&] { return p->GetLevelProgress(1); }, 0},
        {"ordinary level progress", [&] { return p->GetLevelProgress(2); }, 3},
        {"challenge entry", [&] { return p->GetChallenge_1_Progress(0); }, kTable},
        {"cash", [&] { return p->GetCurrentCash(); }, kCounter},
        {"experience", [&] { return p->GetCurrentExperience(); }, kCounter},
        {"negative letters", [&] { return p->GetCurrentLetters(); }, 0},
        {"cash plus a reward", [&] { p->AddCash(INT32_MAX); p->AddCash(INT32_MAX); return p->GetCurrentCash(); }, kCounter},
        {"experience plus a reward", [&] { p->AddExperience(500); return p->GetCurrentExperience(); }, kCounter},
        {"letters plus a reward", [&] { p->AddLetters(INT32_MAX); return p->GetCurrentLetters(); }, kCounter},
        {"pallets delivered", [&] { p->PalletsDeliveredIcrement(INT32_MAX); return p->_totalPalletsDelivered; }, kCounter},
        {"crash counter", [&] { p->AchievementIncrement(3, INT32_MAX); return p->achievementsSaveDataTable[2]; }, kTable},
        {"raised progress", [&] { p->ChangeLevelProgress(5, INT32_MAX); return p->GetLevelProgress(5); }, kTable},
        {"written unlock", [&] { p->ChangeUnlockData(7, INT32_MIN); return p->GetItemUnlockData(7); }, 0},
        {"cash taken away", [&] { p->SubstractCash(INT32_MIN); return p->GetCurrentCash(); }, kCounter},
    };
    // The last case relies on the cash still standing at kCounter from the earlier ones: taking
    // away INT32_MIN must neither overflow nor move it. AchievementIncrement counts its ids from
    // 1, so id 3 is checked at index 2.
    for (const auto& c : cases) EXPECT_EQ(c.value(), c.expected) << c.what;
}

// With no save in the folder, the profile fills its tables with zeros, takes language and culture
// from the device and writes the file at once, without a call to SaveUserData. The locale
// therefore has to be set before NewProfile.
TEST_F(ProfileTest, FirstRunWritesANewProfileInTheDeviceLanguageAndCulture) {
    Application::SetSystemLocale("pl_PL.UTF-8");
    PlayerDataManager* p = NewProfile();
    EXPECT_TRUE(LogCapture::Contains("No save file, creating new one"));
    EXPECT_TRUE(LogCapture::Contains("Changing player setting"));
    EXPECT_TRUE(p->_GoToTutorialFirst());
    EXPECT_TRUE(p->_wasNeverInMenu);

    const SaveData file = ReadSave();
    // Only the entry at index 4, the language, differs from zero; 1 is the index that a Polish
    // locale gives.
    EXPECT_EQ(file.p_s_d, "0,0,0,0,1,0,0,0,0,0,0,0,0,0,0");
    // These two fields stay absent from a new file; an absent field is not the same as an empty
    // text or a row of zeros.
    EXPECT_EQ(file.c_5_s_d, std::nullopt);
    EXPECT_EQ(file.c_6_s_d, std::nullopt);
    EXPECT_EQ(file.l_s_d, Zeros(250));
    EXPECT_EQ(file.c_4_s_d, Zeros(250));
    EXPECT_EQ(file.p_c_d, Zeros(15));
    EXPECT_EQ(file.a_s, Zeros(50));
    EXPECT_EQ(file.ca_s_d + file.e_s_d + file.le_s_d + file.t_p_d, 0);
    // The loot pallet waits a quarter of an hour, written as Polish dates are.
    const auto later = kNow + std::chrono::minutes(15);
    EXPECT_EQ(file.b_c_t, text::Culture("pl-PL").FormatGeneralDateTime(later));
    // Makes sure the two cultures really write this moment differently; if they did not, the check
    // before it would pass with the wrong culture as well.
    EXPECT_NE(file.b_c_t, text::Culture("en-US").FormatGeneralDateTime(later));
    // The stored text has to parse back to the exact moment, 10:20:07 UTC, so the seconds must
    // survive the trip through the text.
    EXPECT_EQ(p->GetCollectBoxTime(), later);

    // The next start loads it and creates nothing.
    LogCapture::Clear();
    // This profile finds the file that the first one wrote, so it loads the language from there
    // and does not send the player to the tutorial.
    PlayerDataManager* again = NewProfile("Again");
    EXPECT_FALSE(LogCapture::Contains("No save file, creating new one"));
    EXPECT_FALSE(again->_GoToTutorialFirst());
    EXPECT_EQ(again->GetPlayerSettings(4), 1);
}

// The language part of the locale picks the index: de_AT gives 3 although its country is Austria,
// and uk_UA works without an encoding suffix. The locale C names no language and falls back to 0,
// the same index that zh_CN gets.
TEST_F(ProfileTest, LanguageOfANewProfileComesFromTheDeviceLocale) {
    const std::pair<const char*, int> cases[] = {
        {"zh_CN.UTF-8", 0}, {"pl_PL.UTF-8", 1}, {"de_AT.UTF-8", 3}, {"uk_UA", 16}, {"ja_JP.UTF-8", 11}, {"C", 0},
    };
    for (const auto& [locale, index] : cases) {
        // Each locale needs its own empty folder. In a shared one, the second round would load the
        // first round's save and detect nothing.
        UseDataFolder(std::string("lang-") + locale);
        Application::SetSystemLocale(locale);
        PlayerDataManager* p = NewProfile(locale);
        EXPECT_EQ(p->GetPlayerSettings(4), index) << locale;
        EXPECT_EQ(ReadSave().p_s_d, "0,0,0,0," + std::to_string(index) + ",0,0,0,0,0,0,0,0,0,0") << locale;
    }
}

// Gives the tables and counters distinct values, saves them, and compares three views: the file,
// the profile that wrote it and a second profile that loads it. Values put in the wrong field
// would show up as a mismatch.
TEST_F(ProfileTest, SavedFileReadsBackFieldForField) {
    PlayerDataManager* p = NewProfile();
    p->ChangeLevelProgress(42, 3);
    p->ChangeLevelLootPalletProgress(7, 1);
    p->UnlockChallenge1(3, 2);
    p->UnlockChallenge2(4, 1);
    p->UnlockChallenge3(5, 1);
    // 249 is the last valid index of a table with 250 entries.
    p->UnlockChallenge4(249, 1);
    p->ChangeUnlockData(191, 1);
    p->ChangeCurrentCustomization(3, 17);
    p->ChangePlayerSettings(9, 2);
    p->achievementsSaveDataTable[14] = 33;
    p->AddExperience(4810);
    p->AddCash(125400);
    p->AddLetters(312);
    p->_totalPalletsDelivered = 1834;
    // A time text that cannot be parsed is still saved as it stands; only asking for the time as a
    // moment needs a readable text.
    p->_collectBoxTime = "a text the culture cannot read";
    ASSERT_TRUE(p->SaveUserData().ok());

    const SaveData file = ReadSave();
    EXPECT_EQ(file, p->ToSaveData());
    EXPECT_EQ(file.l_s_d, p->levelsSaveDataString);
    EXPECT_EQ(file.p_s_d, p->playerSettingsDataString);
    EXPECT_EQ(file.b_c_t, "a text the culture cannot read");
    EXPECT_EQ(file.e_s_d, 4810);
    EXPECT_EQ(file.ca_s_d, 125400);
    EXPECT_EQ(file.le_s_d, 312);
    EXPECT_EQ(file.t_p_d, 1834);

    PlayerDataManager* loaded = NewProfile("Loaded");
    // Pointers to members let one loop compare the ten tables of both profiles; a table added to
    // the save needs an entry here to be covered.
    for (auto table : {&PlayerDataManager::levelsSaveDataTable, &PlayerDataManager::levelsLootPalletSaveDataTable,
                       &PlayerDataManager::challenges_1_SaveDataTable, &PlayerDataManager::challenges_2_SaveDataTable,
                       &PlayerDataManager::challenges_3_SaveDataTable, &PlayerDataManager::challenges_4_SaveDataTable,
                       &PlayerDataManager::playerUnlockDataTable, &PlayerDataManager::playerCurrentCustomizationDataTable,
                       &PlayerDataManager::playerSettingsDataTable, &PlayerDataManager::achievementsSaveDataTable}) {
        EXPECT_EQ(loaded->*table, p->*table);
    }
    EXPECT_EQ(loaded->GetCurrentExperience(), 4810);
    EXPECT_EQ(loaded->GetCurrentCash(), 125400);
    EXPECT_EQ(loaded->GetCurrentLetters(), 312);
    EXPECT_EQ(loaded->_totalPalletsDelivered, 1834);
    // An unreadable time makes the loot pallet ready now rather than never.
    EXPECT_EQ(loaded->GetCollectBoxTime(), kNow);
    // A frame has to run before this check, which expects the previous experience to match the
    // loaded total instead of starting from 0.
    Frames(1);
    EXPECT_EQ(loaded->GetPreviousExperience(), 4810) << "the bar starts where the experience stands";
}

// Loading tolerates short, missing and unreadable tables. Missing entries become 0, so "3,2,1"
// fills levels 0 to 2 and level 3 reads 0, and an absent table becomes 250 zeros.
TEST_F(ProfileTest, OlderFilesWithMissingTablesAndOddTextsLoad) {
    SaveData old;
    old.l_s_d = "3,2,1";
    old.c_1_s_d = "1,abc,2";
    old.p_s_d = "1,1";
    old.p_u_d = std::string(40 * 250, '1');  // one huge number: not a number
    old.e_s_d = 77;
    WriteSave(old);
    PlayerDataManager* p = NewProfile();
    EXPECT_FALSE(p->_GoToTutorialFirst());
    EXPECT_EQ(p->levelsLootPalletSaveDataTable, std::vector<int>(250, 0));
    EXPECT_EQ(p->challenges_4_SaveDataTable, std::vector<int>(250, 0));
    EXPECT_EQ(p->GetLevelProgress(0), 3);
    EXPECT_EQ(p->GetLevelProgress(2), 1);
    EXPECT_EQ(p->GetLevelProgress(3), 0);
    // The unreadable "abc" becomes 0 but keeps its place, so the 2 after it still belongs to index
    // 2.
    EXPECT_EQ(p->GetChallenge_1_Progress(1), 0);
    EXPECT_EQ(p->GetChallenge_1_Progress(2), 2);
    EXPECT_EQ(p->playerSettingsDataTable, std::vector<int>({1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The text is 10,000 digits without a comma, a single entry, and it reads as 0 instead of
    // being cut down to the upper bound.
    EXPECT_EQ(p->GetItemUnlockData(0), 0);
    EXPECT_EQ(p->GetCurrentExperience(), 77);
    // An absent time stays absent in the field, while the getter answers with the current moment.
    EXPECT_EQ(p->_collectBoxTime, std::nullopt);
    EXPECT_EQ(p->GetCollectBoxTime(), kNow);
}

// Deletion brings the profile back to zeros and writes that state to disk, but it does not count
// as a first run: the tutorial flag cleared beforehand stays cleared, and the language becomes 0
// without a look at the device.
TEST_F(ProfileTest, DeletionResetsEverythingButTheFirstRunFlags) {
    PlayerDataManager* p = NewProfile();
    p->RemoveJustCreatedSaveFlag();
    p->ChangePlayerSettings(0, 1);
    p->ChangePlayerSettings(1, 1);
    p->ChangePlayerSettings(4, 5);
    p->ChangeLevelProgress(3, 3);
    p->AddCash(50);
    p->AddExperience(9);
    p->_printDebugData = true;
    // Moving the clock tells a newly set pallet time from the one set at creation: 30 hours and 15
    // minutes after 10:05:07 is 16:20:07 on the next day.
    GameClock::Freeze(kNow + std::chrono::hours(30));
    LogCapture::Clear();
    ASSERT_TRUE(p->DeleteUserData().ok());

    EXPECT_EQ(p->playerSettingsDataTable, std::vector<int>(15, 0));
    EXPECT_EQ(p->GetLevelProgress(3), 0);
    EXPECT_EQ(p->GetCurrentCash() + p->GetCurrentExperience() + p->GetPreviousExperience(), 0);
    EXPECT_FALSE(p->_GoToTutorialFirst());
    EXPECT_TRUE(p->GetStartTutorialInMenu());
    EXPECT_FALSE(LogCapture::Contains("Changing player setting")) << "the language is not detected again";
    EXPECT_TRUE(LogCapture::Contains("User Data Deleted"));
    EXPECT_TRUE(LogCapture::Contains("Saved string 4 = " + Zeros(15)));
    // The file must still exist after the deletion, holding zeros; ReadSave would report a missing
    // one.
    const SaveData file = ReadSave();
    EXPECT_EQ(file.p_s_d, Zeros(15));
    EXPECT_EQ(file.l_s_d, Zeros(250));
    EXPECT_EQ(file.ca_s_d, 0);
    EXPECT_EQ(p->GetCollectBoxTime(), kNow + std::chrono::hours(30) + std::chrono::minutes(15));
}

// A plain number is its own id, and "winter_" adds the number behind it to 120, so winter_3 gives
// 123 and an unreadable number gives 120. Other names give 0, winterland_2 among them because the
// underscore belongs to the prefix. The second name matters too: with Ingame_UI active, "12" keeps
// its id but winter_4 gives 0.
TEST_F(ProfileTest, LevelIdOfAScene) {
    const std::tuple<const char*, const char*, int> cases[] = {
        {"winter_3", "winter_3", 123}, {"winter_x", "winter_x", 120}, {"winter_", "winter_", 120},
        {"7", "7", 7},                 {"mainMenu", "mainMenu", 0},   {"Start", "Start", 0},
        {"12", "Ingame_UI", 12},       {"winter_4", "Ingame_UI", 0},  {"winterland_2", "winterland_2", 0},
        {"", "", 0},
    };
    for (const auto& [first, active, id] : cases) {
        EXPECT_EQ(PlayerDataManager::LevelIdFromScenes(first, active), id) << first << " / " << active;
    }
}

TEST_F(ProfileTest, AutomationReachesEveryFieldAndOperationByName) {
    WriteExistingSave();  // a new player would be sent on to the tutorial level
    ASSERT_TRUE(engine->LoadSceneNow("Start", LoadSceneMode::Single).ok());
    // The start scene moves on to the main menu by itself, which takes a few frames.
    Frames(3);
    ASSERT_EQ(Run("scene")["active"], "mainMenu");
    // The profile placed in the start scene outlived it and is the singleton.
    EXPECT_EQ(PlayerDataManager::Instance(), GameObject::Find("PlayerDataManager")->GetComponent<PlayerDataManager>());
    Run("call @PlayerDataManager PlayerDataManager ChangeLevelProgress [5, 2]");
    EXPECT_EQ(Run("get @PlayerDataManager PlayerDataManager levelsSaveDataTable")[5], 2);
    // A single argument may be given bare, without the brackets of a list.
    EXPECT_EQ(Run("call @PlayerDataManager PlayerDataManager GetLevelProgress 5"), 2);
    // LevelId and _currentLevel are two names for one value, as are _StartTutorialInMenu and
    // _wasNeverInMenu below: writing one shows in the other.
    Run("set @PlayerDataManager PlayerDataManager LevelId 12");
    EXPECT_EQ(Run("get @PlayerDataManager PlayerDataManager _currentLevel"), 12);
    Run("set @PlayerDataManager PlayerDataManager _StartTutorialInMenu false");
    EXPECT_EQ(Run("get @PlayerDataManager PlayerDataManager _wasNeverInMenu"), false);
    Run("call @PlayerDataManager PlayerDataManager SetNewItems [false, true, false, false, 17]");
    EXPECT_EQ(Run("get @PlayerDataManager PlayerDataManager _newItemID"), 17);
    EXPECT_EQ(Run("get @PlayerDataManager PlayerDataManager _newPaints"), true);
    EXPECT_TRUE(Run("get @PlayerDataManager PlayerDataManager _collectBoxTime").is_string());
    // A successful Status comes back to the caller as null. The save also has to come before the
    // next check, since the string form of a table follows the saves and not each change.
    EXPECT_EQ(Run("call @PlayerDataManager PlayerDataManager SaveUserData"), nullptr);
    EXPECT_EQ(Run("get @PlayerDataManager PlayerDataManager levelsSaveDataString").get<std::string>().substr(0, 12),
              "0,0,0,0,0,2,");
}

// A level scene loaded without passing through the menu still gives its profile the right level
// id, by the same rules as LevelIdFromScenes.
TEST_F(ProfileTest, ADirectlyStartedLevelGetsItsLevelId) {
    const std::pair<const char*, int> cases[] = {{"winter_3", 123}, {"winter_x", 120}, {"7", 7}};
    for (const auto& [scene, id] : cases) {
        // The name differs for each scene, so Find returns the profile placed in this scene even
        // if one from an earlier round is still alive.
        const std::string name = std::string("Profile in ") + scene;
        TestScenes::Put(scene, {{"objects", {{{"name", name}, {"components", {"PlayerDataManager"}}}}}});
        ASSERT_TRUE(engine->LoadSceneNow(scene, LoadSceneMode::Single).ok());
        EXPECT_EQ(GameObject::Find(name)->GetComponent<PlayerDataManager>()->GetLevelId(), id) << scene;
    }
    TestScenes::Clear();
}

// Asking for the instance in a scene that has no profile creates one, and a later Single load must
// not take it away.
TEST_F(ProfileTest, ProfileMadeOnFirstUseOutlivesTheScene) {
    ASSERT_TRUE(engine->LoadSceneNow("mainMenu", LoadSceneMode::Single).ok());
    PlayerDataManager* p = PlayerDataManager::Instance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->name(), "PlayerDataManager (Singleton)");
    EXPECT_EQ(p->GetLevelId(), 0);
    ASSERT_TRUE(engine->LoadSceneNow("level_like", LoadSceneMode::Single).ok());
    Frames(1);
    // Instance() would make a new object if the old one were gone, so a non-null result proves
    // little; only the same pointer shows that the profile survived.
    EXPECT_EQ(PlayerDataManager::Instance(), p);
}
