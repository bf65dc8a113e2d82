/*
 * Draws the digit strip in memory and registers it as a material during static initialisation,
 * before any scene code asks for it by name. Segments says which bars a digit lights, and Draw
 * fills those bars cell by cell.
 */
#include "props/ScaleDigitStrip.h"

#include <memory>

#include "platform/graphics/Assets3D.h"

namespace {
struct Bar {
    int x, y, w, h;  // pixels inside a cell, from its top-left corner
};

// a top, b top right, c bottom right, d bottom, e bottom left, f top left, g middle.
constexpr Bar kBars[7] = {{7, 4, 18, 5}, {24, 8, 5, 19}, {24, 29, 5, 19}, {7, 47, 18, 5},
                          {3, 29, 5, 19}, {3, 8, 5, 19}, {7, 25, 18, 5}};

void Fill(Image& image, int x0, int y0, const Bar& bar) {
    for (int y = bar.y; y < bar.y + bar.h; ++y) {
        for (int x = bar.x; x < bar.x + bar.w; ++x) image.SetPixel(x0 + x, y0 + y, Color::white());
    }
}

// The constant exists only so that its initialiser runs the registration once.
const bool registered = [] {
    auto material = std::make_shared<Material>("ScaleDigits", ShaderKind::Emissive, Color{0.49f, 1.0f, 0.61f, 1});
    material->emissionColor = Color{0.1f, 0.32f, 0.16f, 1};
    material->mainTexture = std::make_shared<Texture2D>(Texture2D::FromImage(ScaleDigitStrip::Draw(), false));
    material->mainTextureScale = {1.0f / ScaleDigitStrip::kCells, 1};
    material->castShadows = false;
    MaterialLibrary::Register("ScaleDigits", material);
    return true;
}();
}  // namespace

int ScaleDigitStrip::Segments(int digit) {
    constexpr int kTable[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    // Anything outside 0 to 9 lights no segment.
    return digit >= 0 && digit <= 9 ? kTable[digit] : 0;
}

Image ScaleDigitStrip::Draw() {
    Image image(kCellWidth * kCells, kCellHeight, Color::black());
    for (int digit = 0; digit <= 9; ++digit) {
        // Cell 0 stays black as the blank symbol, so digit 3 starts at 32 * 4 = 128.
        int x0 = kCellWidth * (digit + 1);
        for (int s = 0; s < 7; ++s) {
            // Bit s selects `kBars[s]`, so the table and the bar order must change together.
            if (Segments(digit) & (1 << s)) Fill(image, x0, 0, kBars[s]);
        }
    }
    return image;
}
