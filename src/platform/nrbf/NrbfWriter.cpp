/*
 * Builds the stream in one forward pass: header, library record, class record, member values, end
 * marker. Every piece is appended to a single ByteSink and nothing is revisited, so the order of
 * calls in Write is the layout of the bytes. The root and library have fixed ids, while string ids
 * are counted up as the strings are written.
 */
#include "platform/nrbf/NrbfWriter.h"

#include <cassert>

#include "platform/nrbf/RecordType.h"

namespace nrbf {
namespace {

// The runtime numbers objects as it meets them: the root first, then the
// library, then every string it writes.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kFirstStringId = 3;
constexpr int32_t kNoHeaders = -1;

class ByteSink {
public:
    void Record(RecordType type) { bytes_.push_back(static_cast<uint8_t>(type)); }
    void Byte(uint8_t value) { bytes_.push_back(value); }

    // Low byte first, whatever the host's byte order. Shifting the unsigned copy keeps negatives
    // well defined: -1 becomes FF FF FF FF.
    void Int32(int32_t value) {
        const auto bits = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            bytes_.push_back(static_cast<uint8_t>(bits >> shift));
        }
    }

    // Length in 7-bit groups, low group first, high bit set while more follow.
    void String(std::string_view text) {
        auto length = static_cast<uint32_t>(text.size());
        // A length of 300 comes out as AC 02: its low byte with the high bit set, then 300 >> 7 =
        // 2. An empty text is the single byte 0.
        while (length >= 0x80) {
            bytes_.push_back(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        bytes_.push_back(static_cast<uint8_t>(length));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }

    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

void WriteClassRecord(ByteSink& out, const ClassShape& shape) {
    out.Record(RecordType::ClassWithMembersAndTypes);
    out.Int32(kRootId);
    out.String(shape.className);
    out.Int32(static_cast<int32_t>(shape.members.size()));
    for (const MemberShape& member : shape.members) {
        out.String(member.name);
    }
    // Type bytes form a run of their own after all the names, and the extra type information
    // another after that, hence three walks over the members. For int, string, int the runs are 0
    // 1 0 and then 8 8.
    for (const MemberShape& member : shape.members) {
        const BinaryType type = member.kind == MemberKind::String ? BinaryType::String : BinaryType::Primitive;
        out.Byte(static_cast<uint8_t>(type));
    }
    for (const MemberShape& member : shape.members) {
        if (member.kind == MemberKind::Int32) {
            out.Byte(kPrimitiveInt32);
        }
    }
    out.Int32(kLibraryId);
}

// The runtime writes every null member as its own null record; a shared
// multiple-null record is read back by it as a single null and would shift
// every later member.
void WriteValues(ByteSink& out, const ClassShape& shape, const std::vector<Value>& values) {
    // Only a written string uses up an id; a null takes none, and equal texts each get their own
    // record and id.
    int32_t nextStringId = kFirstStringId;
    for (size_t i = 0; i < values.size(); ++i) {
        const Value& value = values[i];
        if (shape.members[i].kind == MemberKind::Int32) {
            assert(std::holds_alternative<int32_t>(value) && "an int member needs an int value");
            // No record byte precedes an int, since the class record has already declared the
            // member's type.
            out.Int32(std::get<int32_t>(value));
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            assert(text->size() <= kMaxStringBytes && "the reader would refuse this string");
            out.Record(RecordType::BinaryObjectString);
            out.Int32(nextStringId++);
            out.String(*text);
        } else {
            assert(std::holds_alternative<std::monostate>(value) && "a string member needs a string or null");
            out.Record(RecordType::ObjectNull);
        }
    }
}

}  // namespace

std::vector<uint8_t> Write(const ClassShape& shape, const std::vector<Value>& values, std::string_view libraryName) {
    // WriteValues looks up each member by the position of its value, so a longer list would index
    // past the members.
    assert(values.size() == shape.members.size() && "one value per member");
    ByteSink out;
    out.Record(RecordType::SerializedStreamHeader);
    out.Int32(kRootId);
    out.Int32(kNoHeaders);
    out.Int32(kFormatMajorVersion);
    out.Int32(kFormatMinorVersion);

    out.Record(RecordType::BinaryLibrary);
    out.Int32(kLibraryId);
    out.String(libraryName);

    WriteClassRecord(out, shape);
    WriteValues(out, shape, values);
    out.Record(RecordType::MessageEnd);
    return out.Take();
}

}  // namespace nrbf
