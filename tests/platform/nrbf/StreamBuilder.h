// Assembles format streams record by record for the reader's tests, kept
// apart from the writer so that one cannot hide the other's mistakes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/ClassShape.h"

namespace nrbf_fixture {

class StreamBuilder {
public:
    // How a class definition declares its member types.
    enum class Types { Exact, AllObject };

    StreamBuilder& Byte(uint8_t value);
    StreamBuilder& Int(int32_t value);
    StreamBuilder& Text(std::string_view text);  // length-prefixed

    StreamBuilder& Header(int32_t rootId = 1);
    StreamBuilder& Library(int32_t id, std::string_view name = "Lib");
    StreamBuilder& ClassWithMembersAndTypes(int32_t id, const nrbf::ClassShape& shape, int32_t library,
                                            Types types = Types::Exact);
    StreamBuilder& SystemClassWithMembersAndTypes(int32_t id, const nrbf::ClassShape& shape, Types types = Types::Exact);
    StreamBuilder& ClassWithMembers(int32_t id, const nrbf::ClassShape& shape, int32_t library);
    StreamBuilder& SystemClassWithMembers(int32_t id, const nrbf::ClassShape& shape);
    StreamBuilder& ClassWithId(int32_t id, int32_t metadataId);
    StreamBuilder& String(int32_t id, std::string_view text);
    StreamBuilder& Reference(int32_t id);
    StreamBuilder& Null();
    StreamBuilder& NullMultiple256(uint8_t count);
    StreamBuilder& NullMultiple(int32_t count);
    StreamBuilder& TypedInt(int32_t value);
    StreamBuilder& End();

    // Remembers the current offset, where a test expects an error.
    StreamBuilder& Mark();
    size_t Marked() const { return mark_; }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    void ClassInfo(uint8_t record, int32_t id, const nrbf::ClassShape& shape);
    void MemberTypes(const nrbf::ClassShape& shape, Types types);

    std::vector<uint8_t> bytes_;
    size_t mark_ = 0;
};

}  // namespace nrbf_fixture
