// The paint palette as the forklift parts sample it: each palette position
// (u, v), with v = 0 at the bottom of the picture, must sit in a patch of one
// colour, and the colours must make distinct, good-looking paints.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "tools/artgen/PngFile.h"

namespace {

struct Uv {
    float u, v;
};

// The texture coordinates the appearance component points painted parts at.
const Uv kPositions[25] = {
    {0.03f, 0.027f},  {0.06f, 0.027f},  {0.15f, 0.027f},  {0.96f, 0.66f},   {0.96f, 0.825f},
    {0.985f, 0.95f},  {0.f, 0.f},       {0.956f, 0.976f}, {0.255f, 0.027f}, {0.988f, 0.854f},
    {0.958f, 0.574f}, {0.986f, 0.887f}, {0.96f, 0.543f},  {0.96f, 0.636f},  {0.956f, 0.449f},
    {0.985f, 0.449f}, {0.956f, 0.482f}, {0.985f, 0.95f},  {0.81f, 0.797f},  {0.781f, 0.795f},
    {0.792f, 0.784f}, {0.048f, 0.843f}, {0.027f, 0.843f}, {0.097f, 0.857f}, {0.07f, 0.843f},
};

using Rgb = std::array<int, 3>;

// Loads the palette afresh for each test. If the picture cannot be read, the assertion in SetUp
// keeps the test body from running on an empty palette.
class PaletteTexture : public ::testing::Test {
protected:
    void SetUp() override {
        auto png = PngFile::Load(TexturesDir() + "/palette.png");
        ASSERT_TRUE(png.has_value());
        palette = std::move(*png);
    }

    // The texel a sampler reads at (u, v): PNG rows run from the top.
    std::array<int, 2> Texel(Uv p) const {
        // Texel centres lie at half positions, so this finds the lower left of the four texels a
        // linear filter blends. At width 1024, u = 0.03 gives 30.72 - 0.5 = 30.22, so texel 30. A
        // u of 0 gives -1, which TexelColor wraps.
        int x = static_cast<int>(std::floor(p.u * palette.width - 0.5f));
        int row = static_cast<int>(std::floor(p.v * palette.height - 0.5f));
        return {x, row};
    }
    Rgb TexelColor(int x, int rowFromBottom) const {
        int w = palette.width, h = palette.height;
        // In C++ the remainder keeps the sign, so one % is not enough: -1 % 1024 is -1, adding
        // 1024 gives 1023, and the second % brings values that were already positive back into
        // range.
        x = ((x % w) + w) % w;
        rowFromBottom = ((rowFromBottom % h) + h) % h;
        // Turns a row counted from the bottom into a PNG row: 27 becomes 1024 - 1 - 27 = 996.
        auto p = palette.At(x, h - 1 - rowFromBottom);
        return {p[0], p[1], p[2]};
    }
    Rgb Sample(Uv p) const {
        auto t = Texel(p);
        return TexelColor(t[0], t[1]);
    }

    PngFile palette;
};

// Zero for a pure grey, and larger the stronger the colour.
int Spread(Rgb c) { return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}); }

// Straight-line distance in RGB, from 0 to about 441.7 between black and white.
double Distance(Rgb a, Rgb b) {
    return std::sqrt(std::pow(a[0] - b[0], 2) + std::pow(a[1] - b[1], 2) + std::pow(a[2] - b[2], 2));
}

TEST_F(PaletteTexture, EveryPositionSitsInASolidPatchOfEightTexels) {
    for (int e = 0; e < 25; ++e) {
        SCOPED_TRACE("entry " + std::to_string(e));
        // The texel found is the lower left of a blended pair in each direction, so offsets -3 to
        // 4 leave three spare texels on either side. Entry 6 starts at (-1, -1) and so reaches
        // into all four corners of the picture.
        auto t = Texel(kPositions[e]);
        Rgb color = Sample(kPositions[e]);
        // Wrapping covers entry 6 on the corner, whichever wrap mode samples it.
        for (int dy = -3; dy <= 4; ++dy)
            for (int dx = -3; dx <= 4; ++dx) ASSERT_EQ(TexelColor(t[0] + dx, t[1] + dy), color) << dx << "," << dy;
    }
}

TEST_F(PaletteTexture, PositionsGiveDistinctColourfulPaints) {
    std::vector<Rgb> distinct;
    int colourful = 0;
    for (const Uv& p : kPositions) {
        Rgb c = Sample(p);
        colourful += Spread(c) > 60;
        bool isNew = true;
        // A colour is new only if it lies more than 24 from every one kept so far. Positions 5 and
        // 17 are the same point, so at most 24 of the 25 can count.
        for (const Rgb& d : distinct) isNew = isNew && Distance(c, d) > 24.0;
        if (isNew) distinct.push_back(c);
    }
    EXPECT_GE(distinct.size(), 20u);
    EXPECT_GE(colourful, 15) << "a palette of greys";
}

TEST_F(PaletteTexture, DefaultPaintIsForkliftYellowAndTheMastIsDarkGrey) {
    Rgb yellow = Sample(kPositions[0]);
    EXPECT_GT(yellow[0], 200);
    EXPECT_GT(yellow[1], 150);
    EXPECT_LT(yellow[2], 90);
    EXPECT_GE(yellow[0], yellow[1]);

    Rgb mast = Sample(kPositions[7]);
    EXPECT_LT(Spread(mast), 30);
    // Testing red is enough: with a spread below 30, green and blue cannot be far above it.
    EXPECT_LT(mast[0], 110);
    EXPECT_GT(Distance(mast, Sample(kPositions[6])), 30.0) << "paint 6 body would vanish against its mast";
}

TEST_F(PaletteTexture, DescriptionMatchesThePixels) {
    nlohmann::json doc = LoadJson(TexturesDir() + "/palette.json");
    ASSERT_TRUE(doc.is_object());
    ASSERT_EQ(doc["entries"].size(), 25u);
    for (const auto& entry : doc["entries"]) {
        // The entry's own number picks the position, so the order in the document does not matter.
        int e = entry["entry"];
        SCOPED_TRACE("entry " + std::to_string(e));
        // The table holds floats and the document decimals, so they need not be exactly equal; at
        // 1024 texels, 1e-4 is about a tenth of a texel.
        EXPECT_NEAR(entry["u"].get<double>(), kPositions[e].u, 1e-4);
        EXPECT_NEAR(entry["v"].get<double>(), kPositions[e].v, 1e-4);
        Rgb listed{entry["rgb"][0], entry["rgb"][1], entry["rgb"][2]};
        EXPECT_EQ(listed, Sample(kPositions[e]));
    }
    ASSERT_EQ(doc["paints"].size(), 25u);
    std::set<std::string> names;
    for (const auto& paint : doc["paints"]) {
        std::string name = paint["name"];
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(names.insert(name).second) << name << " named twice";
    }
    for (const auto& swatch : doc["swatches"]) {
        SCOPED_TRACE(swatch["name"].get<std::string>());
        Uv at{swatch["u"].get<float>(), swatch["v"].get<float>()};
        Rgb listed{swatch["rgb"][0], swatch["rgb"][1], swatch["rgb"][2]};
        auto t = Texel(at);
        // Walks the diagonal of the patch, from (-3, -3) to (4, 4), rather than all 64 texels.
        for (int d = -3; d <= 4; ++d) EXPECT_EQ(TexelColor(t[0] + d, t[1] + d), listed);
    }
}

}  // namespace
