// Fixtures of the format tests, also used by the fuzz target, its seed
// maker and the benchmark: the game's save record, a small class for
// hand-made streams, and streams in every record form the reader accepts.
#pragma once
#include <vector>

#include "StreamBuilder.h"
#include "platform/nrbf/ClassShape.h"

namespace nrbf_fixture {

inline nrbf::ClassShape SaveDataShape() {
    using nrbf::MemberKind;
    return {"PlayerDataManager+SaveData",
            {{"l_s_d", MemberKind::String},   {"l_l_p_s_d", MemberKind::String}, {"c_1_s_d", MemberKind::String},
             {"c_2_s_d", MemberKind::String}, {"c_3_s_d", MemberKind::String},   {"c_4_s_d", MemberKind::String},
             {"c_5_s_d", MemberKind::String}, {"c_6_s_d", MemberKind::String},   {"p_u_d", MemberKind::String},
             {"p_c_d", MemberKind::String},   {"p_s_d", MemberKind::String},     {"b_c_t", MemberKind::String},
             {"t_p_d", MemberKind::Int32},    {"a_s", MemberKind::String},       {"e_s_d", MemberKind::Int32},
             {"le_s_d", MemberKind::Int32},   {"ca_s_d", MemberKind::Int32}}};
}

// Two strings after an int, so null runs and mixed kinds both show.
inline nrbf::ClassShape BoxShape() {
    using nrbf::MemberKind;
    return {"Box", {{"s", MemberKind::String}, {"n", MemberKind::Int32}, {"t", MemberKind::String}, {"u", MemberKind::String}}};
}

inline constexpr const char* kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

inline const nrbf::Value kNull = std::monostate{};
inline nrbf::Value S(std::string text) { return text; }

// A save with every kind of member value, nulls where the game writes them.
std::vector<nrbf::Value> SampleSave();

struct Accepted {
    const char* name;
    StreamBuilder stream;
    std::vector<nrbf::Value> values;
};

// Box streams, one per record form the reader accepts, with their values.
std::vector<Accepted> AcceptedForms();

}  // namespace nrbf_fixture
