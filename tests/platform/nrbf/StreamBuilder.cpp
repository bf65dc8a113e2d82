/*
 * Appends format records to one byte buffer, for tests that need streams made by hand. Each record
 * method writes its type byte, then its fields through Byte, Int and Text, and returns the builder
 * so that calls chain. Ids, counts and record order go in unchecked, so whether a stream is well
 * formed is up to the caller.
 */
#include "StreamBuilder.h"

namespace nrbf_fixture {

StreamBuilder& StreamBuilder::Byte(uint8_t value) {
    bytes_.push_back(value);
    return *this;
}

StreamBuilder& StreamBuilder::Int(int32_t value) {
    // Unsigned, so that the shifts bring in no sign bits; the lowest byte goes first: 258 gives 02
    // 01 00 00.
    const auto bits = static_cast<uint32_t>(value);
    return Byte(bits & 0xFF).Byte((bits >> 8) & 0xFF).Byte((bits >> 16) & 0xFF).Byte(bits >> 24);
}

StreamBuilder& StreamBuilder::Text(std::string_view text) {
    size_t length = text.size();
    // Seven bits per byte, lowest first, the high bit set while more follow: length 300 gives AC
    // 02. Empty text still writes one 0 byte.
    do {
        const uint8_t low = length & 0x7F;
        length >>= 7;
        Byte(length != 0 ? (low | 0x80) : low);
    } while (length != 0);
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
}

StreamBuilder& StreamBuilder::Header(int32_t rootId) { return Byte(0).Int(rootId).Int(-1).Int(1).Int(0); }

StreamBuilder& StreamBuilder::Library(int32_t id, std::string_view name) { return Byte(12).Int(id).Text(name); }

void StreamBuilder::ClassInfo(uint8_t record, int32_t id, const nrbf::ClassShape& shape) {
    Byte(record).Int(id).Text(shape.className).Int(static_cast<int32_t>(shape.members.size()));
    for (const auto& member : shape.members) {
        Text(member.name);
    }
}

void StreamBuilder::MemberTypes(const nrbf::ClassShape& shape, Types types) {
    for (const auto& member : shape.members) {
        Byte(types == Types::AllObject ? 2 : member.kind == nrbf::MemberKind::String ? 1 : 0);
    }
    // The extra bytes follow the type codes of all members, hence a second pass. String, Int32,
    // String gives 1 0 1 and then 8; AllObject gives 2 2 2 and no extras.
    for (const auto& member : shape.members) {
        if (types == Types::Exact && member.kind == nrbf::MemberKind::Int32) {
            Byte(8);
        }
    }
}

StreamBuilder& StreamBuilder::ClassWithMembersAndTypes(int32_t id, const nrbf::ClassShape& shape, int32_t library,
                                                       Types types) {
    ClassInfo(5, id, shape);
    MemberTypes(shape, types);
    return Int(library);
}

StreamBuilder& StreamBuilder::SystemClassWithMembersAndTypes(int32_t id, const nrbf::ClassShape& shape, Types types) {
    ClassInfo(4, id, shape);
    MemberTypes(shape, types);
    return *this;
}

StreamBuilder& StreamBuilder::ClassWithMembers(int32_t id, const nrbf::ClassShape& shape, int32_t library) {
    ClassInfo(3, id, shape);
    return Int(library);
}

StreamBuilder& StreamBuilder::SystemClassWithMembers(int32_t id, const nrbf::ClassShape& shape) {
    ClassInfo(2, id, shape);
    return *this;
}

StreamBuilder& StreamBuilder::ClassWithId(int32_t id, int32_t metadataId) { return Byte(1).Int(id).Int(metadataId); }
StreamBuilder& StreamBuilder::String(int32_t id, std::string_view text) { return Byte(6).Int(id).Text(text); }
StreamBuilder& StreamBuilder::Reference(int32_t id) { return Byte(9).Int(id); }
StreamBuilder& StreamBuilder::Null() { return Byte(10); }
StreamBuilder& StreamBuilder::NullMultiple256(uint8_t count) { return Byte(13).Byte(count); }
StreamBuilder& StreamBuilder::NullMultiple(int32_t count) { return Byte(14).Int(count); }
// The first 8 is the record type, the second the code for a 32-bit integer, as in MemberTypes.
StreamBuilder& StreamBuilder::TypedInt(int32_t value) { return Byte(8).Byte(8).Int(value); }
StreamBuilder& StreamBuilder::End() { return Byte(11); }

StreamBuilder& StreamBuilder::Mark() {
    // The offset of the next byte to be written; a later call replaces it.
    mark_ = bytes_.size();
    return *this;
}

}  // namespace nrbf_fixture
