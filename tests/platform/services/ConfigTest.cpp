#include <gtest/gtest.h>

#include <string>

#include "Logged.h"
#include "platform/core/Config.h"
#include "support/EngineTest.h"

namespace {
class ConfigTest : public EngineTest {
protected:
};
}  // namespace

// A configuration of the wrong shape gives the defaults, and says so: the
// file as a whole, and each key whose value is not of the type asked for.
TEST_F(ConfigTest, WrongShapesAreWarnedAboutAndGiveTheDefaults) {
    const struct {
        std::string text;
        const char* key;
        const char* warning;
    } cases[] = {
        {"[]", "adverts.mode", "does not hold an object of settings"},
        {R"({"adverts": 5})", "adverts.mode", "Configuration key 'adverts.mode' is inside a value that is not an object"},
        {R"({"adverts": {"mode": 5}})", "adverts.mode", "Configuration key 'adverts.mode' should hold a text, not 5"},
        {R"({"adverts": {"mode": )" + std::string(1000, '[') + std::string(1000, ']') + "}}", "adverts.mode",
         "values nest deeper than 100 levels"},
        {"{ // a comment\n \"adverts\": {\"mode\": \"fail\",}}", "adverts.mode", "syntax error"},
        {R"({"adverts": {"mode": "fail", "cardSeconds": 66.6E6666}})", "adverts.mode", "number overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        LogCapture::Clear();
        Config::Use(c.text, "game.json");
        EXPECT_EQ(Config::GetString(c.key, "fill"), "fill");
        EXPECT_TRUE(Logged(c.warning));
    }
    Config::Use(R"({"social": {"startSignedIn": "yes"}, "leaderboards": {"ids": ["a", 2]}})", "game.json");
    LogCapture::Clear();
    EXPECT_TRUE(Config::GetBool("social.startSignedIn", true));
    EXPECT_TRUE(Logged("should hold true or false, not \"yes\""));
    EXPECT_EQ(Config::GetStrings("leaderboards.ids"), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(Logged("holds 2 among its texts"));
    // A sound file gives its values and says nothing.
    LogCapture::Clear();
    Config::Use("{ /* comments are fine */ \"adverts\": {\"mode\": \"fail\"}}", "game.json");
    EXPECT_EQ(Config::GetString("adverts.mode", "fill"), "fail");
    EXPECT_TRUE(LogCapture::Lines().empty());
}
