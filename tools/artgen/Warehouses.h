// Career-map pictures, 512 x 288: warehouse_1 ... warehouse_5, each in its
// own colour theme, and the seasonal warehouses (seasonal_winter, _easter,
// _summer, _haloween, _xxx). Isometric floor, racks, pallets and boxes.
#pragma once
#include "ArtOutput.h"

namespace warehouses {

constexpr int kWidth = 512;
constexpr int kHeight = 288;

struct Theme {
    const char* name;    // file name without .png
    Color skyTop, skyBottom;
    Color floor;
    Color rack;          // uprights and beams
    Color accent;        // stripes, doors, the forklift
    std::vector<Color> loads;
    int season;          // 0: none, 1 winter, 2 easter, 3 summer, 4 halloween, 5 party
};

std::vector<Theme> Themes();
Image Draw(const Theme& theme, uint64_t seed);
Status Write(ArtOutput& out);

}  // namespace warehouses
