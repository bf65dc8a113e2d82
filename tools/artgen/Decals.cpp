/*
 * Draws sticker designs, one function each, on a square canvas 100 units wide. Write hands Draw to
 * the output, which asks for pictures by index, and Draw looks the design up in kDesigns and runs
 * it on a fresh image. Sticker does the shared work of laying a line under a flat colour, and
 * since paint simply stacks, the order of calls within a design decides what lies in front.
 * Designs with random parts create their own generator from a fixed seed, so no state passes
 * between pictures.
 */
#include "Decals.h"

#include <functional>

#include "IconShapes.h"
#include "Rng.h"
#include "Styles.h"

using namespace shapes;

namespace decals {
namespace {

const Color kInk = colors::Ink;
const Color kWhite = colors::White;

// A vinyl sticker: a dark keyline around a flat print.
void Sticker(Canvas& c, const Shape& s, Color fill, float keyline = 2.5f, Color line = kInk) {
    // The grown copy shows as a border of this width once the fill covers its middle. A keyline of
    // 0 or less leaves it out.
    if (keyline > 0.f) c.Fill(s.Grown(keyline), line);
    c.Fill(s, fill);
}

void DoubleStripe(Canvas& c) {
    // The bars are 6 units apart and each keyline takes 2.5 of that, so 1 unit between them stays
    // clear.
    Sticker(c, RoundRect(2, 34, 98, 50, 3), Color::Hex("#E8362E"));
    Sticker(c, RoundRect(2, 56, 98, 64, 3), kWhite);
}

void Locked(Canvas& c) {
    Shape plate = RoundRect(8, 8, 92, 92, 16);
    // The plate is slightly see-through, while its edge and the padlock are opaque on top.
    c.Fill(plate, Color::Hex("#8D949E").WithAlpha(0.85f));
    c.Fill(plate.Outline(3.f), Color::Hex("#5E646D"));
    c.Fill(icon::Padlock().Scaled(0.62f, {50, 52}), Color::Hex("#3C4047"));
}

void Flames(Canvas& c) {
    // Hot-rod flames: tongues from the front edge that lick up and back.
    const float reach[] = {70, 92, 80, 96, 64};
    // Draws all five tongues at one size. The length shrinks more slowly than the height and
    // thickness: at scale 0.42 a reach of 70 ends at x 4 + 70 * 0.623, about 47.6, against 74 at
    // full scale, so the inner flames stay long.
    auto tongues = [&](float scale, Vec2 shift) {
        std::vector<Shape> parts;
        for (int i = 0; i < 5; ++i) {
            float y = 26 + i * 13.f;
            Vec2 from = Vec2{12, y} + shift;
            Vec2 to{4 + reach[i] * (0.35f + 0.65f * scale), y - 22 * scale};
            parts.push_back(TaperedCurve(from, {from.x + reach[i] * 0.45f, y + 10 * scale}, to, 9.5f * scale));
        }
        // Joining the tongues first gives the group one keyline, with no lines where they overlap.
        return UnionOf(parts);
    };
    Sticker(c, tongues(1.f, {}), Color::Hex("#E8362E"));
    // The lighter, smaller copies go on top without a keyline, so the colours run straight into
    // each other.
    c.Fill(tongues(0.7f, {1, 2}), Color::Hex("#FF8A1E"));
    c.Fill(tongues(0.42f, {2, 3}), Color::Hex("#FFE04A"));
}

void Stars(Canvas& c) {
    struct Spot { Vec2 at; float r; float turn; };
    // Each row holds a centre, an outer radius and a turn. The inner radius is 0.45 of the outer,
    // so 20 goes with 9, and the turn is added to -90, which points a tip upwards.
    const Spot spots[] = {{{28, 34}, 20, -8}, {{66, 30}, 12, 10}, {{74, 66}, 18, -4}, {{36, 74}, 11, 14}, {{52, 52}, 7, 0}};
    for (const Spot& s : spots)
        Sticker(c, Star(s.at, 5, s.r, s.r * 0.45f, -90.f + s.turn).Grown(1.5f), Color::Hex("#FFC928"));
}

void CheckerBand(Canvas& c) {
    Shape band = Rect(2, 30, 98, 70);
    c.Fill(band.Grown(2.5f), kInk);
    c.Fill(band, kWhite);
    // The pattern starts at y 30, the top of the band, so its 40 units of height hold four full
    // rows of 10.
    c.Fill(Checker(band, 10, {0, 30}), kInk);
}

void Chevrons(Canvas& c) {
    for (int i = 0; i < 3; ++i) {
        // The chevrons start at x 14, 40 and 66; the middle one is yellow.
        float x = 14 + i * 26.f;
        Shape chevron = Polyline({{x, 20}, {x + 24, 50}, {x, 80}}, 8);
        Sticker(c, chevron, i == 1 ? Color::Hex("#FFC928") : Color::Hex("#FF7B1C"));
    }
}

void HazardTape(Canvas& c) {
    // The band spans the full 0 to 100, so the tape runs off both sides and its keyline shows only
    // above and below.
    Shape band = Rect(0, 32, 100, 68);
    c.Fill(band.Grown(2.f), kInk);
    c.Fill(band, Color::Hex("#FFD21F"));
    c.Fill(Stripes(band, 45, 20, 10), kInk);
}

void Lightning(Canvas& c) {
    Shape bolt = RoundPolygon({{58, 4}, {24, 54}, {46, 54}, {36, 96}, {78, 38}, {54, 38}, {70, 4}}, 1.5f);
    Sticker(c, bolt, Color::Hex("#FFE04A"), 3.f);
    // The highlight reuses the bolt's sharp corner points, so it is intersected with the rounded
    // bolt to keep its corners from sticking out.
    c.Fill(Polygon({{58, 4}, {24, 54}, {34, 54}, {62, 8}}) & bolt, kWhite.WithAlpha(0.6f));
}

void Hearts(Canvas& c) {
    Sticker(c, Heart({36, 44}, 44), Color::Hex("#FF4F8B"));
    Sticker(c, Heart({70, 66}, 30), Color::Hex("#E8362E"));
    Sticker(c, Heart({74, 26}, 18), Color::Hex("#FF8FB8"));
}

void Waves(Canvas& c) {
    const Color shades[] = {Color::Hex("#1F6FE0"), Color::Hex("#2EA8F0"), Color::Hex("#7FD8FF")};
    // The lines sit at y 32, 50 and 68, and the last Wave argument grows by 0.9 each time so that
    // they do not repeat the same curve.
    for (int i = 0; i < 3; ++i) Sticker(c, Wave(4, 96, 32 + i * 18.f, 7, 32, 4.5f, i * 0.9f), shades[i], 2.f);
}

Shape Paw(Vec2 at, float size, float turn) {
    // The offsets are written for a size of 40. At size 30, s is 0.75, so the pad has radii 9 and
    // 7.5 and sits 4.5 below the centre.
    float s = size / 40.f;
    Shape pad = Ellipse(at + Vec2{0, 6} * s, Vec2{12, 10} * s);
    Shape toes = Ellipse(at + Vec2{-14, -6} * s, Vec2{5, 6.5f} * s) | Ellipse(at + Vec2{-5, -14} * s, Vec2{5, 6.5f} * s) |
                 Ellipse(at + Vec2{5, -14} * s, Vec2{5, 6.5f} * s) | Ellipse(at + Vec2{14, -6} * s, Vec2{5, 6.5f} * s);
    // Turning about the paw's own centre leaves it where the caller put it.
    return (pad | toes).Rotated(turn, at);
}

void PawPrints(Canvas& c) {
    // The prints climb from lower left to upper right. Their fill is dark, so the line is white
    // instead of the default ink.
    Sticker(c, Paw({26, 72}, 30, 60), Color::Hex("#5A3A22"), 2.f, kWhite);
    Sticker(c, Paw({50, 46}, 30, 70), Color::Hex("#5A3A22"), 2.f, kWhite);
    Sticker(c, Paw({76, 22}, 30, 60), Color::Hex("#5A3A22"), 2.f, kWhite);
}

void PolkaDots(Canvas& c) {
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            // Odd rows shift by 12, half the spacing. Their fourth dot would land at 14 + 72 + 12
            // = 98 and is skipped below, so they hold three dots where even rows hold four.
            Vec2 at{14 + col * 24.f + (row % 2) * 12.f, 14 + row * 24.f};
            if (at.x > 92) continue;
            Sticker(c, Circle(at, 8), row % 2 ? kWhite : Color::Hex("#E8362E"), 2.f);
        }
}

void Roundel(Canvas& c) {
    Vec2 o{50, 50};
    // Discs are painted from largest to smallest, radii 44, 30 and 16, which leaves two rings 14
    // wide around the centre.
    Sticker(c, Circle(o, 44), Color::Hex("#1F6FE0"));
    c.Fill(Circle(o, 30), kWhite);
    c.Fill(Circle(o, 16), Color::Hex("#E8362E"));
}

void SharkTeeth(Canvas& c) {
    Shape jaw = RoundRect(2, 26, 98, 74, 20);
    c.Fill(jaw.Grown(2.5f), kInk);
    c.Fill(jaw, Color::Hex("#B3132E"));
    std::vector<Shape> teeth;
    for (int i = 0; i < 6; ++i) {
        float x = 8 + i * 14.4f;
        teeth.push_back(Triangle({x, 26}, {x + 14.4f, 26}, {x + 7.2f, 48}));
        // Lower teeth are shifted by half a tooth, 7.2, to sit between the upper ones, and the
        // tips at y 48 and 52 leave a gap of 4.
        teeth.push_back(Triangle({x + 7.2f, 74}, {x + 21.6f, 74}, {x + 14.4f, 52}));
    }
    // The last lower tooth reaches x 101.6, so the intersection trims the row to the rounded jaw.
    c.Fill(UnionOf(teeth) & jaw, kWhite);
}

void Camo(Canvas& c) {
    // The seed settles the pattern. Adding or removing a Range call also moves the blobs that
    // follow, since they draw on the same sequence.
    Rng rng(14);
    const Color greens[] = {Color::Hex("#4F6B2E"), Color::Hex("#7D8F45"), Color::Hex("#3A3F2A"), Color::Hex("#A39563")};
    Shape area = RoundRect(4, 14, 96, 86, 10);
    c.Fill(area.Grown(2.f), kInk);
    c.Fill(area, greens[1]);
    for (int i = 0; i < 16; ++i) {
        Vec2 at{rng.Range(4, 96), rng.Range(14, 86)};
        Shape blob = Circle(at, rng.Range(6, 11)) | Circle(at + Vec2{rng.Range(-9, 9), rng.Range(-6, 6)}, rng.Range(5, 9));
        // greens[1] is the background and would not show, so its turn goes to greens[0]; the blobs
        // run through entries 0, 0, 2 and 3.
        c.Fill(blob & area, greens[i % 4 == 1 ? 0 : i % 4]);
    }
}

void TigerStripes(Canvas& c) {
    Rng rng(15);
    for (int i = 0; i < 6; ++i) {
        float x = 10 + i * 16.f;
        bool top = i % 2 == 0;
        // Stripes start by turns at the top and bottom edge. Tips from the top end at y 48 to 62
        // and those from below at 38 to 52, so the two sets reach in between each other.
        Vec2 root{x, top ? 9.f : 91.f};
        Vec2 tip{x + rng.Range(8, 18), top ? rng.Range(48, 62) : rng.Range(38, 52)};
        // The control point is the midpoint pulled 8 units left, which bows every stripe the same
        // way.
        Vec2 bend = Lerp(root, tip, 0.5f) + Vec2{-8, 0};
        Sticker(c, TaperedCurve(root, bend, tip, 7.5f), kInk, 1.5f, kWhite);
    }
}

void Sunburst(Canvas& c) {
    Vec2 o{50, 96};
    for (int i = 0; i < 9; ++i) {
        // The rays are centred on 190, 210 and so on to 350 degrees, the upper half since y grows
        // downwards. Each is 10 degrees wide with 10 between.
        float a = 180 + 20.f * i + 10.f;
        // The rays start at radius 34 and the sun ends at 28; after keylines of 2 and 2.5, a ring
        // of 1.5 units stays clear.
        Sticker(c, Pie(o, 92, a - 5, a + 5) - Circle(o, 34), i % 2 ? Color::Hex("#FFC928") : Color::Hex("#FF7B1C"), 2.f);
    }
    // The cut at y 96 passes through the centre, so only the upper half of the disc is left.
    Sticker(c, Circle(o, 28) & Rect(0, 0, 100, 96), Color::Hex("#FFE04A"));
}

void Rainbow(Canvas& c) {
    const char* bands[] = {"#E8362E", "#FF9F1A", "#FFE04A", "#34C159", "#2E9BFF", "#7A4FD6"};
    Vec2 o{50, 86};
    // One wide arc lies behind all the bands, so the ink shows around the whole rainbow and not
    // between colours.
    c.Fill(Arc(o, 33, 44, 180, 360).Grown(2.5f), kInk);
    // Radii step down by 7 from 52 to 17, while each band is 7.4 wide. The small overlap hides
    // seams between them.
    for (int i = 0; i < 6; ++i) c.Fill(Arc(o, 52 - i * 7.f, 7.4f, 180, 360), Color::Hex(bands[i]));
}

void Vine(Canvas& c) {
    const Color green = Color::Hex("#34A853");
    std::vector<Vec2> stem = CurvePoints({4, 70}, {50, 10}, {96, 60}, 24);
    Sticker(c, Polyline(stem, 3), green.Darker(0.2f), 2.f);
    // Leaves sit at points 3, 7, 11, 15, 19 and 23. The last one reads stem[24], so the curve must
    // supply at least 25 points.
    for (int i = 3; i < 24; i += 4) {
        Vec2 at = stem[i];
        // The line between the two neighbouring points gives the stem's direction here, and side
        // is that direction turned a quarter.
        Vec2 along = Normalized(stem[i + 1] - stem[i - 1]);
        Vec2 side{-along.y, along.x};
        // i / 4 runs from 0 to 5, so the leaves switch sides one by one, and their colour switches
        // along with them.
        float flip = (i / 4) % 2 ? 1.f : -1.f;
        // The leaf's body lies 10 units out and its tip is the stem point itself, which keeps it
        // attached.
        Sticker(c, Drop(at + side * (10 * flip), 7, at), (i / 4) % 2 ? green : green.Lighter(0.25f), 2.f);
    }
}

void Ghost(Canvas& c) {
    std::vector<Vec2> hem;
    Shape body = Circle({50, 42}, 30) | Rect(20, 42, 80, 80);
    Shape scallops = Circle({30, 82}, 10) | Circle({50, 82}, 10) | Circle({70, 82}, 10);
    // The two cuts at x 40 and 60 fall between the three scallops and deepen the dips, giving a
    // wavy hem.
    Shape ghost = (body | scallops) - (Circle({40, 92}, 6) | Circle({60, 92}, 6));
    Sticker(c, ghost, kWhite, 3.f);
    c.Fill(Ellipse({40, 42}, {5, 7}) | Ellipse({60, 42}, {5, 7}), kInk);
    c.Fill(Ellipse({50, 60}, {6, 4}), Color::Hex("#FF8FB8"));
}

void Argyle(Canvas& c) {
    for (int i = 0; i < 4; ++i) {
        Vec2 at{14 + i * 24.f, 50};
        // Each diamond is 24 wide, the same as the step, so neighbours meet at their side points.
        Shape diamond = Polygon({at + Vec2{0, -30}, at + Vec2{12, 0}, at + Vec2{0, 30}, at + Vec2{-12, 0}});
        Sticker(c, diamond, i % 2 ? Color::Hex("#2E73D8") : Color::Hex("#2FA84F"), 2.f);
    }
    // The zigzag crosses y 50 at x 14, 38, 62 and 86, the centres of the four diamonds. Shift one
    // and the other must follow.
    c.Fill(Polyline({{2, 20}, {26, 80}, {50, 20}, {74, 80}, {98, 20}}, 1.2f), kWhite);
}

void Circuit(Canvas& c) {
    const Color cyan = Color::Hex("#18D4E0");
    // The slanted parts move equally far in x and y, which keeps them at 45 degrees like tracks on
    // a circuit board.
    const std::vector<std::vector<Vec2>> traces = {
        {{6, 20}, {30, 20}, {42, 32}, {70, 32}}, {{6, 50}, {50, 50}, {62, 62}, {94, 62}},
        {{20, 86}, {36, 70}, {60, 70}}, {{94, 14}, {82, 14}, {70, 26}}};
    for (const auto& t : traces) {
        Sticker(c, Polyline(t, 2.4f), cyan, 1.8f);
        // The ring and dot are drawn after the line so they cover its ends. Both read an end
        // point, so no trace may be empty.
        Sticker(c, Ring(t.back(), 4.5f, 3), cyan, 1.8f);
        Sticker(c, Circle(t.front(), 3.5f), cyan, 1.8f);
    }
}

void Bubbles(Canvas& c) {
    struct B { Vec2 at; float r; };
    const B bubbles[] = {{{30, 60}, 22}, {{68, 38}, 16}, {{76, 74}, 10}, {{50, 18}, 8}, {{16, 24}, 6}};
    for (const B& b : bubbles) {
        Sticker(c, Ring(b.at, b.r, 4.f), Color::Hex("#7FD8FF"), 1.5f);
        // The glint scales with the bubble: for r 22 its radius is about 13.6 and its thickness
        // about 4. Angles 200 to 250 place it at the upper left.
        c.Fill(Arc(b.at, b.r * 0.62f, b.r * 0.18f, 200, 250), kWhite);
    }
}

void Crown(Canvas& c) {
    Shape crown = RoundPolygon({{12, 78}, {8, 30}, {30, 50}, {50, 22}, {70, 50}, {92, 30}, {88, 78}}, 3.f);
    Sticker(c, crown, Color::Hex("#FFC928"), 3.f);
    c.Fill(RoundRect(12, 68, 88, 80, 3), Color::Hex("#F2A516"));
    // The jewels sit 2 units above the crown's three peaks, so they need moving if the outline
    // changes.
    for (Vec2 g : {Vec2{8, 28}, Vec2{50, 20}, Vec2{92, 28}}) Sticker(c, Circle(g, 6), Color::Hex("#E8362E"), 2.f);
    Sticker(c, Circle({50, 58}, 6), Color::Hex("#2E9BFF"), 2.f);
}

void MusicNotes(Canvas& c) {
    // Both notes and the beam are joined before the sticker is made, so one keyline runs around
    // the group.
    Sticker(c, icon::Note({28, 76}, 80) | icon::Note({62, 66}, 80) | RoundPolygon({{34, 28}, {76, 18}, {76, 28}, {34, 38}}, 2.f),
            Color::Hex("#7A4FD6"));
    Sticker(c, icon::Note({82, 40}, 40), Color::Hex("#FF5C9D"), 2.f);
}

void PixelHeart(Canvas& c) {
    // One character stands for one square of 12 units. The loops expect six rows of seven
    // characters, so a new size must change them too.
    const char* rows[] = {".XX.XX.", "XXXXXXX", "XXXXXXX", ".XXXXX.", "..XXX..", "...X..."};
    std::vector<Shape> cells;
    for (int r = 0; r < 6; ++r)
        for (int col = 0; col < 7; ++col)
            if (rows[r][col] == 'X') cells.push_back(Rect(8 + col * 12.f, 14 + r * 12.f, 20 + col * 12.f, 26 + r * 12.f));
    Shape heart = UnionOf(cells);
    Sticker(c, heart, Color::Hex("#E8362E"), 3.f);
    // This covers the square in row 1, column 1: x 8 + 12 = 20 and y 14 + 12 = 26.
    c.Fill(Rect(20, 26, 32, 38), kWhite);
}

void TriangleMosaic(Canvas& c) {
    const char* hues[] = {"#FF5C9D", "#FFC928", "#13B5B1", "#7A4FD6", "#FF7B1C", "#2E9BFF"};
    for (int i = 0; i < 8; ++i) {
        // The step of 11.5 is half the base of 23, so upright and inverted triangles fit side by
        // side.
        float x = 4 + i * 11.5f;
        bool up = i % 2 == 0;
        Shape t = up ? Triangle({x, 66}, {x + 23, 66}, {x + 11.5f, 34}) : Triangle({x, 34}, {x + 23, 34}, {x + 11.5f, 66});
        // Shrinking by 0.8 leaves 1.6 units between neighbours, exactly one keyline, so a later
        // triangle's line stops where the earlier one's colour begins.
        Sticker(c, t.Grown(-0.8f), Color::Hex(hues[i % 6]), 1.6f);
    }
}

void SpeedLines(Canvas& c) {
    // Only the left ends differ; all four lines stop at x 94, which makes them read as trails.
    const float starts[] = {30, 10, 22, 40};
    for (int i = 0; i < 4; ++i) {
        float y = 26 + i * 16.f;
        Sticker(c, Capsule({starts[i], y}, {94, y}, 4.5f), i % 2 ? kWhite : Color::Hex("#2E9BFF"), 2.f);
    }
}

void Swoosh(Canvas& c) {
    Sticker(c, TaperedCurve({17, 60}, {46, 98}, {96, 18}, 13), Color::Hex("#E8362E"), 3.f);
    Sticker(c, TaperedCurve({24, 50}, {50, 74}, {84, 30}, 5), kWhite, 2.f);
}

void Flowers(Canvas& c) {
    struct F { Vec2 at; float r; };
    const F flowers[] = {{{30, 36}, 22}, {{70, 62}, 18}, {{74, 20}, 10}};
    for (const F& f : flowers) {
        std::vector<Shape> petals;
        // Petals are centred 0.6 of r out and turned about their own centres, so the long side
        // points away from the middle. They span 0.18 to 1.02 of r, and the yellow disc of 0.3
        // covers the inner ends.
        for (int i = 0; i < 8; ++i)
            petals.push_back(Ellipse(f.at + Direction(45.f * i) * f.r * 0.6f, {f.r * 0.42f, f.r * 0.2f})
                                 .Rotated(45.f * i, f.at + Direction(45.f * i) * f.r * 0.6f));
        Sticker(c, UnionOf(petals), kWhite, 2.f);
        Sticker(c, Circle(f.at, f.r * 0.3f), Color::Hex("#FFC928"), 2.f);
    }
}

void Splat(Canvas& c) {
    Rng rng(30);
    std::vector<Shape> blobs{Circle({48, 50}, 26)};
    for (int i = 0; i < 9; ++i) {
        // Arms are 40 degrees apart and stray by at most 10 each, so neighbours keep at least 20
        // degrees between them.
        float a = 40.f * i + rng.Range(-10, 10);
        float reach = rng.Range(26, 40);
        // Every arm starts at the middle of the central disc, so it stays attached whatever its
        // length.
        blobs.push_back(Capsule({48, 50}, Vec2{48, 50} + Direction(a) * reach, rng.Range(4, 8)));
        blobs.push_back(Circle(Vec2{48, 50} + Direction(a + 18) * rng.Range(38, 46), rng.Range(2.5f, 5)));
    }
    Sticker(c, UnionOf(blobs), Color::Hex("#D8359B"), 2.5f);
}

void LearnerPlate(Canvas& c) {
    Shape plate = RoundRect(10, 10, 90, 90, 8);
    Sticker(c, plate, kWhite, 3.f);
    c.Fill(plate.Grown(-4).Outline(2.f), Color::Hex("#D0D4DA"));
    // The two bars overlap at the lower left corner to form an L.
    Shape mark = Rect(32, 22, 48, 78) | Rect(32, 62, 70, 78);
    c.Fill(mark, Color::Hex("#E02424"));
}

void Snowflake(Canvas& c) {
    // The flake is white, so a blue line replaces the ink.
    Sticker(c, icon::Snowflake(icon::kCenter, 42), kWhite, 3.f, Color::Hex("#2E7DD1"));
    c.Fill(RegularPolygon(icon::kCenter, 6, 5, -90.f), Color::Hex("#A9DBFF"));
}

void Pumpkin(Canvas& c) {
    const Color orange = Color::Hex("#FF8A1E");
    Shape body = Ellipse({50, 58}, {40, 32}) | Ellipse({32, 58}, {22, 30}) | Ellipse({68, 58}, {22, 30});
    Sticker(c, RoundRect(45, 16, 55, 32, 3), Color::Hex("#4E7D2E"));
    Sticker(c, body, orange, 3.f);
    // The ribs are the outlines of two nested ellipses. They are cut 4 units inside the body, to
    // stay off its edge, and end at y 52, above the mouth at 64.
    c.Fill((Ellipse({50, 58}, {16, 31}).Outline(2.f) | Ellipse({50, 58}, {30, 32}).Outline(2.f)) & body.Grown(-4) &
               Rect(0, 30, 100, 52),
           orange.Darker(0.2f));
    c.Fill(Triangle({32, 48}, {42, 48}, {37, 40}) | Triangle({58, 48}, {68, 48}, {63, 40}), kInk);
    c.Fill(Polygon({{30, 64}, {70, 64}, {62, 76}, {56, 70}, {50, 76}, {44, 70}, {38, 76}}), kInk);
}

Shape Egg(Vec2 at, float size) {
    // Two ellipses of equal height make the egg, the wider one lower. At size 50 they have radii
    // 18 and 21, centred 4 below, and 15 and 21, centred 3 above, so the top is narrower.
    return Ellipse(at + Vec2{0, size * 0.08f}, {size * 0.36f, size * 0.42f}) | Ellipse(at - Vec2{0, size * 0.06f}, {size * 0.3f, size * 0.42f});
}

void EasterEggs(Canvas& c) {
    struct E { Vec2 at; float size; const char* base; const char* band; };
    const E eggs[] = {{{26, 56}, 44, "#FFB3D1", "#7A4FD6"}, {{52, 46}, 52, "#A8EFD2", "#FF5C9D"}, {{78, 58}, 42, "#FFE27A", "#2E9BFF"}};
    for (const E& e : eggs) {
        Shape egg = Egg(e.at, e.size);
        Sticker(c, egg, Color::Hex(e.base), 2.5f);
        // The wave runs a full size to either side, well past the shell, and the intersection
        // trims it to the curve of the egg.
        c.Fill(Wave(e.at.x - e.size, e.at.x + e.size, e.at.y, 2.5f, 9, 2.2f) & egg, Color::Hex(e.band));
        c.Fill(Circle(e.at + Vec2{0, -e.size * 0.22f}, 2.6f) & egg, kWhite);
    }
}

void PalmSun(Canvas& c) {
    Sticker(c, Circle({70, 34}, 22), Color::Hex("#FFC928"), 2.5f);
    Sticker(c, Curve({30, 94}, {40, 60}, {30, 36}, 4.5f), Color::Hex("#8A5A2E"), 2.5f);
    // Five leaves fan out from (30, 36), where the trunk ends; 30 degrees is the one that droops
    // to the right.
    for (float a : {-160.f, -120.f, -60.f, -20.f, 30.f}) {
        Vec2 tip = Vec2{30, 36} + Direction(a) * 26;
        // The drop sits 45% of the way to the tip, 11.7 of 26 units, and the capsule bridges the
        // stretch back to the trunk.
        Sticker(c, Drop(Lerp({30, 36}, tip, 0.45f), 6, tip) | Capsule({30, 36}, Lerp({30, 36}, tip, 0.45f), 5),
                Color::Hex("#34A853"), 2.f);
    }
    // The water comes last to cover the foot of the trunk, which ends at y 94.
    Sticker(c, Wave(4, 96, 92, 2.5f, 18, 2.5f), Color::Hex("#2EA8F0"), 1.5f);
}

void Rocket(Canvas& c) {
    Shape body = RoundPolygon({{50, 6}, {66, 30}, {66, 72}, {34, 72}, {34, 30}}, 6.f);
    Shape fins = Triangle({34, 52}, {18, 80}, {34, 74}) | Triangle({66, 52}, {82, 80}, {66, 74});
    // Flame and fins go first, so the body hides the top of the flame and keeps its own keyline
    // unbroken.
    Sticker(c, Drop({50, 76}, 9, {50, 98}), Color::Hex("#FF8A1E"), 2.f);
    Sticker(c, fins, Color::Hex("#E8362E"));
    Sticker(c, body, kWhite);
    Sticker(c, Circle({50, 40}, 8), Color::Hex("#57C4F5"), 2.5f);
}

void Anchor(Canvas& c) {
    // All parts are joined into one shape so that the pale line follows the outside only. Angles
    // 20 to 160 form the lower curve, since y grows downwards.
    Shape anchor = Ring({50, 16}, 7, 5) | Capsule({50, 23}, {50, 84}, 5) | Capsule({32, 34}, {68, 34}, 4.5f) |
                   Arc({50, 54}, 32, 9, 20, 160) | Triangle({80, 64}, {92, 58}, {86, 76}) | Triangle({20, 64}, {8, 58}, {14, 76});
    Sticker(c, anchor, Color::Hex("#22346B"), 2.5f, kWhite);
}

void Honeycomb(Canvas& c) {
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            // Odd rows shift by 11.5, half the spacing, to nest between the even ones. Their
            // fourth cell would be at 16 + 69 + 11.5 = 96.5 and is skipped.
            Vec2 at{16 + col * 23.f + (row % 2) * 11.5f, 24 + row * 20.f};
            if (at.x > 90) continue;
            // Cells whose row and column add up to a multiple of 3 get the darker shade.
            Sticker(c, RegularPolygon(at, 6, 11, 0.f).Grown(-1.f), (row + col) % 3 ? Color::Hex("#FFC928") : Color::Hex("#F29A00"), 1.8f);
        }
}

void SheriffStar(Canvas& c) {
    Vec2 o{50, 50};
    Shape star = Star(o, 6, 42, 24, -90.f);
    std::vector<Shape> tips{star};
    // The balls use the star's outer radius of 42 and its start angle of -90 in steps of 60, so
    // one lands on each tip.
    for (int i = 0; i < 6; ++i) tips.push_back(Circle(o + Direction(-90.f + 60.f * i) * 42, 6));
    Sticker(c, UnionOf(tips), Color::Hex("#FFC928"), 3.f);
    c.Fill(Circle(o, 15), Color::Hex("#F29A00"));
    c.Fill(Star(o, 5, 11, 5), Color::Hex("#FFE27A"));
}

using Design = void (*)(Canvas&);

// The position here is the index Draw receives, so reordering changes which numbered picture shows
// which design. The list must hold kCount entries: more do not compile, and fewer leave null
// pointers at the end.
const Design kDesigns[kCount] = {
    DoubleStripe, Locked,      Flames,      Stars,          CheckerBand, Chevrons,   HazardTape,  Lightning,
    Hearts,       Waves,       PawPrints,   PolkaDots,      Roundel,     SharkTeeth, Camo,        TigerStripes,
    Sunburst,     Rainbow,     Vine,        Ghost,          Argyle,      Circuit,    Bubbles,     Crown,
    MusicNotes,   PixelHeart,  TriangleMosaic, SpeedLines,  Swoosh,      Flowers,    Splat,       LearnerPlate,
    Snowflake,    Pumpkin,     EasterEggs,  PalmSun,        Rocket,      Anchor,     Honeycomb,   SheriffStar,
};

}  // namespace

// index is not checked, so it must lie from 0 to kCount - 1. The canvas maps 100 design units onto
// kSize pixels, so changing kSize rescales every design without touching its coordinates.
Image Draw(int index) {
    Image image(kSize, kSize);
    Canvas canvas(image, 0, 0, kSize, kSize, 100.f);
    kDesigns[index](canvas);
    return image;
}

// The last argument marks these pictures as meant to have see-through parts, since the designs
// leave the area around them unpainted.
Status Write(ArtOutput& out) { return out.NumberedPngs("decal", kCount, Draw, true); }

}  // namespace decals
