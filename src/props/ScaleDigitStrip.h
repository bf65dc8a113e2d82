// The symbol strip of the scale display: a blank cell, then the digits 0 to
// 9 in seven segments, side by side. Registered at start-up as the material
// "ScaleDigits", which shows one cell across a digit quad (its texture scale
// is one eleventh, so a texture offset of n selects cell n).
#pragma once
#include "platform/render/Image.h"

class ScaleDigitStrip {
public:
    static constexpr int kCellWidth = 32;
    static constexpr int kCellHeight = 56;
    static constexpr int kCells = 11;

    static Image Draw();
    // Which of the seven segments (a to g, bits 0 to 6) light a digit.
    static int Segments(int digit);
};
