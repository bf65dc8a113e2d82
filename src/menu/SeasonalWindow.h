// The seasonal warehouse's dates: "dd/MM/yyyy" texts read as midnight of the
// local clock. The warehouse is open from the start of the start date to the
// start of the end date.
#pragma once
#include <chrono>
#include <optional>
#include <string_view>

class SeasonalWindow {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    enum class State { NotYet, Open, Over };

    // Midnight (local time) of a "dd/MM/yyyy" date; nullopt when it is not one.
    static std::optional<TimePoint> ParseDate(std::string_view text);
    // "2026-12-01" (the configuration's form) as "01/12/2026"; other texts unchanged.
    static std::string FromIsoDate(std::string_view text);

    // Both dates must be readable; an unreadable window is never open.
    static std::optional<SeasonalWindow> FromTexts(std::string_view start, std::string_view end);

    State StateAt(TimePoint now) const;
    TimePoint start() const { return start_; }
    TimePoint end() const { return end_; }

private:
    SeasonalWindow(TimePoint start, TimePoint end) : start_(start), end_(end) {}
    TimePoint start_, end_;
};
