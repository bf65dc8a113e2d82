/*
 * Loads the colour table from the style file on first use and answers lookups by key from it. A
 * failed load is logged and leaves the table empty, so the next lookup tries again.
 */
#include "core/HouseStyle.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/Assets.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"

namespace HouseStyle {
namespace {
constexpr const char* kMissing = "#FF00FF";

// The style file does not change while the game runs: read once.
std::map<std::string, std::string> Load() {
    std::map<std::string, std::string> colours;
    std::optional<std::string> path = Assets::Find("config/style.json");
    if (!path) {
        Debug::LogError("No style file config/style.json");
        return colours;
    }
    Result<std::string> text = ReadTextFile(*path);
    // A read error is passed on as a failed document, so one check below reports both unreadable
    // and malformed files.
    Result<nlohmann::json> doc = text.ok() ? ParseJson(*text, Assets::DisplayPath(*path), JsonComments::Allowed)
                                           : Result<nlohmann::json>(MakeError(text.error()));
    if (!doc.ok()) {
        Debug::LogError("Style file " + Assets::DisplayPath(*path) + " is broken: " + doc.error());
        return colours;
    }
    const nlohmann::json* table = doc->contains("colours") ? &(*doc)["colours"] : nullptr;
    if (!table || !table->is_object()) return colours;
    for (const auto& [name, value] : table->items()) {
        // Entries that are not text are skipped and later count as missing.
        if (value.is_string()) colours[name] = value.get<std::string>();
    }
    return colours;
}
}  // namespace

const std::map<std::string, std::string>& Colours() {
    // Kept once read; asked again while there is no table yet (before the
    // asset folders are known).
    static std::mutex mutex;
    static std::map<std::string, std::string> table;
    // Guards the first load, as two threads could otherwise fill the table together.
    std::lock_guard<std::mutex> lock(mutex);
    if (table.empty()) table = Load();
    return table;
}

const char* Colour::hex() const {
    const std::map<std::string, std::string>& table = Colours();
    auto it = table.find(key_);
    // The pointer stays valid after the lock is gone because a filled table is not changed again.
    if (it != table.end()) return it->second.c_str();
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard<std::mutex> lock(mutex);
    // insert reports true only for a new key, which limits the log to one line per key.
    if (reported.insert(key_).second) Debug::LogError(std::string("The style file has no colour '") + key_ + "'");
    return kMissing;
}

void to_json(nlohmann::json& j, const Colour& c) { j = c.hex(); }
}  // namespace HouseStyle
