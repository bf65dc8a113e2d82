// Feeds arbitrary bytes to the save stream reader, for the game's save record
// and for a small class whose seeds cover every record form. The reader must
// end every input with a value or an error that names its offset, and what it
// accepts must survive a write and a second read unchanged.
#include <cstdint>
#include <cstdlib>

#include "../tests/platform/nrbf/NrbfFixtures.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace {

void Check(std::span<const uint8_t> bytes, const nrbf::ClassShape& shape) {
    const auto read = nrbf::Read(bytes, shape);
    if (!read.ok()) {
        if (read.error().rfind("byte ", 0) != 0) {
            std::abort();
        }
        return;
    }
    const auto again = nrbf::Read(nrbf::Write(shape, *read, "fuzz"), shape);
    if (!again.ok() || *again != *read) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const nrbf::ClassShape save = nrbf_fixture::SaveDataShape();
    static const nrbf::ClassShape box = nrbf_fixture::BoxShape();
    const std::span<const uint8_t> bytes(data, size);
    Check(bytes, save);
    Check(bytes, box);
    return 0;
}
