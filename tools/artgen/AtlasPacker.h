// Places rectangles on shelves inside a square of fixed width, tallest
// first, leaving a gap between neighbours.
#pragma once
#include <optional>
#include <vector>

struct PackedRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class AtlasPacker {
public:
    AtlasPacker(int width, int maxHeight, int gap);

    // Positions for the sizes, in the order given; nothing when they do not fit.
    std::optional<std::vector<PackedRect>> Pack(const std::vector<PackedRect>& sizes) const;
    // The smallest power-of-two height that holds the packed rectangles.
    static int HeightFor(const std::vector<PackedRect>& placed);

private:
    int width_;
    int maxHeight_;
    int gap_;
};
