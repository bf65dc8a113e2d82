// The game's configuration file (assets/config/game.json), read once.
// Keys are dotted paths ("adverts.mode"); a missing key gives the default.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Config {
const nlohmann::json& Root();
// Reads the configuration from `text` instead of the file (what the file
// loader itself calls); `origin` names it in messages.
void Use(std::string_view text, const std::string& origin);
const nlohmann::json* Find(std::string_view dottedKey);
std::string GetString(std::string_view dottedKey, std::string_view defaultValue = "");
double GetNumber(std::string_view dottedKey, double defaultValue = 0);
bool GetBool(std::string_view dottedKey, bool defaultValue = false);
std::vector<std::string> GetStrings(std::string_view dottedKey);
// Replaces values for a run (tests, command line); `value` is JSON.
void Override(std::string_view dottedKey, nlohmann::json value);
void Reload();
}  // namespace Config
