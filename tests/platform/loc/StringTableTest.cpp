// Checks of the game's own text table, the file translators edit.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/loc/LanguageDetection.h"
#include "platform/loc/Localization.h"
#include "support/TestPaths.h"

namespace {
// Loads the table anew from the assets folder of the source tree for each test. A failed load is a
// fatal failure inside SetUp, after which the framework skips the test body, so table() is not
// reached with an empty pointer.
class StringTable : public ::testing::Test {
protected:
    void SetUp() override {
        Result<Localization> loaded = Localization::LoadDefault(TestPaths::SourceDir() + "/assets");
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        table_ = std::make_unique<Localization>(std::move(loaded).value());
    }
    const Localization& table() const { return *table_; }

private:
    std::unique_ptr<Localization> table_;
};

// The {0}, {1}, … of a text, sorted, so that reordering them is allowed.
std::vector<std::string> Placeholders(std::string_view text) {
    std::vector<std::string> found;
    // The search resumes one character after each brace, so a stray brace does not hide the
    // placeholder behind it: in "{{0}" the first brace has no digit after it and is passed over,
    // the second yields "{0}". Forms such as {} or {0:N} are not collected.
    for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        size_t end = open + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        if (end > open + 1 && end < text.size() && text[end] == '}') {
            found.emplace_back(text.substr(open, end - open + 1));
        }
    }
    // Duplicates stay in, so a text that uses {0} twice does not match one that uses it once. The
    // order is by characters, which puts {10} before {2}; that does not matter because both sides
    // of a comparison are sorted alike.
    std::sort(found.begin(), found.end());
    return found;
}

bool HasSpaceAtEnds(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    // The empty check has to come first, since front() and back() are undefined on an empty view.
    return !text.empty() && (space(text.front()) || space(text.back()));
}
}  // namespace

TEST_F(StringTable, HasTheSeventeenLanguagesOfTheSettingsScreenInOrder) {
    const Localization& table = this->table();
    // Comparing the whole lists covers spelling, order and number at once, so adding or moving a
    // language means changing the table and LanguageNames() together.
    EXPECT_EQ(table.Languages(), LanguageDetection::LanguageNames());
}

TEST_F(StringTable, EveryKeyHasItsOwnTextInEveryLanguage) {
    const Localization& table = this->table();
    // An empty table would otherwise pass, because the loop below would have nothing to check.
    ASSERT_FALSE(table.Keys().empty());
    for (const std::string& key : table.Keys()) {
        const std::vector<std::string> english = Placeholders(*table.TextIn(key, "English"));
        for (const std::string& language : table.Languages()) {
            const std::string_view text = *table.TextIn(key, language);
            EXPECT_FALSE(text.empty()) << key << " has no " << language << " text";
            // Texts are joined to numbers and times with a space by the code.
            EXPECT_FALSE(HasSpaceAtEnds(text)) << key << " in " << language << " starts or ends with a space";
            EXPECT_EQ(Placeholders(text), english) << key << " in " << language << " lost or gained a placeholder";
        }
    }
}

TEST_F(StringTable, NoLanguageColumnIsACopyOfEnglish) {
    // Some words are the same in English and another language (OK, Ultra,
    // Rodeo, Tutorial); a column left in English is far more than that.
    const Localization& table = this->table();
    for (const std::string& language : table.Languages()) {
        // The fallback column is left out, as a copy of the English texts is what the count below
        // looks for in the others.
        if (language == Localization::kFallbackLanguage) continue;
        size_t same = 0;
        for (const std::string& key : table.Keys()) same += *table.TextIn(key, language) == *table.TextIn(key, "English");
        // Whole-number form of "less than 15 percent", with no rounding: of 200 keys, 29 equal
        // texts pass (2900 < 3000) and 30 fail (3000 < 3000 is false).
        EXPECT_LT(same * 100, table.Keys().size() * 15) << language << ": " << same << " texts equal the English ones";
    }
}

TEST_F(StringTable, HoldsEveryKeyTheGameLooksUp) {
    const Localization& table = this->table();
    std::vector<std::string> keys = {
        "ParkTheForkliftLabel", "DeliverThePalletsLabel", "FollowTheCheckpointsLabel", "CompletedLabel",
        "LockedLabel", "LevelLabel", "SantasWorkshopLabel", "EasyLabel", "NormalLabel", "HardLabel", "PtsLabel",
        "ChallengeName1LongLabel", "ChallengeName2Label", "ChallengeName2LongLabel", "ChallengeName3Label",
        "ChallengeName3LongLabel", "XmasLettersCollectedLabel", "ForkliftRodeoGameModeTask1",
        "ForkliftRodeoGameModeTask2", "ForkliftRodeoGameModeTask3", "CashReward", "NewForkliftUnlockedLabel",
        "NewPaintUnlockedLabel", "NewDriverUnlockedLabel", "LoadingAdLabel", "WatchAdToUnlock", "OwnedLabel",
        "NotAvailableInAlphaLabel", "ReachLicenseLevelToUnlockLabel", "StartsOnLabel", "EndsOnLabel",
        "LootBoxNotReady", "LootPalletIsReadyToCollectLabel", "HeyComeBackLabel", "AnotherLevelsAreWaiting",
        "UI_Settings_Quality_Ultra", "UI_Settings_Quality_High", "UI_Settings_Quality_Medium",
        "UI_Settings_Quality_Low",
    };
    for (int level = 1; level <= 10; ++level) keys.push_back("License_level_" + std::to_string(level));
    for (int dialogue = 0; dialogue <= 14; ++dialogue) {
        keys.push_back("TutorialDialogue" + std::to_string(dialogue) + "Label");
    }
    for (const std::string& key : keys) EXPECT_TRUE(table.HasKey(key)) << key;
    // The list must be exactly one {0}. Together with the placeholder comparison across languages
    // above, this fixes the same single placeholder for the translations too.
    EXPECT_EQ(Placeholders(*table.TextIn("ReachLicenseLevelToUnlockLabel", "English")),
              std::vector<std::string>{"{0}"});
}
