// Gesture directions reported by the swipe detector: `Swipe` for a finished
// swipe, `SwipeContinous` for a press still held. Both have the same members
// and values.
#pragma once

enum class Swipe { None = 0, Up = 1, Down = 2, Left = 3, Right = 4, UpLeft = 5, UpRight = 6, DownLeft = 7, DownRight = 8 };

enum class SwipeContinous {
    None = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
    UpLeft = 5,
    UpRight = 6,
    DownLeft = 7,
    DownRight = 8
};
