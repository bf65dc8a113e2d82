/*
 * Builds the sample save and the hand-made Box streams that the reader must accept, each stream
 * paired with the values it should yield. The streams differ in the record form that carries the
 * class, its strings or its nulls, while the class itself stays the same. Object ids matter
 * throughout, because references, libraries and reused metadata find their target by id.
 */
#include "NrbfFixtures.h"

#include <climits>

namespace nrbf_fixture {

using nrbf::Value;
using Types = StreamBuilder::Types;

// Values are matched to members by position, so this list has to keep the order and length of
// SaveDataShape(): the two nulls stand for c_5_s_d and c_6_s_d, and 57 for t_p_d.
std::vector<Value> SampleSave() {
    return {S("3,3,2,1,0,0"), S("1,0,1"), S("2,2,0"), S("1,1,0"), S("0,0,0"), S("0,0,0"), kNull, kNull,
            S("2,2,1,0"),     S("1,4,0,2"), S("1,1,0,0,2"), S("12/23/2026 7:28:39 AM"), int32_t{57},
            S("0,3,1"),       int32_t{12345}, int32_t{-2}, int32_t{INT32_MAX}};
}

std::vector<Accepted> AcceptedForms() {
    const auto box = BoxShape();
    // Each call gives a fresh builder, so one case cannot add to another's stream. Ids 1 and 2 are
    // taken here, hence strings start at 3. As the record declares its member types, an int
    // follows as four bare bytes (Int); records without types need TypedInt.
    const auto typed = [&] { return StreamBuilder().Header().Library(2).ClassWithMembersAndTypes(1, box, 2); };
    // In the case that reuses metadata the header names object 5 as root, so record 1 supplies
    // only the layout and the string that Reference(3) picks up.
    return {
        {"typed class record", typed().String(3, "hi").Int(1031).String(4, "x").String(5, "y").End(),
         {S("hi"), 1031, S("x"), S("y")}},
        {"class record without member types",
         StreamBuilder().Header().Library(2).ClassWithMembers(1, box, 2).String(3, "hi").TypedInt(1031).Null().Null().End(),
         {S("hi"), 1031, kNull, kNull}},
        {"system class record with types",
         StreamBuilder().Header().SystemClassWithMembersAndTypes(1, box).String(3, "hi").Int(7).Null().String(4, "").End(),
         {S("hi"), 7, kNull, S("")}},
        {"system class record without types",
         StreamBuilder().Header().SystemClassWithMembers(1, box).Null().TypedInt(-5).String(3, "a").Null().End(),
         {kNull, -5, S("a"), kNull}},
        {"members declared as objects",
         StreamBuilder().Header().Library(2).ClassWithMembersAndTypes(1, box, 2, Types::AllObject)
             .String(3, "hi").TypedInt(9).Null().Null().End(),
         {S("hi"), 9, kNull, kNull}},
        {"class record reusing earlier metadata",
         StreamBuilder().Header(5).Library(2).ClassWithMembersAndTypes(1, box, 2).String(3, "first").Int(1).Null().Null()
             .ClassWithId(5, 1).String(6, "root").Int(2).Null().Reference(3).End(),
         {S("root"), 2, kNull, S("first")}},
        {"reference to an earlier string", typed().String(3, "same").Int(1).Reference(3).Null().End(),
         {S("same"), 1, S("same"), kNull}},
        {"reference to a later string", typed().Reference(9).Int(1).Null().Reference(9).String(9, "late").End(),
         {S("late"), 1, kNull, S("late")}},
        {"library records before the class and between values",
         StreamBuilder().Header().Library(2).Library(3, "Other").ClassWithMembersAndTypes(1, box, 3).Library(4)
             .String(5, "hi").Int(1).Library(6).Null().Null().Library(8).End(),
         {S("hi"), 1, kNull, kNull}},
        {"short null run", typed().String(3, "hi").Int(1).NullMultiple256(2).End(), {S("hi"), 1, kNull, kNull}},
        {"long null run", typed().String(3, "hi").Int(1).NullMultiple(2).End(), {S("hi"), 1, kNull, kNull}},
        {"null run over the first member", StreamBuilder().Header().SystemClassWithMembers(1, box).NullMultiple256(1)
             .TypedInt(0).NullMultiple(2).End(), {kNull, 0, kNull, kNull}},
    };
}

}  // namespace nrbf_fixture
