/*
 * Checks how the player profile turns unlocks, crash counts and delivered pallets into requests to
 * the social service and into entries of its own achievement table. A recording service takes the
 * place of the real one: it keeps requests as text lines and answers a load with the reply a test
 * has set. The fixture overrides the configured ids and installs the service before it creates the
 * profile. The full set can be earned through the local table or through the service's list, so
 * the tests leave one of them without a full set while they check the other.
 */
#include <gtest/gtest.h>

#include "ProfileFixture.h"
#include "core/AchievementBook.h"
#include "platform/core/Config.h"

namespace {
// Keeps every request the profile makes, one line each.
class RecordingSocialService final : public SocialService {
public:
    bool signedIn = true;
    std::vector<std::string> requests;
    // Empty unless a test fills it, so the load that follows an unlock finds nothing completed.
    std::vector<AchievementState> reply;

    bool IsSignedIn() const override { return signedIn; }
    // The assignment sets the flag and passes true on, so the callback runs before SignIn returns.
    void SignIn(std::function<void(bool)> done) override { done(signedIn = true); }
    void SignOut() override { signedIn = false; }
    std::string PlayerId() const override { return "p"; }
    std::string PlayerName() const override { return "P"; }
    void ReportProgress(const std::string& id, double percent, std::function<void(bool)>) override {
        // The cast drops the fraction, so 100.0 is kept as 100. The result callback is not called,
        // here or in the increment and score reports.
        requests.push_back("progress " + id + " " + std::to_string(static_cast<int>(percent)));
    }
    void IncrementAchievement(const std::string& id, int steps, std::function<void(bool)>) override {
        requests.push_back("increment " + id + " " + std::to_string(steps));
    }
    void LoadAchievements(std::function<void(const std::vector<AchievementState>&)> done) override {
        requests.push_back("load");
        // Answers within the call, so a test can check the outcome right away without running
        // frames.
        done(reply);
    }
    void ReportScore(long long score, const std::string& board, std::function<void(bool)>) override {
        requests.push_back("score " + board + " " + std::to_string(score));
    }
    void LoadScores(const std::string&, int, std::function<void(const LeaderboardPage&)>) override {}
    void LoadUserNames(const std::vector<std::string>&, std::function<void(const std::vector<std::string>&)>) override {}
};

// Adds one open state at 50 percent to the completed ones: Completed(13) returns 14 states, which
// tells counting completed ones from counting the whole list.
std::vector<AchievementState> Completed(int count) {
    std::vector<AchievementState> states;
    for (int i = 0; i < count; ++i) states.push_back({"a" + std::to_string(i), 100, 0, true});
    states.push_back({"open", 50, 0, false});
    return states;
}

// Every achievement held: the plain ones at 1, the crash counters at their goals.
std::vector<int> FullSet() {
    // As long as the profile's own table; entries from 15 on stay 0 and the set is complete
    // without them.
    std::vector<int> table(50, 0);
    for (int i : {0, 3, 4, 5, 7, 8, 9, 11, 12, 13}) table[static_cast<size_t>(i)] = 1;
    table[1] = 1;
    table[10] = 1;
    table[2] = 150;
    table[6] = 15;
    table[14] = 50;
    return table;
}
}  // namespace

class AchievementsTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // The position in the list is the achievement number, and number 1 has no id. Leaderboards
        // are numbered from 1 instead, so board 3 is L3.
        Config::Override("achievements.ids", Json::array({"A0", "", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9",
                                                          "A10", "A11", "A12", "A13", "A14"}));
        Config::Override("achievements.fullSet", "FULL");
        Config::Override("leaderboards.ids", Json::array({"L1", "L2", "L3", "L4", "L5", "L6"}));
        auto service = std::make_unique<RecordingSocialService>();
        // The pointer is taken before the move hands ownership to Social; it is valid only while
        // Social keeps this service.
        social = service.get();
        Social::Set(std::move(service));
        profile = NewProfile();
    }

    RecordingSocialService* social = nullptr;
    PlayerDataManager* profile = nullptr;
};

TEST_F(AchievementsTest, SignedOutNothingIsSentOrRecorded) {
    social->signedIn = false;
    const std::vector<int> before = profile->achievementsSaveDataTable;
    LogCapture::Clear();
    profile->UnlockAchievement(4);
    profile->UnlockFullAchievement();
    profile->AchievementIncrement(1, 1);
    profile->PostScoreOnLeaderboard(2, 40);
    profile->PalletsDeliveredIcrement(3);
    EXPECT_EQ(profile->achievementsSaveDataTable, before);
    EXPECT_EQ(social->requests, std::vector<std::string>{});
    // The attempt is logged although no request goes out.
    EXPECT_TRUE(LogCapture::Contains("Incrementing achievement"));
    EXPECT_EQ(profile->_totalPalletsDelivered, 3) << "the pallet count is the player's own";
}

TEST_F(AchievementsTest, UnlockReportsTheConfiguredIdAndMarksTheTable) {
    profile->UnlockAchievement(4);
    // The report must come before the load of the service's list.
    EXPECT_EQ(social->requests, (std::vector<std::string>{"progress A4 100", "load"}));
    std::vector<int> expected(50, 0);
    // Unlocking 4 marks entries 1 and 10 as well.
    expected[4] = expected[10] = expected[1] = 1;
    EXPECT_EQ(profile->achievementsSaveDataTable, expected);
    // A number without an identifier still goes out with an empty one.
    social->requests.clear();
    // 20 lies past the 15 configured ids but within the 50 entries of the table, so it can still
    // be marked.
    profile->UnlockAchievement(20);
    EXPECT_EQ(social->requests.front(), "progress  100");
    EXPECT_EQ(profile->achievementsSaveDataTable[20], 1);
}

TEST_F(AchievementsTest, FullSetIsAwardedOnlyWhenEveryCounterReachedItsGoal) {
    // Each pair leaves a single entry short of its goal: 14 of 15, 149 of 150, 49 of 50, or a
    // plain one at 0.
    const std::pair<int, int> shortBy[] = {{6, 14}, {2, 149}, {14, 49}, {0, 0}, {13, 0}};
    for (const auto& [entry, value] : shortBy) {
        SCOPED_TRACE("entry " + std::to_string(entry) + " at " + std::to_string(value));
        EXPECT_TRUE(AchievementBook::FullSetComplete(FullSet()));
        std::vector<int> table = FullSet();
        table[static_cast<size_t>(entry)] = value;
        EXPECT_FALSE(AchievementBook::FullSetComplete(table));
        profile->achievementsSaveDataTable = table;
        social->requests.clear();
        // Unlocking something unrelated (number 1 has no identifier) re-checks the set.
        profile->UnlockAchievement(1);
        EXPECT_EQ(std::count(social->requests.begin(), social->requests.end(), "progress FULL 100"), 0);
    }
    // Entries 1 and 10 come with the unlock itself.
    profile->achievementsSaveDataTable = FullSet();
    profile->achievementsSaveDataTable[1] = profile->achievementsSaveDataTable[10] = 0;
    social->requests.clear();
    profile->UnlockAchievement(4);
    // The service's reply is empty here, so the one award can only come from the table.
    EXPECT_EQ(std::count(social->requests.begin(), social->requests.end(), "progress FULL 100"), 1);
    EXPECT_EQ(profile->achievementsSaveDataTable[10], 1);
}

TEST_F(AchievementsTest, ThirteenCompletedAtTheServiceAwardTheFullSet) {
    // Only exactly 13 completed gives the award; 12 and 14 both give none.
    const std::pair<int, int> cases[] = {{13, 1}, {12, 0}, {14, 0}};
    for (const auto& [completed, awards] : cases) {
        social->reply = Completed(completed);
        social->requests.clear();
        profile->CheckForFullAchievement();
        EXPECT_EQ(std::count(social->requests.begin(), social->requests.end(), "progress FULL 100"), awards)
            << completed << " completed";
    }
    social->reply.clear();
    LogCapture::Clear();
    profile->CheckForFullAchievement();
    EXPECT_TRUE(LogCapture::Contains("No achievements returned"));
}

TEST_F(AchievementsTest, CrashIncrementsCountInTheirOwnEntries) {
    struct Case {
        int number;
        int entry;
        const char* request;
    };
    // The crash number is neither the table entry nor the id's number: number 3 counts in entry 2
    // and goes out as A2. The entries differ, so each ends at 2 and the counts don't add up across
    // the loop.
    const Case cases[] = {{3, 2, "increment A2 2"}, {2, 14, "increment A14 2"}, {1, 6, "increment A6 2"}};
    for (const Case& c : cases) {
        profile->AchievementIncrement(c.number, 2);
        EXPECT_EQ(profile->achievementsSaveDataTable[static_cast<size_t>(c.entry)], 2) << c.number;
        EXPECT_EQ(social->requests.back(), c.request);
    }
    const std::vector<int> before = profile->achievementsSaveDataTable;
    // Number 7 has no counter: the request goes out with an empty id and the table stays as it
    // was.
    profile->AchievementIncrement(7, 1);
    EXPECT_EQ(social->requests.back(), "increment  1");
    EXPECT_EQ(profile->achievementsSaveDataTable, before);
}

TEST_F(AchievementsTest, ScoresGoToTheConfiguredLeaderboards) {
    profile->PostScoreOnLeaderboard(3, 77);
    EXPECT_EQ(social->requests.back(), "score L3 77");
    profile->PostScoreOnLeaderboard(7, 5);
    EXPECT_EQ(social->requests.back(), "score  5");
    profile->PalletsDeliveredIcrement(4);
    // The score sent is the running total, so the second delivery of 4 posts 8.
    profile->PalletsDeliveredIcrement(4);
    EXPECT_EQ(profile->_totalPalletsDelivered, 8);
    EXPECT_EQ(social->requests.back(), "score L1 8");
}

TEST_F(AchievementsTest, TheGameConfigurationNamesEveryAchievementButNumberOne) {
    // Without the reload the checks would read the ids SetUp put in, not the game's own.
    Config::Reload();
    for (int n = 0; n <= 14; ++n) EXPECT_EQ(AchievementBook::AchievementId(n).empty(), n == 1) << n;
    EXPECT_FALSE(AchievementBook::FullSetId().empty());
    for (int n = 1; n <= 6; ++n) EXPECT_FALSE(AchievementBook::LeaderboardId(n).empty()) << n;
    // Just outside both ranges, 0 for boards and 15 for achievements, the lookup gives an empty
    // id.
    EXPECT_TRUE(AchievementBook::LeaderboardId(0).empty());
    EXPECT_TRUE(AchievementBook::AchievementId(15).empty());
}
