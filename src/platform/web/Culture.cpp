// Numbers and dates through the browser's Intl: the browser build carries no
// ICU. The formats follow the desktop's: a short date with a four-digit year,
// a time with seconds, plain spaces, every number of four digits grouped.
#include "platform/text/Culture.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/text/CivilTime.h"

// clang-format off
EM_JS(char*, forklift_intl_canonical, (const char* name), {
    var tag = UTF8ToString(name).replace(/_/g, "-");
    var out = "en-US";
    try {
        var list = Intl.getCanonicalLocales(tag);
        if (list.length) out = list[0];
    } catch (e) {}
    return stringToNewUTF8(out);
});

EM_JS(char*, forklift_intl_language, (const char* name), {
    var tag = UTF8ToString(name);
    var language = tag.split("-")[0];
    try { language = new Intl.Locale(tag).language; } catch (e) {}
    return stringToNewUTF8(language);
});

EM_JS(char*, forklift_intl_browser_locale, (), {
    var tag = (typeof navigator !== "undefined" && navigator.language) || "en-US";
    return stringToNewUTF8(tag);
});

EM_JS(char*, forklift_intl_number, (const char* locale, double value), {
    var options = {maximumFractionDigits : 0, useGrouping : "always"};
    var text;
    try {
        text = new Intl.NumberFormat(UTF8ToString(locale), options).format(value);
    } catch (e) {
        text = String(value);
    }
    return stringToNewUTF8(text);
});

// The civil time's milliseconds laid out in the locale's short date (year in
// four digits) and, unless dateOnly, its time with seconds.
EM_JS(char*, forklift_intl_datetime, (const char* locale, double ms, int dateOnly), {
    if (!Module.forkliftIntlParts) {
        Module.forkliftIntlParts = function(tag, when, onlyDate) {
            var date = new Intl.DateTimeFormat(tag, {timeZone : "UTC", dateStyle : "short"});
            var parts = date.formatToParts(when).map(function(p) {
                return p.type === "year" ? {type : "year", value : String(when.getUTCFullYear())} : p;
            });
            if (!onlyDate) {
                var time = new Intl.DateTimeFormat(tag, {timeZone : "UTC", timeStyle : "medium"});
                parts = parts.concat([{type : "literal", value : " "}], time.formatToParts(when));
            }
            return parts.map(function(p) {
                return {type : p.type, value : p.value.replace(new RegExp("[\\u202F\\u00A0]", "g"), " ")};
            });
        };
    }
    var tag = UTF8ToString(locale);
    var parts = Module.forkliftIntlParts(tag, new Date(ms), dateOnly);
    return stringToNewUTF8(parts.map(function(p) { return p.value; }).join(""));
});

// Reads what forklift_intl_datetime writes (date and time) back into civil
// milliseconds; NaN for anything else. Fields are matched by the locale's
// own order and separators, then the result is written again and must give
// the same text, which rejects days and hours out of range.
EM_JS(double, forklift_intl_parse, (const char* locale, const char* text), {
    var tag = UTF8ToString(locale);
    var input = UTF8ToString(text);
    var sample = new Date(Date.UTC(2001, 1, 3, 4, 5, 6));
    var afternoon = new Date(Date.UTC(2001, 1, 3, 16, 5, 6));
    var parts = Module.forkliftIntlParts(tag, sample, 0);
    var periods = {};
    parts.forEach(function(p) { if (p.type === "dayPeriod") periods[p.value] = 0; });
    Module.forkliftIntlParts(tag, afternoon, 0).forEach(function(p) {
        if (p.type === "dayPeriod") periods[p.value] = 12;
    });
    var escape = function(s) {
        return s.split("").map(function(c) { return "\\^$.*+?()[]{}|/".indexOf(c) >= 0 ? "\\" + c : c; }).join("");
    };
    var fields = [];
    var pattern = parts.map(function(p) {
        if (p.type === "literal") return escape(p.value);
        fields.push(p.type);
        if (p.type === "dayPeriod") return "(" + Object.keys(periods).map(escape).join("|") + ")";
        return "(\\d{1,4})";
    }).join("");
    var match = new RegExp("^" + pattern + "$").exec(input);
    if (!match) return NaN;
    var f = {year : 0, month : 1, day : 1, hour : 0, minute : 0, second : 0};
    var period = null;
    fields.forEach(function(name, i) {
        if (name === "dayPeriod") period = periods[match[i + 1]];
        else f[name] = parseInt(match[i + 1], 10);
    });
    if (period !== null) {
        if (f.hour < 1 || f.hour > 12) return NaN;
        f.hour = (f.hour % 12) + period;
    }
    var when = new Date(0);
    when.setUTCFullYear(f.year, f.month - 1, f.day);
    when.setUTCHours(f.hour, f.minute, f.second, 0);
    var again = Module.forkliftIntlParts(tag, when, 0).map(function(p) { return p.value; }).join("");
    return again === input ? when.getTime() : NaN;
});
// clang-format on

namespace text {

namespace {
constexpr const char* kFallbackName = "en-US";
constexpr size_t kMaxDateTimeText = 256;

std::string TakeString(char* text) {
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

std::unique_ptr<Culture>& CurrentSlot() {
    static std::unique_ptr<Culture> current;
    return current;
}

std::string FormatLocal(const std::string& locale, Culture::TimePoint moment, bool dateOnly) {
    const std::optional<CivilTime> civil = LocalCivilTime(moment);
    if (!civil) return {};
    return TakeString(
        forklift_intl_datetime(locale.c_str(), static_cast<double>(CivilToMilliseconds(*civil)), dateOnly ? 1 : 0));
}
}  // namespace

struct Culture::Formats {
    std::string name;
};

Culture::Culture(std::string_view name) : formats_(std::make_unique<Formats>()) {
    const std::string requested(name.empty() ? kFallbackName : name);
    formats_->name = TakeString(forklift_intl_canonical(requested.c_str()));
}
Culture::~Culture() = default;
Culture::Culture(Culture&&) noexcept = default;
Culture& Culture::operator=(Culture&&) noexcept = default;

// In the browser the player's language is the page's, not a process locale.
std::string Culture::NameFromEnvironment() { return TakeString(forklift_intl_browser_locale()); }

const Culture& Culture::Current() {
    std::unique_ptr<Culture>& current = CurrentSlot();
    if (!current) current = std::make_unique<Culture>(NameFromEnvironment());
    return *current;
}

void Culture::SetCurrent(std::string_view name) { CurrentSlot() = std::make_unique<Culture>(name); }

void Culture::UseEnvironment() { CurrentSlot().reset(); }

const std::string& Culture::Name() const { return formats_->name; }

std::string Culture::Language() const { return TakeString(forklift_intl_language(formats_->name.c_str())); }

std::string Culture::FormatNumberN0(int64_t value) const {
    return TakeString(forklift_intl_number(formats_->name.c_str(), static_cast<double>(value)));
}

std::string Culture::FormatGeneralDateTime(TimePoint moment) const { return FormatLocal(formats_->name, moment, false); }

std::string Culture::FormatShortDate(TimePoint moment) const { return FormatLocal(formats_->name, moment, true); }

std::optional<Culture::TimePoint> Culture::ParseGeneralDateTime(std::string_view text) const {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return std::nullopt;
    const std::string trimmed(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
    if (trimmed.size() > kMaxDateTimeText) return std::nullopt;
    const double ms = forklift_intl_parse(formats_->name.c_str(), trimmed.c_str());
    if (ms != ms) return std::nullopt;  // NaN: not this culture's text
    const std::optional<CivilTime> civil = CivilFromMilliseconds(ms);
    if (!civil) return std::nullopt;
    return MomentOfLocalCivilTime(*civil);
}

std::string FormatNumberN0(int64_t value) { return Culture::Current().FormatNumberN0(value); }

std::string FormatGeneralDateTime(Culture::TimePoint moment) { return Culture::Current().FormatGeneralDateTime(moment); }

std::optional<Culture::TimePoint> ParseGeneralDateTime(std::string_view text) {
    return Culture::Current().ParseGeneralDateTime(text);
}

std::string FormatShortDate(Culture::TimePoint moment) { return Culture::Current().FormatShortDate(moment); }

}  // namespace text
