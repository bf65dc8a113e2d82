// A run's state goes with its engine: the next engine (the next test, the
// next start of the game) begins from the configuration file, the default
// language, the saved preferences and no singletons, without anyone
// resetting them one by one.
#include "core/Singleton.h"
#include "platform/core/Config.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineContext.h"
#include "platform/engine/GameObject.h"
#include "platform/loc/Localization.h"
#include "platform/ui/Loc.h"
#include "support/EngineTest.h"

namespace {
class Keeper : public Singleton<Keeper> {
    COMPONENT(Keeper)
};
REGISTER_COMPONENT(Keeper);
void Keeper::Reflect(TypeBuilder<Keeper>&) {}

struct Counter {
    int value = 0;
};

using EngineContextTest = EngineTest;

// Ends the fixture's run and starts another on the same data folder.
void NextRun(std::unique_ptr<Automation>& automation, std::unique_ptr<Engine>& engine, const std::string& dataDir) {
    automation.reset();
    engine.reset();
    EngineOptions options;
    options.dataDir = dataDir;
    engine = std::make_unique<Engine>(options);
}

TEST_F(EngineContextTest, WhatARunChangedIsGoneInTheNext) {
    const std::string defaultLanguage = Loc::Current().CurrentLanguage();
    const std::string other = defaultLanguage == "Polski" ? "Deutsch" : "Polski";
    const double fileSeconds = Config::GetNumber("adverts.cardSeconds", -1);
    Config::Override("adverts.cardSeconds", fileSeconds + 7);
    ASSERT_TRUE(Loc::SetLanguage(other));
    EngineContext::Get<Counter>().value = 3;
    ASSERT_NE(Keeper::Instance(), nullptr);
    engine->Quit();
    Frames(1);
    ASSERT_EQ(Keeper::Instance(), nullptr);
    PlayerPrefs::SetInt("kept", 4);

    NextRun(automation, engine, dataDir);
    EXPECT_EQ(Config::GetNumber("adverts.cardSeconds", -1), fileSeconds);
    EXPECT_EQ(Loc::Current().CurrentLanguage(), defaultLanguage);
    EXPECT_EQ(EngineContext::Get<Counter>().value, 0);
    // The last run quit; this one has its singleton again.
    EXPECT_NE(Keeper::Instance(), nullptr);
    // What was saved is read again from the data folder.
    EXPECT_EQ(PlayerPrefs::GetInt("kept", 0), 4);
}

// A misshapen key is reported once a run, so each run's log names it.
TEST_F(EngineContextTest, AMisshapenKeyIsReportedOnceEachRun) {
    const std::string warning = "Configuration key 'adverts.cardSeconds' should hold a number, not \"soon\"; using the default";
    for (int run = 0; run < 2; ++run) {
        if (run > 0) NextRun(automation, engine, dataDir);
        Config::Override("adverts.cardSeconds", "soon");
        LogCapture::Clear();
        Config::GetNumber("adverts.cardSeconds", 5);
        Config::GetNumber("adverts.cardSeconds", 5);
        int lines = 0;
        for (const LogLine& line : LogCapture::Lines()) lines += line.text == warning ? 1 : 0;
        EXPECT_EQ(lines, 1) << "run " << run;
    }
}
}  // namespace
