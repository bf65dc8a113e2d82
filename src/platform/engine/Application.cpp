/*
 * Answers application-level questions from two sources: a process-wide state for the data path,
 * locale and last page, and the engine for focus, headless mode, frame rate and quitting, with
 * fallbacks when there is no engine. The preferences build on the data path: Values loads them
 * from that folder on first access as one JSON object. Setters and deletions change that object
 * and then call Save, which writes it whole.
 */
#include "platform/engine/Application.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/JsonStore.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineContext.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {
struct AppState {
    std::string dataPath;
    // Optional rather than empty-when-unset, so even an empty override stops the environment from
    // being consulted.
    std::optional<std::string> locale;
    std::string lastUrl;
};

AppState& State() {
    static AppState state;
    return state;
}

std::string DefaultDataPath() {
    // A variable that is set but empty counts as unset; otherwise the path would start at the file
    // system root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/forklift-warehouse";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/forklift-warehouse";
    return "./forklift-data";
}

std::string EnvironmentLocale() {
    // The order is the POSIX precedence: LC_ALL overrides the category, and LANG is the last
    // resort.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* v = std::getenv(var); v && *v) return v;
    }
    return "C";
}
}  // namespace

namespace Application {
const std::string& persistentDataPath() {
    AppState& s = State();
    if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
    std::error_code ec;
    // Runs on every call, so a folder deleted meanwhile is made again. A failure is ignored here
    // and shows up when a file in it is written.
    fs::create_directories(s.dataPath, ec);
    return s.dataPath;
}

// Strips trailing slashes because callers append to the text: "/tmp/save//" becomes "/tmp/save",
// while a lone "/" stays. An empty path brings back the default at the next read.
void SetPersistentDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    State().dataPath = std::move(path);
    // Without this, preferences already loaded from the former folder would be saved into the new
    // one.
    PlayerPrefs::Reload();
}

const std::string& systemLocale() {
    AppState& s = State();
    if (!s.locale) s.locale = EnvironmentLocale();
    return *s.locale;
}

void SetSystemLocale(std::string locale) { State().locale = std::move(locale); }

bool isFocused() {
    Engine* e = Engine::TryGet();
    return e ? e->focused() : true;
}

bool isHeadless() {
    Engine* e = Engine::TryGet();
    return e ? e->options().headless : true;
}

void Quit() {
    if (Engine* e = Engine::TryGet()) e->Quit();
}

bool OpenURL(std::string_view url) {
    std::string u(url);
    if (!(u.starts_with("https://") || u.starts_with("http://")) || u.find_first_of(" \n\r\t\"'`") != std::string::npos) {
        Debug::LogWarning("Refusing to open '" + u + "': only plain http and https pages are opened");
        return false;
    }
    // Recorded before the headless return so that tests can read it; a refused address leaves the
    // previous one in place.
    State().lastUrl = u;
    Debug::Log("Opening page " + u);
    if (isHeadless()) return true;
    // Arguments go straight to the program, never through a shell.
    char program[] = "xdg-open";
    // argv needs writable, null-terminated text, hence the copy with its own terminator.
    std::vector<char> arg(u.begin(), u.end());
    arg.push_back('\0');
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Debug::LogWarning("Could not start xdg-open to show " + u);
        return false;
    }
    return true;
}

const std::string& lastOpenedURL() { return State().lastUrl; }

int targetFrameRate() {
    Engine* e = Engine::TryGet();
    return e ? e->targetFrameRate() : -1;
}

void SetTargetFrameRate(int fps) {
    if (Engine* e = Engine::TryGet()) e->SetTargetFrameRate(fps);
}
}  // namespace Application

namespace {
struct Prefs {
    bool loaded = false;
    nlohmann::json values = nlohmann::json::object();
};

Prefs& PrefsState() { return EngineContext::Get<Prefs>(); }

std::string PrefsPath() { return Application::persistentDataPath() + "/prefs.json"; }

nlohmann::json& Values() {
    Prefs& p = PrefsState();
    if (!p.loaded) {
        // Set before reading, so a file that yields no values is not read again on every access.
        // Only Reload clears it.
        p.loaded = true;
        // Clears values left from an earlier load, in case the read supplies none.
        p.values = nlohmann::json::object();
        ReadJsonStore(PrefsPath(), "Preferences file", [&p](const nlohmann::json& j) { p.values = j; });
    }
    return p.values;
}
}  // namespace

namespace PlayerPrefs {
int GetInt(std::string_view key, int defaultValue) {
    auto& v = Values();
    auto it = v.find(std::string(key));
    // The file may have been edited: only whole numbers an int holds count.
    if (it == v.end() || !it->is_number_integer()) return defaultValue;
    // The parser stores non-negative whole numbers as unsigned. They are compared as such first,
    // because 18446744073709551615 read as int64_t would become -1 and pass the range test below.
    if (it->is_number_unsigned()) return it->get<uint64_t>() <= INT32_MAX ? static_cast<int>(it->get<uint64_t>()) : defaultValue;
    return std::in_range<int>(it->get<int64_t>()) ? static_cast<int>(it->get<int64_t>()) : defaultValue;
}
void SetInt(std::string_view key, int value) {
    // All types share one set of keys: storing an int under a key that held a string replaces the
    // string.
    Values()[std::string(key)] = value;
    Save();
}
float GetFloat(std::string_view key, float defaultValue) {
    auto& v = Values();
    auto it = v.find(std::string(key));
    // Whole numbers are accepted too. A value such as 1e300 fits a double but becomes infinite as
    // a float, so the default is returned.
    return it != v.end() && it->is_number() && std::isfinite(it->get<float>()) ? it->get<float>() : defaultValue;
}
void SetFloat(std::string_view key, float value) {
    Values()[std::string(key)] = static_cast<double>(value);
    Save();
}
std::string GetString(std::string_view key, std::string_view defaultValue) {
    auto& v = Values();
    auto it = v.find(std::string(key));
    return it != v.end() && it->is_string() ? it->get<std::string>() : std::string(defaultValue);
}
void SetString(std::string_view key, std::string_view value) {
    Values()[std::string(key)] = std::string(value);
    Save();
}
// Looks at the key alone; a getter can still return its default when the stored value has another
// type.
bool HasKey(std::string_view key) { return Values().contains(std::string(key)); }
void DeleteKey(std::string_view key) {
    Values().erase(std::string(key));
    Save();
}
void DeleteAll() {
    Values() = nlohmann::json::object();
    Save();
}
void Save() {
    Status s = WriteJsonStore(PrefsPath(), Values());
    // A failed write is only logged, and the changed values stay in memory for the next Save.
    if (!s.ok()) Debug::LogError("Could not save preferences: " + s.error());
}
void Reload() { PrefsState().loaded = false; }
}  // namespace PlayerPrefs
