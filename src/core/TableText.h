// The text form in which the profile saves its integer tables: every entry
// in decimal, in index order, joined by "," ("0,3,1").
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TableText {
public:
    static std::string Join(const std::vector<int>& table);
    // Fills every entry of the table from a text form: entries the text does
    // not reach, and parts that are not numbers, become 0; parts beyond the
    // table are ignored. A null text leaves the table as it is.
    static void Fill(const std::optional<std::string>& text, std::vector<int>& table);
    // A decimal 32-bit integer with an optional sign, spaces around it
    // allowed; nullopt for anything else (overflow included).
    static std::optional<int32_t> ParseInt32(std::string_view text);
};
