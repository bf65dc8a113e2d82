// Feeds arbitrary text to the date-and-time reader of one of the game's
// cultures (picked by the first byte). Whatever it accepts must be written
// and read back to the same moment.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/text/Culture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const kNames[] = {"en-US", "pl-PL", "fr-FR", "de-DE", "pt-BR", "ru-RU", "nl-NL", "it-IT", "es-ES",
                                         "ro-RO", "hu-HU", "ja-JP", "cs-CZ", "tr-TR", "id-ID", "uk-UA", "zh-CN"};
    static const std::vector<text::Culture> cultures = [] {
        // No summer time: in the hour that repeats when it ends, a wall-clock
        // text names two moments and either may come back.
        setenv("TZ", "UTC0", 1);
        std::vector<text::Culture> list;
        for (const char* name : kNames) {
            list.emplace_back(name);
        }
        return list;
    }();
    if (size == 0) {
        return 0;
    }
    const text::Culture& culture = cultures[data[0] % cultures.size()];
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto moment = culture.ParseGeneralDateTime(input);
    if (moment && culture.ParseGeneralDateTime(culture.FormatGeneralDateTime(*moment)) != moment) {
        std::abort();
    }
    return 0;
}
