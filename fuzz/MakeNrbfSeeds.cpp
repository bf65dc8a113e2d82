// Writes the seed corpus of the save stream fuzz target into a folder:
//   nrbf_seeds DIR
// Box streams in every accepted record form, and save records as the writer
// writes them and in the loosest form the reader takes.
#include <cstdio>
#include <fstream>
#include <string>

#include "../tests/platform/nrbf/NrbfFixtures.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace {

using nrbf_fixture::StreamBuilder;

bool Save(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// No member types, a shared null run, references back and forward, and a
// library record between values.
std::vector<uint8_t> LooseSave() {
    StreamBuilder b;
    b.Header().Library(2).ClassWithMembers(1, nrbf_fixture::SaveDataShape(), 2);
    b.String(3, "1,2,3").String(4, "0,1").String(5, "2,2").String(6, "1").Null().Reference(3).NullMultiple256(2);
    b.Library(7).String(8, "2,2,1").String(9, "1,4,0,2").String(10, "1,1,0,0,2").String(11, "23.12.2026 07:28:39");
    b.TypedInt(57).Reference(99).TypedInt(12345).TypedInt(-2).TypedInt(250000).String(99, "0,3,1").End();
    return b.Bytes();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const auto saveShape = nrbf_fixture::SaveDataShape();
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds{
        {"save_written", nrbf::Write(saveShape, nrbf_fixture::SampleSave(), nrbf_fixture::kLibrary)},
        {"save_loose", LooseSave()},
    };
    int index = 0;
    for (const auto& form : nrbf_fixture::AcceptedForms()) {
        seeds.emplace_back("box_" + std::to_string(index++), form.stream.Bytes());
    }
    for (const auto& [name, bytes] : seeds) {
        // A seed the reader refuses would only teach the fuzzer its first check.
        const nrbf::ClassShape shape = name.rfind("box_", 0) == 0 ? nrbf_fixture::BoxShape() : saveShape;
        const auto read = nrbf::Read(bytes, shape);
        if (!read.ok()) {
            std::fprintf(stderr, "seed %s is refused: %s\n", name.c_str(), read.error().c_str());
            return 1;
        }
        if (!Save(dir + "/" + name, bytes)) {
            std::fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), name.c_str());
            return 1;
        }
    }
    return 0;
}
