// The game's local reminders and the analytics start-up.
#include <gtest/gtest.h>

#include "core/GameClock.h"
#include "platform/core/Config.h"
#include "platform/engine/GameObject.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/NotificationService.h"
#include "platform/ui/Loc.h"
#include "services/InitializeUGS.h"
#include "services/mobileNotifications.h"
#include "support/EngineTest.h"

namespace {
using namespace std::chrono;

// Runs the reminders against a frozen clock and a service on a temporary file. Tests move time by
// freezing the clock at a later moment, and delivery is recorded in shown instead of reaching the
// system.
class NotificationsTest : public EngineTest {
protected:
    // 4 May 2026, 09:00 on the system clock's time scale; expected fire times are written as
    // offsets from it.
    static inline const GameClock::TimePoint kNow = sys_days{year{2026} / 5 / 4} + hours{9};

    void SetUp() override {
        EngineTest::SetUp();
        GameClock::Freeze(kNow);
        UseService();
    }
    void TearDown() override {
        GameClock::Freeze(std::nullopt);
        // The service's callback captures this fixture, so it is unregistered while the fixture is
        // still alive.
        Notifications::Set(nullptr);
        EngineTest::TearDown();
    }
    // The service keeps its schedule in a file, as it does between runs.
    void UseService() {
        auto service = std::make_unique<LocalNotificationService>(
            TempPath("notifications.json"), [] { return GameClock::Now(); },
            [this](const LocalNotification& n) { shown.push_back(n.title); });
        // The pointer is taken before ownership moves to Notifications. It serves only as long as
        // that service stays registered, so UseService sets it anew on each call.
        local = service.get();
        Notifications::Set(std::move(service));
    }
    // A new run of the game: a new engine, its clock at zero.
    void Restart() {
        // The automation was built on the engine, so it goes first. The data folder and the
        // schedule file stay, which is how the new run finds the old reminders.
        automation.reset();
        engine.reset();
        engine = std::make_unique<Engine>(EngineOptions{true, 1, dataDir, ""});
        automation = std::make_unique<Automation>(*engine, kFrame, [this] { engine->Frame(kFrame); });
        UseService();
    }
    mobileNotifications& Component() {
        GameObject* go = GameObject::Create("Notifications");
        mobileNotifications* n = go->AddComponent<mobileNotifications>();
        // One frame lets the component start, which on a cold start schedules the come-back
        // reminder before the test goes on.
        Frames(1);  // Start
        return *n;
    }
    std::vector<LocalNotificationService::Entry> Entries() const { return local->entries(); }

    LocalNotificationService* local = nullptr;
    std::vector<std::string> shown;
};
}  // namespace

TEST_F(NotificationsTest, StartingTwiceWithinThreeDaysLeavesOneReminderFromTheLastStart) {
    Component().SendNotification("Pallet", "Ready", 60, mobileNotifications::_idPallet);
    // The come-back reminder from the start, plus the pallet notice.
    ASSERT_EQ(Entries().size(), 2u);
    Restart();
    // 30 hours is well inside the three days, so the first reminder is still waiting when the
    // second start replaces it.
    GameClock::Freeze(kNow + hours(30));
    Component();
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), 1u) << "a cold start drops every other reminder";
    EXPECT_EQ(entries[0].id, mobileNotifications::_idDaily);
    // 4320 minutes are three days, counted from the second start: 5 May 15:00 gives 8 May 15:00.
    EXPECT_EQ(entries[0].notification.fireTime, kNow + hours(30) + minutes(4320));
    EXPECT_EQ(entries[0].notification.title, Loc::Get("HeyComeBackLabel"));
    EXPECT_EQ(entries[0].notification.text, Loc::Get("AnotherLevelsAreWaiting"));
    EXPECT_EQ(entries[0].notification.channel, "Korvix channel");
    ASSERT_EQ(local->channels().size(), 1u);
    EXPECT_EQ(local->channels()[0].name, "Ardeno");
    EXPECT_EQ(local->channels()[0].description, "Generic notifications");
    EXPECT_EQ(local->channels()[0].importance, 3);
}

TEST_F(NotificationsTest, AStartLaterInARunKeepsTheSchedule) {
    // Six seconds are 360 frames, run before the component exists, so its start no longer counts
    // as a cold one.
    Seconds(6);
    Component();
    EXPECT_TRUE(Entries().empty()) << "only a cold start schedules the come-back reminder";
}

// Delays are in minutes and one id holds one entry. The notice sent at minute 0 is due at 60;
// sending it again at minute 20 moves it to 80. Once delivered, sending at minute 90 makes it wait
// again, until 150.
TEST_F(NotificationsTest, APalletNoticeReplacesAWaitingOneAndRenewsADeliveredOne) {
    mobileNotifications& n = Component();
    n.SendNotification("Pallet", "Ready", 60, 1);
    GameClock::Freeze(kNow + minutes(20));
    n.SendNotification("Pallet", "Ready again", 60, 1);
    // Entries returns a copy, so the list is read afresh on each call; the filter leaves out the
    // come-back reminder.
    auto pallet = [&] {
        std::vector<LocalNotificationService::Entry> found;
        for (const auto& e : Entries()) {
            if (e.id == 1) found.push_back(e);
        }
        return found;
    };
    ASSERT_EQ(pallet().size(), 1u);
    EXPECT_EQ(pallet()[0].notification.fireTime, kNow + minutes(80));
    EXPECT_EQ(pallet()[0].notification.text, "Ready again");

    GameClock::Freeze(kNow + minutes(90));
    // Minute 90 is past the pallet's 80 but far from the come-back reminder's 4320, so only one
    // title is shown. The delivered entry stays in the list, marked as such.
    local->Update();
    ASSERT_TRUE(pallet()[0].delivered);
    EXPECT_EQ(shown, std::vector<std::string>{"Pallet"});
    n.SendNotification("Pallet", "Once more", 60, 1);
    ASSERT_EQ(pallet().size(), 1u);
    EXPECT_FALSE(pallet()[0].delivered);
    EXPECT_EQ(pallet()[0].notification.fireTime, kNow + minutes(150));
}

// A delay from a command or a scene may be anything a float holds; the fire
// time stays on the clock (no overflow) and never lies in the past.
TEST_F(NotificationsTest, DelaysBeyondTheClockAreHeldWithinIt) {
    mobileNotifications& n = Component();
    // Two delays far above what the clock can count, one as far below zero, and a plain negative
    // one.
    for (float delay : {3.4e38f, 1e30f, -1e30f, -5.0f}) {
        SCOPED_TRACE(delay);
        n.SendNotification("Pallet", "Ready", delay, 1);
        // The same id is reused in each round, so the count stays at two: the come-back reminder
        // and the latest pallet notice, which is expected last.
        ASSERT_EQ(Entries().size(), 2u);
        const auto fire = Entries().back().notification.fireTime;
        EXPECT_GE(fire, kNow);
        EXPECT_LE(fire, kNow + hours(24 * 365 * 50));
    }
}

TEST_F(NotificationsTest, ComingToTheFrontClearsTheShownNotifications) {
    mobileNotifications& n = Component();
    n.SendNotification("Pallet", "Ready", 1, 1);
    // The notice is due after one minute; at minute two the update delivers it.
    GameClock::Freeze(kNow + minutes(2));
    local->Update();
    ASSERT_EQ(local->GetStatus(1), NotificationStatus::Delivered);
    // Focus is lost first so that gaining it is a real change; the loss alone must clear nothing.
    engine->SetFocus(false);
    EXPECT_EQ(local->GetStatus(1), NotificationStatus::Delivered);
    engine->SetFocus(true);
    EXPECT_EQ(local->GetStatus(1), NotificationStatus::Absent);
    EXPECT_EQ(local->GetStatus(0), NotificationStatus::Scheduled) << "waiting reminders stay";
}

using AnalyticsTest = EngineTest;

TEST_F(AnalyticsTest, StartsWithItsEnvironmentAndSwallowsItsErrors) {
    GameObject* go = GameObject::Create("Analytics");
    go->AddComponent<InitializeUGS>()->environment = "staging";
    Frames(1);
    EXPECT_TRUE(Analytics::started());
    EXPECT_EQ(Analytics::environment(), "staging");

    Config::Override("analytics.enabled", false);
    // Lines from the first, successful start are dropped, so that the check below sees only what
    // the refused one logs.
    LogCapture::Clear();
    GameObject::Create("Analytics 2")->AddComponent<InitializeUGS>();
    Frames(2);
    EXPECT_TRUE(LogCapture::Lines().empty()) << "a refused start is not reported";
    // Configuration is shared by the whole process, so the override must not outlast this test.
    // The check above is an EXPECT, so this line is reached even when it fails.
    Config::Reload();
}
