/*
 * Draws the menu's white pictograms and lists them with their names and sizes. Each drawing
 * function works in a space about 100 units wide with y pointing down, whatever the pixel size in
 * the table, and touches nothing but the canvas it is given. Details appear in two ways: shapes
 * subtracted before the fill leave holes that show the background, and fills in kWhiteShade stand
 * out against the white. Since later fills cover earlier ones, the order of the calls inside a
 * function matters.
 */
#include "IconShapes.h"
#include "Pictograms.h"
#include "SpriteDef.h"

using namespace shapes;

namespace {

constexpr Color kWhite = colors::White;
const Color kWhiteShade = Color::Hex("#D5DAE1");

void White(Canvas& c, const Shape& s) { c.Fill(s, kWhite); }

void Check(Canvas& c) { White(c, Polyline({{18, 52}, {40, 74}, {82, 28}}, 10)); }

void CrossMark(Canvas& c) { White(c, Capsule({24, 24}, {76, 76}, 10) | Capsule({24, 76}, {76, 24}, 10)); }

void ControlsWheel(Canvas& c) {
    White(c, Ring(icon::kCenter, 36, 12) | Circle(icon::kCenter, 11) | Capsule({16, 50}, {84, 50}, 5.5f) |
                 Capsule({50, 50}, {50, 84}, 6));
}

void ControlsButtons(Canvas& c) {
    // The arrow is halved about (50, 50) and then moved by 24, which puts its middle at x = 26,
    // the centre of a button running from 6 to 46. The right button mirrors this at 74.
    Shape left = RoundRect(6, 26, 46, 74, 10) - icon::ChunkyArrow(180.f, 50.f).Scaled(0.5f, {50, 50}).Translated({-24, 0});
    Shape right = RoundRect(54, 26, 94, 74, 10) - icon::ChunkyArrow(0.f, 50.f).Scaled(0.5f, {50, 50}).Translated({24, 0});
    White(c, left | right);
}

void ControlsSlider(Canvas& c) {
    White(c, Capsule({12, 50}, {88, 50}, 5));
    White(c, Circle({62, 50}, 16));
    c.Fill(Circle({62, 50}, 7), kWhiteShade);
    White(c, Triangle({10, 30}, {22, 22}, {22, 38}) | Triangle({90, 30}, {78, 22}, {78, 38}));
}

// The needle angle is in degrees, with 0 to the right and negative values turning upwards. At -30
// the tip lands near (72.5, 49), right of the pivot; at -125 it lands near (35, 41), up to the
// left. The dial and the five ticks cover 180 to 360, the upper half, so a needle between -180 and
// 0 stays over the scale.
void Gauge(Canvas& c, float needle) {
    Vec2 o{50, 62};
    White(c, Arc(o, 36, 10, 180, 360));
    for (int i = 0; i <= 4; ++i) White(c, Capsule(o + Direction(180.f + 45.f * i) * 20, o + Direction(180.f + 45.f * i) * 24, 2.5f));
    White(c, Capsule(o, o + Direction(needle) * 26, 5) | Circle(o, 9));
    White(c, RoundRect(20, 78, 80, 88, 5));
}

// Bars below the level are solid and the rest are outlines, so level 1 gives one solid bar and two
// outlined ones. The tops sit at 66, 44 and 22 above a shared bottom at 86, which makes the bars
// 20, 42 and 64 high.
void Difficulty(Canvas& c, int level) {
    for (int i = 0; i < 3; ++i) {
        float x = 14 + i * 26.f, top = 66 - i * 22.f;
        Shape bar = RoundRect(x, top, x + 20, 86, 6);
        c.Fill(i < level ? bar : bar.Grown(-0.5f).Outline(5), i < level ? kWhite : kWhite.WithAlpha(0.85f));
    }
}

void Quality(Canvas& c) {
    Vec2 a{14, 38}, b{30, 16}, d{70, 16}, e{86, 38}, tip{50, 88};
    White(c, RoundPolygon({a, b, d, e, tip}, 3.f));
    // The three shaded facets leave the middle of the crown and the two lower flanks white, which
    // is what makes the outline read as a cut stone.
    c.Fill(Polygon({{36, 38}, {64, 38}, {50, 80}}), kWhiteShade);
    c.Fill(Polygon({{14, 38}, {30, 16}, {36, 38}}), kWhiteShade);
    c.Fill(Polygon({{64, 38}, {70, 16}, {86, 38}}), kWhiteShade);
}

void Language(Canvas& c) {
    Vec2 o = icon::kCenter;
    Shape globe = Circle(o, 40);
    // The lines at y = 32 and 68 are longer than the globe is wide there: 18 units off the centre,
    // a circle of radius 40 spans only about 14.3 to 85.7. Intersecting with the globe trims them
    // to its curve.
    Shape lines = Ring(o, 36, 6) | Ellipse(o, {16, 36}).Outline(6) | Capsule({14, 50}, {86, 50}, 3) |
                  (Capsule({10, 32}, {90, 32}, 3) & globe) | (Capsule({10, 68}, {90, 68}, 3) & globe) |
                  Capsule({50, 12}, {50, 88}, 3);
    White(c, lines & globe);
}

void Leaderboard(Canvas& c) {
    White(c, RoundRect(36, 40, 64, 90, 4) | RoundRect(8, 56, 36, 90, 4) | RoundRect(64, 66, 92, 90, 4));
    White(c, Star({50, 22}, 5, 14, 6));
    // Intersecting with the same rounded bar keeps the shade inside its corners.
    c.Fill(RoundRect(8, 56, 36, 90, 4) & Rect(8, 56, 36, 62), kWhiteShade);
}

void Shop(Canvas& c) {
    Shape basket = RoundPolygon({{22, 28}, {90, 28}, {80, 62}, {30, 62}}, 3.f);
    Shape handle = Polyline({{6, 16}, {18, 16}, {30, 64}, {84, 64}}, 5);
    White(c, basket | handle | Circle({36, 80}, 8) | Circle({76, 80}, 8));
    c.Fill(Capsule({40, 36}, {42, 54}, 2.5f) | Capsule({56, 36}, {56, 54}, 2.5f) | Capsule({72, 36}, {70, 54}, 2.5f),
           kWhiteShade);
}

void Timer(Canvas& c) {
    Vec2 o{50, 56};
    White(c, Ring(o, 32, 10) | RoundRect(42, 8, 58, 18, 3) | Capsule({50, 18}, {50, 24}, 4) |
                 Capsule({76, 24}, {82, 30}, 4));
    White(c, Capsule(o, o + Direction(-60) * 20, 5) | Circle(o, 6));
}

void Pedestrian(Canvas& c) { White(c, pictogram::Person({50, 52}, 88, pictogram::Walking()).body); }

void Bell(Canvas& c) {
    Shape dome = RoundPolygon({{50, 14}, {70, 24}, {76, 66}, {88, 76}, {12, 76}, {24, 66}, {30, 24}}, 6.f);
    White(c, dome | Circle({50, 84}, 8) | Circle({50, 14}, 6));
}

void Info(Canvas& c) {
    Shape dot = Circle({50, 28}, 7);
    Shape bar = RoundRect(43, 42, 57, 76, 5);
    White(c, Circle(icon::kCenter, 44) - dot - bar);
}

void Question(Canvas& c) {
    // The end angle is 405 rather than 45 so that the sweep runs on from the left over the top and
    // stops at the lower right, near (60, 48), above the stem.
    Shape hook = Arc({50, 38}, 14, 10, 170, 405) | Capsule({50, 52}, {50, 60}, 5);
    Shape dot = Circle({50, 74}, 6);
    White(c, Circle(icon::kCenter, 44) - hook - dot);
}

void Exit(Canvas& c) {
    // The frame is left open on the right between y = 28 and 72, where the arrow goes out.
    Shape frame = Polyline({{58, 28}, {58, 12}, {14, 12}, {14, 88}, {58, 88}, {58, 72}}, 6);
    White(c, frame | RoundPolygon({{20, 14}, {44, 22}, {44, 92}, {20, 86}}, 2.f));
    White(c, icon::ChunkyArrow(0.f, 48.f).Scaled(0.8f, {50, 50}).Translated({22, 0}));
}

void Plus(Canvas& c) { White(c, RoundRect(40, 12, 60, 88, 8) | RoundRect(12, 40, 88, 60, 8)); }

// The same bar as the horizontal one in Plus, so the two signs match when shown side by side;
// change them together.
void Minus(Canvas& c) { White(c, RoundRect(12, 40, 88, 60, 8)); }

void Forklift(Canvas& c) { White(c, pictogram::ForkliftSide({4, 84}, 88, 0.25f).all); }

void PaintBucket(Canvas& c) {
    Shape bucket = RoundPolygon({{20, 36}, {80, 36}, {74, 88}, {26, 88}}, 5.f);
    Shape handle = Arc({50, 38}, 28, 6, 190, 350);
    Shape spill = RoundRect(16, 28, 84, 42, 7) | Capsule({30, 42}, {30, 58}, 6) | Capsule({58, 42}, {58, 50}, 6);
    White(c, bucket | handle);
    c.Fill(spill, kWhiteShade);
}

void Driver(Canvas& c) {
    Shape head = Circle({50, 46}, 22);
    Shape hat = (Circle({50, 40}, 25) & Rect(0, 0, 100, 40)) | RoundRect(18, 36, 82, 44, 4);
    // The rounded box runs down to 118 and is cut at 92, which rounds the shoulders but leaves a
    // flat lower edge. The hat dome uses the same trick, a circle cut through its centre at y =
    // 40.
    Shape shoulders = RoundRect(14, 72, 86, 118, 24) & Rect(0, 0, 100, 92);
    White(c, head | shoulders);
    c.Fill(hat, kWhiteShade);
    White(c, Capsule({50, 16}, {50, 34}, 3).Grown(0.5f) & hat);
}

void Decal(Canvas& c) {
    Shape sticker = RoundRect(12, 12, 88, 88, 14) - Triangle({60, 90}, {90, 90}, {90, 60});
    // The cut corner and the long side of the peel both lie on the line x + y = 150, so the flap
    // seems to fold back along the cut. Move one and the other has to follow.
    Shape peel = RoundPolygon({{62, 88}, {88, 62}, {64, 66}}, 2.f);
    White(c, sticker - Star({46, 46}, 5, 24, 10).Grown(1.f));
    c.Fill(peel, kWhiteShade);
}

void Dice(Canvas& c) {
    Shape die = RoundRect(14, 14, 86, 86, 16);
    Shape pips = Circle({32, 32}, 7) | Circle({68, 32}, 7) | Circle({50, 50}, 7) | Circle({32, 68}, 7) |
                 Circle({68, 68}, 7);
    White(c, die - pips);
}

void Calendar(Canvas& c) {
    Shape page = RoundRect(12, 20, 88, 88, 10);
    Shape rings = RoundRect(28, 10, 36, 30, 4) | RoundRect(64, 10, 72, 30, 4);
    std::vector<Shape> cells;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            cells.push_back(RoundRect(24 + col * 19.f, 50 + row * 17.f, 36 + col * 19.f, 60 + row * 17.f, 2.5f));
    Shape days = UnionOf(cells);
    // The strip from 38 to 42 splits the page into a header and a body. The rings are white on
    // white, so they show only where they rise above the page's top at 20.
    White(c, (page - days - Rect(12, 38, 88, 42)) | rings);
}

void Sandbox(Canvas& c) {
    Shape cone = RoundPolygon({{42, 12}, {58, 12}, {76, 80}, {24, 80}}, 4.f);
    Shape base = RoundRect(12, 78, 88, 90, 4);
    Shape bands = Rect(0, 34, 100, 44) | Rect(0, 56, 100, 66);
    White(c, (cone - bands) | base);
    // Fills exactly the bands cut out of the cone above, so no white lies under the shade.
    c.Fill(cone & bands, kWhiteShade);
}

void Rodeo(Canvas& c) {
    Shape crown = RoundPolygon({{28, 62}, {33, 22}, {50, 30}, {67, 22}, {72, 62}}, 6.f);
    Shape brim = Ellipse({50, 64}, {40, 10}) | Capsule({12, 62}, {6, 48}, 5) | Capsule({88, 62}, {94, 48}, 5);
    White(c, crown | brim);
    c.Fill(Rect(0, 46, 100, 54) & crown, kWhiteShade);
}

void Training(Canvas& c) {
    Shape board = RoundPolygon({{50, 18}, {94, 38}, {50, 58}, {6, 38}}, 3.f);
    Shape cap = RoundPolygon({{28, 48}, {72, 48}, {72, 74}, {28, 74}}, 10.f);
    Shape tassel = Polyline({{50, 38}, {84, 46}, {84, 70}}, 3) | Circle({84, 72}, 5);
    // The cap goes first because the board hangs over it: the board's front corner reaches y = 58,
    // while the cap starts at 48.
    c.Fill(cap, kWhiteShade);
    White(c, board | tassel);
}

void Achievements(Canvas& c) {
    Shape ribbon = Polygon({{30, 8}, {46, 8}, {56, 44}, {40, 44}}) | Polygon({{70, 8}, {54, 8}, {44, 44}, {60, 44}});
    // The ribbon goes first so that the medal covers its lower ends at y = 44. The star hole
    // begins no higher than 62 - 17 = 45, so no ribbon shows through it.
    c.Fill(ribbon, kWhiteShade);
    White(c, Circle({50, 62}, 28) - Star({50, 62}, 5, 17, 7));
}

void Trash(Canvas& c) {
    Shape can = RoundPolygon({{22, 30}, {78, 30}, {72, 90}, {28, 90}}, 5.f);
    Shape slots = Capsule({40, 42}, {41, 78}, 3) | Capsule({50, 42}, {50, 78}, 3) | Capsule({60, 42}, {59, 78}, 3);
    // The lid ends at 27 and the can starts at 30; that gap is what separates them, as both are
    // white.
    White(c, (can - slots) | RoundRect(14, 18, 86, 27, 4) | RoundRect(40, 10, 60, 20, 4));
}

void News(Canvas& c) {
    Shape horn = RoundPolygon({{20, 38}, {70, 16}, {70, 80}, {20, 60}}, 5.f);
    Shape mouth = RoundRect(10, 36, 26, 62, 4);
    Shape handle = RoundPolygon({{28, 60}, {42, 64}, {44, 86}, {32, 86}}, 3.f);
    White(c, horn | mouth | handle | Arc({72, 48}, 20, 6, -40, 40));
}

}  // namespace

SpriteList MenuSprites() {
    // The returned functions hold the needle or level by value, since they are called after these
    // helpers have returned and a reference would dangle.
    auto gauge = [](float needle) { return [needle](Canvas& c) { Gauge(c, needle); }; };
    auto difficulty = [](int level) { return [level](Canvas& c) { Difficulty(c, level); }; };
    return {
        {"lock", 160, 160, true, [](Canvas& c) { White(c, icon::Padlock()); }},
        {"check", 160, 160, true, Check},
        {"cross", 160, 160, true, CrossMark},
        {"controls_wheel", 160, 160, true, ControlsWheel},
        {"controls_buttons", 160, 160, true, ControlsButtons},
        {"controls_slider", 160, 160, true, ControlsSlider},
        {"sensitivity_normal", 160, 160, true, gauge(-125.f)},
        {"sensitivity_high", 160, 160, true, gauge(-30.f)},
        {"difficulty_easy", 160, 160, true, difficulty(1)},
        {"difficulty_normal", 160, 160, true, difficulty(2)},
        {"difficulty_hard", 160, 160, true, difficulty(3)},
        {"quality", 160, 160, true, Quality},
        {"language", 160, 160, true, Language},
        {"leaderboard", 160, 160, true, Leaderboard},
        {"shop", 160, 160, true, Shop},
        {"timer", 160, 160, true, Timer},
        {"pedestrian", 160, 160, true, Pedestrian},
        {"bell", 160, 160, true, Bell},
        {"info", 160, 160, true, Info},
        {"question", 160, 160, true, Question},
        {"exit", 160, 160, true, Exit},
        {"plus", 128, 128, true, Plus},
        {"minus", 128, 128, true, Minus},
        {"forklift", 160, 160, true, Forklift},
        {"paint", 160, 160, true, PaintBucket},
        {"driver", 160, 160, true, Driver},
        {"decal", 160, 160, true, Decal},
        {"dice", 160, 160, true, Dice},
        {"calendar", 160, 160, true, Calendar},
        {"sandbox", 160, 160, true, Sandbox},
        {"rodeo", 160, 160, true, Rodeo},
        {"training", 160, 160, true, Training},
        {"achievements", 160, 160, true, Achievements},
        {"trash", 160, 160, true, Trash},
        {"news", 160, 160, true, News},
    };
}
