// The small JSON files the game keeps in its data folder (preferences,
// achievements, the notification schedule).
#pragma once
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/Result.h"

// Whether a store keeps its previous good generation beside it as
// NAME.bak, to come back to when the file itself is found damaged.
enum class StoreBackup { None, Kept };

// Hands the file's object to `read`. A missing file is not an error (true,
// `read` not called). A file that cannot be read, is not a JSON object, or
// makes `read` throw is reported as a warning naming `what` and the path.
// With a backup kept, the damaged file is first moved aside (to
// NAME.damaged-YYYYMMDD-HHMMSS, never overwritten) and the backup is read
// instead; the answer is true when that worked. Otherwise it is false and
// the caller starts empty. `read` should change nothing until it has read
// everything, since it may be called a second time for the backup.
bool ReadJsonStore(const std::string& path, std::string_view what,
                   const std::function<void(const nlohmann::json&)>& read, StoreBackup backup = StoreBackup::None);

// Writes the store atomically; with a backup kept, the file's current
// content becomes NAME.bak first (by the same atomic rule) if it is sound.
Status WriteJsonStore(const std::string& path, const nlohmann::json& value, StoreBackup backup = StoreBackup::None);

// One member of a store's entry, of exactly the type of `fallback` (an
// integer must also fit it); missing gives `fallback`. A member of another
// type throws, so that the file is reported as damaged instead of being
// read as something it does not say.
template <typename T>
T StoreField(const nlohmann::json& entry, const char* key, T fallback) {
    if (!entry.is_object()) throw std::runtime_error("an entry is not an object");
    const auto it = entry.find(key);
    if (it == entry.end()) return fallback;
    const auto wrong = [&] { return std::runtime_error("'" + std::string(key) + "' holds " + it->dump()); };
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) throw wrong();
        return it->template get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (it->is_number_unsigned() && it->template get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())) {
            return static_cast<T>(it->template get<uint64_t>());
        }
        if (it->is_number_integer() && !it->is_number_unsigned() && std::in_range<T>(it->template get<int64_t>())) {
            return static_cast<T>(it->template get<int64_t>());
        }
        throw wrong();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!it->is_number()) throw wrong();
        return it->template get<T>();
    } else {
        if (!it->is_string()) throw wrong();
        return it->template get<std::string>();
    }
}
