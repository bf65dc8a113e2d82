// The two mini-game levels the rodeo tests play: a ball to push into the
// goal past a bin, and six pins to knock over.
#pragma once

namespace RodeoLevelTexts {
inline const char* const kBasketball = R"(level 172
mode basketball
leaderboard 1
besttime 40
start north
legend o ball
legend G goal
legend t trash
map
##############
#....GGGG....#
#....GGGG....#
#............#
#..........t.#
#............#
#......o.....#
#............#
#............#
#......S.....#
#............#
#............#
##############
end
)";

inline const char* const kBowling = R"(level 175
mode bowling
leaderboard 4
besttime 30
start north
legend I pin
map
##############
#............#
#...I.I.I....#
#............#
#....I.I.....#
#............#
#.....I......#
#............#
#............#
#......S.....#
#............#
#............#
##############
end
)";
}  // namespace RodeoLevelTexts
