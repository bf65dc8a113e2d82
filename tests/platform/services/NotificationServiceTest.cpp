/*
 * Checks that local reminders are shown once when due, that they outlast the service object
 * through its store file, and that a damaged store is replaced by its backup. Time comes from a
 * clock the tests move by hand, and shown reminders go to a callback, so nothing waits for real
 * time. Making a second service over the same path plays the part of a restart. One further test
 * covers how analytics reports a start or a refusal.
 */
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/NotificationService.h"
#include "support/EngineTest.h"
#include "Logged.h"

namespace {
using namespace std::chrono;

// Starts at a fixed moment. The services read it through a lambda that captures it by reference,
// so adding to now moves their time too.
struct FakeClock {
    system_clock::time_point now = system_clock::time_point(seconds(1'800'000'000));
};

LocalNotification Note(const std::string& title, system_clock::time_point when) { return {title, "text", when, "Korvix channel"}; }
}  // namespace

using NotificationServiceTest = EngineTest;

TEST_F(NotificationServiceTest, DueRemindersAreShownOnceAndTheScheduleSurvivesARestart) {
    FakeClock clock;
    std::vector<std::string> shown;
    std::string store = TempPath("notifications.json");
    // Each call makes a new service over the same file, clock and list of shown titles.
    auto make = [&] {
        return std::make_unique<LocalNotificationService>(store, [&] { return clock.now; },
                                                          [&](const LocalNotification& n) { shown.push_back(n.title); });
    };
    {
        auto s = make();
        // Three days ahead, so it is still waiting when the clock has moved 61 minutes and the
        // pallet notice is due.
        s->Schedule(0, Note("come back", clock.now + minutes(4320)));
        s->Schedule(1, Note("pallet", clock.now + minutes(60)));
        EXPECT_EQ(s->GetStatus(1), NotificationStatus::Scheduled);
        EXPECT_EQ(s->GetStatus(7), NotificationStatus::Absent);
    }
    // The game is closed while the pallet notice falls due; the next start shows it.
    clock.now += minutes(61);
    auto s = make();
    ASSERT_EQ(shown, std::vector<std::string>{"pallet"});
    EXPECT_EQ(s->GetStatus(1), NotificationStatus::Delivered);
    // The restart has already shown the pallet notice; an update must not show it a second time.
    s->Update();
    EXPECT_EQ(shown.size(), 1u);
    // Replacing a scheduled one moves its time; clearing the shade drops delivered ones.
    s->Replace(0, Note("come back", clock.now + minutes(10)));
    s->CancelAllDisplayed();
    EXPECT_EQ(s->GetStatus(1), NotificationStatus::Absent);
    EXPECT_EQ(s->GetStatus(0), NotificationStatus::Scheduled);
    // One minute past the replaced time. The first time given for this reminder would still be
    // 4248 minutes away.
    clock.now += minutes(11);
    s->Update();
    EXPECT_EQ(shown.back(), "come back");
    // Cancels only what is still waiting: a reminder already delivered keeps its status.
    s->CancelAllScheduled();
    EXPECT_EQ(s->GetStatus(0), NotificationStatus::Delivered);
}

TEST_F(NotificationServiceTest, AnalyticsStartsWithItsEnvironmentOrReportsWhyNot) {
    // Any start value but the empty text will do, since an empty error is what reports success.
    std::string error = "unset";
    Analytics::Initialize({"production"}, [&](const std::string& e) { error = e; });
    EXPECT_EQ(error, "");
    EXPECT_TRUE(Analytics::started());
    EXPECT_EQ(Analytics::environment(), "production");
    Analytics::Initialize({""}, [&](const std::string& e) { error = e; });
    EXPECT_EQ(error, "no analytics environment given");
}

// A schedule edited or damaged by hand: each start must survive it, keep the
// file aside and come back from the backup of the previous write.
TEST_F(NotificationServiceTest, DamagedScheduleIsKeptAsideAndTheBackupServes) {
    FakeClock clock;
    const std::string damaged[] = {
        R"({"notifications":[{"id":1,"fire":10000000000000}]})",
        R"({"notifications":[{"id":1,"fire":1e300}]})",
        R"({"notifications":[{"id":1,"fire":9223372036854775807}]})",
        R"({"notifications":[{"id":1,"fire":-9223372036854775808}]})",
        R"({"notifications":[{"id":"1"}]})",
        R"({"notifications":5})",
        "{\"notifications\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
    };
    for (size_t i = 0; i < std::size(damaged); ++i) {
        SCOPED_TRACE(damaged[i].substr(0, 60));
        // Each case has its own file, so the backup of one cannot serve another.
        const std::string store = TempPath("damaged-schedule-" + std::to_string(i) + ".json");
        auto make = [&] { return LocalNotificationService(store, [&] { return clock.now; }, [](const LocalNotification&) {}); };
        {
            auto s = make();
            s.Schedule(0, Note("come back", clock.now + minutes(60)));
            // This second write turns the file with the first reminder alone into the backup,
            // which is why reminder 1 is absent after the recovery.
            s.Schedule(1, Note("pallet", clock.now + minutes(90)));
        }
        ASSERT_TRUE(WriteFileAtomic(store, damaged[i]).ok());
        LogCapture::Clear();
        auto s = make();
        EXPECT_EQ(s.GetStatus(0), NotificationStatus::Scheduled) << "the backup holds the first reminder";
        EXPECT_EQ(s.GetStatus(1), NotificationStatus::Absent);
        EXPECT_TRUE(Logged("recovered from its backup"));
    }
}
