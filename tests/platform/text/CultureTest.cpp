/*
 * Checks how a culture is chosen from the environment and how it writes numbers and dates and
 * reads dates back. The fixture sets a time zone rule for each test, so the expected local times
 * do not depend on the machine. One table of dates serves both directions: the writing test
 * compares the texts, and the reading test turns the same texts back into moments.
 */
#include <gtest/gtest.h>

#include "ScopedEnv.h"
#include "platform/text/Culture.h"

namespace {

using namespace std::chrono;
using text::Culture;

// Central European time with its summer rule, spelled out so that no zone
// database is needed.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

// Takes the parts as UTC, whatever TZ says; the cultures then turn the moment into local time.
Culture::TimePoint Utc(int y, int mo, int d, int h, int mi, int s) {
    return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s};
}

class CultureTest : public testing::Test {
protected:
    void SetUp() override { env_.Set("TZ", kCentralEurope); }
    // The current culture is shared by the whole process, so one set by a test must not reach the
    // next. A test's own ScopedEnv is already destroyed when this runs.
    void TearDown() override { Culture::UseEnvironment(); }

    ScopedEnv env_;
};

TEST_F(CultureTest, TakesTheProcessLocaleInItsOrder) {
    // An empty text and a missing value are separate cases: an empty LC_ALL is passed over and
    // LC_MESSAGES decides, while C in LC_ALL gives en-US even though LANG names Polish.
    struct Case {
        std::optional<std::string> all, messages, lang;
        const char* name;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "pl_PL.UTF-8", "pl-PL"},
        {"de_DE.UTF-8", "fr_FR", "pl_PL", "de-DE"},
        {"", "fr_FR.UTF-8", "pl_PL", "fr-FR"},
        {std::nullopt, std::nullopt, "ru_RU@euro", "ru-RU"},
        {"C", std::nullopt, "pl_PL", "en-US"},
        {std::nullopt, "POSIX", std::nullopt, "en-US"},
        {std::nullopt, std::nullopt, "C.UTF-8", "en-US"},
        {std::nullopt, std::nullopt, std::nullopt, "en-US"},
        {std::nullopt, std::nullopt, "ja_JP.eucJP", "ja-JP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv env;
        env.Set("LC_ALL", c.all);
        env.Set("LC_MESSAGES", c.messages);
        env.Set("LANG", c.lang);
        EXPECT_EQ(Culture::NameFromEnvironment(), c.name);
        Culture::UseEnvironment();
        EXPECT_EQ(Culture::Current().Name(), c.name);
    }
}

TEST_F(CultureTest, AnOverrideWinsUntilTheEnvironmentIsUsedAgain) {
    ScopedEnv env;
    env.Set("LC_ALL", "de_DE.UTF-8");
    Culture::UseEnvironment();
    EXPECT_EQ(text::FormatNumberN0(1031), "1.031");
    Culture::SetCurrent("ja-JP");
    EXPECT_EQ(Culture::Current().Language(), "ja");
    // The override holds although LC_ALL still names German. 06:28:39 UTC is 7:28:39 in the
    // fixture's winter time.
    EXPECT_EQ(text::FormatGeneralDateTime(Utc(2026, 12, 23, 6, 28, 39)), "2026/12/23 7:28:39");
    Culture::UseEnvironment();
    EXPECT_EQ(text::FormatShortDate(Utc(2026, 12, 23, 6, 28, 39)), "23.12.2026");
}

TEST_F(CultureTest, GroupsNumbersWithTheCulturesSeparator) {
    struct Case {
        const char* culture;
        int64_t value;
        const char* text;
    };
    // The separators include the no-break space U+00A0 and the narrow one U+202F. An escape takes
    // exactly four hex digits, so the 031 after it is ordinary text. 999 stays whole, and the
    // minus sign is not counted as a digit of a group.
    const Case cases[] = {
        {"en-US", 1031, "1,031"},
        {"en-US", 999, "999"},
        {"en-US", 0, "0"},
        {"en-US", -1234567, "-1,234,567"},
        {"en-US", INT64_MAX, "9,223,372,036,854,775,807"},
        {"pl-PL", 1031, "1\u00A0031"},
        {"pl-PL", 25000, "25\u00A0000"},
        {"de-DE", 1031, "1.031"},
        {"de-DE", 1234567, "1.234.567"},
        {"fr-FR", 1031, "1\u202F031"},
        {"ru-RU", 1234567, "1\u00A0234\u00A0567"},
        {"es-ES", 2500, "2.500"},
        {"ja-JP", 10000, "10,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.culture << " " << c.value);
        EXPECT_EQ(Culture(c.culture).FormatNumberN0(c.value), c.text);
    }
}

// One moment with both texts expected for it. The general text must also parse back to exactly
// this moment, so the moments carry whole seconds.
struct DateCase {
    const char* culture;
    Culture::TimePoint moment;
    const char* general;
    const char* shortDate;
};

std::vector<DateCase> DateCases() {
    const auto winter = Utc(2026, 12, 23, 6, 28, 39);   // 07:28:39 local
    const auto summer = Utc(2026, 7, 1, 13, 5, 9);      // 15:05:09 local, summer time
    // 23:00 UTC on the 5th is 00:00 on the 6th, which checks that the date is taken after the
    // change to local time, and that en-US writes this hour as 12 AM.
    const auto midnight = Utc(2026, 1, 5, 23, 0, 0);    // the 6th begins locally
    return {
        {"en-US", winter, "12/23/2026 7:28:39 AM", "12/23/2026"},
        {"en-US", summer, "7/1/2026 3:05:09 PM", "7/1/2026"},
        {"en-US", midnight, "1/6/2026 12:00:00 AM", "1/6/2026"},
        {"pl-PL", winter, "23.12.2026 07:28:39", "23.12.2026"},
        {"pl-PL", summer, "1.07.2026 15:05:09", "1.07.2026"},
        {"de-DE", winter, "23.12.2026 07:28:39", "23.12.2026"},
        {"de-DE", midnight, "06.01.2026 00:00:00", "06.01.2026"},
        {"ja-JP", winter, "2026/12/23 7:28:39", "2026/12/23"},
        {"ja-JP", summer, "2026/07/01 15:05:09", "2026/07/01"},
        {"ru-RU", winter, "23.12.2026 07:28:39", "23.12.2026"},
        {"ru-RU", midnight, "06.01.2026 00:00:00", "06.01.2026"},
        // quoted text in the pattern stays as it is
        {"bg-BG", winter, "23.12.2026 г. 7:28:39 ч.", "23.12.2026 г."},
    };
}

TEST_F(CultureTest, WritesDatesInLocalTimeWithFourDigitYears) {
    for (const DateCase& c : DateCases()) {
        SCOPED_TRACE(testing::Message() << c.culture << " " << c.general);
        const Culture culture(c.culture);
        EXPECT_EQ(culture.FormatGeneralDateTime(c.moment), c.general);
        EXPECT_EQ(culture.FormatShortDate(c.moment), c.shortDate);
    }
}

TEST_F(CultureTest, FollowsTheTimeZoneOfTheEnvironment) {
    // Made before TZ changes, so the expectations below hold only if the zone is looked up at each
    // call and not kept from construction.
    const Culture culture("en-US");
    ScopedEnv env;
    env.Set("TZ", "UTC0");
    EXPECT_EQ(culture.FormatGeneralDateTime(Utc(2026, 12, 23, 6, 28, 39)), "12/23/2026 6:28:39 AM");
    // In this notation the sign is reversed: JST-9 is nine hours ahead of UTC, so 06:28:39 becomes
    // 15:28:39.
    env.Set("TZ", "JST-9");
    EXPECT_EQ(culture.FormatGeneralDateTime(Utc(2026, 12, 23, 6, 28, 39)), "12/23/2026 3:28:39 PM");
    EXPECT_EQ(culture.ParseGeneralDateTime("12/23/2026 3:28:39 PM"), Utc(2026, 12, 23, 6, 28, 39));
}

TEST_F(CultureTest, ReadsBackWhatItWroteToTheSecond) {
    // 00:59:59 UTC is 01:59:59 local, and one second later the clocks jump to 03:00. The 999
    // milliseconds must be cut off and not rounded up, since rounding would cross that jump.
    const auto fraction = Utc(2026, 3, 29, 0, 59, 59) + milliseconds{999};  // the second before summer time
    for (const DateCase& c : DateCases()) {
        SCOPED_TRACE(testing::Message() << c.culture << " " << c.general);
        const Culture culture(c.culture);
        EXPECT_EQ(culture.ParseGeneralDateTime(c.general), c.moment);
        EXPECT_EQ(culture.ParseGeneralDateTime(culture.FormatGeneralDateTime(fraction)), floor<seconds>(fraction));
    }
}

TEST_F(CultureTest, RefusesTextsItWouldNotWrite) {
    const Culture us("en-US");
    // White space around a full date is accepted, so the refusals below are due to the text
    // itself.
    EXPECT_EQ(us.ParseGeneralDateTime("  12/23/2026 7:28:39 AM \n"), Utc(2026, 12, 23, 6, 28, 39));
    // Covers empty and partial texts, trailing words, a 13th month, 30 February, hour 25, another
    // culture's layout, years too far off and a byte that is not valid UTF-8. Each must give no
    // value instead of a moment moved to a nearby valid date.
    for (const char* bad : {"", "   ", "soon", "12/23/2026", "12/23/2026 7:28:39 AM and more", "13/23/2026 7:28:39 AM",
                            "2/30/2026 7:28:39 AM", "12/23/2026 25:28:39 AM", "23.12.2026 07:28:39",
                            "12/23/99999999 7:28:39 AM", "1/6/2426 12:00:00 AM", "1/6/1500 12:00:00 AM",
                            "12/23/2026 7:28:39 \xFF"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(us.ParseGeneralDateTime(bad), std::nullopt);
    }
    EXPECT_EQ(Culture("pl-PL").ParseGeneralDateTime("12/23/2026 7:28:39 AM"), std::nullopt);
    // A run of 300 digits must be refused like any other bad text, without an exception.
    EXPECT_EQ(us.ParseGeneralDateTime(std::string(300, '1')), std::nullopt);
}

}  // namespace
