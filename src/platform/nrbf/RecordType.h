// Numbers of the binary remoting format that both the writer and the reader
// speak.
#pragma once
#include <cstddef>
#include <cstdint>

namespace nrbf {

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// Only the primitive our members use; the others are named by number in
// error messages.
inline constexpr uint8_t kPrimitiveInt32 = 8;

inline constexpr int32_t kFormatMajorVersion = 1;
inline constexpr int32_t kFormatMinorVersion = 0;

// Bounds of the reader. A save holds about twenty records and a few
// kilobytes of text; anything far beyond is damage, not data.
inline constexpr size_t kMaxStringBytes = 1 << 20;
inline constexpr size_t kMaxRecords = 4096;

}  // namespace nrbf
