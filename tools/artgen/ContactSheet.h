// A small overview picture of everything drawn, each picture laid on a dark
// checkerboard so white and transparent art shows.
#pragma once
#include <string>
#include <vector>

#include "Image.h"

class ContactSheet {
public:
    // `tile` is the size of one cell; pictures keep their aspect inside it.
    explicit ContactSheet(int tile);

    // Adds a picture; `cells` across makes a bigger tile (for the atlas).
    void Add(const Image& image, int cells = 1);
    Image Build(int columns) const;

    // The picture over the checkerboard, at full size.
    static Image OnBackdrop(const Image& image);

private:
    struct Entry {
        Image thumbnail;
        int cells;
    };
    int tile_;
    std::vector<Entry> entries_;
};
