/*
 * Keeps reminders in a list that is saved as JSON, and hands each to a presenter once the clock
 * reaches its time. Get builds the service on first use; its constructor loads the file and shows
 * what fell due in the meantime, and afterwards an engine system calls Update. An entry goes from
 * scheduled to delivered and stays listed until it is cancelled or its id is scheduled again.
 */
#include "platform/services/NotificationService.h"

#include <libnotify/notify.h>

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/JsonStore.h"
#include "platform/core/Config.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"

namespace {
std::unique_ptr<NotificationService>& Current() {
    static std::unique_ptr<NotificationService> service;
    return service;
}

// The cast drops the fraction of a second, so a time of 10.9 s is stored as 10 and after a reload
// falls due slightly earlier.
long long ToSeconds(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// A stored fire time, in seconds since 1970; the clock counts finer than
// seconds, so only times within half its range (about a century either way)
// are taken, and a reminder can still be moved later without overflow.
std::chrono::system_clock::time_point FireTimeOf(long long seconds) {
    const long long limit =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::duration::max()).count() / 2;
    // Checked before the conversion below, which multiplies up to the clock's finer ticks and
    // could overflow. With a 64-bit nanosecond clock the maximum is 9223372036 seconds and the
    // limit 4611686018.
    if (seconds < -limit || seconds > limit) {
        throw std::runtime_error("fire time " + std::to_string(seconds) + " is beyond the clock's range");
    }
    return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
}

class NotificationSystem final : public EngineSystem {
public:
    void OnAfterLateUpdate() override {
        // Once a second is often enough for reminders minutes away.
        if (Engine::Get().frameCount() % 60 == 1) Notifications::Get().Update();
    }
};

const bool kInstalled = [] {
    Engine::RegisterModule(6, [](Engine& e) {
        // Dropping the service makes the next Get build a new one, which reads the schedule back
        // from its file.
        Notifications::Set(nullptr);
        e.AddSystem(std::make_unique<NotificationSystem>());
    });
    return true;
}();
}  // namespace

namespace Notifications {
NotificationService& Get() {
    // A reference to the static pointer, so the assignment below fills the shared slot that Set
    // also writes.
    auto& s = Current();
    if (!s) {
        bool headless = Application::isHeadless() || !Config::GetBool("notifications.enabled", true);
        s = std::make_unique<LocalNotificationService>(
            Application::persistentDataPath() + "/notifications.json", [] { return std::chrono::system_clock::now(); },
            LocalNotificationService::DesktopPresenter(headless));
    }
    return *s;
}
void Set(std::unique_ptr<NotificationService> service) { Current() = std::move(service); }
}  // namespace Notifications

LocalNotificationService::Presenter LocalNotificationService::DesktopPresenter(bool headless) {
    return [headless](const LocalNotification& n) {
        // Static, so notify_init is tried at most once, when the first notification is shown, and
        // the answer holds for the rest of the process.
        static bool desktop = !headless && notify_init("Forklift Warehouse");
        if (desktop) {
            NotifyNotification* shown = notify_notification_new(n.title.c_str(), n.text.c_str(), nullptr);
            GError* error = nullptr;
            bool ok = notify_notification_show(shown, &error);
            // A failed show allocates the error, which the caller must free; the code then falls
            // through to the log line, so the text is not lost.
            if (error) g_error_free(error);
            g_object_unref(G_OBJECT(shown));
            if (ok) return;
        }
        Debug::Log("Notification: " + n.title + " - " + n.text);
    };
}

LocalNotificationService::LocalNotificationService(std::string storePath, Clock clock, Presenter show)
    : storePath_(std::move(storePath)), clock_(std::move(clock)), show_(std::move(show)) {
    // Load comes first so that Update sees the stored reminders and shows the overdue ones right
    // away. Both use members set in the initializer list above.
    Load();
    Update();
}

void LocalNotificationService::Load() {
    std::vector<Entry> loaded;
    const auto read = [&loaded](const nlohmann::json& j) {
        std::vector<Entry> entries;
        const nlohmann::json list = j.value("notifications", nlohmann::json::array());
        if (!list.is_array()) throw std::runtime_error("'notifications' is not a list");
        for (const auto& e : list) {
            LocalNotification n{StoreField<std::string>(e, "title", ""), StoreField<std::string>(e, "text", ""),
                                FireTimeOf(StoreField<long long>(e, "fire", 0)),
                                StoreField<std::string>(e, "channel", "")};
            entries.push_back({StoreField<int>(e, "id", 0), n, StoreField<bool>(e, "delivered", false)});
        }
        // Handed over only once the whole list has been read: an entry that throws halfway leaves
        // nothing half-loaded.
        loaded = std::move(entries);
    };
    if (ReadJsonStore(storePath_, "Notification schedule", read, StoreBackup::Kept)) entries_ = std::move(loaded);
}

void LocalNotificationService::Save() const {
    nlohmann::json j;
    j["notifications"] = nlohmann::json::array();
    for (const Entry& e : entries_) {
        j["notifications"].push_back({{"id", e.id},
                                      {"title", e.notification.title},
                                      {"text", e.notification.text},
                                      {"fire", ToSeconds(e.notification.fireTime)},
                                      {"channel", e.notification.channel},
                                      {"delivered", e.delivered}});
    }
    Status s = WriteJsonStore(storePath_, j, StoreBackup::Kept);
    // A failed write is only logged; the schedule in memory stays in use, and the next change
    // tries to save again.
    if (!s.ok()) Debug::LogWarning("Could not save the notification schedule: " + s.error());
}

void LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
    // Registering a known id replaces that channel. Channels live in memory only, as Save does not
    // write them.
    std::erase_if(channels_, [&](const NotificationChannel& c) { return c.id == channel.id; });
    channels_.push_back(channel);
}

void LocalNotificationService::CancelAllDisplayed() {
    size_t before = entries_.size();
    std::erase_if(entries_, [](const Entry& e) { return e.delivered; });
    // The file is written only when something was removed, so repeated calls cost no disk access.
    if (entries_.size() != before) Save();
}

void LocalNotificationService::CancelAllScheduled() {
    size_t before = entries_.size();
    std::erase_if(entries_, [](const Entry& e) { return !e.delivered; });
    if (entries_.size() != before) Save();
}

NotificationStatus LocalNotificationService::GetStatus(int id) const {
    for (const Entry& e : entries_) {
        if (e.id == id) return e.delivered ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
    }
    return NotificationStatus::Absent;
}

void LocalNotificationService::Schedule(int id, const LocalNotification& n) {
    // Keeps one entry per id. Scheduling an id that was already delivered makes it pending again.
    std::erase_if(entries_, [&](const Entry& e) { return e.id == id; });
    entries_.push_back({id, n, false});
    Save();
    // A fire time already reached is shown now instead of at the next periodic check.
    Update();
}

// An id that is not listed is simply added.
void LocalNotificationService::Replace(int id, const LocalNotification& n) { Schedule(id, n); }

void LocalNotificationService::Cancel(int id) {
    size_t before = entries_.size();
    std::erase_if(entries_, [&](const Entry& e) { return e.id == id; });
    if (entries_.size() != before) Save();
}

void LocalNotificationService::Update() {
    auto now = clock_();
    bool changed = false;
    // The loop holds references into entries_, so a presenter must not schedule or cancel from
    // inside its call.
    for (Entry& e : entries_) {
        if (!e.delivered && e.notification.fireTime <= now) {
            // Set before the presenter runs, and saved below, so that later updates and the next
            // start skip this entry.
            e.delivered = true;
            changed = true;
            if (show_) show_(e.notification);
        }
    }
    // One write after the loop covers all reminders that fell due together.
    if (changed) Save();
}
