/*
 * Fills rows from left to right with the tallest rectangles first, opens another row below when
 * the width runs out, and gives up once the height does. Positions come back in the caller's
 * order, and HeightFor then finds an image height for them.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <numeric>

AtlasPacker::AtlasPacker(int width, int maxHeight, int gap) : width_(width), maxHeight_(maxHeight), gap_(gap) {}

std::optional<std::vector<PackedRect>> AtlasPacker::Pack(const std::vector<PackedRect>& sizes) const {
    // Indices are sorted instead of the sizes, so placed[i] still belongs to sizes[i].
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].height != sizes[b].height) return sizes[a].height > sizes[b].height;
        return sizes[a].width > sizes[b].width;
    });
    std::vector<PackedRect> placed(sizes.size());
    int x = gap_, y = gap_, shelf = 0;
    for (size_t i : order) {
        const PackedRect& s = sizes[i];
        if (s.width + 2 * gap_ > width_) return std::nullopt;
        // With width 100 and gap 2, items 40 wide land at x 2 and 44; a third would need 86 + 40 +
        // 2 = 128, so it opens a new shelf.
        if (x + s.width + gap_ > width_) {
            y += shelf + gap_;
            x = gap_;
            shelf = 0;
        }
        if (y + s.height + gap_ > maxHeight_) return std::nullopt;
        placed[i] = {x, y, s.width, s.height};
        x += s.width + gap_;
        shelf = std::max(shelf, s.height);
    }
    return placed;
}

int AtlasPacker::HeightFor(const std::vector<PackedRect>& placed) {
    int bottom = 0;
    for (const PackedRect& r : placed) bottom = std::max(bottom, r.y + r.height);
    // A bottom of 62 gives 64, while 63 needs 65 and gives 128.
    int height = 1;
    while (height < bottom + 2) height *= 2;
    return height;
}
