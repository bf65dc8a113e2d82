/*
 * Maps device locales to the game's language indexes and languages to culture names. The index is
 * the link: LanguageNames, kHomeCultures and the numbers in kLanguageCodes must keep the same
 * order, so a language added or moved in one has to change in all three.
 */
#include "platform/loc/LanguageDetection.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {
// ISO 639-1 codes; "in" is the old code some phones still report for Indonesian.
// Chinese (index 12) is left out on purpose: a new profile starts in English.
constexpr std::pair<std::string_view, int> kLanguageCodes[] = {
    {"en", 0}, {"pl", 1}, {"fr", 2},  {"de", 3},  {"pt", 4},  {"ru", 5},  {"nl", 6},  {"it", 7}, {"es", 8},
    {"ro", 9}, {"hu", 10}, {"ja", 11}, {"cs", 13}, {"tr", 14}, {"id", 15}, {"in", 15}, {"uk", 16},
};

// The home culture of each entry of LanguageNames, in its order.
constexpr std::string_view kHomeCultures[] = {
    "en-US", "pl-PL", "fr-FR", "de-DE", "pt-BR", "ru-RU", "nl-NL", "it-IT", "es-ES",
    "ro-RO", "hu-HU", "ja-JP", "zh-CN", "cs-CZ", "tr-TR", "id-ID", "uk-UA",
};

// Cuts at the first separator and lowers ASCII letters only: "pt_BR.UTF-8" becomes "pt". With no
// separator the whole text is kept.
std::string LanguageCode(std::string_view locale) {
    const size_t end = locale.find_first_of("_-.@");
    std::string code(locale.substr(0, end));
    for (char& c : code) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return code;
}
}  // namespace

const std::vector<std::string>& LanguageDetection::LanguageNames() {
    static const std::vector<std::string> names = {
        "English", "Polski", "Français", "Deutsch", "Português", "Русский", "Nederlandse", "Italiano", "Español",
        "Română",  "Magyar", "日本語",   "简体中文", "Český",    "Türk",     "Indonesia",   "Українець",
    };
    return names;
}

int LanguageDetection::IndexForLocale(std::string_view locale) {
    const std::string code = LanguageCode(locale);
    for (const auto& [known, index] : kLanguageCodes) {
        if (code == known) return index;
    }
    // Codes not in the table fall back to English; "zh-CN" ends here too.
    return 0;
}

std::string LanguageDetection::CultureForLanguage(std::string_view language, std::string_view deviceCulture) {
    const std::vector<std::string>& names = LanguageNames();
    const auto found = std::find(names.begin(), names.end(), language);
    if (found == names.end()) return std::string(deviceCulture);
    const std::string_view home = kHomeCultures[found - names.begin()];
    // Keeps the player's regional variant when the language agrees: Português on a "pt-PT" device
    // stays "pt-PT", while on a "de-DE" device it becomes "pt-BR".
    if (LanguageCode(deviceCulture) == LanguageCode(home)) return std::string(deviceCulture);
    return std::string(home);
}

std::string LanguageDetection::ProcessLocale() {
    // The order is the usual POSIX precedence, with LC_ALL overriding the others. A variable set
    // to nothing counts as unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') return value;
    }
    return "";
}
