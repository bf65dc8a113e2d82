// The end of a rodeo run as the player sees it: the counter of each kind of
// rodeo level, the summary that scores the time against the level's best
// time, the post to the level's leaderboard and the leaderboard page, and the
// failed run's own screen.
#include <gtest/gtest.h>

#include <memory>

#include "RodeoFixture.h"
#include "RodeoLevelTexts.h"
#include "core/AchievementBook.h"
#include "level/DeliveryTrigger.h"
#include "level/palletBase.h"
#include "platform/core/Config.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/SocialService.h"
#include "platform/ui/Loc.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "rodeo/Basketball.h"
#include "rodeo/BowlingPin.h"

namespace {
using RodeoLevelTexts::kBasketball;
using RodeoLevelTexts::kBowling;
// A leaderboard service holding a board of other drivers; it notes every
// request and answers at once.
class BoardService final : public SocialService {
public:
    bool signedIn = true;
    std::vector<LeaderboardEntry> top;
    LeaderboardEntry own{"me", "Me", 0, 0};
    std::vector<std::string> requests;

    bool IsSignedIn() const override { return signedIn; }
    void SignIn(std::function<void(bool)> done) override { done(signedIn = true); }
    void SignOut() override { signedIn = false; }
    std::string PlayerId() const override { return own.userId; }
    std::string PlayerName() const override { return own.userName; }
    void ReportProgress(const std::string& id, double, std::function<void(bool)>) override {
        requests.push_back("achievement " + id);
    }
    void IncrementAchievement(const std::string&, int, std::function<void(bool)>) override {}
    void LoadAchievements(std::function<void(const std::vector<AchievementState>&)> done) override { done({}); }
    void ReportScore(long long score, const std::string& board, std::function<void(bool)>) override {
        requests.push_back("score " + board + " " + std::to_string(score));
    }
    void LoadScores(const std::string& board, int rows, std::function<void(const LeaderboardPage&)> done) override {
        requests.push_back("load " + board + " " + std::to_string(rows));
        LeaderboardPage page;
        page.valid = true;
        page.boardId = board;
        page.top = top;
        page.player = own;
        done(page);
    }
    void LoadUserNames(const std::vector<std::string>& ids,
                       std::function<void(const std::vector<std::string>&)> done) override {
        std::vector<std::string> names;
        for (const std::string& id : ids) {
            std::string name = id;
            for (const LeaderboardEntry& e : top) {
                if (e.userId == id) name = e.userName;
            }
            names.push_back(name);
        }
        done(names);
    }
    bool Requested(const std::string& line) const {
        return std::find(requests.begin(), requests.end(), line) != requests.end();
    }
};

// Two pallets in a hall, no one near them.
const char* const kPallets = R"(level 173
mode rodeo
leaderboard 2
besttime 60
start north
person 1 pingpong
point 1 3 2 walk
point 1 16 2 walk
map
##################
#................#
#................#
#................#
#...1.......2....#
#................#
#................#
#..aa.......bb...#
#..aa.......bb...#
#........S.......#
#................#
#................#
##################
end
)";



// A man standing four metres ahead of the forklift.
const char* const kManAhead = R"(level 174
mode rodeo
leaderboard 3
besttime 60
start north
person 1
point 1 9 5 stand
map
##################
#................#
#................#
#..1.............#
#................#
#................#
#................#
#..aa............#
#..aa............#
#........S.......#
#................#
##################
end
)";

std::string Board(int n) { return AchievementBook::LeaderboardId(n); }
}  // namespace

class RodeoSummaryTest : public RodeoFixture {
protected:
    void SetUp() override {
        RodeoFixture::SetUp();
        // No interstitial loads, so each summary follows its run at once.
        Config::Override("adverts.mode", "fail");
        auto service = std::make_unique<BoardService>();
        social = service.get();
        Social::Set(std::move(service));
    }
    void Start(const char* text, const std::string& scene, int id) {
        LoadRodeo(text, scene, id);
        ui->_levelFinished = false;
        ui->_isAtStart = false;
    }
    std::string Text(const std::string& path) { return Run("text \"UI Root/" + path + "\"").get<std::string>(); }
    bool Active(const std::string& path) { return Run("active \"UI Root/" + path + "\"").get<bool>(); }
    std::string Score(const std::string& row) { return Text("RodeoSummary/Movable/ScorePage/ScoreCard/" + row); }

    // Both pallets into their spots, the last at `seconds` on the clock.
    void DeliverBoth(float seconds) {
        for (int n : {1, 2}) {
            palletBase* pallet = rlm->_pallets[static_cast<size_t>(n - 1)];
            DeliveryTrigger* zone =
                GameObject::Find("DeliveryZones/Zone (" + std::to_string(n) + ")")->GetComponent<DeliveryTrigger>();
            rlm->PickupPallet(pallet);
            if (n == 2) ui->timer = seconds;
            rlm->DeliverPallet(pallet, zone);
        }
    }
    void BoardOf(int players) {
        for (int r = 1; r <= players; ++r) {
            social->top.push_back({"u" + std::to_string(r), "Driver " + std::to_string(r), r, 30000 - 1000L * r});
        }
    }
    std::vector<std::string> Row(int r) const {
        return {ui->_leaderboardRanks[static_cast<size_t>(r)]->text, ui->_leaderboardNames[static_cast<size_t>(r)]->text,
                ui->_leaderboardScores[static_cast<size_t>(r)]->text};
    }
    bool RowHighlighted(int r) const {
        return ui->_leaderboardNames[static_cast<size_t>(r)]->color == ui->_leaderboardPlayerColor;
    }

    BoardService* social = nullptr;
};

// Each kind of rodeo level counts what it needs in the pallet counter,
// shows its own picture there and announces its own task.
TEST_F(RodeoSummaryTest, EachKindOfRodeoLevelCountsItsOwnTargetAndShowsItsTask) {
    struct Kind {
        const char* text;
        const char* scene;
        int id;
        const char* counter;
        bool ball, pins;
        const char* task;
    };
    const Kind kinds[] = {{kPallets, "r_2", 173, "0/2", false, false, "ForkliftRodeoGameModeTask1"},
                          {kBasketball, "r_1", 172, "0/1", true, false, "ForkliftRodeoGameModeTask2"},
                          {kBowling, "r_4", 175, "0/6", false, true, "ForkliftRodeoGameModeTask3"}};
    for (const Kind& k : kinds) {
        LoadRodeo(k.text, k.scene, k.id);
        EXPECT_EQ(ui->_palletsDeliveryStatusLabel->text, k.counter) << k.scene;
        EXPECT_EQ(ui->_basketballIcon->activeSelf(), k.ball) << k.scene;
        EXPECT_EQ(ui->_bowlingPinIcon->activeSelf(), k.pins) << k.scene;
        EXPECT_FALSE(ui->_uiFork->activeSelf()) << k.scene;
        EXPECT_EQ(ui->_rodeoTaskDescriptionLabel->text, Loc::Get(k.task)) << k.scene;
    }
}

TEST_F(RodeoSummaryTest, AWonPalletRunIsScoredAgainstTheBestTimePostedAndLeadsToItsLeaderboard) {
    BoardOf(6);
    social->own = {"me", "Me", 12, 4000};
    Start(kPallets, "r_2", 173);
    ui->TimePenaltyOnCollision(rlm->_pallets[0]->gameObject(), 0);
    DeliverBoth(120);  // twice the best time: 5000, less 1000 for the crash
    EXPECT_TRUE(ui->_levelFinished);
    Seconds(6);
    ASSERT_TRUE(Active("RodeoSummary"));
    EXPECT_FALSE(Active("LevelSummary"));
    EXPECT_EQ(Score("Time/Points"), "5000");
    EXPECT_EQ(Score("Crashes/Count"), "1");
    EXPECT_EQ(Score("Crashes/Points"), "-1000");
    EXPECT_EQ(Score("Total/Points"), "4000");
    EXPECT_EQ(Score("Rewards/Cash/Value"), "$400");
    EXPECT_EQ(Score("Rewards/Experience/Value"), "10 XP");
    EXPECT_EQ(Score("Star1/Threshold"), "4000 " + Loc::Get("PtsLabel"));
    EXPECT_EQ(ui->_coin1Rodeo->spriteName, ui->_violetCoinSprite);
    EXPECT_EQ(ui->_coin2Rodeo->spriteName, ui->_greyCoinSprite);
    EXPECT_EQ(PlayerDataManager::Instance()->GetLevelProgress(173), 1);
    EXPECT_FLOAT_EQ(PlayerDataManager::Instance()->GetCashToBeAdded(), 400);
    // Rodeo level 2 posts to board 3 and read that board when the summary opened.
    EXPECT_TRUE(social->Requested("score " + Board(3) + " 4000"));
    EXPECT_TRUE(social->Requested("load " + Board(3) + " 5"));
    EXPECT_FALSE(social->Requested("achievement " + AchievementBook::AchievementId(12)));

    Run("tap \"UI Root/RodeoSummary/ContinueButton\"");
    Seconds(0.5);
    EXPECT_FLOAT_EQ(ui->summaryRodeoMovable->transform()->localPosition().x, -2500);
    EXPECT_EQ(Row(4), (std::vector<std::string>{"12", "Me", "4000"}));
    EXPECT_TRUE(RowHighlighted(4));
    Run("tap \"UI Root/RodeoSummary/Movable/LeaderboardPage/Card/BackButton\"");
    Seconds(0.5);
    EXPECT_FLOAT_EQ(ui->summaryRodeoMovable->transform()->localPosition().x, 0);
    Run("tap \"UI Root/RodeoSummary/ContinueButton\"");
    Seconds(0.5);
    Run("tap \"UI Root/RodeoSummary/ContinueButton\"");
    EXPECT_EQ(PlayerDataManager::Instance()->_goToLevelSelection, 199);
}

// The ball in the goal and six pins down win their runs; half the best time
// doubles the score, which earns every star and the top-rating achievement.
TEST_F(RodeoSummaryTest, TheMiniGamesWinTheirRunsAndScoreLikeAnyRodeoRun) {
    Start(kBasketball, "r_1", 172);
    Basketball& ball = *GameObject::Find("Machinery/Basketballs (1)/Basketball (1)")->GetComponent<Basketball>();
    GameObject& goal = *GameObject::Find("Machinery/Goal");
    ball.transform()->SetPosition(goal.transform()->position() + Vector3{0, 0.6f, -3});
    Frames(1);
    ball._rb->SetVelocity({0, 0, 2.5f});
    for (int f = 0; f < 180 && !ball._stopped; ++f) Frames(1);
    ASSERT_TRUE(ball._stopped);
    EXPECT_EQ(ui->_palletsDeliveryStatusLabel->text, "1/1");
    ui->timer = 18;  // the run ends two seconds later, at 20 of a best 40
    Seconds(8);
    ASSERT_TRUE(Active("RodeoSummary"));
    EXPECT_EQ(Score("Total/Points"), "20000");
    EXPECT_TRUE(social->Requested("score " + Board(2) + " 20000"));
    EXPECT_TRUE(social->Requested("achievement " + AchievementBook::AchievementId(12)));
    EXPECT_EQ(PlayerDataManager::Instance()->GetLevelProgress(172), 3);

    Start(kBowling, "r_4", 175);
    std::vector<BowlingPin*> pins = GameObject::Find("Machinery")->GetComponentsInChildren<BowlingPin>();
    ASSERT_EQ(pins.size(), 6u);
    for (BowlingPin* pin : pins) {
        pin->_rb->SetIsKinematic(true);
        pin->transform()->SetLocalPosition(pin->_initialPosition + Vector3{0.3f, 0, 0});
        Frames(2);
    }
    EXPECT_EQ(ui->_palletsDeliveryStatusLabel->text, "6/6");
    EXPECT_TRUE(ui->_ended);
    // The run ends three seconds after the sixth pin; the clock stops there.
    int frames = 0;
    for (; frames < 300 && !ui->_levelFinished; ++frames) Frames(1);
    EXPECT_NEAR(frames, 180, 3);
    ui->timer = 15;
    Seconds(8);
    ASSERT_TRUE(Active("RodeoSummary"));
    EXPECT_EQ(Score("Total/Points"), "20000");
    EXPECT_TRUE(social->Requested("score " + Board(5) + " 20000"));
}

// The top four with the player's own row fifth, highlighted; a player in the
// top five is highlighted in place and the fifth shows normally.
TEST_F(RodeoSummaryTest, TheLeaderboardPageShowsTheTopAndThePlayersOwnRow) {
    Start(kPallets, "r_2", 173);
    BoardOf(5);
    social->own = {"me", "Me", 12, 900};
    ui->ReadRodeoLeaderboard(2);
    EXPECT_TRUE(social->Requested("load " + Board(3) + " 5"));
    EXPECT_TRUE(ui->_leaderboardScreen->activeSelf());
    EXPECT_FALSE(ui->_loadingLeaderboardScreen->activeSelf());
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(Row(r)[1], "Driver " + std::to_string(r + 1)) << r;
        EXPECT_FALSE(RowHighlighted(r)) << r;
    }
    EXPECT_EQ(Row(4), (std::vector<std::string>{"12", "Me", "900"}));
    EXPECT_TRUE(RowHighlighted(4));

    social->top[1] = {"me", "Me", 2, 28000};
    social->own = social->top[1];
    ui->ReadRodeoLeaderboard(2);
    EXPECT_EQ(Row(1), (std::vector<std::string>{"2", "Me", "28000"}));
    EXPECT_TRUE(RowHighlighted(1));
    EXPECT_EQ(Row(4), (std::vector<std::string>{"5", "Driver 5", "25000"}));
    EXPECT_FALSE(RowHighlighted(4));

    // A short board leaves its empty rows dashed; any other id reads the lifetime pallets.
    social->top.resize(2);
    ui->ReadRodeoLeaderboard(9);
    EXPECT_TRUE(social->Requested("load " + Board(1) + " 5"));
    EXPECT_EQ(Row(3), (std::vector<std::string>{"-", "-", "-"}));
}

TEST_F(RodeoSummaryTest, SignedOutTheRunIsScoredButNothingIsReadOrPosted) {
    social->signedIn = false;
    Start(kPallets, "r_2", 173);
    DeliverBoth(60);
    Seconds(6);
    EXPECT_EQ(Score("Total/Points"), "10000");
    EXPECT_TRUE(social->requests.empty());
    EXPECT_EQ(Row(0), (std::vector<std::string>{"-", "-", "-"}));
}

// Driving into a person: the fail message stands over them, then the failed
// screen alone, no score and no post; its continue returns to the rodeo page.
TEST_F(RodeoSummaryTest, DrivingIntoAPersonShowsTheFailMessageThenTheFailedSummary) {
    LoadRodeo(kManAhead, "r_3", 174);
    Vector3 at = Person(1)->_BaseTransform->position();
    ASSERT_TRUE(DriveTowards(at, 0.4f, [&] { return HitBox(1)->_stopped; }, 10));
    EXPECT_TRUE(ui->_rodeoFailMessage->activeSelf());
    const UIAnchor* anchor = ui->_rodeoFailMessage->GetComponent<UIAnchor>();
    ASSERT_TRUE(anchor);
    EXPECT_EQ(anchor->target.get(), HitBox(1)->gameObject());
    Seconds(3.1);
    EXPECT_FALSE(ui->_rodeoFailMessage->activeSelf());
    EXPECT_TRUE(Active("RodeoFailedSummary"));
    EXPECT_FALSE(Active("RodeoSummary"));
    Seconds(5);
    EXPECT_TRUE(social->requests.empty());
    EXPECT_EQ(PlayerDataManager::Instance()->GetLevelProgress(174), 0);
    Run("tap \"UI Root/RodeoFailedSummary/Card/Continue\"");
    EXPECT_EQ(PlayerDataManager::Instance()->_goToLevelSelection, 199);
}
