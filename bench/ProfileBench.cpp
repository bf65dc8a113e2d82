// One save and one load of a well-played profile in memory: the ten tables
// turned into their texts, the record encoded, decoded again and the tables
// filled back from the texts. The record layer alone is SaveRecordRoundTrip.
#include <benchmark/benchmark.h>

#include <random>

#include "core/PlayerDataManager.h"

namespace {

struct TableShape {
    std::vector<int> PlayerDataManager::*table;
    size_t size;
    int largest;  // values in a well-played profile
};

const TableShape kTables[] = {
    {&PlayerDataManager::levelsSaveDataTable, 250, 3},
    {&PlayerDataManager::levelsLootPalletSaveDataTable, 250, 1},
    {&PlayerDataManager::challenges_1_SaveDataTable, 250, 2},
    {&PlayerDataManager::challenges_2_SaveDataTable, 250, 2},
    {&PlayerDataManager::challenges_3_SaveDataTable, 250, 1},
    {&PlayerDataManager::challenges_4_SaveDataTable, 250, 1},
    {&PlayerDataManager::playerUnlockDataTable, 250, 2},
    {&PlayerDataManager::playerCurrentCustomizationDataTable, 15, 40},
    {&PlayerDataManager::playerSettingsDataTable, 15, 16},
    {&PlayerDataManager::achievementsSaveDataTable, 50, 500},
};

void PlayProfile(PlayerDataManager& p) {
    std::mt19937 random(20261223);
    for (const TableShape& shape : kTables) {
        std::uniform_int_distribution<int> pick(0, shape.largest);
        std::vector<int>& table = p.*shape.table;
        table.resize(shape.size);
        for (int& entry : table) entry = pick(random);
    }
    p._collectBoxTime = "12/23/2026 7:28:39 AM";
    p._totalPalletsDelivered = 1834;
    p.playerExperience = 48210;
    p.playerLetters = 312;
    p.playerCash = 125400;
}

// Tables of their sizes, all 0, as a profile has them before a load.
void EmptyProfile(PlayerDataManager& p) {
    for (const TableShape& shape : kTables) (p.*shape.table).assign(shape.size, 0);
}

void ProfileSaveLoadRoundTrip(benchmark::State& state) {
    PlayerDataManager played;
    PlayProfile(played);
    PlayerDataManager loaded;
    EmptyProfile(loaded);
    size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> file = played.ToSaveData().Encode();
        Result<SaveData> back = SaveData::Decode(file, "memory");
        if (!back.ok()) {
            state.SkipWithError(back.error().c_str());
            return;
        }
        loaded.ApplySaveData(*back);
        bytes = file.size();
        benchmark::DoNotOptimize(loaded.levelsSaveDataTable.data());
    }
    if (loaded.ToSaveData() != played.ToSaveData()) state.SkipWithError("the profile did not come back unchanged");
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

BENCHMARK(ProfileSaveLoadRoundTrip)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
