// The interface's areas own their state, and the interface still answers for
// it by the old names: through automation's get/set, through C++ members, and
// in the operations that read it.
#include <functional>

#include "InterfaceFixture.h"

namespace {
class InterfaceAreasTest : public InterfaceFixture {
protected:
    Json Get(const std::string& field) { return Run("get \"UI Root\" UIManager " + field); }
    // The value is written as JSON text, so numbers, booleans and null all pass through the same
    // command.
    void Set(const std::string& field, const Json& value) {
        Run("set \"UI Root\" UIManager " + field + " " + value.dump());
    }
};

TEST_F(InterfaceAreasTest, AFieldSetByItsNameIsTheOneTheInterfaceReads) {
    Load(5, 0);
    struct Case {
        const char* field;
        Json value;
        std::function<Json(const UIManager&)> member;
    };
    // Each field is set by name, read back by name, and then read through the C++ member, which
    // would differ if the name led to a separate copy. 2.5 is exact in a float, so plain equality
    // holds.
    const Case cases[] = {
        {"_currentTutorialPopup", 7, [](const UIManager& u) { return Json(u._currentTutorialPopup); }},
        {"interstitialTimeout", 2.5, [](const UIManager& u) { return Json(u.interstitialTimeout); }},
        {"_RewardAdAlreadyShown", true, [](const UIManager& u) { return Json(u._RewardAdAlreadyShown); }},
        {"_adClosed", true, [](const UIManager& u) { return Json(u._adClosed); }},
        {"_oCollected", true, [](const UIManager& u) { return Json(u._oCollected); }},
        {"_cashRewards", 120, [](const UIManager& u) { return Json(u._cashRewards); }},
        {"_talkingManager", nullptr, [](const UIManager& u) { return Json(u._talkingManager.get() != nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Set(c.field, c.value);
        EXPECT_EQ(Get(c.field), c.value);
        const Json seen = c.member(*ui);
        // Clearing a reference is written as null, but its lambda reports whether the pointer is
        // set, so false is the expected answer there.
        EXPECT_EQ(seen, c.value.is_null() ? Json(false) : c.value);
    }
}

TEST_F(InterfaceAreasTest, TheSceneConnectsTheAreasReferencesByTheirNames) {
    Load(5, 0);
    for (const char* field : {"_talkingManagerDialogueWindow", "_talkingManagerModel", "DisplayAdQuestionScreen",
                              "_BoxCollectPanel", "_collectLetterLabel"}) {
        SCOPED_TRACE(field);
        const Json path = Get(field);
        // A connected reference reads as its object's path. This has to stop the test, since a
        // null could not be converted to a string below.
        ASSERT_TRUE(path.is_string());
        EXPECT_TRUE(Run("exists \"" + path.get<std::string>() + "\"").get<bool>());
    }
}

TEST_F(InterfaceAreasTest, LettersMarkedByNameCountTowardsTheLastOne) {
    Load(5, 0);
    // Marks three letters without any pickup, so the K alone must complete the word.
    for (const char* field : {"_fCollected", "_oCollected", "_rCollected"}) Set(field, true);
    EXPECT_EQ(ui->LettersFound(), 3);
    ui->CollectLetters("K");
    EXPECT_EQ(Get("_forkCollected"), true);
}

TEST_F(InterfaceAreasTest, AnAdvertTimeoutSetByNameHoldsTheSummaryThatLong) {
    // Replaces the fixture's failing adverts, so that the timeout decides when the summary comes.
    Config::Override("adverts.mode", "noclose");
    Load(5, 0);
    CloseStartPopup();
    Seconds(1);
    Set("interstitialTimeout", 3);
    Play(2, "", 0);
    ui->AdBeforeSummary();
    // 2.5 s is still short of the 3 s timeout; the next second brings it to 3.5 s, past it.
    Seconds(2.5);
    EXPECT_FALSE(Active("LevelSummary"));
    Seconds(1);
    EXPECT_TRUE(Active("LevelSummary"));
}
}  // namespace
