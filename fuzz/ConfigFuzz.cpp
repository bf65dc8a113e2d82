// Feeds arbitrary text to the configuration reader and asks it every key the
// game asks. Whatever the file holds, each answer is a value of the asked
// type or the default.
#include <cstdint>
#include <string>

#include "platform/core/Config.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LogCapture::SetEcho(false);
    Config::Use(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    for (const char* key : {"adverts.mode", "adverts.interstitialUnit", "adverts.rewardedUnit", "seasonal.start",
                            "seasonal.end", "seasonal.name", "pages.store", "pages.translation", "social.playerName",
                            "analytics.environment", "achievements.fullSet"}) {
        (void)Config::GetString(key, "default");
    }
    for (const char* key : {"adverts.cardSeconds", "adverts.loadSeconds", "adverts.interstitialTimeout",
                            "loot.baseLootTimer", "warehousesAvailable"}) {
        (void)Config::GetNumber(key, 1);
    }
    for (const char* key : {"adverts.enabled", "analytics.enabled", "notifications.enabled", "onlineFeatures",
                            "social.enabled", "social.startSignedIn"}) {
        (void)Config::GetBool(key, true);
    }
    for (const char* key : {"leaderboards.ids", "achievements.ids"}) (void)Config::GetStrings(key);
    (void)Config::Find("a.b.c.d");
    LogCapture::Clear();
    return 0;
}
