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
};
