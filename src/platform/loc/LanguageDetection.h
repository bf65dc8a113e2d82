// Picks the starting language of a new profile from the system locale.
#pragma once
#include <string>
#include <string_view>
#include <vector>

class LanguageDetection {
public:
    // The settings screen's language list; a profile stores an index into it.
    static const std::vector<std::string>& LanguageNames();

    // Index into LanguageNames for a locale such as "pl_PL.UTF-8", "de-AT" or
    // "ja". Chinese, "C", "POSIX", "" and every language without its own
    // entry give 0 (English).
    static int IndexForLocale(std::string_view locale);

    // The process's message locale: the first non-empty of LC_ALL,
    // LC_MESSAGES and LANG, or "" when none is set.
    static std::string ProcessLocale();

    static int DetectSystemLanguageIndex() { return IndexForLocale(ProcessLocale()); }

    // The culture dates are shown in while the interface speaks `language`
    // (a name of LanguageNames): the device's own culture when it is of that
    // language (so a British device keeps its day-first dates in English),
    // otherwise the language's home culture ("日本語" gives "ja-JP"). An
    // unknown name gives the device's culture.
    static std::string CultureForLanguage(std::string_view language, std::string_view deviceCulture);
};
