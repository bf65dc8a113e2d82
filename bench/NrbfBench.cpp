// Encoding and decoding of a whole player profile record in memory, the work
// of one save followed by one load.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "../tests/platform/nrbf/NrbfFixtures.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace {

using nrbf::Value;

std::string TableText(size_t entries, int largest, std::mt19937& random) {
    std::uniform_int_distribution<int> pick(0, largest);
    std::string text;
    for (size_t i = 0; i < entries; ++i) {
        text += (i == 0 ? "" : ",") + std::to_string(pick(random));
    }
    return text;
}

// A well-played profile: progress, challenges and unlocks in their small
// ranges over 250 entries, 15 customization and settings entries, and 50
// achievement counters.
std::vector<Value> PlayedProfile() {
    std::mt19937 random(20261223);
    const auto big = [&](int largest) { return Value(TableText(250, largest, random)); };
    const auto small = [&](int largest) { return Value(TableText(15, largest, random)); };
    return {big(3),   big(1),    big(2),  big(2),  big(2), big(2), std::monostate{}, std::monostate{},
            big(2),   small(40), small(16), Value(std::string("12/23/2026 7:28:39 AM")), int32_t{1834},
            Value(TableText(50, 500, random)), int32_t{48210}, int32_t{312}, int32_t{125400}};
}

void SaveRecordRoundTrip(benchmark::State& state) {
    const nrbf::ClassShape shape = nrbf_fixture::SaveDataShape();
    const std::vector<Value> profile = PlayedProfile();
    const std::vector<uint8_t> file = nrbf::Write(shape, profile, nrbf_fixture::kLibrary);
    const auto check = nrbf::Read(file, shape);
    if (!check.ok() || *check != profile) {
        state.SkipWithError("the profile did not come back unchanged");
        return;
    }
    for (auto _ : state) {
        const std::vector<uint8_t> bytes = nrbf::Write(shape, profile, nrbf_fixture::kLibrary);
        auto read = nrbf::Read(bytes, shape);
        benchmark::DoNotOptimize(read);
    }
    state.counters["file_bytes"] = static_cast<double>(file.size());
}

BENCHMARK(SaveRecordRoundTrip)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
