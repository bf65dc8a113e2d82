// Local notifications: reminders scheduled for a local clock time on a
// channel. `LocalNotificationService` keeps the schedule in the data folder
// (notifications.json), so a reminder that falls due while the game is
// closed is shown at the next start; showing goes to the desktop's
// notification service when one is running (windowed runs), else to a log
// line.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct NotificationChannel {
    std::string id, name, description;
    int importance = 3;
};

struct LocalNotification {
    std::string title, text;
    std::chrono::system_clock::time_point fireTime;
    std::string channel;
};

enum class NotificationStatus { Unknown, Absent, Scheduled, Delivered };

class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void CancelAllDisplayed() = 0;
    virtual void CancelAllScheduled() = 0;
    virtual NotificationStatus GetStatus(int id) const = 0;
    virtual void Schedule(int id, const LocalNotification& n) = 0;
    virtual void Replace(int id, const LocalNotification& n) = 0;
    virtual void Cancel(int id) = 0;
    // Shows what fell due (called once per frame; cheap when nothing is due).
    virtual void Update() = 0;
};

namespace Notifications {
NotificationService& Get();
void Set(std::unique_ptr<NotificationService> service);
}  // namespace Notifications

class LocalNotificationService final : public NotificationService {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    // `show` presents one notification (the desktop or a log line).
    using Presenter = std::function<void(const LocalNotification&)>;
    LocalNotificationService(std::string storePath, Clock clock, Presenter show);

    void RegisterChannel(const NotificationChannel& channel) override;
    void CancelAllDisplayed() override;
    void CancelAllScheduled() override;
    NotificationStatus GetStatus(int id) const override;
    void Schedule(int id, const LocalNotification& n) override;
    void Replace(int id, const LocalNotification& n) override;
    void Cancel(int id) override;
    void Update() override;

    struct Entry {
        int id;
        LocalNotification notification;
        bool delivered;
    };
    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<NotificationChannel>& channels() const { return channels_; }

    // The desktop's notification service, or a log line where there is none.
    static Presenter DesktopPresenter(bool headless);

private:
    void Load();
    void Save() const;
    std::string storePath_;
    Clock clock_;
    Presenter show_;
    std::vector<Entry> entries_;
    std::vector<NotificationChannel> channels_;
};
