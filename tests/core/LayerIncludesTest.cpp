// The source folders include only downwards. The build's layer programs
// catch a call upwards at link time; this catches what a link cannot see,
// an include of a higher folder whose code is all inline, and an order
// between folders of the same layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/TestPaths.h"

namespace {
// Lower numbers sit lower; a folder may include itself and lower numbers.
const std::map<std::string, int> kLevel = {
    {"platform", 0},                                   // the engine
    {"core", 1},                                       // profile, sound, signals
    {"camera", 2},    {"services", 2},                 // the game's subsystems
    {"forklift", 3},  {"level", 4},
    {"props", 5},     {"rodeo", 5},     {"seasonal", 5},
    {"level_ui", 6},  {"menu", 6},                     // the screens
    {"autopilot", 7},                                  // a player of the screens
    {"app", 8},
};

std::vector<std::string> UpwardIncludes(const std::filesystem::path& src) {
    static const std::regex include(R"(^\s*#\s*include\s*"([A-Za-z_]+)/)");
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::filesystem::path rel = std::filesystem::relative(entry.path(), src);
        const std::string folder = rel.begin()->string();
        const auto own = kLevel.find(folder);
        if (own == kLevel.end()) {
            found.push_back(rel.string() + ": folder '" + folder + "' has no place among the layers");
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const auto target = kLevel.find(m[1].str());
            if (target == kLevel.end() || target->first == folder) continue;
            if (target->second >= own->second) found.push_back(rel.string() + ":" + std::to_string(number) + ": " + line);
        }
    }
    return found;
}

TEST(LayerIncludesTest, NoFolderIncludesItsOwnLayerMatesAboveItOrAHigherLayer) {
    const std::filesystem::path src = std::filesystem::path(TestPaths::SourceDir()) / "src";
    ASSERT_TRUE(std::filesystem::is_directory(src / "level"));
    std::vector<std::string> upward = UpwardIncludes(src);
    std::string report;
    for (const std::string& u : upward) report += u + "\n";
    EXPECT_TRUE(upward.empty()) << report;
}
}  // namespace
