/*
 * Paints one isometric warehouse picture per theme, back to front: sky, lot, building and floor
 * marks, then the racks, forklift and pallets, and last the seasonal decoration. Scene objects are
 * first collected as plain blocks in world units and sorted by depth, so they can be added in any
 * convenient order. A single random source passes through the sky, racks and season in turn, so
 * adding or removing a random draw in one changes what follows it.
 */
#include "Warehouses.h"

#include <algorithm>

#include "IsoView.h"
#include "Rng.h"
#include "Styles.h"

using namespace shapes;

namespace warehouses {
namespace {

constexpr float kFloor = 22.f;      // floor size in world units
constexpr float kWallHeight = 7.5f;
const Vec2 kOrigin{256.f, 76.f};    // the back corner of the floor
constexpr float kUnit = 8.8f;       // pixels per world unit

const Color kWood = Color::Hex("#E0A864");
const Color kCardboard = Color::Hex("#C8955C");
const Color kLane = Color::Hex("#FFD21F");

// One block of the scene, drawn back to front by its depth.
struct Piece {
    // x, y and z give the lowest corner; w runs along x, d along y and h upwards.
    float x, y, z, w, d, h;
    Color color;
    // Depth is the block's centre along x plus y. The small z term settles ties for stacked
    // blocks: a pallet centred at (16.9, 16.9) has depth 33.8, and its load, 0.35 higher, has
    // 33.8035 and so is drawn over it.
    float Depth() const { return (x + w * 0.5f) + (y + d * 0.5f) + z * 0.01f; }
};

void AddPallet(std::vector<Piece>& pieces, float x, float y, float z, float w, float d, Color load, float loadHeight) {
    pieces.push_back({x, y, z, w, d, 0.35f, kWood});
    // The load is inset by 0.1 on all four sides and rests on the 0.35 high board; a load height
    // of zero leaves the pallet bare.
    if (loadHeight > 0.f) pieces.push_back({x + 0.1f, y + 0.1f, z + 0.35f, w - 0.2f, d - 0.2f, loadHeight, load});
}

// A rack run along one back wall; `alongX` picks the wall.
void AddRack(std::vector<Piece>& pieces, const Theme& theme, Rng& rng, bool alongX) {
    const float bay = 3.2f, depth = 2.2f, level = 2.2f, post = 0.28f;
    // The run along x starts clear of the other one's corner; the run along y
    // stops short of the door.
    int bays = alongX ? 5 : 4;
    // Five bays along x cover 3.2 to 19.2, clear of the other run, which reaches 2.8 out from its
    // wall. Four bays along y cover 1 to 13.8, before the door that starts at 15.
    float first = alongX ? 3.2f : 1.f;
    for (int b = 0; b < bays; ++b) {
        float start = first + b * bay;
        // Positions are given along and across the wall, and swapped here, so the same layout
        // serves both runs.
        auto place = [&](float along, float across, float z, float len, float wid, float h, Color c) {
            if (alongX)
                pieces.push_back({along, across, z, len, wid, h, c});
            else
                pieces.push_back({across, along, z, wid, len, h, c});
        };
        // Four posts stand at the corners of the bay, 6.9 high and so below the 7.5 wall.
        for (float a : {start, start + bay - post})
            for (float c : {0.6f, 0.6f + depth - post}) place(a, c, 0, post, post, level * 3 + 0.3f, theme.rack);
        for (int l = 0; l < 3; ++l) {
            float z = 0.15f + l * level;
            place(start, 0.6f + depth - post, z, bay, post, 0.22f, theme.rack.Darker(0.1f));
            // About one shelf in five stays empty. Skipping it also skips its later random draws,
            // which shifts the values used by the shelves after it.
            if (rng.Range(0, 1) < 0.2f) continue;
            // About 55% of loads are plain cardboard and the rest take a theme colour, so the
            // theme's load list must not be empty.
            Color load = rng.Range(0, 1) < 0.55f ? kCardboard : theme.loads[rng.Below(static_cast<int>(theme.loads.size()))];
            float h = rng.Range(1.0f, 1.7f);
            float x0 = start + 0.35f, y0 = 0.85f;
            if (alongX)
                AddPallet(pieces, x0, y0, z + 0.22f, bay - 0.7f, depth - 0.5f, load, h);
            else
                AddPallet(pieces, y0, x0, z + 0.22f, depth - 0.5f, bay - 0.7f, load, h);
        }
    }
}

// The truck faces +x. Its parts are fitted by height: the body ends at 1.5 where the roof posts
// start, and the posts end at 3.1 where the roof sits.
void AddForklift(std::vector<Piece>& pieces, const Theme& theme, float x, float y) {
    const Color dark = Color::Hex("#3A3F47");
    pieces.push_back({x, y, 0.3f, 2.4f, 1.5f, 1.2f, theme.accent});
    pieces.push_back({x - 0.3f, y, 0.3f, 0.5f, 1.5f, 1.5f, dark});
    for (float px : {x + 0.1f, x + 1.7f})
        for (float py : {y + 0.05f, y + 1.3f}) pieces.push_back({px, py, 1.5f, 0.15f, 0.15f, 1.6f, dark});
    pieces.push_back({x + 0.05f, y, 3.1f, 1.9f, 1.5f, 0.15f, dark});
    for (float py : {y + 0.15f, y + 1.15f}) pieces.push_back({x + 2.4f, py, 0.1f, 0.2f, 0.2f, 3.4f, dark});
    for (float py : {y + 0.25f, y + 1.05f}) pieces.push_back({x + 2.6f, py, 0.6f, 1.9f, 0.2f, 0.12f, Color::Hex("#8E97A3")});
    // Wheels are added only on the +y side, just beyond the body.
    for (float wx : {x + 0.1f, x + 1.7f}) pieces.push_back({wx, y + 1.5f, 0.f, 0.7f, 0.05f, 0.7f, Color::Hex("#23252B")});
    // The forks start at 0.6 and are 0.12 thick, so the pallet rests on them at 0.72.
    AddPallet(pieces, x + 2.7f, y - 0.05f, 0.72f, 1.8f, 1.6f, theme.loads.front(), 1.1f);
}

void DrawPieces(Canvas& c, const IsoView& iso, std::vector<Piece> pieces) {
    // A stable sort keeps blocks of equal depth in the order they were added, so overlaps come out
    // the same each time. The vector is taken by value, leaving the caller's order alone.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.Depth() < b.Depth(); });
    for (const Piece& p : pieces) iso.Block(c, p.x, p.y, p.z, p.w, p.d, p.h, BlockColors::Lit(p.color), 0.5f);
}

void DrawSky(Canvas& c, const Theme& t, Rng& rng) {
    c.Fill(Rect(0, 0, kWidth, kHeight), Paint::Vertical({{0, 0}, {0, kHeight}}, t.skyTop, t.skyBottom));
    for (int i = 0; i < 4; ++i) {
        // Braces fix the order of the two random draws, x before y; plain function arguments would
        // not.
        Vec2 at{rng.Range(20, 492), rng.Range(14, 60)};
        Shape cloud = Ellipse(at, {34, 10}) | Circle(at + Vec2{-10, -6}, 12) | Circle(at + Vec2{10, -9}, 14);
        // The night season gets much fainter clouds so they do not glare against the dark sky.
        c.Fill(cloud, colors::White.WithAlpha(t.season == 4 ? 0.12f : 0.55f));
    }
}

void DrawGround(Canvas& c, const IsoView& iso, const Theme& t) {
    // Seasons without a ground colour of their own, 0 and 5, use a darker shade of the floor.
    Color ground = t.season == 1 ? Color::Hex("#F4FAFF")
                   : t.season == 2 ? Color::Hex("#9EDB7A")
                   : t.season == 3 ? Color::Hex("#F1D79A")
                   : t.season == 4 ? Color::Hex("#3B2E4F")
                                   : t.floor.Darker(0.12f);
    Shape lot = Polygon({iso.Project(-6, -6, 0), iso.Project(kFloor + 7, -6, 0), iso.Project(kFloor + 7, kFloor + 7, 0),
                         iso.Project(-6, kFloor + 7, 0)});
    c.Fill(lot, ground);
}

void DrawBuilding(Canvas& c, const IsoView& iso, const Theme& t) {
    Color slab = t.floor.Darker(0.35f);
    // The slab spans -0.6 to 0, so its top is the zero height that everything else stands on.
    iso.Block(c, 0, 0, -0.6f, kFloor, kFloor, 0.6f, {t.floor, slab, slab.Darker(0.15f)}, 0.4f);
    Color wall = Color::Hex("#E9ECEF");
    // Back walls: the +y face of the wall along x and the +x face of the wall along y.
    c.Fill(iso.LeftFace(0, -0.4f, 0, kFloor, 0.4f, kWallHeight), wall.Darker(0.06f));
    c.Fill(iso.RightFace(-0.4f, 0, 0, 0.4f, kFloor, kWallHeight), wall);
    c.Fill(iso.TopFace(-0.4f, -0.4f, kWallHeight, kFloor + 0.4f, 0.4f) | iso.TopFace(-0.4f, -0.4f, kWallHeight, 0.4f, kFloor + 0.4f),
           wall.Darker(0.3f));
    c.Fill(iso.LeftFace(0, -0.4f, kWallHeight - 1.f, kFloor, 0.4f, 0.6f), t.accent);
    c.Fill(iso.RightFace(-0.4f, 0, kWallHeight - 1.f, 0.4f, kFloor, 0.6f), t.accent.Darker(0.12f));
    // A roller door in the left wall.
    c.Fill(iso.RightFace(-0.4f, 15.f, 0, 0.45f, 5.f, 4.8f), Color::Hex("#9AA2AD"));
    // Seven slat lines at heights 0.6 to 4.2 divide the 4.8 high door. The door's face lies at x =
    // 0.05 and the slats at 0.06, just in front of the wall face at 0.
    for (int i = 1; i < 8; ++i)
        c.Fill(iso.RightFace(-0.4f, 15.f, i * 0.6f, 0.46f, 5.f, 0.08f), Color::Hex("#7D8590"));
}

void DrawFloorMarks(Canvas& c, const IsoView& iso, const Theme& t) {
    auto lane = [&](float x0, float y0, float x1, float y1) {
        c.Fill(Polygon({iso.Project(x0, y0, 0), iso.Project(x1, y0, 0), iso.Project(x1, y1, 0), iso.Project(x0, y1, 0)}), kLane);
    };
    // The lanes start at 3.3, leaving half a unit clear of the rack fronts at 2.8.
    lane(3.5f, 3.3f, kFloor - 0.5f, 3.55f);
    lane(3.3f, 3.5f, 3.55f, kFloor - 0.5f);
    lane(9.f, 9.f, kFloor - 1.f, 9.25f);
    // The marked square covers 15 to 19 on both axes and frames the pallet that Draw sets at 15.6.
    Shape zone = iso.TopFace(15.f, 15.f, 0.01f, 4.f, 4.f);
    c.Soft(zone.Grown(2.f), 10, Color::Hex("#35E07A").WithAlpha(0.5f));
    // Shrinking by 1 before outlining with width 4 makes the band reach 3 pixels inside the
    // square's edge but only 1 outside.
    c.Fill(zone.Grown(-1.f).Outline(4.f), Color::Hex("#35E07A"));
}

// base is the foot of the trunk and size scales the rest. The palm branch returns early, so snowy
// has no effect on palms.
void DrawTree(Canvas& c, Vec2 base, float size, bool snowy, bool palm) {
    if (palm) {
        c.Fill(Curve(base, base + Vec2{-6, -size * 0.5f}, base + Vec2{4, -size}, size * 0.06f), Color::Hex("#8A5A2E"));
        Vec2 top = base + Vec2{4, -size};
        for (float a : {-170.f, -130.f, -50.f, -10.f, 20.f, 160.f})
            c.Fill(TaperedCurve(top, top + Direction(a - 20) * size * 0.35f, top + Direction(a) * size * 0.55f, size * 0.08f),
                   Color::Hex("#2F9D4A"));
        return;
    }
    c.Fill(RoundRect(base.x - 3, base.y - 12, base.x + 3, base.y, 1), Color::Hex("#6A4328"));
    for (int i = 0; i < 3; ++i) {
        // Tiers narrow as they rise and overlap: at size 80 the half widths are 33.6, 25.6 and
        // 17.6, and each tier is 32 tall but starts only 20.8 above the one below.
        float w = size * (0.42f - i * 0.1f), y = base.y - 8 - i * size * 0.26f;
        Shape tier = RoundPolygon({{base.x, y - size * 0.4f}, {base.x + w, y}, {base.x - w, y}}, 2.f);
        c.Fill(tier, Color::Hex("#2F7D4A").Darker(i * 0.05f));
        // The snow rectangle spans the whole picture because the intersection trims it to the
        // tier.
        if (snowy) c.Fill(tier & Rect(0, y - size * 0.4f, kWidth, y - size * 0.26f), colors::White);
    }
}

// Runs after the blocks are drawn, so snow, confetti and balloons lie over the scene. Positions
// here are picture pixels, except the snow on the walls, which goes through the iso view. Season 0
// adds nothing.
void DrawSeason(Canvas& c, const IsoView& iso, const Theme& t, Rng& rng) {
    switch (t.season) {
        case 1:
            c.Fill(iso.TopFace(-0.6f, -0.6f, kWallHeight, kFloor + 0.6f, 0.8f).Grown(1.5f) |
                       iso.TopFace(-0.6f, -0.6f, kWallHeight, 0.8f, kFloor + 0.6f).Grown(1.5f),
                   colors::White);
            DrawTree(c, {40, 262}, 70, true, false);
            DrawTree(c, {474, 256}, 80, true, false);
            for (int i = 0; i < 40; ++i) c.Fill(Circle({rng.Range(0, 512), rng.Range(0, 288)}, rng.Range(1.f, 2.8f)), colors::White.WithAlpha(0.9f));
            break;
        case 2:
            for (Vec2 at : {Vec2{40, 250}, Vec2{70, 268}, Vec2{450, 262}, Vec2{480, 246}}) {
                Color egg = Color::Hsv(rng.Range(0, 360), 0.35f, 1.f);
                // The grown, darker ellipse goes first so that only its rim shows around the egg.
                c.Fill(Ellipse(at, {7, 9}).Grown(1.2f), egg.Darker(0.4f));
                c.Fill(Ellipse(at, {7, 9}), egg);
                // The intersection cuts the wavy stripe off at the egg's edge.
                c.Fill(Wave(at.x - 7, at.x + 7, at.y, 1.5f, 5, 1.2f) & Ellipse(at, {7, 9}), colors::White);
            }
            break;
        case 3:
            c.Soft(Circle({440, 40}, 26), 30, Color::Hex("#FFF06A").WithAlpha(0.8f));
            c.Fill(Circle({440, 40}, 20), Color::Hex("#FFE04A"));
            DrawTree(c, {44, 270}, 90, false, true);
            DrawTree(c, {470, 262}, 80, false, true);
            break;
        case 4:
            // Taking a slightly smaller, shifted disc out of the first leaves a crescent that is
            // thickest at the lower left.
            c.Fill(Circle({70, 42}, 22) - Circle({80, 36}, 20), Color::Hex("#FFF2C0"));
            for (int i = 0; i < 5; ++i) {
                Vec2 at{rng.Range(140, 500), rng.Range(16, 70)};
                c.Fill(Polygon({at, at + Vec2{-12, -4}, at + Vec2{-8, 2}, at + Vec2{-4, -1}, at + Vec2{0, 4}, at + Vec2{4, -1},
                                at + Vec2{8, 2}, at + Vec2{12, -4}}),
                       Color::Hex("#1B1426"));
            }
            for (Vec2 at : {Vec2{46, 256}, Vec2{470, 254}}) {
                c.Fill(Ellipse(at, {14, 11}).Grown(1.5f), Color::Hex("#7A3300"));
                c.Fill(Ellipse(at, {14, 11}), Color::Hex("#FF8A1E"));
                c.Fill(Triangle(at + Vec2{-7, -2}, at + Vec2{-2, -2}, at + Vec2{-4.5f, -6}) |
                           Triangle(at + Vec2{2, -2}, at + Vec2{7, -2}, at + Vec2{4.5f, -6}),
                       Color::Hex("#FFE45C"));
            }
            break;
        case 5:
            for (int i = 0; i < 60; ++i) {
                Vec2 at{rng.Range(0, 512), rng.Range(0, 200)};
                // Each piece turns about its own top-left corner, so it stays near its random
                // position.
                c.Fill(RoundRect(at.x, at.y, at.x + 6, at.y + 3, 1).Rotated(rng.Range(0, 180), at),
                       Color::Hsv(rng.Range(0, 360), 0.7f, 1.f));
            }
            for (Vec2 at : {Vec2{50, 150}, Vec2{72, 130}, Vec2{460, 140}}) {
                Color balloon = Color::Hsv(rng.Range(0, 360), 0.75f, 0.95f);
                c.Fill(Curve(at + Vec2{0, 16}, at + Vec2{6, 40}, at + Vec2{-2, 70}, 0.8f), colors::White.WithAlpha(0.8f));
                c.Fill(Ellipse(at, {12, 15}), balloon);
                c.Fill(Ellipse(at + Vec2{-4, -5}, {3, 5}), colors::White.WithAlpha(0.5f));
            }
            break;
        default:
            break;
    }
}

}  // namespace

// Rows are positional and must follow the order of Theme's members. The last number is the season
// that the sky, ground and decoration code tests, with 0 for an ordinary warehouse. Draw uses the
// second load colour directly, so a row needs at least two.
std::vector<Theme> Themes() {
    auto hex = [](const char* h) { return Color::Hex(h); };
    return {
        {"warehouse_1", hex("#9FD3FF"), hex("#E6F4FF"), hex("#D6D9DD"), hex("#F2A516"), hex("#FFC21A"),
         {hex("#E8362E"), hex("#2E73D8"), hex("#C8955C")}, 0},
        {"warehouse_2", hex("#7DB8FF"), hex("#DDEEFF"), hex("#D2D8E0"), hex("#2E73D8"), hex("#57C4F5"),
         {hex("#1F4FA8"), hex("#9FD8F0"), hex("#FFFFFF")}, 0},
        {"warehouse_3", hex("#A8E3C6"), hex("#EEFBF3"), hex("#D4DAD6"), hex("#2FA65A"), hex("#9CD63A"),
         {hex("#1E7D44"), hex("#C6F07A"), hex("#FFE27A")}, 0},
        {"warehouse_4", hex("#FFC79A"), hex("#FFF0E2"), hex("#DAD6D2"), hex("#F26B1D"), hex("#FFB01F"),
         {hex("#C43C12"), hex("#FFD447"), hex("#8A5A2E")}, 0},
        {"warehouse_5", hex("#B79AF0"), hex("#F0E8FF"), hex("#D7D4DE"), hex("#8A3FC4"), hex("#E8362E"),
         {hex("#B3132E"), hex("#D8359B"), hex("#5B2A86")}, 0},
        {"seasonal_winter", hex("#9CCBF0"), hex("#EEF7FF"), hex("#E4EAF0"), hex("#2E7DD1"), hex("#E23A3A"),
         {hex("#E23A3A"), hex("#2F7D4A"), hex("#FFD447")}, 1},
        {"seasonal_easter", hex("#FFC9E0"), hex("#FFF4E8"), hex("#E2DCE4"), hex("#B98AF0"), hex("#7BE3BE"),
         {hex("#FFB3D1"), hex("#A8EFD2"), hex("#FFE27A")}, 2},
        {"seasonal_summer", hex("#39B8E6"), hex("#CFF2FF"), hex("#E0DAD0"), hex("#13B5B1"), hex("#FF7B1C"),
         {hex("#FF7B1C"), hex("#FFE04A"), hex("#39B8E6")}, 3},
        {"seasonal_haloween", hex("#2A1B45"), hex("#6A3A7A"), hex("#8E8A9C"), hex("#FF8A1E"), hex("#7A4FD6"),
         {hex("#FF8A1E"), hex("#3A2C6E"), hex("#9CD63A")}, 4},
        {"seasonal_xxx", hex("#D8359B"), hex("#FFD6EC"), hex("#DCD2DE"), hex("#7A4FD6"), hex("#FFC21A"),
         {hex("#FF5C9D"), hex("#57C4F5"), hex("#FFC21A")}, 5},
    };
}

Image Draw(const Theme& theme, uint64_t seed) {
    Image image(kWidth, kHeight);
    // Passing the width as the unit count makes one design unit equal one pixel, which matches the
    // iso view's pixel scale.
    Canvas c(image, 0, 0, kWidth, kHeight, static_cast<float>(kWidth));
    Rng rng(seed);
    IsoView iso(kOrigin, kUnit);
    DrawSky(c, theme, rng);
    DrawGround(c, iso, theme);
    DrawBuilding(c, iso, theme);
    DrawFloorMarks(c, iso, theme);
    std::vector<Piece> pieces;
    // The two racks share the random source, so swapping these calls would change the loads on
    // both.
    AddRack(pieces, theme, rng, true);
    AddRack(pieces, theme, rng, false);
    // From 9.5 the truck and its pallet reach x = 14, just short of the marked square at 15.
    AddForklift(pieces, theme, 9.5f, 12.f);
    AddPallet(pieces, 15.6f, 15.6f, 0.f, 2.6f, 2.6f, theme.loads[1], 1.4f);
    AddPallet(pieces, 6.f, 17.f, 0.f, 2.4f, 2.4f, kCardboard, 1.f);
    pieces.push_back({18.5f, 8.f, 0.f, 0.9f, 0.9f, 1.2f, Color::Hex("#FF6A13")});
    DrawPieces(c, iso, pieces);
    DrawSeason(c, iso, theme, rng);
    return image;
}

Status Write(ArtOutput& out) {
    // Seeds follow the theme's position, starting at 1, so inserting a theme changes the random
    // details of those after it. The first failed write ends the run and is returned.
    uint64_t seed = 1;
    for (const Theme& t : Themes()) {
        Status s = out.Png(t.name, Draw(t, seed++), false);
        if (!s) return s;
    }
    return {};
}

}  // namespace warehouses
