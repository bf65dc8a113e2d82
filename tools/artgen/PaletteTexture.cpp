/*
 * Holds the palette's tables and derives both the picture and its JSON description from them, so
 * the two agree as long as neither keeps numbers of its own. Draw first gives each pixel the
 * colour of the nearest palette entry, then paints a grid of named swatches over the middle.
 * Describe lists the same entries, paints and swatches with their texture coordinates. The tables
 * are linked by index: a paint's groups name entries, and entries index both the positions and the
 * colours.
 */
#include "PaletteTexture.h"

#include <cmath>

namespace {

constexpr int kSwatchCell = 48;
constexpr int kSwatchColumns = 8;
// Top-left texel of the swatch grid, in the middle of the texture where no
// paint position comes near.
constexpr int kSwatchX = 208;
// Eight columns of 48 cover x from 208 to 592, and the 58 swatches take eight rows, down to y =
// 684. The grid can grow to 14 rows, ending at 972; a fifteenth would paint over entry 8, which
// sits near (261, 996).
constexpr int kSwatchY = 300;

struct NamedColor {
    const char* name;
    const char* hex;
};

// A swatch's place follows from its index here, so inserting or reordering names moves the
// coordinates of those after them, and models that use the old ones would pick up other colours.
// Add new names at the end.
constexpr NamedColor kSwatchColors[] = {
    {"tyre", "#2A2A2E"},        {"rubber_grey", "#4A4B52"}, {"steel", "#8E97A3"},
    {"chrome", "#D5DBE3"},      {"glass", "#9FD8F0"},       {"seat", "#33363D"},
    {"headlight", "#FFF6C8"},   {"tail_light", "#F0322E"},  {"wood_light", "#E2B873"},
    {"wood", "#C9955A"},        {"wood_dark", "#9A6B3C"},   {"cardboard", "#C8955C"},
    {"cardboard_dark", "#A87544"}, {"tape", "#E7D3A4"},     {"skin_light", "#F6D2B6"},
    {"skin_medium", "#D8A077"}, {"skin_tan", "#B27A52"},    {"skin_dark", "#7C5038"},
    {"hair_black", "#24201E"},  {"hair_brown", "#6A4328"},  {"hair_blond", "#E7C26A"},
    {"hair_red", "#B8502A"},    {"hivis_yellow", "#E4F23A"}, {"hivis_orange", "#FF7A1F"},
    {"reflective", "#E6E9EC"},  {"jeans", "#3E5F96"},       {"work_trousers", "#3C3F46"},
    {"boots", "#4A3526"},       {"hard_hat", "#FFC41F"},    {"cone_orange", "#FF6A13"},
    {"hazard_yellow", "#FFD21F"}, {"hazard_black", "#1E1E22"}, {"concrete", "#C9CCD0"},
    {"concrete_dark", "#A9ADB3"}, {"wall", "#E4E7EA"},      {"wall_trim", "#7D8590"},
    {"rack_warehouse_1", "#F2A516"}, {"rack_warehouse_2", "#2E73D8"}, {"rack_warehouse_3", "#2FA65A"},
    {"rack_warehouse_4", "#F26B1D"}, {"rack_warehouse_5", "#8A3FC4"}, {"rack_beam_grey", "#6C737D"},
    {"zone_green", "#35E07A"},  {"zone_blue", "#3AA8FF"},   {"lamp", "#FFF2A8"},
    {"snow", "#F4FAFF"},        {"ice", "#BFE6FA"},         {"pine", "#2F7D4A"},
    {"pumpkin", "#FF8A1E"},     {"egg_pink", "#FFB3D1"},    {"egg_mint", "#A8EFD2"},
    {"sand", "#F1D79A"},        {"water", "#39B8E6"},       {"gift_red", "#E23A3A"},
    {"gift_ribbon", "#FFD447"}, {"white", "#FFFFFF"},       {"black", "#101012"},
    {"coin_gold", "#FFC93A"},
};

// Texel column and row from the top for a texture coordinate.
Vec2 TexelOf(Vec2 uv) {
    // Entry 0 at (0.03, 0.027) comes out at about column 30.7, row 996.3, near the bottom of the
    // picture.
    return {uv.x * PaletteTexture::kSize, (1.f - uv.y) * PaletteTexture::kSize};
}

// Both index operations are on integers, so the half is added to a whole column or row and lands
// on the cell's centre. Index 9 is column 1, row 1: texel (280, 372), or about (0.2734, 0.6367) as
// coordinates.
Vec2 SwatchCenterUv(int index) {
    float x = kSwatchX + (index % kSwatchColumns + 0.5f) * kSwatchCell;
    float yTop = kSwatchY + (index / kSwatchColumns + 0.5f) * kSwatchCell;
    return {x / PaletteTexture::kSize, 1.f - yTop / PaletteTexture::kSize};
}

// The nearest paint position to a texel centre decides its colour; entry 6
// sits on the corner, so it is repeated on all four corners for wrapping.
Color NearestEntryColor(Vec2 texelCenter) {
    const auto& positions = PaletteTexture::Positions();
    const auto& colorsByEntry = PaletteTexture::EntryColors();
    float best = 1e30f;
    Color color;
    for (int e = 0; e < PaletteTexture::kEntries; ++e) {
        Vec2 at = TexelOf(positions[e]);
        // Entry 6 lies at texel (0, 1024). Shifting it by a whole picture in both directions gives
        // nine copies, of which four fall on the corners; the others lie outside the picture.
        int wrap = e == 6 ? 1 : 0;
        for (int wx = -wrap; wx <= wrap; ++wx) {
            for (int wy = -wrap; wy <= wrap; ++wy) {
                Vec2 d = texelCenter - (at + Vec2{wx * 1.f, wy * 1.f} * PaletteTexture::kSize);
                float dist = Dot(d, d);
                // Each entry owns the area up to half way to its neighbours. The closest pair with
                // different positions, 19 and 20, is about 16 texels apart, which leaves each some
                // 8 texels of its own colour. Moving positions closer shrinks that margin. On a
                // tie the lower entry wins.
                if (dist < best) {
                    best = dist;
                    color = colorsByEntry[e];
                }
            }
        }
    }
    return color;
}

}  // namespace

const std::array<Vec2, PaletteTexture::kEntries>& PaletteTexture::Positions() {
    static const std::array<Vec2, kEntries> positions{{
        {0.03f, 0.027f},  {0.06f, 0.027f},  {0.15f, 0.027f},  {0.96f, 0.66f},   {0.96f, 0.825f},
        {0.985f, 0.95f},  {0.f, 0.f},       {0.956f, 0.976f}, {0.255f, 0.027f}, {0.988f, 0.854f},
        {0.958f, 0.574f}, {0.986f, 0.887f}, {0.96f, 0.543f},  {0.96f, 0.636f},  {0.956f, 0.449f},
        {0.985f, 0.449f}, {0.956f, 0.482f}, {0.985f, 0.95f},  {0.81f, 0.797f},  {0.781f, 0.795f},
        {0.792f, 0.784f}, {0.048f, 0.843f}, {0.027f, 0.843f}, {0.097f, 0.857f}, {0.07f, 0.843f},
    }};
    return positions;
}

const std::array<Color, PaletteTexture::kEntries>& PaletteTexture::EntryColors() {
    // Entries 5 and 17 share one position, so they share the colour too.
    static const std::array<Color, kEntries> entryColors{{
        Color::Hex("#FFC21A"), Color::Hex("#E8362E"), Color::Hex("#1F6FE0"), Color::Hex("#2FA84F"),
        Color::Hex("#FF7B1C"), Color::Hex("#F1F3F6"), Color::Hex("#24272E"), Color::Hex("#50565F"),
        Color::Hex("#7A4FD6"), Color::Hex("#FF5C9D"), Color::Hex("#13B5B1"), Color::Hex("#9CD63A"),
        Color::Hex("#57C4F5"), Color::Hex("#A51E45"), Color::Hex("#C0703A"), Color::Hex("#B7A3EE"),
        Color::Hex("#FF8B6E"), Color::Hex("#F1F3F6"), Color::Hex("#22346B"), Color::Hex("#DCC08A"),
        Color::Hex("#BFC7D2"), Color::Hex("#D8359B"), Color::Hex("#627A36"), Color::Hex("#6FDCC0"),
        Color::Hex("#6B4A33"),
    }};
    return entryColors;
}

const std::array<std::array<int, 6>, PaletteTexture::kPaints>& PaletteTexture::PaintGroups() {
    // Rows are paints, in the order of PaintNames, and columns are part groups. Paint 9 gives its
    // first group entry 6, the next three entry 2 and the last entry 7. Only paints 23 and 24
    // recolour the fifth group.
    static const std::array<std::array<int, 6>, kPaints> groups{{
        {0, 0, 0, 7, -1, 7},       {1, 1, 1, 7, -1, 7},     {2, 2, 2, 7, -1, 7},     {3, 3, 3, 7, -1, 7},
        {4, 4, 4, 7, -1, 7},       {5, 5, 5, 7, -1, 7},     {6, 6, 6, 7, -1, 7},     {8, 8, 8, 7, -1, 7},
        {9, 9, 9, 7, -1, 7},       {6, 2, 2, 2, -1, 7},     {6, 3, 3, 3, -1, 7},     {5, 4, 4, 4, -1, 5},
        {6, 0, 0, 0, -1, 7},       {13, 13, 13, 7, -1, 7},  {12, 12, 12, 7, -1, 7},  {10, 10, 10, 7, -1, 7},
        {11, 11, 11, 7, -1, 7},    {14, 14, 14, 7, -1, 7},  {6, 9, 9, 9, -1, 7},     {0, 1, 1, 1, -1, 0},
        {18, 20, 20, 20, -1, 18},  {22, 22, 22, 22, -1, 17}, {23, 23, 23, 21, -1, 21}, {2, 5, 2, 5, 2, 5},
        {17, 21, 21, 21, 21, 17},
    }};
    return groups;
}

const std::array<const char*, PaletteTexture::kPaints>& PaletteTexture::PaintNames() {
    static const std::array<const char*, kPaints> names{{
        "Warehouse Yellow", "Fire Red", "Ocean Blue", "Forest Green", "Sunset Orange",
        "Arctic White", "Midnight Black", "Royal Purple", "Flamingo Pink", "Night Blue",
        "Night Green", "Orange Cream", "Bumblebee", "Cherry Wine", "Sky Blue",
        "Lagoon Teal", "Lime Zest", "Copper", "Night Pink", "Mustard and Ketchup",
        "Navy Silver", "Army Olive", "Candy Mint", "Police Blue", "Bubblegum",
    }};
    return names;
}

std::vector<PaletteTexture::Swatch> PaletteTexture::Swatches() {
    std::vector<Swatch> swatches;
    int index = 0;
    for (const NamedColor& c : kSwatchColors) {
        swatches.push_back({c.name, Color::Hex(c.hex), SwatchCenterUv(index)});
        ++index;
    }
    return swatches;
}

Image PaletteTexture::Draw() {
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            Color c = NearestEntryColor({x + 0.5f, y + 0.5f});
            image.Blend(x, y, c, 1.f);
        }
    }
    // The swatches have to come after the nearest-entry pass, which fills the whole picture and
    // would wipe them out. The cell origin here must stay in step with SwatchCenterUv, whose point
    // is 24 texels from each side of the cell.
    std::vector<Swatch> swatches = Swatches();
    for (size_t i = 0; i < swatches.size(); ++i) {
        int x0 = kSwatchX + static_cast<int>(i % kSwatchColumns) * kSwatchCell;
        int y0 = kSwatchY + static_cast<int>(i / kSwatchColumns) * kSwatchCell;
        for (int y = y0; y < y0 + kSwatchCell; ++y)
            for (int x = x0; x < x0 + kSwatchCell; ++x) image.Blend(x, y, swatches[i].color, 1.f);
    }
    return image;
}

namespace {

// Texture coordinates as written in the tables (floats print long otherwise).
double Rounded(float v) { return std::round(static_cast<double>(v) * 10000.0) / 10000.0; }

nlohmann::json Rgb(Color c) {
    return {std::lround(c.r * 255.f), std::lround(c.g * 255.f), std::lround(c.b * 255.f)};
}

}  // namespace

// In the JSON library a braced list of pairs that each start with a string becomes an object, and
// other lists become arrays. The lists start as explicit arrays and are filled in table order, so
// an item's place equals its index.
nlohmann::json PaletteTexture::Describe() {
    nlohmann::json entries = nlohmann::json::array();
    for (int e = 0; e < kEntries; ++e) {
        Vec2 texel = TexelOf(Positions()[e]);
        // The coordinates are rounded to four decimals, a step of about 0.1 texel, far finer than
        // the colour patches.
        entries.push_back({{"entry", e},
                           {"u", Rounded(Positions()[e].x)},
                           {"v", Rounded(Positions()[e].y)},
                           {"pixel", {static_cast<int>(texel.x), static_cast<int>(texel.y)}},
                           {"rgb", Rgb(EntryColors()[e])}});
    }
    nlohmann::json paints = nlohmann::json::array();
    for (int p = 0; p < kPaints; ++p) {
        nlohmann::json groups = nlohmann::json::array();
        // A group that keeps its own coordinates is written as null, so a reader cannot take -1
        // for an entry.
        for (int g : PaintGroups()[p]) groups.push_back(g < 0 ? nlohmann::json(nullptr) : nlohmann::json(g));
        paints.push_back({{"paint", p}, {"name", PaintNames()[p]}, {"groups", groups}});
    }
    nlohmann::json swatches = nlohmann::json::array();
    for (const Swatch& s : Swatches())
        swatches.push_back({{"name", s.name}, {"u", Rounded(s.uv.x)}, {"v", Rounded(s.uv.y)}, {"rgb", Rgb(s.color)}});
    return {{"size", {kSize, kSize}},
            {"v_origin", "bottom: pixel row from the top = (1 - v) * size"},
            {"entries", entries},
            {"paints", paints},
            {"swatches", swatches}};
}
