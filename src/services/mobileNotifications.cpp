/*
 * Keeps the app's local notifications in order from a scene component. On start it clears what is
 * on display and registers the channel; early in a run it also drops everything still waiting and
 * schedules the daily reminder afresh. SendNotification is the one path to scheduling, for Start
 * and for callers using the reflected operation, and it relies on the channel Start registers.
 */
#include "services/mobileNotifications.h"

#include <algorithm>
#include <chrono>

#include "core/GameClock.h"
#include "platform/engine/Time.h"
#include "platform/services/NotificationService.h"
#include "platform/ui/Loc.h"

REGISTER_COMPONENT(mobileNotifications);

namespace {
// A start this early in a run is a cold start of the app, not a return
// from a level.
constexpr float kColdStartSeconds = 5;
// 26,280,000 minutes, about 1.58e18 ns: a signed 64-bit nanosecond count (up to about 9.22e18)
// still has room for the present time added to it.
constexpr double kMaxDelayMinutes = 60.0 * 24 * 365 * 50;
}  // namespace

void mobileNotifications::Reflect(TypeBuilder<mobileNotifications>& t) {
    t.field("_DailyPalletTime", &mobileNotifications::_DailyPalletTime);
    t.op("SendNotification", &mobileNotifications::SendNotification);
    t.op("CancelAllDisplayedNotificationsFunction", &mobileNotifications::CancelAllDisplayedNotificationsFunction);
}

void mobileNotifications::Start() {
    NotificationService& service = Notifications::Get();
    service.CancelAllDisplayed();
    RegisterChannel();
    // A later Start in the same run leaves the waiting reminder and its countdown alone. The
    // cancel must precede the send, or it would remove the new reminder too.
    if (Time::time() < kColdStartSeconds) {
        service.CancelAllScheduled();
        SendNotification(Loc::Get("HeyComeBackLabel"), Loc::Get("AnotherLevelsAreWaiting"),
                         static_cast<float>(_DailyPalletTime), _idDaily);
    }
    service.CancelAllDisplayed();
}

void mobileNotifications::OnApplicationFocus(bool focused) {
    if (focused) CancelAllDisplayedNotificationsFunction();
}

void mobileNotifications::RegisterChannel() {
    NotificationChannel channel;
    channel.id = kChannelId;
    channel.name = "Ardeno";
    channel.description = "Generic notifications";
    channel.importance = 3;
    Notifications::Get().RegisterChannel(channel);
}

void mobileNotifications::SendNotification(std::string _title, std::string _text, float _fireTimeInMinutes,
                                           int _notificationId) {
    LocalNotification notification;
    notification.title = std::move(_title);
    notification.text = std::move(_text);
    notification.channel = kChannelId;
    // Within fifty years and not in the past: beyond, the clock's count would overflow.
    const double minutes = std::clamp(static_cast<double>(_fireTimeInMinutes), 0.0, kMaxDelayMinutes);
    // One tick of the source duration is a minute, so 1.5 becomes 90 seconds; the cast is needed
    // to go from floating point to the clock's whole ticks.
    const auto delay = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double, std::ratio<60>>(minutes));
    notification.fireTime = GameClock::Now() + delay;

    NotificationService& service = Notifications::Get();
    // The id decides: a waiting notification is replaced, a delivered one is cancelled before its
    // id is scheduled again, and an unknown status schedules nothing.
    switch (service.GetStatus(_notificationId)) {
        case NotificationStatus::Scheduled:
            service.Replace(_notificationId, notification);
            break;
        case NotificationStatus::Delivered:
            service.Cancel(_notificationId);
            service.Schedule(_notificationId, notification);
            break;
        case NotificationStatus::Absent:
            service.Schedule(_notificationId, notification);
            break;
        case NotificationStatus::Unknown:
            break;
    }
}

void mobileNotifications::CancelAllDisplayedNotificationsFunction() { Notifications::Get().CancelAllDisplayed(); }
