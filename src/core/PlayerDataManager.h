// The player's profile: every result, unlock, setting and counter the game
// remembers between runs, the save file they live in, and the gateway to the
// achievements and leaderboards service. One instance survives every scene
// change; everything else reads and changes persistent state through it.
// Nothing reaches the disk until a caller saves.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameClock.h"
#include "core/SaveData.h"
#include "core/SaveFile.h"
#include "core/Singleton.h"

class PlayerDataManager : public Singleton<PlayerDataManager> {
    COMPONENT(PlayerDataManager)
public:
    using SaveData = ::SaveData;

    static constexpr int kLevelTableSize = 250;
    static constexpr int kSmallTableSize = 15;
    // Bounds of every stored number, whatever a save file or a caller says:
    // table entries are small codes and counts, and what the game computes
    // from them must stay in an int: sums over a table, cash plus a reward,
    // and the menu's count-up, which takes dozens of steps of a difference.
    // No player comes near ten million cash, letters or experience.
    static constexpr int kMaxTableValue = 1'000'000;
    static constexpr int kMaxCounter = 10'000'000;

    void Awake() override;
    void Start() override;

    // ---- the save file
    Status LoadUserData();
    // A failed save is logged as a warning and leaves the profile unsaved
    // until a later save succeeds (each writes the whole profile).
    Status SaveUserData();
    bool HasUnsavedChanges() const { return unsavedChanges_; }
    Status DeleteUserData();
    std::string CreateStringFromTable(const std::string& text, const std::vector<int>& table) const;
    void CreateTableFromString(const std::optional<std::string>& text, std::vector<int>& table) const;
    SaveData ToSaveData() const;
    void ApplySaveData(const SaveData& data);
    const std::string& SavePath() const { return saveFile_.path(); }
    void UseFileSystem(std::unique_ptr<SaveFileSystem> files) { saveFile_.UseFileSystem(std::move(files)); }

    // ---- rewards earned in a level and not yet applied, new-item marks
    void SetRewardsToBeAdded(float xp, float cash, float letters);
    void ResetRewardsToBeAdded();
    float GetExperienceToBeAdded() const { return _xpToBeAdded; }
    float GetCashToBeAdded() const { return _cashToBeAdded; }
    float GetLettersToBeAdded() const { return _lettersToBeAdded; }
    void SetNewItems(bool forklifts, bool paints, bool drivers, bool decals, int itemId);
    void ResetNewItems();

    // ---- first run and the level being played
    bool _GoToTutorialFirst() const { return _justCreatedFirstSave; }
    void RemoveJustCreatedSaveFlag() { _justCreatedFirstSave = false; }
    bool GetStartTutorialInMenu() const { return _wasNeverInMenu; }
    void SetStartTutorialInMenu(bool value) { _wasNeverInMenu = value; }
    int GetLevelId() const { return _currentLevel; }
    void SetLevelId(int id) { _currentLevel = id; }
    // The level id a scene started directly stands for: the first loaded
    // scene's name as a number, or 120 + N for an active scene "winter_N".
    static int LevelIdFromScenes(std::string_view firstLoadedScene, std::string_view activeScene);

    // ---- the next loot pallet
    // The moment the next loot pallet may be opened; now when the stored
    // text is missing or cannot be read in the current culture.
    GameClock::TimePoint GetCollectBoxTime() const;
    void SetCollectBoxTime(GameClock::TimePoint moment);

    // ---- level progress and challenges (raise-only)
    void ChangeLevelProgress(int levelId, int value);
    int GetLevelProgress(int levelId) const;
    void ChangeLevelLootPalletProgress(int levelId, int value);
    int GetLevelLootPalletProgress(int levelId) const;
    void UnlockChallenge1(int levelId, int value) { RaiseSilently(challenges_1_SaveDataTable, levelId, value); }
    void UnlockChallenge2(int levelId, int value) { RaiseSilently(challenges_2_SaveDataTable, levelId, value); }
    void UnlockChallenge3(int levelId, int value) { RaiseSilently(challenges_3_SaveDataTable, levelId, value); }
    void UnlockChallenge4(int levelId, int value) { RaiseSilently(challenges_4_SaveDataTable, levelId, value); }
    int GetChallenge_1_Progress(int levelId) const { return Entry(challenges_1_SaveDataTable, levelId); }
    int GetChallenge_2_Progress(int levelId) const { return Entry(challenges_2_SaveDataTable, levelId); }
    int GetChallenge_3_Progress(int levelId) const { return Entry(challenges_3_SaveDataTable, levelId); }
    int GetChallenge_4_Progress(int levelId) const { return Entry(challenges_4_SaveDataTable, levelId); }

    // ---- unlocks, customization, settings (plain writes)
    int GetItemUnlockData(int unlockId) const { return Entry(playerUnlockDataTable, unlockId); }
    void ChangeUnlockData(int unlockId, int value) { Write(playerUnlockDataTable, unlockId, value, "ChangeUnlockData"); }
    int GetCurrentForkliftType() const { return Entry(playerCurrentCustomizationDataTable, 0); }
    int GetCurrentPaint() const { return Entry(playerCurrentCustomizationDataTable, 1); }
    int GetCurrentDriver() const { return Entry(playerCurrentCustomizationDataTable, 2); }
    int GetCurrentDecal() const { return Entry(playerCurrentCustomizationDataTable, 3); }
    void ChangeCurrentCustomization(int index, int value);
    int GetPlayerSettings(int index) const { return Entry(playerSettingsDataTable, index); }
    void ChangePlayerSettings(int index, int value);

    // ---- experience, cash, letters
    void AddExperience(int amount);
    int GetCurrentExperience() const { return playerExperience; }
    int GetPreviousExperience() const { return playerExperienceBeforeUpdate; }
    void SetPreviousExperienceAfterUpdate() { playerExperienceBeforeUpdate = playerExperience; }
    void AddCash(int amount) { playerCash = Counter(int64_t{playerCash} + amount); }
    void AddLetters(int amount) { playerLetters = Counter(int64_t{playerLetters} + amount); }
    void SubstractCash(int amount);
    void SubstractLetters(int amount);
    int GetCurrentCash() const { return playerCash; }
    int GetCurrentLetters() const { return playerLetters; }

    // ---- achievements and leaderboards; nothing is sent or recorded while
    // the player is signed out
    void UnlockAchievement(int number);
    void UnlockFullAchievement();
    void CheckForFullAchievement();
    void AchievementIncrement(int number, int count);
    void PostScoreOnLeaderboard(int leaderboardNumber, int score);
    void PalletsDeliveredIcrement(int count);

    // ---- design fields, in the order of the profile's layout
    bool _printDebugData = false;
    std::vector<int> levelsSaveDataTable;
    std::string levelsSaveDataString;
    std::vector<int> challenges_1_SaveDataTable;
    std::vector<int> challenges_2_SaveDataTable;
    std::vector<int> challenges_3_SaveDataTable;
    std::vector<int> challenges_4_SaveDataTable;
    std::string challenges_1_SaveDataString;
    std::string challenges_2_SaveDataString;
    std::string challenges_3_SaveDataString;
    std::string challenges_4_SaveDataString;
    std::vector<int> playerUnlockDataTable;
    std::string playerUnlockDataString;
    std::vector<int> playerCurrentCustomizationDataTable;
    std::string playerCurrentCustomizationDataString;
    std::vector<int> playerSettingsDataTable;
    std::string playerSettingsDataString;
    int _totalPalletsDelivered = 0;
    std::vector<int> achievementsSaveDataTable;
    std::string achievementsSaveDataString;
    std::vector<int> levelsLootPalletSaveDataTable;
    std::string levelsLootPalletSaveDataString;
    int playerExperience = 0;
    int playerExperienceBeforeUpdate = 0;
    int playerCash = 0;
    int playerLetters = 0;
    int _level_challegne_1 = 0;
    int _level_challegne_2 = 1;
    int _level_challegne_3 = 2;
    int _level_challegne_4 = 3;
    int _currentLevel = 0;
    int _goToLevelSelection = 0;
    bool _newItems = false;
    bool _newForklifts = false;
    bool _newPaints = false;
    bool _newDrivers = false;
    bool _newDecals = false;
    int _newItemID = 0;
    bool _newPoster = false;
    std::optional<std::string> _collectBoxTime;
    bool _justCreatedFirstSave = false;
    bool _wasNeverInMenu = false;
    float _xpToBeAdded = 0;
    float _cashToBeAdded = 0;
    float _lettersToBeAdded = 0;
    bool _forceUnlockSpecialWarehouse = false;

private:
    void AllocateTables();
    void CreateNewProfile();
    void LogSavedStrings() const;
    void StoreTableStrings(const SaveData& data);
    void SetAchievementEntry(int entry, int value);

    static int Entry(const std::vector<int>& table, int index);
    static int TableValue(int64_t value);
    static int Counter(int64_t value);
    static bool InTable(const std::vector<int>& table, int index) {
        return index >= 0 && index < static_cast<int>(table.size());
    }
    static void RaiseSilently(std::vector<int>& table, int index, int value);
    // Ids outside the table are ignored; a value that raises nothing is logged.
    static void RaiseWithNotice(std::vector<int>& table, int index, int value, const char* what);
    static void Write(std::vector<int>& table, int index, int value, const char* operation);

    SaveFile saveFile_{""};
    bool unsavedChanges_ = false;
};
