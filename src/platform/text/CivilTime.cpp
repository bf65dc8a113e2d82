/*
 * Converts between clock moments, calendar fields and milliseconds on a zone-free time line. The
 * two local-time functions go through the C library and follow the TZ setting, while the two
 * millisecond functions are plain calendar arithmetic that no zone affects. Conversions that can
 * fail return nullopt; CivilToMilliseconds does not check its fields, so they must already form a
 * real date.
 */
#include "platform/text/CivilTime.h"

#include <cerrno>
#include <cmath>
#include <ctime>

namespace text {

using namespace std::chrono;

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// std::tm counts years from 1900 and months from 0.
CivilTime FromTm(const std::tm& tm) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace

std::optional<CivilTime> LocalCivilTime(system_clock::time_point moment) {
    // localtime_r keeps the zone it read first unless tzset asks again.
    tzset();
    // Rounding down keeps moments before 1970 in the right second: half a second before the epoch
    // belongs to second -1, not 0.
    const std::time_t seconds = system_clock::to_time_t(floor<std::chrono::seconds>(moment));
    std::tm tm{};
    if (localtime_r(&seconds, &tm) == nullptr) {
        return std::nullopt;
    }
    return FromTm(tm);
}

std::optional<system_clock::time_point> MomentOfLocalCivilTime(const CivilTime& civil) {
    tzset();
    std::tm tm{};
    tm.tm_year = civil.year - 1900;
    tm.tm_mon = civil.month - 1;
    tm.tm_mday = civil.day;
    tm.tm_hour = civil.hour;
    tm.tm_min = civil.minute;
    tm.tm_sec = civil.second;
    // A negative value lets mktime work out whether daylight saving applies; a fixed 0 or 1 could
    // move the result by an hour.
    tm.tm_isdst = -1;
    errno = 0;
    const std::time_t seconds = std::mktime(&tm);
    // -1 is also the valid result for one second before the epoch, so errno, cleared above, tells
    // failure apart.
    if (seconds == -1 && errno != 0) {
        return std::nullopt;
    }
    // The clock counts nanoseconds in 64 bits: about 1677 to 2262.
    constexpr auto kEarliest = ceil<std::chrono::seconds>(system_clock::time_point::min().time_since_epoch()).count();
    // Both limits round inwards, so a value that passes the check converts to the clock's finer
    // unit without overflow.
    constexpr auto kLatest = floor<std::chrono::seconds>(system_clock::time_point::max().time_since_epoch()).count();
    if (seconds < kEarliest || seconds > kLatest) {
        return std::nullopt;
    }
    return system_clock::from_time_t(seconds);
}

int64_t CivilToMilliseconds(const CivilTime& civil) {
    const sys_days date = year_month_day{year{civil.year}, month{static_cast<unsigned>(civil.month)},
                                         day{static_cast<unsigned>(civil.day)}};
    // The day count is widened before multiplying. For example, 1970-01-02 00:00:01 is 1 * 86400 +
    // 1 seconds, or 86401000 ms.
    const int64_t seconds = static_cast<int64_t>(date.time_since_epoch().count()) * kSecondsPerDay +
                            civil.hour * 3600 + civil.minute * 60 + civil.second;
    return seconds * 1000;
}

std::optional<CivilTime> CivilFromMilliseconds(double milliseconds) {
    // Years 1 to 9999 lie well inside +-4e14 ms; beyond, the fields are noise.
    if (!std::isfinite(milliseconds) || std::fabs(milliseconds) > 4e14) {
        return std::nullopt;
    }
    // Rounding down again matters below zero: -1 ms falls in second -1, which is 1969-12-31
    // 23:59:59. The range check above also keeps this cast defined.
    const auto total = static_cast<int64_t>(std::floor(milliseconds / 1000.0));
    const sys_seconds moment{std::chrono::seconds{total}};
    const sys_days date = floor<days>(moment);
    const year_month_day ymd{date};
    const int year = static_cast<int>(ymd.year());
    if (year < 1 || year > 9999) {
        return std::nullopt;
    }
    const hh_mm_ss clock{moment - date};
    return CivilTime{year, static_cast<int>(static_cast<unsigned>(ymd.month())),
                     static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(clock.hours().count()),
                     static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count())};
}

}  // namespace text
