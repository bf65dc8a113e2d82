// The record the save file holds: the profile's tables as texts and its
// counters, under the class name and member names every save has carried.
// Members are in file order; a null text stays null through a round trip.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/nrbf/ClassShape.h"

struct SaveData {
    using Text = std::optional<std::string>;

    Text l_s_d;      // level progress
    Text l_l_p_s_d;  // loot pallets
    Text c_1_s_d;    // challenge tables 1-4
    Text c_2_s_d;
    Text c_3_s_d;
    Text c_4_s_d;
    Text c_5_s_d;  // never used, always null
    Text c_6_s_d;
    Text p_u_d;  // unlocks
    Text p_c_d;  // current customization
    Text p_s_d;  // settings
    Text b_c_t;  // next loot pallet time
    int32_t t_p_d = 0;  // pallets delivered
    Text a_s;           // achievements
    int32_t e_s_d = 0;   // experience
    int32_t le_s_d = 0;  // letters
    int32_t ca_s_d = 0;  // cash

    bool operator==(const SaveData&) const = default;

    static const nrbf::ClassShape& Shape();
    std::vector<uint8_t> Encode() const;
    // `source` names the bytes in the error message (the file's path).
    static Result<SaveData> Decode(std::span<const uint8_t> bytes, const std::string& source);
};
