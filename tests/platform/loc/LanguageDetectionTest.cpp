/*
 * Checks how locale names are turned into an index in the language list, how the process's locale
 * is read from the environment, and which culture is used for dates. The index is a position in
 * LanguageNames(), so the list's order and the mapping must change together. English, index 0, is
 * also the answer for locales that match nothing. The environment cases use a fixture that saves
 * and restores the variables, since these are shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/loc/LanguageDetection.h"

TEST(LanguageDetection, MapsLocalesToTheSettingsLanguageIndex) {
    // Region, encoding and modifier play no part, either "-" or "_" may separate the region, and
    // letter case is ignored. "in" is an older code for Indonesian and shares 15 with "id".
    // Chinese locales give 0 even though the list has a Chinese entry.
    const std::pair<const char*, int> cases[] = {
        {"en_US.UTF-8", 0}, {"en_GB", 0},       {"pl_PL.UTF-8", 1}, {"fr_CA", 2},       {"de_AT", 3},
        {"de-CH", 3},       {"pt_BR.UTF-8", 4}, {"pt_PT", 4},       {"ru_RU.KOI8-R", 5}, {"nl_BE", 6},
        {"it_IT@euro", 7},  {"es_MX", 8},       {"ro_RO", 9},       {"hu_HU", 10},      {"ja_JP.UTF-8", 11},
        {"ja", 11},         {"cs_CZ", 13},      {"tr_TR", 14},      {"id_ID", 15},      {"in_ID", 15},
        {"uk_UA.UTF-8", 16}, {"PL_pl", 1},      {"zh_CN.UTF-8", 0}, {"zh_TW", 0},       {"sk_SK", 0},
        {"C", 0},           {"POSIX", 0},       {"C.UTF-8", 0},     {"", 0},            {"u", 0},
    };
    for (const auto& [locale, index] : cases) {
        EXPECT_EQ(LanguageDetection::IndexForLocale(locale), index) << locale;
    }
}

TEST(LanguageDetection, DetectedIndexNamesTheMatchingLanguage) {
    const auto& names = LanguageDetection::LanguageNames();
    // Pins the list at 17 entries, so valid indexes run from 0 to 16.
    ASSERT_EQ(names.size(), 17u);
    EXPECT_EQ(names[LanguageDetection::IndexForLocale("pl_PL")], "Polski");
    EXPECT_EQ(names[LanguageDetection::IndexForLocale("ja_JP")], "日本語");
    EXPECT_EQ(names[LanguageDetection::IndexForLocale("uk_UA")], "Українець");
    EXPECT_EQ(names[12], "简体中文");
}

namespace {
// Sets the three locale variables for one test and puts the old values back.
class LocaleEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // nullopt records "not set", which differs from "set to empty". The value is copied
            // before unsetenv, as the pointer from getenv need not stay valid after it.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                // The variable was not set before the test, so it is removed and not left behind
                // empty.
                unsetenv(name.c_str());
            }
        }
    }
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
}  // namespace

TEST_F(LocaleEnvironment, ReadsLcAllThenLcMessagesThenLang) {
    // SetUp has cleared the three variables, so this is the result with no locale at all.
    EXPECT_EQ(LanguageDetection::ProcessLocale(), "");
    EXPECT_EQ(LanguageDetection::DetectSystemLanguageIndex(), 0);

    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(LanguageDetection::ProcessLocale(), "de_DE.UTF-8");
    // The earlier variables stay set while stronger ones are added, so each check shows one
    // overriding another and not merely being read.
    setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    EXPECT_EQ(LanguageDetection::ProcessLocale(), "fr_FR.UTF-8");
    setenv("LC_ALL", "hu_HU.UTF-8", 1);
    EXPECT_EQ(LanguageDetection::DetectSystemLanguageIndex(), 10);

    setenv("LC_ALL", "", 1);  // set but empty counts as unset
    // The empty LC_ALL is passed over and LC_MESSAGES, still French, decides: index 2.
    EXPECT_EQ(LanguageDetection::DetectSystemLanguageIndex(), 2);
}

// Dates follow the interface language, in the device's own culture when the
// device speaks that language.
TEST(LanguageDetection, DatesTakeTheCultureOfTheInterfaceLanguage) {
    struct Case {
        const char* language;
        const char* device;
        const char* culture;
    };
    // With Português, a pt-PT device keeps pt-PT, while a de-DE device speaks another language and
    // gets the default pt-BR. A language not in the list, such as Klingon, leaves the device's
    // culture as it is.
    const Case cases[] = {
        {"日本語", "ru-RU", "ja-JP"},     {"Русский", "en-US", "ru-RU"}, {"English", "en-GB", "en-GB"},
        {"Português", "pt-PT", "pt-PT"}, {"Português", "de-DE", "pt-BR"}, {"简体中文", "en-US", "zh-CN"},
        {"Українець", "uk-UA", "uk-UA"}, {"Klingon", "de-AT", "de-AT"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageDetection::CultureForLanguage(c.language, c.device), c.culture) << c.language << " " << c.device;
    }
    // Every entry of the list has a culture of its own language.
    for (const std::string& name : LanguageDetection::LanguageNames()) {
        // No listed language matches "xx-XX", so getting it back would mean that the name has no
        // culture of its own.
        const std::string culture = LanguageDetection::CultureForLanguage(name, "xx-XX");
        EXPECT_NE(culture, "xx-XX") << name;
        // Mapping the culture back must not fall to 0 except for English itself and for Chinese,
        // whose locales map to 0.
        EXPECT_EQ(LanguageDetection::IndexForLocale(culture) == 0, name == "English" || name == "简体中文") << name;
    }
}
