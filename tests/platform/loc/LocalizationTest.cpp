/*
 * Checks the translation table from parsing to lookup: a CSV text is parsed into a Localization, a
 * language is chosen by its display name, and Get answers with that language's text, the English
 * one or the key itself. Switching language raises a revision number and calls subscribers, whose
 * Subscription objects end the call-backs when reset or destroyed. Misses and unknown languages
 * are checked through the captured log, which is shared, so the fixture clears it before each
 * test. Further cases cover placeholders in texts and tables loaded from a folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/loc/Localization.h"

namespace {
// Each row serves a case: OnlyEnglishLabel has gaps to fall back from, LevelLabel needs quotes for
// its comma, and BlankLabel has a key but no text in any language.
const char* const kTable =
    "key,English,Polski,Deutsch\n"
    "PlayLabel,Play,Graj,Spielen\n"
    "OnlyEnglishLabel,Only English,,\n"
    "LevelLabel,\"Level {0}, again\",\"Poziom {0}\",\"Level {0}\"\n"
    "BlankLabel,,,\n";

Localization Load(const char* text = kTable) {
    Result<Localization> table = Localization::Parse(text, "strings.csv");
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(table.ok()) << table.error();
    return std::move(table).value();
}

size_t LinesContaining(const std::string& text) {
    size_t count = 0;
    // Counts lines whose whole text equals `text`; a longer line that has it as a part does not
    // count.
    for (const LogLine& line : LogCapture::Lines()) count += line.text == text;
    return count;
}

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogCapture::SetEcho(false);
        LogCapture::Clear();
    }
};
}  // namespace

TEST_F(LocalizationTest, StartsInEnglishAndSwitchesByDisplayName) {
    Localization table = Load();
    EXPECT_EQ(table.Languages(), (std::vector<std::string>{"English", "Polski", "Deutsch"}));
    EXPECT_EQ(table.CurrentLanguage(), "English");
    EXPECT_EQ(table.Get("PlayLabel"), "Play");
    EXPECT_TRUE(table.SetLanguage("Deutsch"));
    EXPECT_EQ(table.Get("PlayLabel"), "Spielen");
    EXPECT_EQ(table.Get("LevelLabel"), "Level {0}");
}

TEST_F(LocalizationTest, EmptyCellFallsBackToEnglish) {
    Localization table = Load();
    ASSERT_TRUE(table.SetLanguage("Polski"));
    EXPECT_EQ(table.Get("OnlyEnglishLabel"), "Only English");
    // TextIn shows the cell as it stands, without the fallback that Get applies.
    EXPECT_EQ(table.TextIn("OnlyEnglishLabel", "Polski"), "");
    EXPECT_TRUE(LogCapture::Lines().empty()) << "a fallback is not a miss";
}

// Three lookups of the same key, one of them after a language switch, leave a single log line, so
// a label that is looked up again and again does not flood the log. Another missing key still gets
// its own line.
TEST_F(LocalizationTest, MissingKeyAnswersTheKeyAndIsLoggedOnce) {
    Localization table = Load();
    EXPECT_FALSE(table.HasKey("NoSuchLabel"));
    EXPECT_EQ(table.Get("NoSuchLabel"), "NoSuchLabel");
    EXPECT_EQ(table.Get("NoSuchLabel"), "NoSuchLabel");
    ASSERT_TRUE(table.SetLanguage("Polski"));
    EXPECT_EQ(table.Get("NoSuchLabel"), "NoSuchLabel");
    EXPECT_EQ(table.Get("OtherMissingLabel"), "OtherMissingLabel");
    EXPECT_EQ(LinesContaining("Localization key not found: NoSuchLabel"), 1u);
    EXPECT_EQ(LinesContaining("Localization key not found: OtherMissingLabel"), 1u);

    // A key whose every cell is empty would show nothing: show the key instead.
    EXPECT_TRUE(table.HasKey("BlankLabel"));
    EXPECT_EQ(table.Get("BlankLabel"), "BlankLabel");
    EXPECT_EQ(LinesContaining("Localization key has no text: BlankLabel"), 1u);
}

TEST_F(LocalizationTest, UnknownLanguageKeepsTheCurrentOneAndWarns) {
    Localization table = Load();
    ASSERT_TRUE(table.SetLanguage("Polski"));
    // Taken after the successful switch, so that the two refused ones can be seen to leave it
    // alone.
    const uint64_t revision = table.Revision();
    EXPECT_FALSE(table.SetLanguage("Klingon"));
    EXPECT_FALSE(table.SetLanguage("polski")) << "names match exactly";
    EXPECT_EQ(table.CurrentLanguage(), "Polski");
    EXPECT_EQ(table.Revision(), revision);
    ASSERT_FALSE(LogCapture::Lines().empty());
    EXPECT_EQ(LogCapture::Lines().front().level, LogLevel::Warning);
    EXPECT_EQ(LogCapture::Lines().front().text, "Unknown localization language: Klingon; keeping Polski");
}

TEST_F(LocalizationTest, LanguageSwitchBumpsTheRevisionAndNotifiesSubscribers) {
    Localization table = Load();
    std::vector<std::string> seen;
    // The callback reads the table, and "first:Graj" below shows that the new language is in place
    // before subscribers are called. They are called in the order they subscribed.
    Localization::Subscription first = table.Subscribe([&] { seen.push_back("first:" + table.Get("PlayLabel")); });
    Localization::Subscription second = table.Subscribe([&] { seen.push_back("second"); });

    EXPECT_EQ(table.Revision(), 0u);
    ASSERT_TRUE(table.SetLanguage("Polski"));
    EXPECT_EQ(table.Revision(), 1u);
    EXPECT_EQ(seen, (std::vector<std::string>{"first:Graj", "second"}));

    second.Reset();
    EXPECT_FALSE(second.Active());
    ASSERT_TRUE(table.SetLanguage("Polski"));  // choosing the same language again still refreshes
    EXPECT_EQ(table.Revision(), 2u);
    // Two calls from the first switch and one from this one, since `second` has been reset.
    EXPECT_EQ(seen.size(), 3u);
    {
        // Moving hands the registration over and leaves `first` inactive. When `moved` goes out of
        // scope it unsubscribes, so the switch to English below adds nothing to the 3 calls.
        Localization::Subscription moved = std::move(first);
        EXPECT_TRUE(moved.Active());
        EXPECT_FALSE(first.Active());
    }
    ASSERT_TRUE(table.SetLanguage("English"));
    EXPECT_EQ(seen.size(), 3u) << "a dropped subscription is not called";
}

TEST_F(LocalizationTest, CallbackMayDropOtherSubscriptionsAndOutliveTheTable) {
    // Declared outside the block so that it outlives the table it subscribes to.
    Localization::Subscription survivor;
    {
        Localization table = Load();
        int laterCalls = 0, lastCalls = 0;
        // Declared ahead of `dropper`, whose callback captures it by reference, and filled in
        // afterwards so that it comes later in the calling order.
        Localization::Subscription later;
        Localization::Subscription dropper = table.Subscribe([&] { later.Reset(); });
        later = table.Subscribe([&] { ++laterCalls; });
        Localization::Subscription last = table.Subscribe([&] { ++lastCalls; });
        ASSERT_TRUE(table.SetLanguage("Deutsch"));
        // `dropper` resets `later` while the subscribers are being called. The dropped one must
        // not run any more, and the one behind it must not be skipped.
        EXPECT_EQ(laterCalls, 0);
        EXPECT_EQ(lastCalls, 1);
        survivor = table.Subscribe([] {});
        EXPECT_TRUE(survivor.Active());
    }
    // Destroying the table ends the subscriptions still held by others.
    EXPECT_FALSE(survivor.Active());
    survivor.Reset();  // the table is gone; this must not touch it
}

TEST_F(LocalizationTest, MalformedTablesNameTheFileAndLine) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"empty file", "", "strings.csv: the table has no header row"},
        {"header without key", "id,English\n", "strings.csv:1: the header must start with \"key\""},
        {"header without languages", "key\n", "strings.csv:1: the header names no language"},
        {"no English column", "key,Polski\n", "strings.csv:1: no \"English\" column; it is the fallback language"},
        {"language twice", "key,English,English\n", "strings.csv:1: language \"English\" appears twice"},
        {"blank language", "key,English,\n",
         "strings.csv:1: language name \"\" in column 3 is empty or has spaces at its ends"},
        {"short row", "key,English,Polski\nA,a,a\nB,b\n", "strings.csv:3: the row has 2 cells but the header has 3"},
        {"long row", "key,English\n\nA,a,extra\n", "strings.csv:3: the row has 3 cells but the header has 2"},
        {"empty key", "key,English\n,text\n", "strings.csv:2: the key is empty"},
        {"padded key", "key,English\nA ,text\n", "strings.csv:2: key \"A \" has spaces at its ends"},
        {"duplicate key", "key,English\nA,\"one\ntwo\"\nB,b\nA,again\n",
         "strings.csv:5: duplicate key \"A\" (first on line 2)"},
        {"CSV error", "key,English\nA,\"open\n", "strings.csv:2: quoted field is not closed"},
    };
    for (const Case& c : cases) {
        Result<Localization> table = Localization::Parse(c.text, "strings.csv");
        ASSERT_FALSE(table.ok()) << c.name;
        EXPECT_EQ(table.error(), c.expected) << c.name;
    }
}

TEST_F(LocalizationTest, MissingFileIsAnErrorNamingThePath) {
    Result<Localization> table = Localization::LoadDefault("/nonexistent/assets");
    ASSERT_FALSE(table.ok());
    // The path is the given folder followed by localization/strings.csv.
    EXPECT_EQ(table.error(), "/nonexistent/assets/localization/strings.csv: cannot open the localization table");
}

TEST(LocalizationFormat, ReplacesNumberedPlaceholders) {
    struct Case {
        const char* text;
        std::vector<std::string> args;
        const char* expected;
    };
    // Placeholders count from 0, and doubled braces stand for literal ones. Whatever is not a
    // plain number within the arguments stays as written: a missing argument, spaces, a format
    // suffix, or a number too large for an integer. Inserted text is not scanned again, so the
    // argument "{1}" comes out as "{1}".
    const Case cases[] = {
        {"Reach license level {0} to unlock", {"3"}, "Reach license level 3 to unlock"},
        {"{1} / {0}", {"30", "12"}, "12 / 30"},
        {"{0}{0}", {"ab"}, "abab"},
        {"{2} stays", {"a"}, "{2} stays"},
        {"{{0}} is literal", {"x"}, "{0} is literal"},
        {"{ 0} {0 } {x} {", {"x"}, "{ 0} {0 } {x} {"},
        {"{0:n0} keeps its format", {"x"}, "{0:n0} keeps its format"},
        {"{99999999999999999999}", {"x"}, "{99999999999999999999}"},
        {"no placeholder", {}, "no placeholder"},
        {"Poziom {0}", {"{1}"}, "Poziom {1}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Localization::FormatList(c.text, c.args), c.expected) << c.text;
    }
    // Format takes arguments of mixed types, here a literal, an int and a string.
    EXPECT_EQ(Localization::Format("{0}: {1} of {2}", "Pallets", 3, std::string("5")), "Pallets: 3 of 5");
}

TEST(LocalizationFiles, TablesBesideTheMainOneJoinItAndMayNotRepeatAKey) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("forklift-loc-" + std::to_string(::getpid()));
    fs::create_directories(root / "localization");
    auto write = [&](const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the next load. Opening it also empties an existing file, which lets the test rewrite
        // strings_more.csv.
        std::ofstream(root / "localization" / name) << text;
    };
    write("strings.csv", "key,English,Polski\nA,a,a-pl\n");
    write("strings_menu.csv", "key,English,Polski\nB,b,b-pl\n");
    Result<Localization> t = Localization::LoadDefault(root.string());
    ASSERT_TRUE(t.ok()) << t.error();
    ASSERT_TRUE(t->SetLanguage("Polski"));
    // The key comes from the second file, yet follows the language chosen for the whole table.
    EXPECT_EQ(t->Get("B"), "b-pl");

    // The key A is already in strings.csv; the error names the file and line of the repeat.
    write("strings_more.csv", "key,English,Polski\nA,again,znowu\n");
    Result<Localization> dup = Localization::LoadDefault(root.string());
    ASSERT_FALSE(dup.ok());
    EXPECT_NE(dup.error().find("strings_more.csv:2: key \"A\" is already defined"), std::string::npos) << dup.error();

    // Replaces the file with the repeated key, so the column order is the one thing left to
    // refuse: the same languages in another order count as different.
    write("strings_more.csv", "key,Polski,English\nC,c,c\n");
    Result<Localization> order = Localization::LoadDefault(root.string());
    ASSERT_FALSE(order.ok());
    EXPECT_NE(order.error().find("its languages differ"), std::string::npos);
    fs::remove_all(root);
}
