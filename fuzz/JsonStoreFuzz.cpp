// Feeds arbitrary text to the data folder's JSON stores as each of their
// files: the achievements, the notification schedule and the preferences.
// A damaged file is set aside and the store starts empty or from its backup;
// each then writes itself back, which must read again.
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzEngine.h"
#include "platform/core/Assets.h"
#include "platform/engine/Application.h"
#include "platform/services/NotificationService.h"
#include "platform/services/SocialService.h"

namespace fs = std::filesystem;

namespace {
void Reset(const std::string& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
}

void Plant(const std::string& path, const std::string& text, bool asBackup) {
    if (!WriteFileAtomic(asBackup ? path + ".bak" : path, text).ok()) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::TheEngine();
    const std::string folder = fuzz::DataFolder();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // As the file itself, and as the backup of a damaged file.
    for (bool asBackup : {false, true}) {
        Reset(folder);
        const std::string social = folder + "/social.json", schedule = folder + "/notifications.json";
        Plant(social, text, asBackup);
        Plant(schedule, text, asBackup);
        Plant(folder + "/prefs.json", text, asBackup);
        if (asBackup) {
            for (const std::string& path : {social, schedule}) Plant(path, "{", false);
        }
        {
            LocalSocialService achievements(social, true, "Player");
            achievements.ReportProgress("fuzz", 50, nullptr);
            achievements.IncrementAchievement("fuzz", 3, nullptr);
            achievements.ReportScore(12, "board", nullptr);
        }
        {
            const auto now = [] { return std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50)); };
            LocalNotificationService notifications(schedule, now, [](const LocalNotification&) {});
            notifications.Schedule(7, {"title", "text", now() + std::chrono::minutes(5), "channel"});
        }
        PlayerPrefs::Reload();
        (void)PlayerPrefs::GetInt("BestTimeSave", 0);
        (void)PlayerPrefs::GetFloat("cameraForks", 0);
        (void)PlayerPrefs::GetString("name", "");
        PlayerPrefs::SetInt("fuzz", 1);
    }
    fuzz::ForgetLog();
    return 0;
}
