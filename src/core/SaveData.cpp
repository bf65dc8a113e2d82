/*
 * Converts the profile record to and from the bytes of the save file. One table of names and
 * member pointers drives both directions: Shape turns it into the class layout, Encode collects
 * the values in its order, and Decode puts them back by index. Row order is therefore file order,
 * and a row's pointer type decides whether the member is stored as text or as a 32-bit integer.
 */
#include "core/SaveData.h"

#include <variant>

#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace {
using TextMember = SaveData::Text SaveData::*;
using IntMember = int32_t SaveData::*;

struct Member {
    const char* name;
    std::variant<TextMember, IntMember> field;
};

// File order.
const Member kMembers[] = {
    {"l_s_d", &SaveData::l_s_d},     {"l_l_p_s_d", &SaveData::l_l_p_s_d}, {"c_1_s_d", &SaveData::c_1_s_d},
    {"c_2_s_d", &SaveData::c_2_s_d}, {"c_3_s_d", &SaveData::c_3_s_d},     {"c_4_s_d", &SaveData::c_4_s_d},
    {"c_5_s_d", &SaveData::c_5_s_d}, {"c_6_s_d", &SaveData::c_6_s_d},     {"p_u_d", &SaveData::p_u_d},
    {"p_c_d", &SaveData::p_c_d},     {"p_s_d", &SaveData::p_s_d},         {"b_c_t", &SaveData::b_c_t},
    {"t_p_d", &SaveData::t_p_d},     {"a_s", &SaveData::a_s},             {"e_s_d", &SaveData::e_s_d},
    {"le_s_d", &SaveData::le_s_d},   {"ca_s_d", &SaveData::ca_s_d},
};

// The library record only has to name some assembly; readers look at the
// class and member names.
constexpr const char* kLibraryName = "ForkliftGame, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
}  // namespace

const nrbf::ClassShape& SaveData::Shape() {
    static const nrbf::ClassShape shape = [] {
        nrbf::ClassShape built{"PlayerDataManager+SaveData", {}};
        for (const Member& m : kMembers) {
            const bool text = std::holds_alternative<TextMember>(m.field);
            built.members.push_back({m.name, text ? nrbf::MemberKind::String : nrbf::MemberKind::Int32});
        }
        return built;
    }();
    return shape;
}

std::vector<uint8_t> SaveData::Encode() const {
    std::vector<nrbf::Value> values;
    values.reserve(std::size(kMembers));
    for (const Member& m : kMembers) {
        nrbf::Value& value = values.emplace_back();
        if (const TextMember* text = std::get_if<TextMember>(&m.field)) {
            // A null text stores no string, but its slot was already added by emplace_back, so the
            // values after it keep their index.
            if (const Text& member = this->**text) value.emplace<std::string>(*member);
        } else {
            value.emplace<int32_t>(this->*std::get<IntMember>(m.field));
        }
    }
    return nrbf::Write(Shape(), values, kLibraryName);
}

Result<SaveData> SaveData::Decode(std::span<const uint8_t> bytes, const std::string& source) {
    Result<std::vector<nrbf::Value>> values = nrbf::Read(bytes, Shape());
    if (!values.ok()) return MakeError(source + ": " + values.error());
    SaveData data;
    for (size_t i = 0; i < std::size(kMembers); ++i) {
        const nrbf::Value& value = (*values)[i];
        if (const TextMember* text = std::get_if<TextMember>(&kMembers[i].field)) {
            // A value that holds no string leaves the member as the fresh record has it: null.
            if (const std::string* s = std::get_if<std::string>(&value)) data.**text = *s;
        } else {
            // std::get throws when the value is not an int32_t, so this relies on nrbf::Read
            // returning the kinds Shape asks for, in the same order.
            data.*std::get<IntMember>(kMembers[i].field) = std::get<int32_t>(value);
        }
    }
    return data;
}
