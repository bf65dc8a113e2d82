// Numbers and dates as the player's regional settings write them, through
// ICU. The current culture comes from the process locale unless code sets
// another. Date and time texts are in local time, from the TZ environment.
// A culture is used from the main thread only.
#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace text {

class Culture {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // An ICU or BCP 47 name such as "pl_PL" or "pl-PL"; empty means en-US.
    explicit Culture(std::string_view name);
    ~Culture();
    Culture(Culture&&) noexcept;
    Culture& operator=(Culture&&) noexcept;

    // The culture of the process locale: the first of LC_ALL, LC_MESSAGES and
    // LANG that is set, without its codeset or modifier ("pl_PL.UTF-8" gives
    // "pl-PL"); "C", "POSIX" or none of them give "en-US".
    static std::string NameFromEnvironment();

    // The culture the game formats with: the override, else the process
    // locale's, read on first use.
    static const Culture& Current();
    static void SetCurrent(std::string_view name);
    // Forgets the override and reads the process locale again on next use.
    static void UseEnvironment();

    // BCP 47 name, "pl-PL".
    const std::string& Name() const;
    // ISO 639 language code, "pl".
    std::string Language() const;

    // The integer with the culture's group separators: "1,031" in en-US.
    std::string FormatNumberN0(int64_t value) const;
    // The short date followed by the time with seconds, with a four-digit
    // year: "12/23/2026 7:28:39 AM" in en-US, "23.12.2026 07:28:39" in pl-PL.
    std::string FormatGeneralDateTime(TimePoint moment) const;
    // Reads back what FormatGeneralDateTime writes in this culture, to the
    // second; nullopt for anything else.
    std::optional<TimePoint> ParseGeneralDateTime(std::string_view text) const;
    // The short date alone, with a four-digit year: "12/23/2026".
    std::string FormatShortDate(TimePoint moment) const;

private:
    struct Formats;
    std::unique_ptr<Formats> formats_;
};

// The same operations in the current culture.
std::string FormatNumberN0(int64_t value);
std::string FormatGeneralDateTime(Culture::TimePoint moment);
std::optional<Culture::TimePoint> ParseGeneralDateTime(std::string_view text);
std::string FormatShortDate(Culture::TimePoint moment);

}  // namespace text
