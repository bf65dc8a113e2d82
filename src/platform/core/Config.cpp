#include "platform/core/Config.h"

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace {
struct ConfigState {
    bool loaded = false;
    nlohmann::json root = nlohmann::json::object();
};

ConfigState& State() {
    static ConfigState state;
    return state;
}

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
        try {
            if (!text.ok()) throw std::runtime_error(text.error());
            s.root = nlohmann::json::parse(*text, nullptr, true, true);
        } catch (const std::exception& e) {
            Debug::LogError("Configuration file " + Assets::DisplayPath(*path) + " is broken (" + e.what() +
                            "); using defaults");
            s.root = nlohmann::json::object();
        }
    }
    return s.root;
}
}  // namespace

namespace Config {
const nlohmann::json& Root() { return Mutable(); }

const nlohmann::json* Find(std::string_view key) {
    const nlohmann::json* node = &Mutable();
    while (!key.empty()) {
        size_t dot = key.find('.');
        std::string part(key.substr(0, dot));
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        key = dot == std::string_view::npos ? std::string_view{} : key.substr(dot + 1);
    }
    return node;
}

std::string GetString(std::string_view key, std::string_view def) {
    const nlohmann::json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(def);
}

double GetNumber(std::string_view key, double def) {
    const nlohmann::json* v = Find(key);
    return v && v->is_number() ? v->get<double>() : def;
}

bool GetBool(std::string_view key, bool def) {
    const nlohmann::json* v = Find(key);
    return v && v->is_boolean() ? v->get<bool>() : def;
}

std::vector<std::string> GetStrings(std::string_view key) {
    std::vector<std::string> out;
    const nlohmann::json* v = Find(key);
    if (v && v->is_array()) {
        for (const auto& e : *v) out.push_back(e.is_string() ? e.get<std::string>() : "");
    }
    return out;
}

void Override(std::string_view key, nlohmann::json value) {
    nlohmann::json* node = &Mutable();
    while (true) {
        size_t dot = key.find('.');
        std::string part(key.substr(0, dot));
        if (!node->is_object()) *node = nlohmann::json::object();
        if (dot == std::string_view::npos) {
            (*node)[part] = std::move(value);
            return;
        }
        node = &(*node)[part];
        key = key.substr(dot + 1);
    }
}

void Reload() { State().loaded = false; }
}  // namespace Config
