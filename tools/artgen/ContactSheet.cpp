/*
 * Collects shrunken copies of pictures and lays them out on a grid over a checkerboard. Add scales
 * each picture at once, so only thumbnails are kept. Build first finds every entry a free square
 * of cells, in the order added, then sizes the sheet from the rows used and draws. OnBackdrop uses
 * the same two helpers at full size.
 */
#include "ContactSheet.h"

#include <algorithm>

namespace {

const Color kDark = Color::Hex("#2E3440");
const Color kLight = Color::Hex("#3B4252");

void Checker(Image& image, int x0, int y0, int w, int h, int cell) {
    for (int y = y0; y < std::min(y0 + h, image.Height()); ++y)
        for (int x = x0; x < std::min(x0 + w, image.Width()); ++x)
            image.Blend(x, y, ((x - x0) / cell + (y - y0) / cell) % 2 ? kLight : kDark, 1.f);
}

// Source-over blending for premultiplied pixels. Nothing is clipped here, so the source must fit
// inside the target at x0, y0.
void Over(Image& target, const Image& source, int x0, int y0) {
    for (int y = 0; y < source.Height(); ++y) {
        for (int x = 0; x < source.Width(); ++x) {
            const PremultipliedPixel& s = source.At(x, y);
            PremultipliedPixel& d = target.At(x0 + x, y0 + y);
            float keep = 1.f - s.a;
            d = {s.r + d.r * keep, s.g + d.g * keep, s.b + d.b * keep, s.a + d.a * keep};
        }
    }
}

}  // namespace

ContactSheet::ContactSheet(int tile) : tile_(tile) {}

void ContactSheet::Add(const Image& image, int cells) {
    // The 4 pixels become a margin of 2 on each side, matching the + 2 offsets in Build.
    int box = tile_ * cells - 4;
    float scale = std::min(static_cast<float>(box) / image.Width(), static_cast<float>(box) / image.Height());
    // Small pictures keep their size instead of being enlarged.
    scale = std::min(scale, 1.f);
    int w = std::max(1, static_cast<int>(image.Width() * scale));
    // A picture 1000 by 2 in a box of 100 scales by 0.1 to a height of 0, which is raised to 1.
    int h = std::max(1, static_cast<int>(image.Height() * scale));
    entries_.push_back({image.Downscaled(w, h), cells});
}

Image ContactSheet::Build(int columns) const {
    // Row-major placement; a bigger tile takes a square of cells.
    std::vector<std::vector<bool>> used;
    std::vector<std::pair<int, int>> cellOf;
    // Rows past the end of used count as free, since they are added only when an entry takes them.
    auto free = [&](int row, int col, int cells) {
        if (col + cells > columns) return false;
        for (int r = row; r < row + cells; ++r) {
            if (r >= static_cast<int>(used.size())) continue;
            for (int c = col; c < col + cells; ++c)
                if (used[r][c]) return false;
        }
        return true;
    };
    // The search starts again at the top left for each entry, so a small one can fill the space
    // beside a bigger one. It needs cells no larger than columns, because a wider entry fits in no
    // row.
    for (const Entry& e : entries_) {
        int row = 0, col = 0;
        while (!free(row, col, e.cells)) {
            if (++col >= columns) col = 0, ++row;
        }
        while (static_cast<int>(used.size()) < row + e.cells) used.emplace_back(columns, false);
        for (int r = row; r < row + e.cells; ++r)
            for (int c = col; c < col + e.cells; ++c) used[r][c] = true;
        cellOf.push_back({row, col});
    }
    Image sheet(columns * tile_, static_cast<int>(used.size()) * tile_, Color::Hex("#20242C"));
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        int x = cellOf[i].second * tile_ + 2, y = cellOf[i].first * tile_ + 2;
        Checker(sheet, x, y, e.thumbnail.Width(), e.thumbnail.Height(), 8);
        Over(sheet, e.thumbnail, x, y);
    }
    return sheet;
}

Image ContactSheet::OnBackdrop(const Image& image) {
    Image out(image.Width(), image.Height());
    Checker(out, 0, 0, image.Width(), image.Height(), 16);
    Over(out, image, 0, 0);
    return out;
}
