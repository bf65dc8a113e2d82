/*
 * Loads and saves small JSON object files, optionally with the previous good generation kept
 * beside them. Reading passes the parsed object to the caller's function, and any failure on the
 * way becomes a reason text; with a backup kept, RecoverFromBackup then sets the file aside and
 * runs the same steps on the backup. Writing first copies the current file to the backup if it
 * parses as an object, then replaces it. Callers need to pass the same StoreBackup value to both
 * sides for recovery to work.
 */
#include "platform/core/JsonStore.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "platform/core/Assets.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {
// The stores are a few kilobytes; anything far larger is not one of them.
constexpr size_t kMaxStoreBytes = 4 * 1024 * 1024;

Result<nlohmann::json> ReadObject(const std::string& path) {
    Result<std::string> text = ReadTextFile(path, kMaxStoreBytes);
    if (!text.ok()) return MakeError(text.error());
    Result<nlohmann::json> j = ParseJson(*text, path);
    if (!j.ok()) return j;
    if (!j->is_object()) return MakeError("not an object");
    return j;
}

// Reads one file into the caller; the reason when it cannot.
Status ReadInto(const std::string& path, const std::function<void(const nlohmann::json&)>& read) {
    // `read` belongs to the caller and may throw, as StoreField does for a member of the wrong
    // type. Turning that into a status lets a well-formed file with wrong content take the same
    // recovery path as an unparsable one.
    try {
        Result<nlohmann::json> j = ReadObject(path);
        if (!j.ok()) return MakeError(j.error());
        read(*j);
        return {};
    } catch (const std::exception& e) {
        return MakeError(e.what());
    }
}

std::string AsidePath(const std::string& path) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // This text stays in the name if the local time cannot be determined.
    char stamp[32] = "unknown-time";
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".damaged-" + stamp;
    std::string candidate = base;
    std::error_code ec;
    // Two damaged files within one second would share a name, so the second gets "-2", the next
    // "-3". Looking at the link itself makes a dangling link count as taken too.
    for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

bool RecoverFromBackup(const std::string& path, std::string_view what, const std::string& reason,
                       const std::function<void(const nlohmann::json&)>& read) {
    const std::string aside = AsidePath(path);
    std::error_code ec;
    // Once the file is moved, the next write finds nothing at `path` to copy and leaves the backup
    // alone. A failed move does not stop the recovery; it is only mentioned in the warning.
    fs::rename(path, aside, ec);
    // Built at once, because the next call reuses `ec` and would overwrite the outcome of the
    // move.
    const std::string kept = ec ? "it could not be moved aside (" + ec.message() + ")" : "it was moved to '" + aside + "'";
    const std::string backup = path + ".bak";
    if (!fs::exists(backup, ec)) {
        Debug::LogWarning(std::string(what) + " '" + path + "' could not be read (" + reason + "); " + kept +
                          "; there is no backup, starting empty");
        return false;
    }
    // This may be the second call of `read`, after a first one that threw partway.
    const Status fromBackup = ReadInto(backup, read);
    if (!fromBackup.ok()) {
        Debug::LogWarning(std::string(what) + " '" + path + "' could not be read (" + reason + "); " + kept +
                          "; its backup could not be read either (" + fromBackup.error() + "), starting empty");
        return false;
    }
    Debug::LogWarning(std::string(what) + " '" + path + "' could not be read (" + reason + "); " + kept +
                      "; recovered from its backup '" + backup + "'");
    return true;
}
}  // namespace

bool ReadJsonStore(const std::string& path, std::string_view what,
                   const std::function<void(const nlohmann::json&)>& read, StoreBackup backup) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return true;
    const Status status = ReadInto(path, read);
    if (status.ok()) return true;
    if (backup == StoreBackup::Kept) return RecoverFromBackup(path, what, status.error(), read);
    // Without a backup the damaged file stays where it is until the next write replaces it.
    Debug::LogWarning(std::string(what) + " '" + path + "' could not be read (" + status.error() + "); starting empty");
    return false;
}

Status WriteJsonStore(const std::string& path, const nlohmann::json& value, StoreBackup backup) {
    // The copy has to precede the final write, which replaces the old content. After saving A, B
    // and C, the file holds C and the backup B.
    if (backup == StoreBackup::Kept) {
        std::error_code ec;
        if (fs::is_regular_file(path, ec)) {
            Result<std::string> previous = ReadTextFile(path, kMaxStoreBytes);
            // Only a sound generation is worth keeping; a damaged one would
            // replace the good backup it might have to be recovered from.
            const Result<nlohmann::json> sound = previous.ok() ? ParseJson(*previous, path) : MakeError(previous.error());
            // The same test as in ReadObject, so an array or a bare number does not count as sound
            // even though it parses.
            if (sound.ok() && sound->is_object()) {
                // Stores the bytes as they were read, not a new dump. A failure only warns, so
                // that the new data is still saved.
                Status kept = WriteFileAtomic(path + ".bak", *previous);
                if (!kept.ok()) Debug::LogWarning("Could not keep a backup of '" + path + "': " + kept.error());
            }
        }
    }
    return WriteFileAtomic(path, DumpJsonSafely(value, 1));
}
