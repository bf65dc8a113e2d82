// Screen directions of the gesture detector, y up. The diagonals are left
// unnormalised on purpose: being longer, they win the sectors between the
// straight directions when eight directions are asked for.
#pragma once
#include "platform/math/Vector.h"

class CardinalDirection {
public:
    static constexpr Vector2 Up{0, 1};
    static constexpr Vector2 Down{0, -1};
    static constexpr Vector2 Right{1, 0};
    static constexpr Vector2 Left{-1, 0};
    static constexpr Vector2 UpRight{1, 1};
    static constexpr Vector2 UpLeft{-1, 1};
    static constexpr Vector2 DownRight{1, -1};
    static constexpr Vector2 DownLeft{-1, -1};
};
