// The game's one palette, for the menu and the in-level interface alike:
// deep blue backdrops, warm cards, bold action colours. Each action colour
// is dark enough that white text on it, and it as text on a card, read at
// 4.5:1 or better (the interface contrast tests hold them to it).
#pragma once

namespace HouseStyle {
inline constexpr const char* kBackdrop = "#1D2B45";
inline constexpr const char* kBackdropLight = "#2C4066";
inline constexpr const char* kCard = "#F5F1E6";
inline constexpr const char* kCardDark = "#24345A";
inline constexpr const char* kInk = "#1F3050";
inline constexpr const char* kInkSoft = "#434F66";
inline constexpr const char* kWhite = "#FFFFFF";
inline constexpr const char* kGreen = "#1F6E40";
inline constexpr const char* kOrange = "#A34E0F";
inline constexpr const char* kYellow = "#F6C026";
inline constexpr const char* kRed = "#A8361F";
inline constexpr const char* kBlue = "#215DA6";
inline constexpr const char* kGrey = "#56606F";
// Lighter twins for text on the deep blue backdrop.
inline constexpr const char* kGreenOnDark = "#5FD38A";
inline constexpr const char* kRedOnDark = "#FF8A70";
inline constexpr const char* kGreyOnDark = "#AEB6C4";
// Veils: behind a popup, behind a level's dialogue, under a HUD pill.
inline constexpr const char* kShade = "#00000099";
inline constexpr const char* kDim = "#060B12B4";
inline constexpr const char* kPill = "#101A26C8";
// The yellow glow behind a reward, faint and strong.
inline constexpr const char* kShine = "#F6C02666";
inline constexpr const char* kShineStrong = "#F6C02688";
}  // namespace HouseStyle
