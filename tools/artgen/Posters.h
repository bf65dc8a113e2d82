// The safety posters: poster_00 ... poster_41, 256 x 360 cards, each with
// its own colour band and a wordless pictogram in the usual sign shapes
// (blue disc: do this; red ring: don't; yellow triangle: watch out; green
// square: safe ways; white disc with red ring: keep within a limit).
#pragma once
#include "ArtOutput.h"

namespace posters {

constexpr int kCount = 42;
constexpr int kWidth = 256;
constexpr int kHeight = 360;

Image Draw(int index);
Status Write(ArtOutput& out);

}  // namespace posters
