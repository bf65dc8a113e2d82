/*
 * Formats numbers and local dates through ICU and parses general date texts back. Constructing a
 * culture resolves its locale and prepares the formatters that its methods then reuse. ICU is not
 * asked about time zones: a moment becomes local wall-clock fields, these are laid on a zone-free
 * time line, and formats fixed to GMT print them; parsing takes the same path backwards. One
 * shared slot holds the current culture and is filled from the environment when found empty.
 */
#include "platform/text/Culture.h"

#include <unicode/numberformatter.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cstdlib>

#include "platform/text/CivilTime.h"

namespace text {

namespace {

constexpr const char* kFallbackName = "en-US";
// Far longer than any culture's date and time; longer input is not one.
constexpr size_t kMaxDateTimeText = 256;

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Accepts both spellings by turning "pl-PL" into "pl_PL" first. A name ICU marks as bogus ends up
// as US English, so callers get a usable locale.
icu::Locale LocaleOf(std::string_view name) {
    std::string icuName(name.empty() ? kFallbackName : name);
    for (char& c : icuName) {
        c = c == '-' ? '_' : c;
    }
    icu::Locale locale = icu::Locale::createCanonical(icuName.c_str());
    return locale.isBogus() ? icu::Locale::getUS() : locale;
}

icu::UnicodeString PatternOf(const icu::DateFormat* format, const char* fallback) {
    icu::UnicodeString pattern;
    // The cast also gives null for a null format, so a format ICU failed to create takes the
    // fallback pattern as well.
    if (const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format)) {
        simple->toPattern(pattern);
    }
    return pattern.isEmpty() ? icu::UnicodeString(fallback) : pattern;
}

// Every year field outside quoted text becomes "yyyy": the short forms of
// en-US, de-DE and others keep two digits, which the saved text must not.
icu::UnicodeString WithFourDigitYears(const icu::UnicodeString& pattern) {
    icu::UnicodeString out;
    bool quoted = false;
    for (int32_t i = 0; i < pattern.length();) {
        const char16_t c = pattern.charAt(i);
        // Quotes are copied along while they switch the state. A doubled quote, which stands for a
        // literal one, switches it twice and so changes nothing.
        if (c == u'\'') {
            quoted = !quoted;
        }
        if (quoted || c != u'y') {
            out.append(c);
            ++i;
            continue;
        }
        // The whole run of letters is consumed before one "yyyy" is written, so "d.MM.yy" becomes
        // "d.MM.yyyy" and a lone "y" grows the same way.
        while (i < pattern.length() && pattern.charAt(i) == u'y') {
            ++i;
        }
        out.append(u"yyyy");
    }
    return out;
}

// Recent locale data puts a narrow no-break space before "AM" (and before
// some date suffixes); the text we save and show keeps the plain space the
// format has always had.
icu::UnicodeString WithPlainSpaces(icu::UnicodeString pattern) {
    return pattern.findAndReplace(icu::UnicodeString(u'\u202F'), icu::UnicodeString(u' '));
}

std::unique_ptr<icu::SimpleDateFormat> MakeFormat(const icu::UnicodeString& pattern, const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status)) {
        // ICU calls do nothing when handed a failed status, so it must be cleared before the
        // second attempt.
        status = U_ZERO_ERROR;
        format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(u"yyyy-MM-dd HH:mm:ss"), locale, status);
    }
    // The formats see local wall-clock fields laid on a zone-free time line.
    format->setTimeZone(*icu::TimeZone::getGMT());
    // Strict parsing refuses fields out of range, such as a 13th month, instead of rolling them
    // over into the next year.
    format->setLenient(false);
    return format;
}

// Blank text gives an empty view, which ParseGeneralDateTime later rejects.
std::string_view TrimmedSpaces(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string PosixLocaleToName(std::string_view value) {
    // Without a dot or an at sign the whole value is kept. A value that starts with one leaves an
    // empty base and gets the fallback name.
    const std::string_view base = value.substr(0, value.find_first_of(".@"));
    if (base.empty() || base == "C" || base == "POSIX") {
        return kFallbackName;
    }
    std::string name(base);
    for (char& c : name) {
        c = c == '_' ? '-' : c;
    }
    return name;
}

// Returns an empty string when the moment has no local fields. Fractions of a second are lost on
// the way, since CivilTime ends at seconds.
std::string FormatLocal(const icu::SimpleDateFormat& format, Culture::TimePoint moment) {
    const std::optional<CivilTime> civil = LocalCivilTime(moment);
    if (!civil) {
        return {};
    }
    icu::UnicodeString out;
    format.format(static_cast<UDate>(CivilToMilliseconds(*civil)), out);
    return ToUtf8(out);
}

// An empty slot means that the environment decides; Current fills it on demand.
std::unique_ptr<Culture>& CurrentSlot() {
    static std::unique_ptr<Culture> current;
    return current;
}

}  // namespace

// Holds the ICU objects behind a pointer, so the header needs no ICU includes.
struct Culture::Formats {
    explicit Formats(std::string_view cultureName);

    icu::Locale locale;
    std::string name;
    std::unique_ptr<icu::SimpleDateFormat> general;
    std::unique_ptr<icu::SimpleDateFormat> shortDate;
    icu::number::LocalizedNumberFormatter number;
};

Culture::Formats::Formats(std::string_view cultureName) : locale(LocaleOf(cultureName)) {
    UErrorCode status = U_ZERO_ERROR;
    // The name is taken from the resolved locale, so it shows what is really in use and not the
    // caller's spelling.
    name = locale.toLanguageTag<std::string>(status);
    const std::unique_ptr<icu::DateFormat> date(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
    const std::unique_ptr<icu::DateFormat> time(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale));
    // Years are widened before the pattern is used for both formats, so the general and short
    // forms agree. The same patterns serve parsing, which therefore expects what formatting
    // writes.
    const icu::UnicodeString datePattern = WithPlainSpaces(WithFourDigitYears(PatternOf(date.get(), "yyyy-MM-dd")));
    const icu::UnicodeString timePattern = WithPlainSpaces(PatternOf(time.get(), "HH:mm:ss"));
    general = MakeFormat(datePattern + u" " + timePattern, locale);
    shortDate = MakeFormat(datePattern, locale);
    // Every number of four digits or more is grouped, as "{0:n0}" does, even
    // where the locale's own habit starts at five (pl-PL, es-ES).
    number = icu::number::NumberFormatter::withLocale(locale)
                 .precision(icu::number::Precision::integer())
                 .grouping(UNUM_GROUPING_ON_ALIGNED);
}

Culture::Culture(std::string_view name) : formats_(std::make_unique<Formats>(name)) {}
// The destructor and the moves are defaulted here because unique_ptr needs the complete Formats
// type to delete it. A moved-from culture holds no formats and may only be destroyed or assigned
// to.
Culture::~Culture() = default;
Culture::Culture(Culture&&) noexcept = default;
Culture& Culture::operator=(Culture&&) noexcept = default;

std::string Culture::NameFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable that is set but empty counts as unset, and the search goes on to the next
        // one.
        if (value != nullptr && *value != '\0') {
            return PosixLocaleToName(value);
        }
    }
    return kFallbackName;
}

// The environment is read once and the result kept, so a later change to LANG shows only after
// UseEnvironment. The reference ends when SetCurrent or UseEnvironment replaces the slot's
// content.
const Culture& Culture::Current() {
    std::unique_ptr<Culture>& current = CurrentSlot();
    if (!current) {
        current = std::make_unique<Culture>(NameFromEnvironment());
    }
    return *current;
}

void Culture::SetCurrent(std::string_view name) { CurrentSlot() = std::make_unique<Culture>(name); }

void Culture::UseEnvironment() { CurrentSlot().reset(); }

const std::string& Culture::Name() const { return formats_->name; }

std::string Culture::Language() const { return formats_->locale.getLanguage(); }

std::string Culture::FormatNumberN0(int64_t value) const {
    UErrorCode status = U_ZERO_ERROR;
    // One status runs through both calls, so a failure in either gives the plain digits without
    // grouping.
    const icu::UnicodeString text = formats_->number.formatInt(value, status).toString(status);
    return U_SUCCESS(status) ? ToUtf8(text) : std::to_string(value);
}

std::string Culture::FormatGeneralDateTime(TimePoint moment) const { return FormatLocal(*formats_->general, moment); }

std::string Culture::FormatShortDate(TimePoint moment) const { return FormatLocal(*formats_->shortDate, moment); }

std::optional<Culture::TimePoint> Culture::ParseGeneralDateTime(std::string_view text) const {
    const std::string_view trimmed = TrimmedSpaces(text);
    // The length is checked before the cast to 32 bits below, so that cast can't cut the size
    // short.
    if (trimmed.size() > kMaxDateTimeText) {
        return std::nullopt;
    }
    const icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(trimmed.data(), static_cast<int32_t>(trimmed.size())));
    icu::ParsePosition position(0);
    const UDate parsed = formats_->general->parse(unicode, position);
    // The format must consume the whole text. ICU would otherwise accept a valid beginning, so a
    // correct date followed by stray letters is refused here.
    if (position.getErrorIndex() >= 0 || position.getIndex() != unicode.length() || unicode.isEmpty()) {
        return std::nullopt;
    }
    // The parsed value is wall-clock time on the zone-free line, not yet a moment; it has to go
    // through the fields to gain the local zone.
    const std::optional<CivilTime> civil = CivilFromMilliseconds(parsed);
    if (!civil) {
        return std::nullopt;
    }
    // When clocks go back, two moments share the same text in the repeated hour, and mktime
    // settles on one of them.
    return MomentOfLocalCivilTime(*civil);
}

}  // namespace text
