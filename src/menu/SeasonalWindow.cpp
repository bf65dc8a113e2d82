/*
 * Reads two day/month/year texts into moments and tells whether a given time lies before, inside
 * or after the span between them. Failure to read either text yields no window at all.
 */
#include "menu/SeasonalWindow.h"

#include <cctype>
#include <string>

#include "platform/text/CivilTime.h"

namespace {
std::optional<int> Digits(std::string_view text, size_t from, size_t count) {
    // The bounds are checked before any character is read; a non-digit, even a sign or space,
    // fails the whole number.
    if (from + count > text.size()) return std::nullopt;
    int value = 0;
    for (size_t i = from; i < from + count; ++i) {
        // The cast matters: isdigit is undefined for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}
}  // namespace

std::optional<SeasonalWindow::TimePoint> SeasonalWindow::ParseDate(std::string_view text) {
    // The length is tested first so that indexes 2 and 5 exist; single digits need a leading zero,
    // as in 05/01/2025.
    if (text.size() != 10 || text[2] != '/' || text[5] != '/') return std::nullopt;
    const auto day = Digits(text, 0, 2), month = Digits(text, 3, 2), year = Digits(text, 6, 4);
    if (!day || !month || !year) return std::nullopt;
    // A day the month does not have (31/02) is not a date.
    const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    if (!date.ok()) return std::nullopt;
    return text::MomentOfLocalCivilTime(text::CivilTime{*year, *month, *day, 0, 0, 0});
}

std::string SeasonalWindow::FromIsoDate(std::string_view text) {
    // Only the shape is checked: 2024-12-01 becomes 01/12/2024, and other text passes through for
    // ParseDate() to judge.
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        return std::string(text.substr(8, 2)) + "/" + std::string(text.substr(5, 2)) + "/" +
               std::string(text.substr(0, 4));
    }
    return std::string(text);
}

std::optional<SeasonalWindow> SeasonalWindow::FromTexts(std::string_view start, std::string_view end) {
    const auto from = ParseDate(start), to = ParseDate(end);
    if (!from || !to) return std::nullopt;
    return SeasonalWindow(*from, *to);
}

SeasonalWindow::State SeasonalWindow::StateAt(TimePoint now) const {
    // The start belongs to the window and the end does not. As dates are read as midnight, a
    // window from 01/12 to 26/12 is last open on the 25th.
    if (now < start_) return State::NotYet;
    if (now < end_) return State::Open;
    return State::Over;
}
