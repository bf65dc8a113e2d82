#include "StreamBuilder.h"

namespace nrbf_fixture {

StreamBuilder& StreamBuilder::Byte(uint8_t value) {
    bytes_.push_back(value);
    return *this;
}

StreamBuilder& StreamBuilder::Int(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    return Byte(bits & 0xFF).Byte((bits >> 8) & 0xFF).Byte((bits >> 16) & 0xFF).Byte(bits >> 24);
}

StreamBuilder& StreamBuilder::Text(std::string_view text) {
    size_t length = text.size();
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

void StreamBuilder::ClassInfo(uint8_t record, int32_t id, const nrbf::ClassSpec& spec) {
    Byte(record).Int(id).Text(spec.className).Int(static_cast<int32_t>(spec.members.size()));
    for (const auto& member : spec.members) {
        Text(member.name);
    }
}

void StreamBuilder::MemberTypes(const nrbf::ClassSpec& spec, Types types) {
    for (const auto& member : spec.members) {
        Byte(types == Types::AllObject ? 2 : member.kind == nrbf::MemberKind::String ? 1 : 0);
    }
    for (const auto& member : spec.members) {
        if (types == Types::Exact && member.kind == nrbf::MemberKind::Int32) {
            Byte(8);
        }
    }
}

StreamBuilder& StreamBuilder::ClassWithMembersAndTypes(int32_t id, const nrbf::ClassSpec& spec, int32_t library,
                                                       Types types) {
    ClassInfo(5, id, spec);
    MemberTypes(spec, types);
    return Int(library);
}

StreamBuilder& StreamBuilder::SystemClassWithMembersAndTypes(int32_t id, const nrbf::ClassSpec& spec, Types types) {
    ClassInfo(4, id, spec);
    MemberTypes(spec, types);
    return *this;
}

StreamBuilder& StreamBuilder::ClassWithMembers(int32_t id, const nrbf::ClassSpec& spec, int32_t library) {
    ClassInfo(3, id, spec);
    return Int(library);
}

StreamBuilder& StreamBuilder::SystemClassWithMembers(int32_t id, const nrbf::ClassSpec& spec) {
    ClassInfo(2, id, spec);
    return *this;
}

StreamBuilder& StreamBuilder::ClassWithId(int32_t id, int32_t metadataId) { return Byte(1).Int(id).Int(metadataId); }
StreamBuilder& StreamBuilder::String(int32_t id, std::string_view text) { return Byte(6).Int(id).Text(text); }
StreamBuilder& StreamBuilder::Reference(int32_t id) { return Byte(9).Int(id); }
StreamBuilder& StreamBuilder::Null() { return Byte(10); }
StreamBuilder& StreamBuilder::NullMultiple256(uint8_t count) { return Byte(13).Byte(count); }
StreamBuilder& StreamBuilder::NullMultiple(int32_t count) { return Byte(14).Int(count); }
StreamBuilder& StreamBuilder::TypedInt(int32_t value) { return Byte(8).Byte(8).Int(value); }
StreamBuilder& StreamBuilder::End() { return Byte(11); }

StreamBuilder& StreamBuilder::Mark() {
    mark_ = bytes_.size();
    return *this;
}

}  // namespace nrbf_fixture
