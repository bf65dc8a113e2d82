// The free text calls speak in the current culture, whichever backend
// (ICU on the desktop, the browser's Intl on the web) formats for it.
#include "platform/text/Culture.h"

namespace text {

std::string FormatNumberN0(int64_t value) { return Culture::Current().FormatNumberN0(value); }

std::string FormatGeneralDateTime(Culture::TimePoint moment) { return Culture::Current().FormatGeneralDateTime(moment); }

std::optional<Culture::TimePoint> ParseGeneralDateTime(std::string_view text) {
    return Culture::Current().ParseGeneralDateTime(text);
}

std::string FormatShortDate(Culture::TimePoint moment) { return Culture::Current().FormatShortDate(moment); }

}  // namespace text
