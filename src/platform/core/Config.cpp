/*
 * Answers dotted-key lookups from one JSON tree that is loaded on first access. Lookups go through
 * Find, which obtains the tree from Mutable; that reads the file unless Use has already supplied
 * the text. The typed getters add a type check and fall back to the caller's default. Override
 * edits the same tree, so its values are lost once Use or a reload from the file replaces it.
 */
#include "platform/core/Config.h"

#include "platform/core/Assets.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"

#include <set>

namespace {
struct ConfigState {
    // Means that loading was attempted, not that it succeeded, so a missing or broken file is
    // reported once instead of at every lookup.
    bool loaded = false;
    nlohmann::json root = nlohmann::json::object();
    std::set<std::string> warned;
};

ConfigState& State() { return EngineContext::Get<ConfigState>(); }

nlohmann::json& Mutable() {
    ConfigState& s = State();
    if (!s.loaded) {
        s.loaded = true;
        std::optional<std::string> path = Assets::Find("config/game.json");
        if (!path) {
            Debug::LogWarning("No configuration file config/game.json; using defaults");
            return s.root;
        }
        Result<std::string> text = ReadTextFile(*path);
        if (!text.ok()) {
            Debug::LogError("Configuration file " + Assets::DisplayPath(*path) + " is broken (" + text.error() +
                            "); using defaults");
            s.root = nlohmann::json::object();
        } else {
            Config::Use(*text, Assets::DisplayPath(*path));
        }
    }
    return s.root;
}

// Each misshapen key is reported once a run, not at every lookup.
void WarnOnce(const std::string& key, const std::string& what) {
    // The set holds key and message together, so one key can still be reported for two different
    // problems. Reload does not clear it.
    if (State().warned.insert(key + " " + what).second) Debug::LogWarning("Configuration key '" + key + "' " + what + "; using the default");
}
}  // namespace

namespace Config {
const nlohmann::json& Root() { return Mutable(); }

void Use(std::string_view text, const std::string& origin) {
    ConfigState& s = State();
    s.loaded = true;
    // Emptied before parsing, so that broken text leaves no settings from an earlier load behind.
    s.root = nlohmann::json::object();
    Result<nlohmann::json> root = ParseJson(text, origin, JsonComments::Allowed);
    if (!root.ok()) {
        Debug::LogError("Configuration file " + origin + " is broken (" + root.error() + "); using defaults");
    } else if (!root->is_object()) {
        Debug::LogError("Configuration file " + origin + " does not hold an object of settings; using defaults");
    } else {
        s.root = std::move(*root);
    }
}

// Walks one object level per part: "adverts.mode" finds "adverts" in the root, then "mode" inside
// it. An empty key gives the root itself. The pointer leads into the shared tree, so do not keep
// it across Use, Override or a reload.
const nlohmann::json* Find(std::string_view dottedKey) {
    const nlohmann::json* node = &Mutable();
    std::string_view key = dottedKey;
    while (!key.empty()) {
        size_t dot = key.find('.');
        // For the last part `dot` is npos, and substr then takes everything that remains.
        std::string part(key.substr(0, dot));
        if (!node->is_object()) {
            WarnOnce(std::string(dottedKey), "is inside a value that is not an object");
            return nullptr;
        }
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        key = dot == std::string_view::npos ? std::string_view{} : key.substr(dot + 1);
    }
    return node;
}

// The value at `key` when it has the type `is` checks; a missing key gives
// null silently, one of another type with a warning.
const nlohmann::json* Typed(std::string_view key, bool (nlohmann::json::*is)() const noexcept, const char* type) {
    const nlohmann::json* v = Find(key);
    // A missing key leaves here as null too, without reaching the warning.
    if (!v || (v->*is)()) return v;
    WarnOnce(std::string(key), std::string("should hold ") + type + ", not " + v->dump());
    return nullptr;
}

std::string GetString(std::string_view key, std::string_view def) {
    const nlohmann::json* v = Typed(key, &nlohmann::json::is_string, "a text");
    return v ? v->get<std::string>() : std::string(def);
}

double GetNumber(std::string_view key, double def) {
    const nlohmann::json* v = Typed(key, &nlohmann::json::is_number, "a number");
    // Integers pass the check as well and are converted, so 3 gives 3.0.
    return v ? v->get<double>() : def;
}

bool GetBool(std::string_view key, bool def) {
    const nlohmann::json* v = Typed(key, &nlohmann::json::is_boolean, "true or false");
    return v ? v->get<bool>() : def;
}

std::vector<std::string> GetStrings(std::string_view key) {
    std::vector<std::string> out;
    const nlohmann::json* v = Typed(key, &nlohmann::json::is_array, "a list of texts");
    if (!v) return out;
    for (const auto& e : *v) {
        if (!e.is_string()) WarnOnce(std::string(key), "holds " + e.dump() + " among its texts");
        // An element of another type becomes an empty string, which keeps later elements at their
        // positions: ["a", 5, "b"] gives "a", "", "b".
        out.push_back(e.is_string() ? e.get<std::string>() : "");
    }
    return out;
}

void Override(std::string_view key, nlohmann::json value) {
    // Loads the file first if needed; otherwise the first lookup would load it later and wipe out
    // the override.
    nlohmann::json* node = &Mutable();
    while (true) {
        size_t dot = key.find('.');
        std::string part(key.substr(0, dot));
        // Anything in the way that is not an object is replaced: setting "a.b" to 1 in {"a": 5}
        // gives {"a": {"b": 1}}. A missing part, which the indexing below creates as null, becomes
        // an object here in the same way.
        if (!node->is_object()) *node = nlohmann::json::object();
        if (dot == std::string_view::npos) {
            (*node)[part] = std::move(value);
            return;
        }
        node = &(*node)[part];
        key = key.substr(dot + 1);
    }
}

// Only clears the flag; the file is read again by the next access.
void Reload() { State().loaded = false; }
}  // namespace Config
