/*
 * Checks the local social service: what it records for a signed-in player, what it reads back from
 * its file, and what it refuses when signed out. A service is filled and destroyed, then a second
 * one over the same path must give the same achievements and scores. The damage test overwrites
 * the file between the two and expects the state before the last write.
 */
#include <filesystem>

#include "platform/core/Assets.h"
#include "platform/core/Config.h"
#include "platform/core/Log.h"
#include "platform/services/SocialService.h"
#include "support/EngineTest.h"
#include "Logged.h"

using SocialServiceTest = EngineTest;

TEST_F(SocialServiceTest, KeepsProgressAndBestScoresForTheLocalPlayer) {
    std::string store = TempPath("social.json");
    {
        LocalSocialService s(store, true, "Ola");
        bool reported = false;
        // The callback runs before the call returns, so its result can be checked on the next
        // line.
        s.ReportProgress("ach_a", 100, [&](bool ok) { reported = ok; });
        EXPECT_TRUE(reported);
        s.IncrementAchievement("ach_b", 3, nullptr);
        s.ReportScore(500, "lb_1", nullptr);
        // Lower than the 500 already held, so it must not replace the best score.
        s.ReportScore(300, "lb_1", nullptr);
        bool refused = true;
        s.ReportProgress("", 100, [&](bool ok) { refused = !ok; });
        EXPECT_TRUE(refused);
    }
    LocalSocialService again(store, true, "Ola");
    EXPECT_EQ(again.BestScore("lb_1"), 500);
    std::vector<AchievementState> list;
    again.LoadAchievements([&](const auto& a) { list = a; });
    // Only ach_a and ach_b: the report with an empty id left no entry behind.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].completed);
    EXPECT_EQ(list[1].steps, 3);
    LeaderboardPage page;
    again.LoadScores("lb_1", 5, [&](const LeaderboardPage& p) { page = p; });
    EXPECT_TRUE(page.valid);
    ASSERT_EQ(page.top.size(), 1u);
    EXPECT_EQ(page.top[0].userName, "Ola");
    EXPECT_EQ(page.player.value, 500);
}

// One wrongly typed entry used to empty the file at the next write: every
// achievement and best score gone. Now the file is kept aside and the
// previous generation is read.
TEST_F(SocialServiceTest, DamagedFileIsKeptAsideAndTheBackupServes) {
    const std::string damaged[] = {
        R"({"achievements":[{"id":"ach_a","percent":"50"}]})",
        R"({"achievements":[{"id":"ach_a","steps":4294967297}]})",
        R"({"scores":[{"board":"lb_1","value":1e300}]})",
        "{\"scores\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
    };
    for (size_t i = 0; i < std::size(damaged); ++i) {
        SCOPED_TRACE(damaged[i].substr(0, 60));
        const std::string store = TempPath("damaged-social-" + std::to_string(i) + ".json");
        {
            LocalSocialService s(store, true, "Ola");
            // The order matters. The score is written first, and writing the achievement then
            // makes that file the backup, so the backup holds the score of 500 but not ach_a.
            s.ReportScore(500, "lb_1", nullptr);
            s.ReportProgress("ach_a", 100, nullptr);
        }
        ASSERT_TRUE(WriteFileAtomic(store, damaged[i]).ok());
        LogCapture::Clear();
        LocalSocialService again(store, true, "Ola");
        EXPECT_EQ(again.BestScore("lb_1"), 500) << "the backup was written before the achievement";
        EXPECT_TRUE(Logged("recovered from its backup"));
        bool asideKept = false;
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(store).parent_path())) {
            // The prefix holds the whole store name, such as damaged-social-0.json.damaged-, so a
            // file kept by another case in the same directory does not count.
            asideKept |= e.path().filename().string().starts_with(std::filesystem::path(store).filename().string() + ".damaged-");
        }
        EXPECT_TRUE(asideKept);
    }
}

TEST_F(SocialServiceTest, SignedOutRecordsNothingAndTheConfigurationDecidesTheStart) {
    LocalSocialService s(TempPath("social.json"), false, "Ola");
    s.ReportProgress("ach_a", 100, nullptr);
    s.ReportScore(10, "lb_1", nullptr);
    EXPECT_TRUE(s.achievements().empty());
    EXPECT_EQ(s.BestScore("lb_1"), 0);
    LeaderboardPage page;
    s.LoadScores("lb_1", 5, [&](const LeaderboardPage& p) { page = p; });
    EXPECT_FALSE(page.valid);

    EXPECT_TRUE(Social::Get().IsSignedIn());
    Config::Override("social.startSignedIn", false);
    // Drops the current service so that the next Get makes one from the changed setting; the
    // override alone is not relied on to reach a service already made.
    Social::Set(nullptr);
    EXPECT_FALSE(Social::Get().IsSignedIn());
}
