/*
 * Feeds byte streams to nrbf::Read and checks both outcomes: the values of streams it must accept,
 * and the text and position of the error for those it must refuse. Accepted input comes from the
 * writer and from the hand-built Box streams, and the same bytes are then cut short at every
 * length. Refused input is built here with one fault per stream, whose expected offset is either
 * marked while building or given as a number.
 */
#include <gtest/gtest.h>

#include <climits>

#include "NrbfFixtures.h"
#include "StreamBuilder.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"
#include "platform/nrbf/RecordType.h"

namespace {

using nrbf::Value;
using nrbf_fixture::Accepted;
using nrbf_fixture::AcceptedForms;
using nrbf_fixture::BoxShape;
using nrbf_fixture::kNull;
using nrbf_fixture::S;
using nrbf_fixture::SampleSave;
using nrbf_fixture::SaveDataShape;
using nrbf_fixture::StreamBuilder;
using Types = StreamBuilder::Types;

// Turns an error that starts with "byte 47" into 47. rfind with position 0 looks for the prefix at
// the very start, and stoul stops at the first character after the digits. The check is an EXPECT
// because the fatal ASSERT form cannot be used in a function that returns a value.
size_t ErrorOffset(const std::string& error) {
    EXPECT_EQ(error.rfind("byte ", 0), 0u) << error;
    return std::stoul(error.substr(5));
}

TEST(NrbfReader, ReadsBackWhatTheWriterWrote) {
    // The second save has null in every string member and the smallest int. The third mixes empty
    // strings with a null, which must stay distinct, adds characters of two, three and four UTF-8
    // bytes, and has one string of exactly kMaxStringBytes, the longest length still allowed.
    const std::vector<std::vector<Value>> saves{
        SampleSave(),
        {kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull, int32_t{INT32_MIN}, kNull,
         int32_t{0}, int32_t{0}, int32_t{0}},
        {S(""), S("zażółć gęślą jaźń"), S("日本語"), S("Ω"), S(""), S(""), S("x"), kNull, S(""), S(""), S(""),
         S(std::string(nrbf::kMaxStringBytes, '7')), int32_t{-1}, S("🙂"), int32_t{1}, int32_t{2}, int32_t{3}},
    };
    for (size_t i = 0; i < saves.size(); ++i) {
        SCOPED_TRACE(i);
        // A round trip cannot show a mistake that writer and reader share; the writer's own test
        // compares its output with fixed bytes for that.
        const auto bytes = nrbf::Write(SaveDataShape(), saves[i], nrbf_fixture::kLibrary);
        const auto read = nrbf::Read(bytes, SaveDataShape());
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(*read, saves[i]);
    }
}

TEST(NrbfReader, AcceptsEveryRecordFormAtItsPlace) {
    for (const Accepted& form : AcceptedForms()) {
        SCOPED_TRACE(form.name);
        const auto read = nrbf::Read(form.stream.Bytes(), BoxShape());
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(*read, form.values);
    }
}

TEST(NrbfReader, IgnoresBytesAfterTheMessageEnd) {
    // The first extra byte is no known record type and the second is the type of a class record,
    // so reading on past the end record would not go unnoticed.
    auto stream = StreamBuilder().Header().Library(2).ClassWithMembersAndTypes(1, BoxShape(), 2).Null().Int(4).Null()
                      .Null().End().Byte(0xFF).Byte(0x05);
    const auto read = nrbf::Read(stream.Bytes(), BoxShape());
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(*read, (std::vector<Value>{kNull, 4, kNull, kNull}));
}

TEST(NrbfReader, FailsCleanlyOnEveryTruncation) {
    std::vector<std::vector<uint8_t>> files{nrbf::Write(SaveDataShape(), SampleSave(), nrbf_fixture::kLibrary)};
    for (const Accepted& form : AcceptedForms()) {
        files.push_back(form.stream.Bytes());
    }
    for (size_t f = 0; f < files.size(); ++f) {
        // Entry 0 is the written save and the rest are Box streams, so the order in which files
        // was filled decides the shape. The const reference keeps the temporary shape alive for
        // the whole loop body.
        const auto& shape = f == 0 ? SaveDataShape() : BoxShape();
        // Starts with no data at all and stops one byte short of the full file. Every file ends
        // with its one-byte end record, so even the longest cut lacks that record and has to fail.
        for (size_t length = 0; length < files[f].size(); ++length) {
            SCOPED_TRACE(testing::Message() << "file " << f << " cut at " << length);
            const auto read = nrbf::Read(std::span(files[f].data(), length), shape);
            ASSERT_FALSE(read.ok());
            // The offset may equal the length, which is where a read that needs one more byte
            // stops, but must not lie beyond the bytes handed over.
            EXPECT_LE(ErrorOffset(read.error()), length) << read.error();
        }
    }
}

// A stream with a single fault. The message is a part of the expected error text, not the whole of
// it, so its wording around that part may change.
struct Rejected {
    const char* name;
    StreamBuilder stream;
    const char* message;
    // Where the error must point when the builder could not mark it.
    std::optional<size_t> at = std::nullopt;
};

// Gives the Box layout with one member exchanged. Writing a stream from it and reading with the
// plain Box makes the declared type disagree while the names still match. The index must be below
// 4, as it is not checked.
nrbf::ClassShape WithMember(size_t index, nrbf::MemberShape member) {
    auto shape = BoxShape();
    shape.members[index] = std::move(member);
    return shape;
}

// A typed Box record puts its class record at 26, the member types at 47,
// the Int32 primitive at 51, the library id at 52 and the first value at 56.
std::vector<Rejected> RejectedStreams() {
    const auto box = BoxShape();
    // A complete class record that declares its types, so the next thing in the stream is the
    // value of the first member.
    const auto typed = [&] { return StreamBuilder().Header().Library(2).ClassWithMembersAndTypes(1, box, 2); };
    // Without declared types the reader learns the kind of a value from the record that carries
    // it. That lets a stream put a null or a wrong primitive where the int belongs.
    const auto untyped = [&] { return StreamBuilder().Header().Library(2).ClassWithMembers(1, box, 2); };
    // Stops after the record type 5 and the object id 1, so that a case can write the class name,
    // member count and names by hand and spoil one of them.
    const auto boxStart = [] { return StreamBuilder().Header().Library(2).Byte(5).Int(1); };
    StreamBuilder manyLibraries = StreamBuilder().Header();
    // Ids run from 2 to 5001 without repeats; otherwise the duplicate id error would come before
    // the record limit. With an empty name each library takes six bytes: type, four for the id and
    // a zero length.
    for (int i = 0; i < 5000; ++i) {
        manyLibraries.Library(i + 2, "");
    }
    // Mark() stands just before the bytes the error must point at. That is the record type when
    // the record itself is out of place, but the id or length inside it when that field is wrong.
    // Faults of the root show only once the stream has ended, so they point back to the root id at
    // byte 1 of the header. The length FF FF FF 07 decodes to 2097151 + 7 * 2097152 = 16777215; it
    // has to be refused for its size, although the data is missing as well.
    return {
        {"not a stream", StreamBuilder().Mark().Byte(5).Int(1), "not a serialised object stream"},
        {"wrong version", StreamBuilder().Byte(0).Int(1).Int(-1).Mark().Int(2).Int(0), "format version 2.0"},
        {"wrong class name", boxStart().Mark().Text("Crate").Int(4), "class 'Crate' where 'Box' is expected"},
        {"wrong member count", boxStart().Text("Box").Mark().Int(3), "class has 3 members where 4 are expected"},
        {"wrong member name", boxStart().Text("Box").Int(4).Text("s").Text("n").Mark().Text("q").Text("u"),
         "member 'q' where 't' is expected"},
        {"string member typed as a primitive",
         StreamBuilder().Header().Library(2).ClassWithMembersAndTypes(1, WithMember(0, {"s", nrbf::MemberKind::Int32}), 2),
         "member 's' has member type 0; a string is expected", 47},
        {"int member typed as a string",
         StreamBuilder().Header().Library(2).ClassWithMembersAndTypes(1, WithMember(1, {"n", nrbf::MemberKind::String}), 2),
         "member 'n' has member type 1; an Int32 is expected", 48},
        {"int member of another primitive",
         boxStart().Text("Box").Int(4).Text("s").Text("n").Text("t").Text("u").Byte(1).Byte(0).Byte(1).Byte(1).Mark()
             .Byte(9).Int(2),
         "member 'n' holds primitive type 9 where Int32 (8) is expected"},
        {"undefined library", StreamBuilder().Header().Library(2).ClassWithMembersAndTypes(1, box, 7),
         "names library 7, which is not defined before it", 52},
        {"duplicate library", StreamBuilder().Header().Library(2).Byte(12).Mark().Int(2).Text("L"),
         "library id 2 is defined twice"},
        {"array as a value", typed().Mark().Byte(7), "BinaryArray (7) cannot be the value of member 's'"},
        {"unknown record", typed().Null().Int(1).Null().Null().Mark().Byte(99),
         "unknown record type 99 is not expected here"},
        {"null outside a record", StreamBuilder().Header().Mark().Null(), "ObjectNull (10) is not expected here"},
        {"string longer than the data", typed().Byte(6).Int(3).Mark().Byte(50).Int(0).Int(0).Byte(0).Byte(0),
         "needs 50 bytes but only 10 remain"},
        {"malformed length", typed().Byte(6).Int(3).Mark().Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF),
         "malformed length"},
        {"oversized string", typed().Byte(6).Int(3).Mark().Text(std::string(nrbf::kMaxStringBytes + 1, 'a')),
         "is 1048577 bytes long, more than the 1048576 allowed"},
        {"oversized length without data", typed().Byte(6).Int(3).Mark().Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0x07),
         "is 16777215 bytes long"},
        {"invalid UTF-8", typed().Byte(6).Int(3).Byte(2).Mark().Byte(0xC3).Byte(0x28), "is not valid UTF-8"},
        {"empty null run", typed().Mark().NullMultiple256(0), "a run of 0 nulls where 4 members remain"},
        {"null run past the last member", typed().String(3, "hi").Int(1).Mark().NullMultiple(3),
         "a run of 3 nulls where 2 members remain"},
        {"negative null run", typed().Mark().NullMultiple(-1), "a run of -1 nulls"},
        {"null run over an int member", untyped().Mark().NullMultiple256(2),
         "member 'n' is an Int32 but the stream gives a null"},
        {"null int member", untyped().String(3, "hi").Mark().Null(), "member 'n' is an Int32 but the stream gives a null"},
        {"string in an int member",
         StreamBuilder().Header().Library(2).ClassWithMembersAndTypes(1, box, 2, Types::AllObject).String(3, "hi").Mark()
             .String(4, "5"),
         "member 'n' is an Int32 but the stream gives a string"},
        {"int in a string member", untyped().Mark().TypedInt(4), "member 's' is a string but the stream gives a primitive"},
        {"boolean in an int member", untyped().String(3, "hi").Byte(8).Mark().Byte(1).Byte(1),
         "member 'n' holds primitive type 1"},
        {"dangling reference", typed().String(3, "hi").Int(1).Byte(9).Mark().Int(42).Null().End(),
         "member 't' refers to object 42, which the stream never defines"},
        {"reference cycle", typed().Byte(9).Mark().Int(1).Int(1).Null().Null().End(),
         "member 's' refers to object 1, its own record (a reference cycle)"},
        {"reference to another record",
         StreamBuilder().Header(5).Library(2).ClassWithMembersAndTypes(1, box, 2).Null().Int(1).Null().Null()
             .ClassWithId(5, 1).Null().Int(2).Byte(9).Mark().Int(1).Null().End(),
         "member 't' refers to object 1, a class record, not a string"},
        {"duplicate object id", typed().String(3, "a").Int(1).Byte(6).Mark().Int(3).Text("b"),
         "object id 3 is defined twice"},
        {"object id 0", typed().Byte(6).Mark().Int(0).Text("b"), "object id 0 is not a valid id"},
        {"undefined metadata", StreamBuilder().Header().Byte(1).Int(1).Mark().Int(9),
         "refers to metadata of object 9, which no earlier class record defines"},
        {"missing root", StreamBuilder().Header(7).Library(2).ClassWithMembersAndTypes(1, box, 2).Null().Int(1).Null()
             .Null().End(),
         "root object 7 is no 'Box' record: the stream never defines it", 1},
        {"root is a string", StreamBuilder().Header(3).String(3, "x").End(),
         "root object 3 is no 'Box' record: it is a string", 1},
        {"missing message end", typed().Null().Int(1).Null().Null().Mark(), "data ends inside the record type"},
        // the header is record 1, so record 4097 is the 4096th library
        {"too many records", manyLibraries, "more than 4096 records", 17 + 4095 * 6},
    };
}

TEST(NrbfReader, RejectsDamagedStreamsNamingTheFaultAndItsOffset) {
    for (const Rejected& c : RejectedStreams()) {
        SCOPED_TRACE(c.name);
        const auto read = nrbf::Read(c.stream.Bytes(), BoxShape());
        ASSERT_FALSE(read.ok());
        EXPECT_NE(read.error().find(c.message), std::string::npos) << read.error();
        // A given offset takes precedence over the mark. value_or evaluates its argument either
        // way, so Marked() is also called on builders that were never marked.
        EXPECT_EQ(ErrorOffset(read.error()), c.at.value_or(c.stream.Marked())) << read.error();
    }
}

}  // namespace
