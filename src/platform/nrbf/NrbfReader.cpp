/*
 * Turns a serialised object stream into the member values of its root object, accepting class
 * records of one expected shape only. Run takes the stages in a fixed order: header, records up to
 * the end marker, references, root check. Class and string records register their ids in shared
 * maps while they are read, and string members given by id wait in a list until all records are
 * known. The values of other class records are checked and then dropped. The first failure stops
 * everything, and its message is kept in the cursor.
 */
#include "platform/nrbf/NrbfReader.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/nrbf/ByteCursor.h"
#include "platform/nrbf/RecordType.h"
#include "platform/nrbf/Utf8.h"

namespace nrbf {
namespace {

std::string RecordName(uint8_t type) {
    // Indexed by the record type number, so the order must follow the numbering: type 5 gives
    // "ClassWithMembersAndTypes (5)".
    static constexpr const char* kNames[] = {
        "SerializedStreamHeader", "ClassWithId", "SystemClassWithMembers", "ClassWithMembers",
        "SystemClassWithMembersAndTypes", "ClassWithMembersAndTypes", "BinaryObjectString",
        "BinaryArray", "MemberPrimitiveTyped", "MemberReference", "ObjectNull", "MessageEnd",
        "BinaryLibrary", "ObjectNullMultiple256", "ObjectNullMultiple", "ArraySinglePrimitive",
        "ArraySingleObject", "ArraySingleString"};
    if (type < std::size(kNames)) {
        return std::string(kNames[type]) + " (" + std::to_string(type) + ")";
    }
    return "unknown record type " + std::to_string(type);
}

// How each member's value is laid out: a raw int, or a record of its own.
struct Layout {
    // One flag per expected member, at the same index. True means four raw bytes stand in the
    // member values; false means the value starts with a record type byte.
    std::vector<bool> inlineInt;
};

// An object the stream defined under an id: a string, or a class record.
struct StreamObject {
    // For a class record this is true and text stays empty; its values are not kept here.
    bool isRecord = false;
    std::string text;
};

// A string member given by id; it resolves once the whole stream is read,
// since the string may come later.
struct PendingReference {
    int32_t id;
    // Position of the id in the stream, kept so that an error found after reading can still point
    // at it. holder is the object id of the class record containing the member, and member its
    // index in the expected shape.
    size_t offset;
    int32_t holder;
    size_t member;
};

// Parses one stream once: Run moves the result out of root_. The expected shape is held by
// reference and must outlive the parser.
class StreamParser {
public:
    StreamParser(std::span<const uint8_t> bytes, const ClassShape& expected) : in_(bytes), expected_(expected) {}

    Result<std::vector<Value>> Run() {
        // Short-circuiting enforces the order. References resolve only after all records are in,
        // because a string may be defined after the member that names it.
        if (!ReadHeader() || !ReadRecords() || !ResolveReferences() || !CheckRoot()) {
            // Error() dereferences the stored message, so any step that returns false must have
            // recorded a failure first.
            return MakeError(in_.Error());
        }
        return std::move(*root_);
    }

private:
    bool Fail(size_t offset, const std::string& message) { return in_.Fail(offset, message); }

    bool ReadString(std::string& out, const Field& what) { return in_.String(out, what, kMaxStringBytes); }

    bool BeginRecord(uint8_t& type, const Field& what) {
        // Counts the header, top-level records and records inside member values alike, which
        // bounds the total work for one stream.
        if (++records_ > kMaxRecords) {
            return Fail(in_.Offset(), "more than " + std::to_string(kMaxRecords) + " records");
        }
        return in_.Byte(type, what);
    }

    bool ReadHeader() {
        uint8_t type = 0;
        if (!BeginRecord(type, "the stream header")) {
            return false;
        }
        if (type != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
            return Fail(0, "not a serialised object stream: it starts with " + RecordName(type));
        }
        int32_t headerId = 0;
        int32_t major = 0;
        int32_t minor = 0;
        if (!in_.Int32(rootId_, "the stream header") || !in_.Int32(headerId, "the stream header") ||
            !in_.Int32(major, "the stream header") || !in_.Int32(minor, "the stream header")) {
            return false;
        }
        if (major != kFormatMajorVersion || minor != kFormatMinorVersion) {
            // Offset 9 is where the major version starts: one type byte, then four bytes each for
            // the root id and the header id.
            return Fail(9, "format version " + std::to_string(major) + "." + std::to_string(minor) +
                               " where 1.0 is expected");
        }
        return true;
    }

    bool ReadRecords() {
        for (;;) {
            // Taken before the type byte is consumed, so errors about the record point at its
            // first byte.
            const size_t start = in_.Offset();
            uint8_t type = 0;
            if (!BeginRecord(type, "the record type")) {
                return false;
            }
            switch (static_cast<RecordType>(type)) {
                case RecordType::MessageEnd:
                    // The sole successful way out of the loop; bytes after this record are not
                    // read.
                    return true;
                case RecordType::BinaryLibrary:
                    if (!ReadLibrary()) {
                        return false;
                    }
                    break;
                case RecordType::BinaryObjectString:
                    // No member takes this string directly. It is only registered under its id,
                    // for references to find.
                    if (!ReadStringObject(nullptr, {})) {
                        return false;
                    }
                    break;
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                    if (!ReadClass(static_cast<RecordType>(type), start)) {
                        return false;
                    }
                    break;
                default:
                    // Nulls, references and typed primitives land here too: they are accepted only
                    // as member values, not between records.
                    return Fail(start, RecordName(type) + " is not expected here");
            }
        }
    }

    bool ReadLibrary() {
        const size_t start = in_.Offset();
        int32_t id = 0;
        std::string name;
        if (!in_.Int32(id, "a library id") || !ReadString(name, "a library name")) {
            return false;
        }
        // insert reports false in second when the id is already present. Only ids are kept; the
        // name is read to move past it.
        if (!libraries_.insert(id).second) {
            return Fail(start, "library id " + std::to_string(id) + " is defined twice");
        }
        return true;
    }

    bool DefineObject(int32_t id, size_t offset, StreamObject object) {
        if (id == 0) {
            return Fail(offset, "object id 0 is not a valid id");
        }
        // Strings and class records share one id space, so a string and a class with the same id
        // also clash. emplace leaves the first definition in place.
        if (!objects_.emplace(id, std::move(object)).second) {
            return Fail(offset, "object id " + std::to_string(id) + " is defined twice");
        }
        return true;
    }

    // Reads a string record's body; hands the text back when `text` is set.
    bool ReadStringObject(std::string* text, std::string_view member) {
        const size_t start = in_.Offset();
        int32_t id = 0;
        std::string value;
        if (!in_.Int32(id, {"the object id of the string", member}) || !ReadString(value, {"the string", member})) {
            return false;
        }
        const size_t bad = FindInvalidUtf8(value);
        if (bad != std::string::npos) {
            // The cursor already stands behind the text, so its size is taken off again. For 5
            // bytes ending at offset 35 with the bad byte at index 2: 35 - 5 + 2 = 32.
            return Fail(in_.Offset() - value.size() + bad, Field("the string", member).Describe() + " is not valid UTF-8");
        }
        // The copy has to be made before value is moved into the object table below.
        if (text != nullptr) {
            *text = value;
        }
        // Registered even when a member took the text directly, so that other members can refer to
        // the same string by id.
        return DefineObject(id, start, StreamObject{false, std::move(value)});
    }

    bool ReadClass(RecordType type, size_t start) {
        int32_t objectId = 0;
        Layout layout;
        // Both paths leave the cursor at the first member value, with objectId and layout filled
        // in.
        const bool ok = type == RecordType::ClassWithId ? ReadClassWithId(objectId, layout)
                                                        : ReadClassDefinition(type, objectId, layout);
        // start + 1 skips the type byte and points at the object id.
        if (!ok || !DefineObject(objectId, start + 1, StreamObject{true, {}})) {
            return false;
        }
        // Stored for every class record, including those that reused a layout, so a later
        // ClassWithId may name any of them.
        layouts_[objectId] = layout;
        return ReadMemberValues(objectId, layout);
    }

    bool ReadClassWithId(int32_t& objectId, Layout& layout) {
        int32_t metadataId = 0;
        if (!in_.Int32(objectId, "the object id of a class record")) {
            return false;
        }
        const size_t metadataAt = in_.Offset();
        if (!in_.Int32(metadataId, "the metadata id of a class record")) {
            return false;
        }
        // Unlike a string reference, this cannot wait: the layout decides how the very next bytes
        // are read, so it must already be known.
        const auto found = layouts_.find(metadataId);
        if (found == layouts_.end()) {
            return Fail(metadataAt, "class record refers to metadata of object " + std::to_string(metadataId) +
                                        ", which no earlier class record defines");
        }
        layout = found->second;
        return true;
    }

    bool ReadClassDefinition(RecordType type, int32_t& objectId, Layout& layout) {
        const bool hasTypes =
            type == RecordType::ClassWithMembersAndTypes || type == RecordType::SystemClassWithMembersAndTypes;
        const bool hasLibrary = type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers;
        if (!in_.Int32(objectId, "the object id of a class record") || !ReadClassName() || !ReadMemberNames()) {
            return false;
        }
        // Without type information every flag stays false, and each value is then read as a record
        // of its own.
        layout.inlineInt.assign(expected_.members.size(), false);
        if (hasTypes && !ReadMemberTypes(layout)) {
            return false;
        }
        // The library id comes last, after the member types, and only in the record kinds that
        // carry one.
        return !hasLibrary || ReadLibraryReference();
    }

    bool ReadClassName() {
        const size_t start = in_.Offset();
        std::string name;
        if (!ReadString(name, "the class name")) {
            return false;
        }
        // Applies to each class definition in the stream, not just the root's, so a record of
        // another class fails the whole read.
        if (name != expected_.className) {
            return Fail(start, "class '" + name + "' where '" + expected_.className + "' is expected");
        }
        return true;
    }

    bool ReadMemberNames() {
        const size_t countAt = in_.Offset();
        int32_t count = 0;
        if (!in_.Int32(count, "the member count")) {
            return false;
        }
        if (count < 0 || static_cast<size_t>(count) != expected_.members.size()) {
            return Fail(countAt, "class has " + std::to_string(count) + " members where " +
                                     std::to_string(expected_.members.size()) + " are expected");
        }
        // Names must match in order as well as in spelling; from here on a member is identified by
        // its index alone.
        for (const MemberShape& member : expected_.members) {
            const size_t start = in_.Offset();
            std::string name;
            if (!ReadString(name, "a member name")) {
                return false;
            }
            if (name != member.name) {
                return Fail(start, "member '" + name + "' where '" + member.name + "' is expected");
            }
        }
        return true;
    }

    // A string member may be declared String or Object, an int member Int32
    // or Object; an Object member carries its value as a record of its own.
    bool ReadMemberTypes(Layout& layout) {
        const std::vector<MemberShape>& members = expected_.members;
        for (size_t i = 0; i < members.size(); ++i) {
            const size_t at = in_.Offset();
            uint8_t type = 0;
            if (!in_.Byte(type, "the member types")) {
                return false;
            }
            const auto binaryType = static_cast<BinaryType>(type);
            const bool allowed = binaryType == BinaryType::Object ||
                                 (members[i].kind == MemberKind::String ? binaryType == BinaryType::String
                                                                        : binaryType == BinaryType::Primitive);
            if (!allowed) {
                return Fail(at, "member '" + members[i].name + "' has member type " + std::to_string(type) + "; " +
                                    (members[i].kind == MemberKind::String ? "a string" : "an Int32") +
                                    " is expected");
            }
            // An int declared as Object leaves the flag false, and its value is later read as a
            // MemberPrimitiveTyped record.
            layout.inlineInt[i] = binaryType == BinaryType::Primitive;
        }
        // A second pass is needed because all type bytes come first and the primitive types follow
        // together. Types String, Primitive, Primitive take three bytes, then two more for the two
        // ints.
        for (size_t i = 0; i < members.size(); ++i) {
            if (layout.inlineInt[i] && !ReadInt32Primitive(members[i].name)) {
                return false;
            }
        }
        return true;
    }

    // Shared by the class definition, where it checks a declared type, and by ReadTypedInt, where
    // the same byte precedes the value itself.
    bool ReadInt32Primitive(const std::string& member) {
        const size_t at = in_.Offset();
        uint8_t primitive = 0;
        if (!in_.Byte(primitive, {"the primitive type", member})) {
            return false;
        }
        if (primitive != kPrimitiveInt32) {
            return Fail(at, "member '" + member + "' holds primitive type " + std::to_string(primitive) +
                                " where Int32 (8) is expected");
        }
        return true;
    }

    bool ReadLibraryReference() {
        const size_t at = in_.Offset();
        int32_t library = 0;
        if (!in_.Int32(library, "the library id of a class record")) {
            return false;
        }
        // Libraries are registered as they are read, so the definition has to come earlier in the
        // stream.
        if (libraries_.count(library) == 0) {
            return Fail(at, "class record names library " + std::to_string(library) + ", which is not defined before it");
        }
        return true;
    }

    bool ReadMemberValues(int32_t objectId, const Layout& layout) {
        // Each value starts as monostate, which means null. Null members therefore need no write,
        // and a reference stays null until it is resolved.
        std::vector<Value> values(expected_.members.size());
        size_t i = 0;
        while (i < values.size()) {
            size_t covered = 1;
            if (!ReadMemberValue(objectId, layout, i, values[i], covered)) {
                return false;
            }
            // One record can fill several members: a null run of 3 starting at index 1 continues
            // at index 4.
            i += covered;
        }
        // Other class records are read in full as well, to check them and to reach the next
        // record, but their values end here.
        if (objectId == rootId_) {
            root_ = std::move(values);
        }
        return true;
    }

    bool ReadMemberValue(int32_t objectId, const Layout& layout, size_t i, Value& value, size_t& covered) {
        const MemberShape& member = expected_.members[i];
        // An inline int has no record type byte, so it must be handled before anything tries to
        // read one.
        if (layout.inlineInt[i]) {
            int32_t number = 0;
            if (!in_.Int32(number, {"the value", member.name})) {
                return false;
            }
            value = number;
            return true;
        }
        size_t start = 0;
        uint8_t type = 0;
        if (!ReadValueRecordType(member, start, type)) {
            return false;
        }
        switch (static_cast<RecordType>(type)) {
            case RecordType::BinaryObjectString:
                // The kind check comes first, so an int member is rejected before its value is
                // turned into a string.
                return RequireString(member, start, "a string") &&
                       ReadStringObject(&value.emplace<std::string>(), member.name);
            case RecordType::MemberReference:
                // Only the id is noted here; ResolveReferences supplies the text later.
                return RequireString(member, start, "a reference") && ReadReference(objectId, i);
            case RecordType::ObjectNull:
                return RequireString(member, start, "a null");
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple:
                return ReadNullRun(static_cast<RecordType>(type), start, i, covered);
            case RecordType::MemberPrimitiveTyped:
                return ReadTypedInt(member, start, value);
            default:
                // Class records end up here as well: a string member may reach one only through a
                // reference, and that is refused when it is resolved.
                return Fail(start, RecordName(type) + " cannot be the value of member '" + member.name + "'");
        }
    }

    // Library records may stand before any value record.
    bool ReadValueRecordType(const MemberShape& member, size_t& start, uint8_t& type) {
        for (;;) {
            // Set again on each pass, so that it ends up at the value's own record and not at a
            // library record before it.
            start = in_.Offset();
            if (!BeginRecord(type, {"the value", member.name})) {
                return false;
            }
            if (type != static_cast<uint8_t>(RecordType::BinaryLibrary)) {
                return true;
            }
            if (!ReadLibrary()) {
                return false;
            }
        }
    }

    // Int members accept only a raw or a typed int, so a string, reference or null for one of them
    // is an error at the offset of its record.
    bool RequireString(const MemberShape& member, size_t at, std::string_view found) {
        if (member.kind == MemberKind::String) {
            return true;
        }
        return Fail(at, "member '" + member.name + "' is an Int32 but the stream gives " + std::string(found));
    }

    bool ReadReference(int32_t objectId, size_t member) {
        const size_t at = in_.Offset();
        int32_t id = 0;
        if (!in_.Int32(id, {"the reference", expected_.members[member].name})) {
            return false;
        }
        pending_.push_back(PendingReference{id, at, objectId, member});
        return true;
    }

    bool ReadNullRun(RecordType type, size_t start, size_t first, size_t& covered) {
        int32_t count = 0;
        // The two run records differ only in the width of the count: one byte here, four bytes
        // otherwise.
        if (type == RecordType::ObjectNullMultiple256) {
            uint8_t small = 0;
            if (!in_.Byte(small, "the count of a null run")) {
                return false;
            }
            count = small;
        } else if (!in_.Int32(count, "the count of a null run")) {
            return false;
        }
        // With 5 members and a run starting at index 3, left is 2, so only counts 1 and 2 pass. A
        // count of 0 would leave the caller on the same member, and a larger one would run past
        // the end.
        const size_t left = expected_.members.size() - first;
        if (count < 1 || static_cast<size_t>(count) > left) {
            return Fail(start, "a run of " + std::to_string(count) + " nulls where " + std::to_string(left) +
                                   " members remain");
        }
        covered = static_cast<size_t>(count);
        // Each covered member must be a string, so a run cannot skip over an int.
        for (size_t i = first; i < first + covered; ++i) {
            if (!RequireString(expected_.members[i], start, "a null")) {
                return false;
            }
        }
        return true;
    }

    bool ReadTypedInt(const MemberShape& member, size_t start, Value& value) {
        if (member.kind != MemberKind::Int32) {
            return Fail(start, "member '" + member.name + "' is a string but the stream gives a primitive value");
        }
        int32_t number = 0;
        // The primitive type byte precedes the four value bytes, so the order of these two reads
        // matters.
        if (!ReadInt32Primitive(member.name) || !in_.Int32(number, {"the value", member.name})) {
            return false;
        }
        value = number;
        return true;
    }

    bool ResolveReferences() {
        // References held by other class records are checked too, so a dangling one fails the read
        // even if the root is intact.
        for (const PendingReference& reference : pending_) {
            const std::string& member = expected_.members[reference.member].name;
            const auto found = objects_.find(reference.id);
            if (found == objects_.end()) {
                return Fail(reference.offset, "member '" + member + "' refers to object " +
                                                  std::to_string(reference.id) + ", which the stream never defines");
            }
            if (found->second.isRecord) {
                // Only direct self-reference gets the cycle wording; pointing at any other class
                // record is reported as a wrong type.
                const std::string what = reference.id == reference.holder ? "its own record (a reference cycle)"
                                                                          : "a class record, not a string";
                return Fail(reference.offset, "member '" + member + "' refers to object " +
                                                  std::to_string(reference.id) + ", " + what);
            }
            // root_ is set by now: a reference held by the root is queued while its members are
            // read, and the record stage succeeds only after those values are stored.
            if (reference.holder == rootId_) {
                (*root_)[reference.member] = found->second.text;
            }
        }
        return true;
    }

    bool CheckRoot() {
        if (root_) {
            return true;
        }
        const auto found = objects_.find(rootId_);
        // A class record with the root id would have filled root_, so the id is either undefined
        // or belongs to a string.
        const std::string what = found == objects_.end() ? "the stream never defines it" : "it is a string";
        // Offset 1 is the root id in the header, right behind the type byte.
        return Fail(1, "root object " + std::to_string(rootId_) + " is no '" + expected_.className + "' record: " + what);
    }

    ByteCursor in_;
    const ClassShape& expected_;
    size_t records_ = 0;
    int32_t rootId_ = 0;
    std::unordered_set<int32_t> libraries_;
    std::unordered_map<int32_t, StreamObject> objects_;
    std::unordered_map<int32_t, Layout> layouts_;
    std::vector<PendingReference> pending_;
    // Empty until a class record with the root id has been read to its last member; its values
    // stand in the order of the expected members.
    std::optional<std::vector<Value>> root_;
};

}  // namespace

// The parser lives only for this call, so expected need not outlive it. On success the result
// holds one value per expected member, at the same index.
Result<std::vector<Value>> Read(std::span<const uint8_t> bytes, const ClassShape& expected) {
    return StreamParser(bytes, expected).Run();
}

}  // namespace nrbf
