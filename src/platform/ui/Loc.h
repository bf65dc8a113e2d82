// The game's one localization table, loaded on first use from
// "localization/strings.csv" in the asset roots. Every label that shows a
// key (UILocalize) follows its language switches at once.
#pragma once
#include <string>
#include <string_view>

class Localization;
namespace text {
class Culture;
}

class Loc {
public:
    static Localization& Current();
    // The text of a key in the current language (English where a cell is
    // empty, the key itself when the table lacks it, logged once).
    static const std::string& Get(std::string_view key);
    static bool SetLanguage(std::string_view language);
    // The culture dates on screen are written in: that of the current
    // language, or the device's own when it speaks that language
    // (LanguageDetection::CultureForLanguage). Numbers and the dates kept in
    // the save stay in the device's culture (text::Culture::Current).
    static const text::Culture& DisplayCulture();
    // Loads the table again from the asset roots on next use (tests).
    static void Reset();
};
