// Floor markings, level textures and the app icon: floor_concrete,
// lane_line, bay_frame, hazard_stripes, arrow_marking, finish_pattern,
// checkpoint_ring, shadow_blob, smoke_puff, snowflake and app_icon.
// The concrete, the hazard stripes and the finish pattern tile seamlessly;
// the lane line tiles along its length. Arrows point to the top of the image.
#pragma once
#include "ArtOutput.h"

namespace markings {

Status Write(ArtOutput& out);

}  // namespace markings
