// The forklift decals: decal_00 ... decal_39, 256 x 256 on a transparent
// background. Decal 1 is the locked look, 31 the learner plate of the
// training levels, 32 the winter snowflake.
#pragma once
#include "ArtOutput.h"

namespace decals {

constexpr int kCount = 40;
constexpr int kSize = 256;

Image Draw(int index);
Status Write(ArtOutput& out);

}  // namespace decals
