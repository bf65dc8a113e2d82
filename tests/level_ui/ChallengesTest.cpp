// Challenges in a level: the grades stored at the summary by difficulty,
// the announcements during play and the last-in-first-out popup queue.
#include "InterfaceFixture.h"
#include "level_ui/ChallengeCompletedPopup.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UISprite.h"

namespace {
class ChallengesTest : public InterfaceFixture {
protected:
    // The name on the popup now on screen.
    std::string PopupName() {
        // The reference is empty once no popup is on screen, and the name then reads as an empty
        // string.
        GameObject* popup = ui->_tempChallengePopup;
        if (!popup) return {};
        auto* card = popup->GetComponent<ChallengeCompletedPopup>();
        return card->_ChallengeNameCentered->text;
    }
    // Ends the loaded level with all four pallets delivered and no letters. The timer is written
    // after Play, so the chosen time stands whatever the crashes did to it. The six seconds at the
    // end let the summary arrive and store the grades, which callers read straight afterwards.
    void FinishAt(float seconds, int crashes) {
        CloseStartPopup();
        Play(4, "", crashes);
        ui->timer = seconds;
        ui->_levelFinished = false;
        ui->_isAtStart = false;
        ui->AdBeforeSummary();
        Seconds(6);
    }
};

TEST_F(ChallengesTest, ThreePopupsInOneDisplayShowFirstThirdSecond) {
    Load(5);
    // With the second and third arguments empty the name goes to the centred label, the one
    // PopupName reads. The first call shows at once and the other two queue up, the newest to be
    // taken first.
    ui->ShowChallengeCompletedPopup("first", "", "", false);
    ui->ShowChallengeCompletedPopup("second", "", "", false);
    ui->ShowChallengeCompletedPopup("third", "", "", false);
    EXPECT_EQ(PopupName(), "first");
    // 3.6 s outlasts one popup but not two, so each wait moves on by exactly one name.
    Seconds(3.6);
    EXPECT_EQ(PopupName(), "third");
    Seconds(3.6);
    EXPECT_EQ(PopupName(), "second");
    Seconds(3.6);
    EXPECT_FALSE(ui->_challengeCurrentlyShowing);
    EXPECT_TRUE(ui->_challengeNamesQueue.empty());
}

TEST_F(ChallengesTest, AnAnnouncementStrikesItsNameThroughAfterTwoSeconds) {
    Load(5);
    ui->ShowChallengeCompletedPopup("Find the poster", "poster", "Completed!", true);
    auto* card = ui->_tempChallengePopup->GetComponent<ChallengeCompletedPopup>();
    EXPECT_TRUE(card->_ChallengeName->gameObject()->activeSelf());
    EXPECT_FALSE(card->_ChallengeNameCentered->gameObject()->activeSelf());
    EXPECT_EQ(card->_ChallengeIcon->spriteName, card->_hardChallengeSprite);
    // Just past the two seconds, with the card still on screen. The strike is markup in the
    // label's text, so the text itself changes.
    Seconds(2.1);
    EXPECT_EQ(card->_ChallengeName->text, "[s]Find the poster[/s]");
}

TEST_F(ChallengesTest, TimeChallengeGradesByDifficulty) {
    struct Case {
        int difficulty;
        float time;
        int grade;
    };
    // Level times: easy 80, hard 40.
    const Case cases[] = {{0, 30, 1}, {1, 30, 2}, {2, 30, 0}, {1, 40, 1}, {0, 80, 0}};
    // Each case plays its own level, 5 to 9, so a grade stored by one case cannot show up in the
    // next.
    int level = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " at " << c.time << " s");
        Load(level, c.difficulty);
        // Cleared for each case, or an announcement from an earlier one would satisfy the searches
        // below.
        LogCapture::Clear();
        // The one crash keeps the crash-free challenge out of it, which difficulty 1 could
        // otherwise earn.
        FinishAt(c.time, 1);
        EXPECT_EQ(Profile().GetChallenge_2_Progress(level), c.grade);
        EXPECT_EQ(Profile().GetChallenge_3_Progress(level), 0);  // crashed
        // The announcement carries the limit as minutes and seconds: 80 s reads 01:20 and 40 s
        // reads 00:40. Grade 2 expects both announcements, grade 1 the first alone.
        const bool easyPopup = LogCapture::Contains("ShowPopup Called... " + Loc::Get("ChallengeName2Label") + " 01:20");
        const bool hardPopup = LogCapture::Contains("ShowPopup Called... " + Loc::Get("ChallengeName2HardLabel") + " 00:40");
        EXPECT_EQ(easyPopup, c.grade >= 1);
        EXPECT_EQ(hardPopup, c.grade == 2);
        ++level;
    }
}

TEST_F(ChallengesTest, ACrashFreeRunCountsOnHardOnly) {
    Load(5, 0);
    // 100 s is beyond both time limits, so the time challenge plays no part.
    FinishAt(100, 0);
    EXPECT_EQ(Profile().GetChallenge_3_Progress(5), 0);
    Load(6, 1);
    FinishAt(100, 0);
    EXPECT_EQ(Profile().GetChallenge_3_Progress(6), 1);
}

TEST_F(ChallengesTest, LettersAnnounceBothGradesAndTheSummaryStoresThem) {
    Load(5, 1);
    CloseStartPopup();
    Seconds(4);  // the start hint has gone
    // 20 s is within the level's 30 s letters limit, so the last letter earns both grades at once.
    ui->timer = 20;
    for (const char* letter : {"F", "O", "R", "K"}) ui->CollectLetters(letter);
    EXPECT_TRUE(ui->_forkCollected);
    EXPECT_EQ(ui->_allLettersCollectTime, 20);
    EXPECT_TRUE(Logged("ShowPopup Called... " + Loc::Get("ChallengeName1Label")));
    EXPECT_TRUE(Logged("ShowPopup Called... " + Loc::Get("ChallengeName1HardLabel") + " 00:30"));
    EXPECT_EQ(ui->_challengeNamesQueue.size(), 1u);  // the hard grade waits its turn
    ui->timer = 35;
    ui->CollectLetters("K");  // a fifth pickup moves the time on
    EXPECT_EQ(ui->_allLettersCollectTime, 35);
    EXPECT_EQ(ui->_F->alpha, 1);
    // The extra pickup left 35 s, which would miss the hard grade. Both times go back to 20 so
    // that the summary stores grade 2.
    ui->timer = 20;
    ui->_allLettersCollectTime = 20;
    ui->_levelFinished = false;
    ui->_isAtStart = false;
    ui->AdBeforeSummary();
    Seconds(6);
    EXPECT_EQ(Profile().GetChallenge_1_Progress(5), 2);
    // Index 3 is the hard letters line, struck through because it was earned.
    EXPECT_EQ(ui->_challengesNamesLabels[3]->text, "[s]" + Loc::Get("ChallengeName1HardLabel") + " 00:30[/s]");
}

TEST_F(ChallengesTest, OnePosterCompletesItsChallengeAndJoinsTheCollection) {
    Load(5, 0);
    CloseStartPopup();
    ui->CompletePostersChallenge();
    EXPECT_TRUE(Active("PosterPanel"));
    EXPECT_TRUE(ui->_controlsLocked);
    EXPECT_TRUE(ui->_timepaused);
    // The test does not expect one particular poster, only an id in this range, and keeps it to
    // look up the same item in the profile later.
    const int poster = ui->_unlockedPosterId;
    EXPECT_GE(poster, 150);
    EXPECT_LE(poster, 191);
    Run("tap \"UI Root/PosterPanel/ClaimButton\"");
    Seconds(0.4);
    EXPECT_FALSE(Active("PosterPanel"));
    EXPECT_FALSE(ui->_controlsLocked);
    Play(4, "", 0);
    ui->_levelFinished = false;
    ui->_isAtStart = false;
    ui->AdBeforeSummary();
    Seconds(6);
    EXPECT_EQ(Profile().GetChallenge_4_Progress(5), 1);
    EXPECT_EQ(Profile().GetItemUnlockData(poster), 1);
    EXPECT_TRUE(Profile()._newPoster);
}

TEST_F(ChallengesTest, ASecondPosterSpoilsThePosterChallenge) {
    Load(5, 0);
    CloseStartPopup();
    ui->CompletePostersChallenge();
    ui->ClaimPoster();
    Seconds(0.4);
    ui->CompletePostersChallenge();
    ui->ClaimPoster();
    Seconds(0.4);
    ui->CompletePostersChallenge();  // a third counts no more
    // The count stops at 2. The challenge needs exactly one poster, so further finds cannot win it
    // back.
    EXPECT_EQ(ui->_postersFound, 2);
    ui->ClaimPoster();
    Seconds(0.4);
    Play(4, "", 0);
    ui->_levelFinished = false;
    ui->_isAtStart = false;
    ui->AdBeforeSummary();
    Seconds(6);
    EXPECT_EQ(Profile().GetChallenge_4_Progress(5), 0);
}
}  // namespace
