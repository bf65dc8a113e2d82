// Class shapes for the format tests: the game's save record (also used by the
// fuzz target and the benchmark) and a small class for hand-made streams.
#pragma once
#include "platform/nrbf/ClassSpec.h"

namespace nrbf_fixture {

inline nrbf::ClassSpec SaveDataShape() {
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
inline nrbf::ClassSpec BoxShape() {
    using nrbf::MemberKind;
    return {"Box", {{"s", MemberKind::String}, {"n", MemberKind::Int32}, {"t", MemberKind::String}, {"u", MemberKind::String}}};
}

inline constexpr const char* kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

}  // namespace nrbf_fixture
