// Numbers and dates through the browser's Intl: the browser build carries no
// ICU. The formats follow the desktop's: a short date with a four-digit year,
// a time with seconds, plain spaces, every number of four digits grouped.
#include "platform/text/Culture.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/text/CivilTime.h"

// The formatting itself is web/intl.js, part of the game's script.
// clang-format off
EM_JS(char*, forklift_intl_canonical, (const char* name), {
    return Module.forkliftNewString(Module.forkliftIntl.canonical(UTF8ToString(name)));
});
EM_JS(char*, forklift_intl_language, (const char* name), {
    return Module.forkliftNewString(Module.forkliftIntl.language(UTF8ToString(name)));
});
// Outside a page, or when the browser names no language, this gives "en-US".
EM_JS(char*, forklift_intl_browser_locale, (), {
    return Module.forkliftNewString((typeof navigator !== "undefined" && navigator.language) || "en-US");
});
EM_JS(char*, forklift_intl_number, (const char* locale, double value), {
    return Module.forkliftNewString(Module.forkliftIntl.number(UTF8ToString(locale), value));
});
EM_JS(char*, forklift_intl_datetime, (const char* locale, double ms, int dateOnly), {
    return Module.forkliftNewString(Module.forkliftIntl.format(UTF8ToString(locale), ms, dateOnly !== 0));
});
// Returns a plain number, so there is no string to free; NaN means the text could not be read.
EM_JS(double, forklift_intl_parse, (const char* locale, const char* text), {
    return Module.forkliftIntl.parse(UTF8ToString(locale), UTF8ToString(text));
});
// clang-format on

namespace text {

namespace {
constexpr const char* kFallbackName = "en-US";
constexpr size_t kMaxDateTimeText = 256;

// Takes ownership of a string allocated by the script: copies it, then frees it. Null becomes an
// empty string.
std::string TakeString(char* text) {
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

// Holds the culture in use. An empty slot means that the next Current() builds one from the
// browser's language.
std::unique_ptr<Culture>& CurrentSlot() {
    static std::unique_ptr<Culture> current;
    return current;
}

// The conversion to local time happens here, so the script receives the local calendar fields as a
// millisecond count, not the moment itself. ParseGeneralDateTime goes the opposite way. A moment
// that cannot be converted gives an empty string.
std::string FormatLocal(const std::string& locale, Culture::TimePoint moment, bool dateOnly) {
    const std::optional<CivilTime> civil = LocalCivilTime(moment);
    if (!civil) return {};
    return TakeString(
        forklift_intl_datetime(locale.c_str(), static_cast<double>(CivilToMilliseconds(*civil)), dateOnly ? 1 : 0));
}
}  // namespace

// Only the name is kept, because each call passes it to the script as the locale.
struct Culture::Formats {
    std::string name;
};

Culture::Culture(std::string_view name) : formats_(std::make_unique<Formats>()) {
    const std::string requested(name.empty() ? kFallbackName : name);
    // Stores the script's canonical form, so Name() may differ from the name asked for.
    formats_->name = TakeString(forklift_intl_canonical(requested.c_str()));
}
// Defined here because destroying or moving formats_ needs the complete Formats type. A moved-from
// Culture may only be destroyed or assigned to, since the other methods dereference formats_.
Culture::~Culture() = default;
Culture::Culture(Culture&&) noexcept = default;
Culture& Culture::operator=(Culture&&) noexcept = default;

// In the browser the player's language is the page's, not a process locale.
std::string Culture::NameFromEnvironment() { return TakeString(forklift_intl_browser_locale()); }

// The reference is valid until SetCurrent or UseEnvironment replaces the object, so don't hold on
// to it across those calls.
const Culture& Culture::Current() {
    std::unique_ptr<Culture>& current = CurrentSlot();
    if (!current) current = std::make_unique<Culture>(NameFromEnvironment());
    return *current;
}

// The new culture is built before the old one is destroyed, so name may point into the current
// culture's own name.
void Culture::SetCurrent(std::string_view name) { CurrentSlot() = std::make_unique<Culture>(name); }

void Culture::UseEnvironment() { CurrentSlot().reset(); }

const std::string& Culture::Name() const { return formats_->name; }

std::string Culture::Language() const { return TakeString(forklift_intl_language(formats_->name.c_str())); }

std::string Culture::FormatNumberN0(int64_t value) const {
    // JavaScript takes the value as a double, which is exact for whole numbers up to 2^53; larger
    // ones may be rounded.
    return TakeString(forklift_intl_number(formats_->name.c_str(), static_cast<double>(value)));
}

std::string Culture::FormatGeneralDateTime(TimePoint moment) const { return FormatLocal(formats_->name, moment, false); }

std::string Culture::FormatShortDate(TimePoint moment) const { return FormatLocal(formats_->name, moment, true); }

// Gives nullopt for blank or overlong text, for text the script cannot read, and for a result that
// is no valid civil time.
std::optional<Culture::TimePoint> Culture::ParseGeneralDateTime(std::string_view text) const {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return std::nullopt;
    // Both ends are inclusive, hence the + 1: in "  ab " they are 2 and 3, which gives 2
    // characters. The copy also supplies the terminating zero that a string_view lacks.
    const std::string trimmed(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
    // Measured after trimming, so surrounding blanks don't count towards the limit.
    if (trimmed.size() > kMaxDateTimeText) return std::nullopt;
    const double ms = forklift_intl_parse(formats_->name.c_str(), trimmed.c_str());
    if (ms != ms) return std::nullopt;  // NaN: not this culture's text
    // The milliseconds stand for local calendar fields, as in FormatLocal, so they become a civil
    // time first and a moment after that.
    const std::optional<CivilTime> civil = CivilFromMilliseconds(ms);
    if (!civil) return std::nullopt;
    return MomentOfLocalCivilTime(*civil);
}

}  // namespace text
