// Feeds arbitrary text to the CSV reader and to the localization table built
// on it, then looks a few keys up in every language the table has.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/loc/CsvReader.h"
#include "platform/loc/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LogCapture::SetEcho(false);
    LogCapture::Clear();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)CsvReader::Parse(text, "fuzz.csv");
    Result<Localization> table = Localization::Parse(text, "fuzz.csv");
    if (!table.ok()) return 0;
    const std::vector<std::string> languages = table->Languages();
    for (const std::string& language : languages) {
        (void)table->SetLanguage(language);
        for (const char* key : {"ParkTheForkliftLabel", "0", "", "Key"}) {
            (void)table->Get(key);
            (void)table->TextIn(key, language);
        }
    }
    (void)Localization::Format(table->Get("Key"), 1, "two");
    return 0;
}
