/*
 * Holds the profile in memory as tables of ints and a few counters, and turns it into save data
 * and back. Awake prepares the culture, the file path and the tables, then loads the file over
 * them; a missing file leads to a new profile that is saved at once. Gameplay calls then change
 * the tables through small helpers that check the index and keep values in range, and SaveUserData
 * writes a snapshot of everything. Achievement and score calls also pass through here, and they
 * first ask whether the player is signed in to the social service.
 */
#include "core/PlayerDataManager.h"

#include "platform/services/AdvertService.h"

#include <algorithm>
#include <memory>

#include "core/AchievementBook.h"
#include "core/ProfileValueTraits.h"
#include "core/TableText.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"
#include "platform/loc/LanguageDetection.h"
#include "platform/services/SocialService.h"
#include "platform/text/Culture.h"

REGISTER_COMPONENT(PlayerDataManager);

namespace {
// Counted from the current GameClock time, both when a profile is created and when one is wiped.
constexpr auto kLootPalletWait = std::chrono::minutes(15);

// The culture of a device locale text: "pl_PL.UTF-8" formats as pl-PL; the
// plain C locale as the default (en-US).
std::string CultureNameOf(std::string_view locale) {
    // Cuts the encoding or modifier: "de_DE@euro" becomes "de_DE". With neither mark find_first_of
    // gives npos and the whole text stays. The underscore is kept, so the culture code is handed
    // "pl_PL" and has to accept that form.
    const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    if (base == "C" || base == "POSIX") return {};
    return std::string(base);
}

// A null scene becomes an empty name, so Awake can pass on both scenes without checking them
// first.
std::string SceneName(Scene* scene) { return scene ? scene->name() : std::string(); }

// Null means signed out, which lets callers fetch the service and test the sign-in in one step.
// The pointer is borrowed from Social::Get, so callers must not delete it or keep it for later:
// the sign-in was checked only for this moment.
SocialService* SignedInService() {
    SocialService& service = Social::Get();
    return service.IsSignedIn() ? &service : nullptr;
}
}  // namespace

// Members are bound to names given as text, so renaming one in C++ does not rename it here. Keep
// the spelling of each string in step with whatever refers to it, odd ones such as
// "_level_challegne_1" included. saveFile_ and unsavedChanges_ are not registered as fields; the
// second can be read by name through the HasUnsavedChanges operation.
void PlayerDataManager::Reflect(TypeBuilder<PlayerDataManager>& t) {
    t.field("_printDebugData", &PlayerDataManager::_printDebugData);
    t.field("levelsSaveDataTable", &PlayerDataManager::levelsSaveDataTable);
    t.field("levelsSaveDataString", &PlayerDataManager::levelsSaveDataString);
    t.field("challenges_1_SaveDataTable", &PlayerDataManager::challenges_1_SaveDataTable);
    t.field("challenges_2_SaveDataTable", &PlayerDataManager::challenges_2_SaveDataTable);
    t.field("challenges_3_SaveDataTable", &PlayerDataManager::challenges_3_SaveDataTable);
    t.field("challenges_4_SaveDataTable", &PlayerDataManager::challenges_4_SaveDataTable);
    t.field("challenges_1_SaveDataString", &PlayerDataManager::challenges_1_SaveDataString);
    t.field("challenges_2_SaveDataString", &PlayerDataManager::challenges_2_SaveDataString);
    t.field("challenges_3_SaveDataString", &PlayerDataManager::challenges_3_SaveDataString);
    t.field("challenges_4_SaveDataString", &PlayerDataManager::challenges_4_SaveDataString);
    t.field("playerUnlockDataTable", &PlayerDataManager::playerUnlockDataTable);
    t.field("playerUnlockDataString", &PlayerDataManager::playerUnlockDataString);
    t.field("playerCurrentCustomizationDataTable", &PlayerDataManager::playerCurrentCustomizationDataTable);
    t.field("playerCurrentCustomizationDataString", &PlayerDataManager::playerCurrentCustomizationDataString);
    t.field("playerSettingsDataTable", &PlayerDataManager::playerSettingsDataTable);
    t.field("playerSettingsDataString", &PlayerDataManager::playerSettingsDataString);
    t.field("_totalPalletsDelivered", &PlayerDataManager::_totalPalletsDelivered);
    t.field("achievementsSaveDataTable", &PlayerDataManager::achievementsSaveDataTable);
    t.field("achievementsSaveDataString", &PlayerDataManager::achievementsSaveDataString);
    t.field("levelsLootPalletSaveDataTable", &PlayerDataManager::levelsLootPalletSaveDataTable);
    t.field("levelsLootPalletSaveDataString", &PlayerDataManager::levelsLootPalletSaveDataString);
    t.field("playerExperience", &PlayerDataManager::playerExperience);
    t.field("playerExperienceBeforeUpdate", &PlayerDataManager::playerExperienceBeforeUpdate);
    t.field("playerCash", &PlayerDataManager::playerCash);
    t.field("playerLetters", &PlayerDataManager::playerLetters);
    t.field("_level_challegne_1", &PlayerDataManager::_level_challegne_1);
    t.field("_level_challegne_2", &PlayerDataManager::_level_challegne_2);
    t.field("_level_challegne_3", &PlayerDataManager::_level_challegne_3);
    t.field("_level_challegne_4", &PlayerDataManager::_level_challegne_4);
    t.field("_currentLevel", &PlayerDataManager::_currentLevel);
    t.field("_goToLevelSelection", &PlayerDataManager::_goToLevelSelection);
    t.field("_newItems", &PlayerDataManager::_newItems);
    t.field("_newForklifts", &PlayerDataManager::_newForklifts);
    t.field("_newPaints", &PlayerDataManager::_newPaints);
    t.field("_newDrivers", &PlayerDataManager::_newDrivers);
    t.field("_newDecals", &PlayerDataManager::_newDecals);
    t.field("_newItemID", &PlayerDataManager::_newItemID);
    t.field("_newPoster", &PlayerDataManager::_newPoster);
    t.field("_collectBoxTime", &PlayerDataManager::_collectBoxTime);
    t.field("_justCreatedFirstSave", &PlayerDataManager::_justCreatedFirstSave);
    t.field("_wasNeverInMenu", &PlayerDataManager::_wasNeverInMenu);
    t.field("_xpToBeAdded", &PlayerDataManager::_xpToBeAdded);
    t.field("_cashToBeAdded", &PlayerDataManager::_cashToBeAdded);
    t.field("_lettersToBeAdded", &PlayerDataManager::_lettersToBeAdded);
    t.field("_forceUnlockSpecialWarehouse", &PlayerDataManager::_forceUnlockSpecialWarehouse);
    t.property("LevelId", &PlayerDataManager::GetLevelId, &PlayerDataManager::SetLevelId);
    t.property("_StartTutorialInMenu", &PlayerDataManager::GetStartTutorialInMenu,
               &PlayerDataManager::SetStartTutorialInMenu);

    t.op("LoadUserData", &PlayerDataManager::LoadUserData);
    t.op("SaveUserData", &PlayerDataManager::SaveUserData);
    t.op("DeleteUserData", &PlayerDataManager::DeleteUserData);
    t.op("CreateStringFromTable", &PlayerDataManager::CreateStringFromTable);
    t.op("CreateTableFromString", &PlayerDataManager::CreateTableFromString);
    t.op("SetRewardsToBeAdded", &PlayerDataManager::SetRewardsToBeAdded);
    t.op("ResetRewardsToBeAdded", &PlayerDataManager::ResetRewardsToBeAdded);
    t.op("GetExperienceToBeAdded", &PlayerDataManager::GetExperienceToBeAdded);
    t.op("GetCashToBeAdded", &PlayerDataManager::GetCashToBeAdded);
    t.op("GetLettersToBeAdded", &PlayerDataManager::GetLettersToBeAdded);
    t.op("SetNewItems", &PlayerDataManager::SetNewItems);
    t.op("ResetNewItems", &PlayerDataManager::ResetNewItems);
    t.op("_GoToTutorialFirst", &PlayerDataManager::_GoToTutorialFirst);
    t.op("RemoveJustCreatedSaveFlag", &PlayerDataManager::RemoveJustCreatedSaveFlag);
    t.op("HasUnsavedChanges", &PlayerDataManager::HasUnsavedChanges);

    t.op("ChangeLevelProgress", &PlayerDataManager::ChangeLevelProgress);
    t.op("GetLevelProgress", &PlayerDataManager::GetLevelProgress);
    t.op("ChangeLevelLootPalletProgress", &PlayerDataManager::ChangeLevelLootPalletProgress);
    t.op("GetLevelLootPalletProgress", &PlayerDataManager::GetLevelLootPalletProgress);
    t.op("UnlockChallenge1", &PlayerDataManager::UnlockChallenge1);
    t.op("UnlockChallenge2", &PlayerDataManager::UnlockChallenge2);
    t.op("UnlockChallenge3", &PlayerDataManager::UnlockChallenge3);
    t.op("UnlockChallenge4", &PlayerDataManager::UnlockChallenge4);
    t.op("GetChallenge_1_Progress", &PlayerDataManager::GetChallenge_1_Progress);
    t.op("GetChallenge_2_Progress", &PlayerDataManager::GetChallenge_2_Progress);
    t.op("GetChallenge_3_Progress", &PlayerDataManager::GetChallenge_3_Progress);
    t.op("GetChallenge_4_Progress", &PlayerDataManager::GetChallenge_4_Progress);
    t.op("GetItemUnlockData", &PlayerDataManager::GetItemUnlockData);
    t.op("ChangeUnlockData", &PlayerDataManager::ChangeUnlockData);
    t.op("GetCurrentForkliftType", &PlayerDataManager::GetCurrentForkliftType);
    t.op("GetCurrentPaint", &PlayerDataManager::GetCurrentPaint);
    t.op("GetCurrentDriver", &PlayerDataManager::GetCurrentDriver);
    t.op("GetCurrentDecal", &PlayerDataManager::GetCurrentDecal);
    t.op("ChangeCurrentCustomization", &PlayerDataManager::ChangeCurrentCustomization);
    t.op("GetPlayerSettings", &PlayerDataManager::GetPlayerSettings);
    t.op("ChangePlayerSettings", &PlayerDataManager::ChangePlayerSettings);
    t.op("AddExperience", &PlayerDataManager::AddExperience);
    t.op("GetCurrentExperience", &PlayerDataManager::GetCurrentExperience);
    t.op("GetPreviousExperience", &PlayerDataManager::GetPreviousExperience);
    t.op("SetPreviousExperienceAfterUpdate", &PlayerDataManager::SetPreviousExperienceAfterUpdate);
    t.op("AddCash", &PlayerDataManager::AddCash);
    t.op("AddLetters", &PlayerDataManager::AddLetters);
    t.op("SubstractCash", &PlayerDataManager::SubstractCash);
    t.op("SubstractLetters", &PlayerDataManager::SubstractLetters);
    t.op("GetCurrentCash", &PlayerDataManager::GetCurrentCash);
    t.op("GetCurrentLetters", &PlayerDataManager::GetCurrentLetters);

    t.op("UnlockAchievement", &PlayerDataManager::UnlockAchievement);
    t.op("UnlockFullAchievement", &PlayerDataManager::UnlockFullAchievement);
    t.op("CheckForFullAchievement", &PlayerDataManager::CheckForFullAchievement);
    t.op("AchievementIncrement", &PlayerDataManager::AchievementIncrement);
    t.op("PostScoreOnLeaderboard", &PlayerDataManager::PostScoreOnLeaderboard);
    t.op("PalletsDeliveredIcrement", &PlayerDataManager::PalletsDeliveredIcrement);
}

// ---- creation

void PlayerDataManager::Awake() {
    DontDestroyOnLoad(gameObject());
    // Dates in the save follow the device's regional settings, which come
    // with the device locale the game was started with.
    text::Culture::SetCurrent(CultureNameOf(Application::systemLocale()));
    // The member starts with an empty path, so it needs the real one before LoadUserData asks
    // whether the file exists.
    saveFile_ = SaveFile(SaveFile::DefaultPath());
    // Has to come before loading: on a first run ChangePlayerSettings writes entry 4, and Write
    // turns down any index outside the table, so an unsized table would lose the language.
    AllocateTables();
    // Relies on all the steps above. A first run formats the pallet time in the current culture,
    // fills a settings entry and saves the file, all inside this call.
    const Status loaded = LoadUserData();
    if (!loaded.ok()) Debug::LogError("The profile could not be loaded: " + loaded.error());
    _currentLevel = LevelIdFromScenes(SceneName(SceneManager::GetSceneAt(0)), SceneName(SceneManager::GetActiveScene()));
    // Nothing waits for the advertising service to finish starting.
    Adverts::Initialize(nullptr);
}

// Loading sets playerExperience alone. Without this line the previous value would still be 0 after
// Awake, and a profile loaded with 500 experience would look as if it had just gained 500.
void PlayerDataManager::Start() { playerExperienceBeforeUpdate = playerExperience; }

// assign sets both the size and the contents, so the same method serves the first set-up and
// DeleteUserData, and it also restores a table whose length has changed. Valid level ids run from
// 0 to 249.
void PlayerDataManager::AllocateTables() {
    for (std::vector<int>* table :
         {&levelsSaveDataTable, &levelsLootPalletSaveDataTable, &challenges_1_SaveDataTable,
          &challenges_2_SaveDataTable, &challenges_3_SaveDataTable, &challenges_4_SaveDataTable,
          &playerUnlockDataTable}) {
        table->assign(kLevelTableSize, 0);
    }
    achievementsSaveDataTable.assign(AchievementBook::kTableSize, 0);
    // Indexes 0 to 14 are valid in the two small tables. The customization getters read entries 0
    // to 3, and a new profile puts its language in settings entry 4.
    playerCurrentCustomizationDataTable.assign(kSmallTableSize, 0);
    playerSettingsDataTable.assign(kSmallTableSize, 0);
}

// The winter rule replaces the first result instead of adding to it. For "winter_7_night" the text
// after the first underscore is "7_night", cut at the next one to "7", so the id is 127. Text that
// does not parse counts as 0: "winter_x" gives 120, and a first scene without a number gives 0.
int PlayerDataManager::LevelIdFromScenes(std::string_view firstLoadedScene, std::string_view activeScene) {
    int id = TableText::ParseInt32(firstLoadedScene).value_or(0);
    const size_t underscore = activeScene.find('_');
    if (activeScene.substr(0, underscore) == "winter") {
        std::string_view number;
        // A scene named just "winter" gets into this branch as well. There npos + 1 would wrap
        // round to 0 and hand the whole name to the parser, so the cut is made only when an
        // underscore was found.
        if (underscore != std::string_view::npos) {
            number = activeScene.substr(underscore + 1);
            number = number.substr(0, number.find('_'));
        }
        id = TableText::ParseInt32(number).value_or(0) + 120;
    }
    return id;
}

// ---- the save file

Status PlayerDataManager::LoadUserData() {
    // A missing file is a first run and not an error. CreateNewProfile logs a failed save itself,
    // so this path reports success either way.
    if (!saveFile_.Exists()) {
        CreateNewProfile();
        return {};
    }
    Result<SaveData> data = saveFile_.Load();
    if (!data.ok()) return MakeError(data.error());
    // Reached only with data that was read successfully; after a failed read the tables and
    // counters keep the values they had before the call.
    ApplySaveData(*data);
    return {};
}

// ToSaveData does not include the two flags, so they describe this run only: once the file exists,
// the next start takes the loading path and both begin as false.
void PlayerDataManager::CreateNewProfile() {
    _justCreatedFirstSave = true;
    _wasNeverInMenu = true;
    Debug::Log("No save file, creating new one");
    // The pallet time and the language must be set before the save below, or the first file would
    // be written without them.
    SetCollectBoxTime(GameClock::Now() + kLootPalletWait);
    // Settings entry 4 holds the language index, chosen here from the device locale.
    ChangePlayerSettings(4, LanguageDetection::IndexForLocale(Application::systemLocale()));
    const Status saved = SaveUserData();
    if (!saved.ok()) Debug::LogError("The new profile could not be saved: " + saved.error());
}

// Every number from the file is brought into range on its way in: table entries by
// CreateTableFromString, the four counters by Counter, so a stored cash of -5 becomes 0 and
// 20,000,000 becomes 10,000,000. The pallet time is taken over as text and parsed only when
// GetCollectBoxTime is called.
void PlayerDataManager::ApplySaveData(const SaveData& data) {
    CreateTableFromString(data.l_s_d, levelsSaveDataTable);
    CreateTableFromString(data.l_l_p_s_d, levelsLootPalletSaveDataTable);
    CreateTableFromString(data.a_s, achievementsSaveDataTable);
    CreateTableFromString(data.c_1_s_d, challenges_1_SaveDataTable);
    CreateTableFromString(data.c_2_s_d, challenges_2_SaveDataTable);
    CreateTableFromString(data.c_3_s_d, challenges_3_SaveDataTable);
    CreateTableFromString(data.c_4_s_d, challenges_4_SaveDataTable);
    CreateTableFromString(data.p_u_d, playerUnlockDataTable);
    CreateTableFromString(data.p_c_d, playerCurrentCustomizationDataTable);
    CreateTableFromString(data.p_s_d, playerSettingsDataTable);
    playerExperience = Counter(data.e_s_d);
    _collectBoxTime = data.b_c_t;
    _totalPalletsDelivered = Counter(data.t_p_d);
    playerCash = Counter(data.ca_s_d);
    playerLetters = Counter(data.le_s_d);
}

// The counterpart of ApplySaveData: a new saved value has to be added to both, or it is lost on
// one of the two ways. It only reads the profile, so calling it neither saves nor changes
// anything.
PlayerDataManager::SaveData PlayerDataManager::ToSaveData() const {
    SaveData data;
    data.l_s_d = TableText::Join(levelsSaveDataTable);
    data.l_l_p_s_d = TableText::Join(levelsLootPalletSaveDataTable);
    data.c_1_s_d = TableText::Join(challenges_1_SaveDataTable);
    data.c_2_s_d = TableText::Join(challenges_2_SaveDataTable);
    data.c_3_s_d = TableText::Join(challenges_3_SaveDataTable);
    data.c_4_s_d = TableText::Join(challenges_4_SaveDataTable);
    data.p_u_d = TableText::Join(playerUnlockDataTable);
    data.p_c_d = TableText::Join(playerCurrentCustomizationDataTable);
    data.p_s_d = TableText::Join(playerSettingsDataTable);
    data.b_c_t = _collectBoxTime;
    data.t_p_d = _totalPalletsDelivered;
    data.a_s = TableText::Join(achievementsSaveDataTable);
    data.e_s_d = playerExperience;
    data.le_s_d = playerLetters;
    data.ca_s_d = playerCash;
    return data;
}

Status PlayerDataManager::SaveUserData() {
    Debug::Log("Saving user data");
    // One snapshot feeds both the file and the string fields, so the two cannot show different
    // states.
    const SaveData data = ToSaveData();
    const Status written = saveFile_.Save(data);
    if (!written.ok()) {
        // Every save writes the whole profile, so the next one that succeeds
        // takes this change along; until then the profile says it is unsaved.
        unsavedChanges_ = true;
        Debug::LogWarning("The profile could not be saved (" + written.error() +
                          "); it is kept in memory and written at the next save");
        return written;
    }
    unsavedChanges_ = false;
    // The string fields say what the file holds, so they change only once it does.
    StoreTableStrings(data);
    if (_printDebugData) LogSavedStrings();
    return {};
}

// Dereferences the optional texts without checking them, so all ten must be present. ToSaveData
// fills each one; save data from another source may lack some and must not be passed in unchecked.
void PlayerDataManager::StoreTableStrings(const SaveData& data) {
    levelsSaveDataString = *data.l_s_d;
    levelsLootPalletSaveDataString = *data.l_l_p_s_d;
    challenges_1_SaveDataString = *data.c_1_s_d;
    challenges_2_SaveDataString = *data.c_2_s_d;
    challenges_3_SaveDataString = *data.c_3_s_d;
    challenges_4_SaveDataString = *data.c_4_s_d;
    playerUnlockDataString = *data.p_u_d;
    playerCurrentCustomizationDataString = *data.p_c_d;
    playerSettingsDataString = *data.p_s_d;
    achievementsSaveDataString = *data.a_s;
}

void PlayerDataManager::LogSavedStrings() const {
    const std::string* texts[] = {&levelsSaveDataString,        &playerUnlockDataString,
                                  &playerCurrentCustomizationDataString, &playerSettingsDataString,
                                  &challenges_1_SaveDataString, &challenges_2_SaveDataString,
                                  &challenges_3_SaveDataString};
    for (size_t i = 0; i < std::size(texts); ++i) {
        // The number is the position in the list above, counted from 1, so "Saved string 2" is the
        // unlock table. Reordering the list changes what the numbers in the log mean.
        Debug::Log("Saved string " + std::to_string(i + 1) + " = " + *texts[i]);
    }
}

// Wipes the profile by saving a zeroed one over it; the file is not removed, so the next start
// does not count as a first run. The result is that of the save: on failure the wipe has happened
// in memory only.
Status PlayerDataManager::DeleteUserData() {
    AllocateTables();
    for (std::string* text :
         {&levelsSaveDataString, &levelsLootPalletSaveDataString, &challenges_1_SaveDataString,
          &challenges_2_SaveDataString, &challenges_3_SaveDataString, &challenges_4_SaveDataString,
          &playerUnlockDataString, &playerCurrentCustomizationDataString, &playerSettingsDataString,
          &achievementsSaveDataString}) {
        // A successful save below fills these again with the joined zero tables; they stay empty
        // only if it fails.
        text->clear();
    }
    _totalPalletsDelivered = 0;
    playerExperience = 0;
    // Cleared together with the current value, so no gain or loss shows between the two.
    playerExperienceBeforeUpdate = 0;
    playerCash = 0;
    playerLetters = 0;
    SetCollectBoxTime(GameClock::Now() + kLootPalletWait);
    const Status saved = SaveUserData();
    if (_printDebugData) Debug::Log("User Data Deleted");
    return saved;
}

std::string PlayerDataManager::CreateStringFromTable(const std::string&, const std::vector<int>& table) const {
    return TableText::Join(table);
}

void PlayerDataManager::CreateTableFromString(const std::optional<std::string>& text, std::vector<int>& table) const {
    TableText::Fill(text, table);
    // A second pass over the filled table keeps the bounds whatever the text said: -3 becomes 0
    // and 5,000,000 becomes 1,000,000.
    for (int& entry : table) entry = TableValue(entry);
}

// ---- pending rewards and new-item marks

void PlayerDataManager::SetRewardsToBeAdded(float xp, float cash, float letters) {
    // Adds to what is already waiting, in spite of the name: calls with 100 and then 50 cash leave
    // 150. Whoever applies the rewards has to call ResetRewardsToBeAdded afterwards, or they are
    // counted again. The sums are not part of the save data, so they end with the run.
    _xpToBeAdded += xp;
    _cashToBeAdded += cash;
    _lettersToBeAdded += letters;
}

void PlayerDataManager::ResetRewardsToBeAdded() {
    _xpToBeAdded = 0;
    _cashToBeAdded = 0;
    _lettersToBeAdded = 0;
}

void PlayerDataManager::SetNewItems(bool forklifts, bool paints, bool drivers, bool decals, int itemId) {
    // Turned on whatever the arguments are, even if all four kinds are false. The other marks are
    // replaced, not merged, so a second call forgets the kinds and the item id of the first.
    _newItems = true;
    _newForklifts = forklifts;
    _newPaints = paints;
    _newDrivers = drivers;
    _newDecals = decals;
    _newItemID = itemId;
}

void PlayerDataManager::ResetNewItems() {
    SetNewItems(false, false, false, false, 0);
    // Must follow the call above, because SetNewItems has just turned this mark on.
    _newItems = false;
}

// ---- the next loot pallet

GameClock::TimePoint PlayerDataManager::GetCollectBoxTime() const {
    if (_collectBoxTime) {
        if (auto moment = text::ParseGeneralDateTime(*_collectBoxTime)) return *moment;
    }
    return GameClock::Now();
}

void PlayerDataManager::SetCollectBoxTime(GameClock::TimePoint moment) {
    // Kept as text because that is how the save data carries it. The format has to remain one that
    // ParseGeneralDateTime can read back, since GetCollectBoxTime falls back to the current time
    // otherwise.
    _collectBoxTime = text::FormatGeneralDateTime(moment);
}

// ---- tables

int PlayerDataManager::Entry(const std::vector<int>& table, int index) {
    // An index outside the table reads as 0, just like an entry that was never set, so callers
    // cannot tell the two apart. The range is tested on the signed index before the cast, which
    // would turn -1 into a huge position.
    return InTable(table, index) ? table[static_cast<size_t>(index)] : 0;
}

void PlayerDataManager::RaiseSilently(std::vector<int>& table, int index, int value) {
    // Brought into range first, so the comparison and the stored entry use the same number. With 2
    // stored, a 1 changes nothing and a 3 replaces it; a negative value becomes 0 and can never
    // raise an entry.
    value = TableValue(value);
    if (InTable(table, index) && value > table[static_cast<size_t>(index)]) table[static_cast<size_t>(index)] = value;
}

// Takes 64 bits so that callers can pass a sum that would not fit an int; after the clamp to 0
// through kMaxTableValue the cast back loses nothing.
int PlayerDataManager::TableValue(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, 0, kMaxTableValue)); }

// The same idea for experience, cash, letters and delivered pallets, with the higher limit
// kMaxCounter.
int PlayerDataManager::Counter(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, 0, kMaxCounter)); }

void PlayerDataManager::Write(std::vector<int>& table, int index, int value, const char* operation) {
    // Unlike the raising helpers this one may also lower an entry, so only the index can make it
    // refuse: in a table of 15, index 15 is logged under the caller's operation name and dropped.
    if (!InTable(table, index)) {
        Debug::LogWarning(std::string(operation) + ": index " + std::to_string(index) + " is outside the table of " +
                          std::to_string(table.size()) + "; nothing changed");
        return;
    }
    table[static_cast<size_t>(index)] = TableValue(value);
}

void PlayerDataManager::RaiseWithNotice(std::vector<int>& table, int index, int value, const char* what) {
    if (!InTable(table, index)) return;
    value = TableValue(value);
    int& stored = table[static_cast<size_t>(index)];
    // An equal value does not count as a raise: 3 offered against a stored 3 goes on to the log
    // line. That line shows the value after clamping, which may differ from the one the caller
    // passed.
    if (value > stored) {
        stored = value;
        return;
    }
    Debug::Log(std::string("Will not update ") + what + " since saved (" + std::to_string(stored) +
               ") is higher than " + std::to_string(value));
}

void PlayerDataManager::ChangeLevelProgress(int levelId, int value) {
    RaiseWithNotice(levelsSaveDataTable, levelId, value, "level progress");
}

int PlayerDataManager::GetLevelProgress(int levelId) const { return Entry(levelsSaveDataTable, levelId); }

void PlayerDataManager::ChangeLevelLootPalletProgress(int levelId, int value) {
    RaiseWithNotice(levelsLootPalletSaveDataTable, levelId, value, "level loot pallet progress");
}

int PlayerDataManager::GetLevelLootPalletProgress(int levelId) const {
    // Outside the table counts as collected, so nothing offers a pallet there.
    return InTable(levelsLootPalletSaveDataTable, levelId) ? levelsLootPalletSaveDataTable[static_cast<size_t>(levelId)]
                                                           : 1;
}

void PlayerDataManager::ChangeCurrentCustomization(int index, int value) {
    Write(playerCurrentCustomizationDataTable, index, value, "ChangeCurrentCustomization");
}

void PlayerDataManager::ChangePlayerSettings(int index, int value) {
    Debug::Log("Changing player setting");
    Write(playerSettingsDataTable, index, value, "ChangePlayerSettings");
}

// ---- counters

void PlayerDataManager::AddExperience(int amount) {
    // Taken before the addition, so current minus previous is the gain of this call alone. From
    // 100, adding 50 and then 30 leaves previous at 150 and current at 180; the first gain no
    // longer shows.
    playerExperienceBeforeUpdate = playerExperience;
    // The sum is formed in 64 bits, so it cannot overflow before it is clamped: 9,999,990 plus 50
    // ends at 10,000,000. A negative amount lowers the value, but not below 0.
    playerExperience = Counter(int64_t{playerExperience} + amount);
}

// Stops at 0 and reports nothing: taking 50 from 30 leaves 0. A caller that must refuse an
// unaffordable purchase has to compare with GetCurrentCash first.
void PlayerDataManager::SubstractCash(int amount) { playerCash = Counter(int64_t{playerCash} - amount); }

void PlayerDataManager::SubstractLetters(int amount) { playerLetters = Counter(int64_t{playerLetters} - amount); }

// ---- achievements and leaderboards

void PlayerDataManager::UnlockAchievement(int number) {
    // The sign-in test comes before any table write, so an unlock made while signed out leaves no
    // trace in the profile and has to be triggered again later.
    SocialService* service = SignedInService();
    if (!service) return;
    service->ReportProgress(AchievementBook::AchievementId(number), 100.0, nullptr);
    for (int entry : {number, AchievementBook::kFullSetEntry, AchievementBook::kAlwaysSetEntry}) {
        SetAchievementEntry(entry, 1);
    }
    // Asked after the entries are written, so the achievement just unlocked already counts towards
    // the set.
    if (AchievementBook::FullSetComplete(achievementsSaveDataTable)) UnlockFullAchievement();
    CheckForFullAchievement();
}

// The table may have been replaced by a shorter one from outside (a command).
void PlayerDataManager::SetAchievementEntry(int entry, int value) {
    // Stores the value without clamping it. The bounds hold because callers pass either 1 or a
    // result of TableValue.
    if (InTable(achievementsSaveDataTable, entry)) achievementsSaveDataTable[static_cast<size_t>(entry)] = value;
}

void PlayerDataManager::UnlockFullAchievement() {
    // Tests the sign-in again because this method is also registered as an operation of its own
    // and can be called directly. Calling it twice does no harm to the table, as it writes the
    // same 1.
    SocialService* service = SignedInService();
    if (!service) return;
    SetAchievementEntry(AchievementBook::kFullSetEntry, 1);
    service->ReportProgress(AchievementBook::FullSetId(), 100.0, nullptr);
}

void PlayerDataManager::CheckForFullAchievement() {
    // Shared with the reply, which a remote service may send after this returns.
    auto completed = std::make_shared<int>(0);
    Social::Get().LoadAchievements([completed](const std::vector<AchievementState>& achievements) {
        if (achievements.empty()) Debug::Log("No achievements returned");
        for (const AchievementState& a : achievements) *completed += a.completed ? 1 : 0;
    });
    if (*completed == 13) UnlockFullAchievement();
}

void PlayerDataManager::AchievementIncrement(int number, int count) {
    Debug::Log("Incrementing achievement");
    SocialService* service = SignedInService();
    if (!service) return;
    const std::optional<int> entry = AchievementBook::CounterEntry(number);
    // Keeps a local count beside the one the service holds. An entry outside the table reads as 0
    // and the write is then ignored. The addition is done in 64 bits and clamped, so 999,998 plus
    // 5 stays at 1,000,000.
    if (entry) SetAchievementEntry(*entry, TableValue(int64_t{Entry(achievementsSaveDataTable, *entry)} + count));
    service->IncrementAchievement(entry ? AchievementBook::AchievementId(*entry) : std::string(), count, nullptr);
}

void PlayerDataManager::PostScoreOnLeaderboard(int leaderboardNumber, int score) {
    // A score is not queued for later: posted while signed out, it is dropped.
    if (SocialService* service = SignedInService()) {
        service->ReportScore(score, AchievementBook::LeaderboardId(leaderboardNumber), nullptr);
    }
}

void PlayerDataManager::PalletsDeliveredIcrement(int count) {
    // The total grows even while the player is signed out. Since the line below posts the whole
    // total and not the increment, the next post made while signed in also covers deliveries that
    // were not sent.
    _totalPalletsDelivered = Counter(int64_t{_totalPalletsDelivered} + count);
    PostScoreOnLeaderboard(1, _totalPalletsDelivered);
}
