// Calendar fields of a moment, and the conversions between them, the local
// time of the TZ environment and milliseconds on a zone-free time line (which
// is how the culture formats see them).
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>

namespace text {

struct CivilTime {
    int year;
    int month;   // 1-12
    int day;     // 1-31
    int hour;
    int minute;
    int second;
};

// The moment's wall-clock fields in the local time zone (TZ is read afresh).
std::optional<CivilTime> LocalCivilTime(std::chrono::system_clock::time_point moment);

// The moment at which the local wall clock shows the fields; nullopt when the
// fields name no moment this clock can hold.
std::optional<std::chrono::system_clock::time_point> MomentOfLocalCivilTime(const CivilTime& civil);

// Milliseconds from 1970-01-01 00:00 of the same zone-free calendar.
int64_t CivilToMilliseconds(const CivilTime& civil);
// Whole seconds of the fields; nullopt outside the years 1 to 9999.
std::optional<CivilTime> CivilFromMilliseconds(double milliseconds);

}  // namespace text
