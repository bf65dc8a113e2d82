// The game's one palette, for the menu and the in-level interface alike.
// The colours themselves are a table in assets/config/style.json; code names
// them here and reads one as a "#RRGGBB[AA]" text where a widget takes a
// colour.
#pragma once
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace HouseStyle {
class Colour {
public:
    constexpr explicit Colour(const char* key) : key_(key) {}
    const char* key() const { return key_; }
    // The table's value; a key the table lacks reads as loud magenta (and
    // says so in the log once).
    const char* hex() const;
    operator const char*() const { return hex(); }
    operator std::string() const { return hex(); }
    operator std::string_view() const { return hex(); }

private:
    const char* key_;
};
void to_json(nlohmann::json& j, const Colour& c);

inline constexpr Colour kBackdrop{"backdrop"};
inline constexpr Colour kBackdropLight{"backdropLight"};
inline constexpr Colour kCard{"card"};
inline constexpr Colour kCardDark{"cardDark"};
inline constexpr Colour kInk{"ink"};
inline constexpr Colour kInkSoft{"inkSoft"};
inline constexpr Colour kWhite{"white"};
inline constexpr Colour kGreen{"green"};
inline constexpr Colour kOrange{"orange"};
inline constexpr Colour kYellow{"yellow"};
inline constexpr Colour kRed{"red"};
inline constexpr Colour kBlue{"blue"};
inline constexpr Colour kGrey{"grey"};
inline constexpr Colour kGreenOnDark{"greenOnDark"};
inline constexpr Colour kRedOnDark{"redOnDark"};
inline constexpr Colour kGreyOnDark{"greyOnDark"};
inline constexpr Colour kShade{"shade"};
inline constexpr Colour kDim{"dim"};
inline constexpr Colour kPill{"pill"};
inline constexpr Colour kShine{"shine"};
inline constexpr Colour kShineStrong{"shineStrong"};

// The whole table, name to colour, as the file gives it.
const std::map<std::string, std::string>& Colours();
}  // namespace HouseStyle
