/*
 * Paints the numbered poster cards. Each pictogram function returns one region, and kPosters pairs
 * it with the sign it belongs on. Draw looks up the index, paints the card and its bands, and
 * passes the region to DrawSign, which picks the background, scales the picture into it and fills
 * it with one colour. Because of that single fill, inner detail in a pictogram has to be a hole
 * through which the sign shows. Write hands Draw to the output as a callback for kCount images.
 */
#include "Posters.h"


#include "IconShapes.h"
#include "Pictograms.h"
#include "Styles.h"

using namespace shapes;

namespace posters {
namespace {

// DrawSign has one case per value and no default, so a new value needs a case there or its poster
// gets no sign.
enum class Sign { Mandatory, Prohibition, Warning, Safe, Fire, Limit };

// Pictograms are single regions in a 0..100 box.
using Pictogram = Shape (*)();

Shape HardHat() {
    Shape dome = Circle({50, 62}, 34) & Rect(0, 0, 100, 62);
    Shape brim = RoundRect(6, 60, 94, 72, 6);
    return (dome | brim) - Capsule({50, 30}, {50, 56}, 2.f);
}

// The zip slot starts at y 40, the tip of the neck opening, so the two run into each other. The
// stripes can span the whole box because they only take area away.
Shape Vest() {
    Shape vest = RoundPolygon({{26, 10}, {40, 10}, {50, 40}, {60, 10}, {74, 10}, {86, 30}, {84, 92}, {16, 92}, {14, 30}}, 3.f);
    Shape stripes = Rect(0, 56, 100, 63) | Rect(0, 74, 100, 81);
    return vest - stripes - Rect(48.5f, 40, 51.5f, 100);
}

Shape Boot() {
    return RoundPolygon({{30, 10}, {58, 10}, {58, 56}, {86, 66}, {90, 86}, {22, 86}, {24, 50}}, 5.f) - Rect(0, 74, 100, 78);
}

Shape Glove() {
    Shape palm = RoundRect(26, 44, 74, 92, 12);
    Shape fingers = Capsule({32, 48}, {32, 18}, 6) | Capsule({45, 46}, {45, 10}, 6) | Capsule({58, 46}, {58, 12}, 6) |
                    Capsule({70, 50}, {70, 24}, 5.5f);
    Shape thumb = Capsule({30, 70}, {12, 50}, 7);
    return palm | fingers | thumb;
}

// Angles run from +x towards +y, which is down, so 180 to 360 is the upper half of a circle.
Shape EarMuffs() {
    return Arc({50, 56}, 34, 8, 180, 360) | RoundRect(8, 46, 30, 86, 9) | RoundRect(70, 46, 92, 86, 9);
}

Shape Goggles() {
    Shape lenses = RoundRect(10, 36, 46, 66, 12) | RoundRect(54, 36, 90, 66, 12);
    Shape bridge = Arc({50, 52}, 8, 6, 180, 360);
    return (lenses - RoundRect(16, 42, 40, 60, 8) - RoundRect(60, 42, 84, 60, 8)) | bridge |
           Capsule({8, 44}, {2, 40}, 3);
}

Shape SeatBelt() {
    Shape seat = RoundPolygon({{16, 20}, {32, 20}, {36, 66}, {78, 66}, {80, 82}, {20, 82}}, 4.f);
    // Pose is filled in field order: lean, then an angle and a bend for left arm, right arm, left
    // leg and right leg. Legs at 80 with knees at -80 give nearly level thighs and upright shins,
    // a sitting figure.
    auto person = pictogram::Person({52, 62}, 62, pictogram::Pose{-6, 60, 50, 70, 40, 80, -80, 80, -80});
    // The wide cut comes first and the thinner belt is laid in it, leaving a gap on both sides;
    // without it the belt would melt into the body.
    return ((seat | person.body) - Capsule({34, 34}, {66, 70}, 4)) | Capsule({36, 36}, {64, 68}, 2.2f);
}

Shape LookBothWays() {
    return icon::Eye({50, 50}, 50) | icon::ChunkyArrow(180.f, 40.f).Scaled(0.55f, {50, 50}).Translated({-34, 0}) |
           icon::ChunkyArrow(0.f, 40.f).Scaled(0.55f, {50, 50}).Translated({34, 0});
}

Shape Horn() {
    Shape horn = RoundPolygon({{12, 40}, {30, 40}, {60, 18}, {60, 82}, {30, 60}, {12, 60}}, 3.f);
    return horn | Arc({60, 50}, 16, 6, -50, 50) | Arc({60, 50}, 30, 6, -50, 50);
}

Shape WashHands() {
    Shape hand = RoundRect(24, 48, 64, 90, 12) | Capsule({30, 52}, {30, 30}, 5) | Capsule({41, 50}, {41, 24}, 5) |
                 Capsule({52, 50}, {52, 26}, 5) | Capsule({62, 54}, {72, 40}, 5);
    return hand | Drop({78, 20}, 6, {78, 6}) | Drop({86, 40}, 5, {86, 28});
}

// At length 80 one design unit is 0.8, so the tines end at x 6 + 104 * 0.8 = 89.2 and the mast
// tops out at y 20, inside the box.
Shape ForkliftShape(float lift) { return pictogram::ForkliftSide({6, 92}, 80, lift).all; }

Shape ForksLow() {
    return ForkliftShape(0.f) | icon::ChunkyArrow(90.f, 36.f).Scaled(0.6f, {50, 50}).Translated({38, -34});
}

Shape CheckTyres() {
    Vec2 o{44, 54};
    Shape wheel = Ring(o, 30, 12) | Circle(o, 9);
    for (int i = 0; i < 6; ++i) wheel = wheel | Capsule(o, o + Direction(60.f * i) * 26, 3);
    return wheel | Polyline({{66, 20}, {76, 30}, {94, 10}}, 5);
}

Shape Phone() { return RoundRect(30, 10, 70, 90, 8) - RoundRect(35, 20, 65, 74, 3) - Circle({50, 82}, 4); }

Shape RiderOnForks() {
    auto person = pictogram::Person({62, 44}, 56, pictogram::Standing());
    return icon::Forks({14, 92}, 90) | person.body.Translated({6, 0});
}

Shape Speeding() {
    return ForkliftShape(0.1f).Translated({12, 0}) | Capsule({4, 40}, {16, 40}, 3) | Capsule({0, 54}, {14, 54}, 3) |
           Capsule({4, 68}, {16, 68}, 3);
}

Shape Cigarette() {
    return RoundRect(10, 60, 74, 72, 3) | RoundRect(78, 60, 88, 72, 2) | Curve({82, 52}, {70, 38}, {84, 24}, 3) |
           Curve({84, 24}, {96, 12}, {86, 6}, 3);
}

Shape UnderLoad() {
    auto person = pictogram::Person({38, 70}, 48, pictogram::Standing());
    return person.body | RoundRect(20, 6, 76, 32, 3) | Capsule({30, 36}, {34, 44}, 2) | Capsule({66, 36}, {62, 44}, 2);
}

Shape Walker() { return pictogram::Person({50, 52}, 84, pictogram::Walking()).body; }

Shape Cup() {
    return (RoundPolygon({{22, 40}, {70, 40}, {64, 90}, {28, 90}}, 4.f) | Arc({70, 58}, 11, 6, -90, 90)) |
           Curve({36, 32}, {30, 22}, {38, 10}, 3) | Curve({52, 32}, {46, 22}, {54, 10}, 3);
}

Shape HighStack() {
    return RoundRect(30, 68, 70, 92, 2) | RoundRect(28, 44, 64, 66, 2) | RoundRect(36, 20, 70, 42, 2).Rotated(8, {52, 30}) |
           RoundRect(32, -2, 62, 18, 2).Rotated(-10, {46, 8});
}

Shape Runner() { return pictogram::Person({48, 50}, 84, pictogram::Running()).body; }

Shape Traffic() { return ForkliftShape(0.2f).Translated({4, 0}); }

Shape Falling() {
    auto person = pictogram::Person({60, 72}, 44, pictogram::Pose{-10, -130, 20, 140, -20, 10, 0, -10, 0});
    return person.body | RoundRect(14, 8, 42, 34, 2).Rotated(20, {28, 21}) | Capsule({20, 42}, {18, 52}, 2.5f) |
           Capsule({34, 42}, {32, 50}, 2.5f);
}

Shape Slippery() {
    auto person = pictogram::Person({50, 54}, 66, pictogram::Pose{-24, 110, 20, -120, -10, 60, 10, -40, 10});
    return person.body.Rotated(10, {50, 60}) | Curve({6, 94}, {50, 84}, {94, 94}, 3);
}

Shape LowClearance() {
    return RoundRect(8, 12, 92, 22, 3) | icon::ChunkyArrow(-90.f, 60.f).Scaled(0.8f, {50, 50}).Translated({0, 16}) |
           RoundRect(8, 86, 92, 94, 3);
}

Shape HeavyLoad() {
    Shape bell = Circle({50, 62}, 28) | RoundRect(38, 24, 62, 36, 3);
    return (bell - RoundRect(40, 26, 60, 34, 2).Grown(-4)) | Arc({50, 30}, 16, 7, 180, 360);
}

Shape Electric() { return RoundPolygon({{58, 4}, {24, 54}, {46, 54}, {36, 96}, {78, 38}, {54, 38}, {70, 4}}, 2.f); }

// The hips are set so that both figures stand on about the same ground: with straight legs, 50 +
// 0.44 * 70 = 80.8 and 56 + 0.44 * 56 = 80.6.
Shape Crossing() {
    return pictogram::Person({34, 50}, 70, pictogram::Walking()).body |
           pictogram::Person({68, 56}, 56, pictogram::Walking()).body;
}

Shape ConvexMirror() {
    return (Circle({50, 36}, 28) - Circle({50, 36}, 20)) | Capsule({40, 30}, {52, 22}, 3) | RoundRect(46, 62, 54, 94, 2);
}

Shape Tripping() {
    auto person = pictogram::Person({48, 50}, 66, pictogram::Pose{30, 100, 0, 60, 20, -20, 0, 70, -30});
    return person.body | RoundRect(56, 80, 88, 92, 3);
}

Shape Crush() {
    // Shrinking about a point near the bottom keeps the hand low: the highest fingertip moves from
    // y 4 to about 39, under the plate that ends at 30.
    Shape hand = Glove().Scaled(0.62f, {50, 96});
    return hand | RoundRect(14, 6, 86, 30, 3) | Triangle({30, 34}, {40, 34}, {35, 42}) | Triangle({60, 34}, {70, 34}, {65, 42});
}

Shape Speedometer() {
    Vec2 o{50, 64};
    Shape gauge = Arc(o, 36, 10, 180, 360);
    for (int i = 0; i <= 4; ++i) gauge = gauge | Capsule(o + Direction(180.f + 45.f * i) * 20, o + Direction(180.f + 45.f * i) * 25, 2.5f);
    // -140 is the same as 220, so the needle stands 40 degrees into the 180 degree scale.
    return gauge | Capsule(o, o + Direction(-140) * 26, 5) | Circle(o, 9) | RoundRect(18, 82, 82, 90, 4);
}

Shape LoadLimit() {
    Shape weight = RoundPolygon({{30, 40}, {70, 40}, {80, 82}, {20, 82}}, 5.f) | Arc({50, 36}, 10, 6, 180, 360);
    return (weight - Capsule({38, 64}, {62, 64}, 4)) | icon::ChunkyArrow(90.f, 34.f).Scaled(0.5f, {50, 50}).Translated({0, -36});
}

Shape KeepClear() {
    Shape area = RoundRect(12, 20, 88, 80, 4);
    // Shrinking by 6 leaves a frame 6 wide; shrinking by 10 keeps the hatching 4 away from it.
    return (area - area.Grown(-6)) | Stripes(area.Grown(-10), 45, 16, 7);
}

Shape FirstAid() { return RoundRect(38, 12, 62, 88, 4) | RoundRect(12, 38, 88, 62, 4); }

Shape Extinguisher() {
    Shape body = RoundRect(32, 30, 64, 92, 12);
    Shape head = RoundRect(40, 16, 56, 30, 3) | Polyline({{48, 18}, {70, 12}, {84, 22}}, 3.5f);
    Shape handle = Capsule({40, 16}, {28, 10}, 3);
    return body | head | handle;
}

Shape EmergencyExit() {
    // The opening reaches y 90 like the frame itself, so the doorway has no sill.
    Shape door = RoundRect(62, 10, 92, 90, 3) - RoundRect(68, 16, 86, 90, 2);
    return door | pictogram::Person({36, 52}, 70, pictogram::Running()).body |
           icon::ChunkyArrow(0.f, 30.f).Scaled(0.45f, {50, 50}).Translated({22, 36});
}

Shape ForkHeight() {
    return pictogram::ForkliftSide({2, 92}, 72, 0.7f).all | Capsule({88, 20}, {88, 88}, 2.5f) |
           Triangle({88, 10}, {80, 24}, {96, 24}) | Triangle({88, 96}, {80, 84}, {96, 84});
}

Shape Footprints() {
    auto foot = [](Vec2 at, float turn) {
        // Sole and heel turn about the same point, so a print keeps its form at any `turn`.
        return (Ellipse(at, {7, 11}) | Ellipse(at + Vec2{0, 16}, {5, 5})).Rotated(turn, at);
    };
    return foot({34, 70}, -10) | foot({60, 46}, -10) | foot({38, 24}, -10) | foot({70, 16}, -10) | foot({66, 76}, -10);
}

Shape AisleClear() {
    Shape racks = RoundRect(6, 10, 26, 90, 2) | RoundRect(74, 10, 94, 90, 2);
    return (racks - Rect(10, 30, 22, 34) - Rect(10, 56, 22, 60) - Rect(78, 30, 90, 34) - Rect(78, 56, 90, 60)) |
           icon::ChunkyArrow(-90.f, 70.f).Scaled(0.6f, {50, 50});
}

Shape Wrench() {
    Shape handle = Capsule({30, 76}, {64, 38}, 8);
    Shape head = Circle({70, 30}, 16) - RoundRect(66, 10, 80, 30, 2).Rotated(45, {72, 24});
    return handle | head | (Circle({26, 80}, 10) - Circle({26, 80}, 4));
}

Shape Coffee() {
    return RoundPolygon({{20, 44}, {68, 44}, {64, 86}, {24, 86}}, 6.f) | Ring({72, 62}, 10, 6) | RoundRect(14, 86, 76, 92, 3) |
           Curve({34, 36}, {28, 24}, {36, 12}, 3) | Curve({50, 36}, {44, 24}, {52, 12}, 3);
}

struct PosterDesign {
    Sign sign;
    Pictogram pictogram;
};

// The position is the index Draw gets, so inserting an entry renumbers those after it. One entry
// too few would still compile and leave a null function for Draw to call; keep the entries in step
// with kCount.
const PosterDesign kPosters[kCount] = {
    {Sign::Mandatory, HardHat},      {Sign::Mandatory, Vest},        {Sign::Mandatory, Boot},
    {Sign::Mandatory, Glove},        {Sign::Mandatory, EarMuffs},    {Sign::Mandatory, Goggles},
    {Sign::Mandatory, SeatBelt},     {Sign::Mandatory, LookBothWays}, {Sign::Mandatory, Horn},
    {Sign::Mandatory, WashHands},    {Sign::Mandatory, ForksLow},    {Sign::Mandatory, CheckTyres},
    {Sign::Prohibition, Phone},      {Sign::Prohibition, RiderOnForks}, {Sign::Prohibition, Speeding},
    {Sign::Prohibition, Cigarette},  {Sign::Prohibition, UnderLoad}, {Sign::Prohibition, Walker},
    {Sign::Prohibition, Cup},        {Sign::Prohibition, HighStack}, {Sign::Prohibition, Runner},
    {Sign::Warning, Traffic},        {Sign::Warning, Falling},       {Sign::Warning, Slippery},
    {Sign::Warning, LowClearance},   {Sign::Warning, HeavyLoad},     {Sign::Warning, Electric},
    {Sign::Warning, Crossing},       {Sign::Warning, ConvexMirror},  {Sign::Warning, Tripping},
    {Sign::Warning, Crush},     {Sign::Limit, Speedometer},     {Sign::Limit, LoadLimit},
    {Sign::Limit, KeepClear},        {Sign::Safe, FirstAid},         {Sign::Fire, Extinguisher},
    {Sign::Safe, EmergencyExit},     {Sign::Mandatory, ForkHeight},  {Sign::Safe, Footprints},
    {Sign::Safe, AisleClear},        {Sign::Mandatory, Wrench},      {Sign::Safe, Coffee},
};

const Color kBlue = Color::Hex("#1F6FE0");
const Color kRed = Color::Hex("#E02424");
const Color kYellow = Color::Hex("#FFD21F");
const Color kGreen = Color::Hex("#1FA653");
// The card is 100 units wide, so its height is 100 * 360 / 256 = 140.625 units.
constexpr float kHeightUnits = 100.f * kHeight / kWidth;
// A circle of radius 37 here spans y 35 to 109, between the top band, which ends at 24, and the
// caption bars from 114.
constexpr Vec2 kSignCenter{50.f, 72.f};

// Places a 0..100 pictogram into a box of `size` centred on `center`.
Shape Place(const Shape& s, Vec2 center, float size) {
    // The middle goes to the origin first, so scaling keeps it in place. With size 54 and centre
    // (50, 72) the point (100, 50) becomes (50, 0), then (27, 0), then (77, 72).
    return s.Translated({-50, -50}).Scaled(size / 100.f, {0, 0}).Translated(center);
}

void DrawSign(Canvas& c, Sign sign, const Shape& picture) {
    Vec2 o = kSignCenter;
    switch (sign) {
        case Sign::Mandatory:
            style::Piece(c, Circle(o, 36), kBlue, 2.f);
            c.Fill(Place(picture, o, 54), colors::White);
            break;
        case Sign::Prohibition:
        case Sign::Limit:
            style::DropShadow(c, Circle(o, 37), 2.f, 4.f, 0.25f);
            c.Fill(Circle(o, 37), colors::White);
            c.Fill(Place(picture, o, 48), colors::Ink);
            // Ring and bar are filled after the picture, so the red covers whatever reaches under
            // them.
            c.Fill(Ring(o, 33, 8), kRed);
            // Runs from upper left to lower right; Limit signs skip it and keep just the ring.
            if (sign == Sign::Prohibition) c.Fill(Capsule(o + Direction(-135) * 30, o + Direction(45) * 30, 4), kRed);
            break;
        // The braces are needed: without them the later cases would jump past the initialisation
        // of `triangle`, which does not compile.
        case Sign::Warning: {
            Shape triangle = RoundPolygon({{50, 32}, {90, 100}, {10, 100}}, 6.f);
            style::DropShadow(c, triangle, 2.f, 4.f, 0.25f);
            c.Fill(triangle, colors::Ink);
            c.Fill(triangle.Grown(-4.5f), kYellow);
            // The triangle narrows upwards, so the picture is smaller than on the other signs and
            // sits at y 80 instead of 72.
            c.Fill(Place(picture, {50, 80}, 38), colors::Ink);
            break;
        }
        case Sign::Safe:
        case Sign::Fire: {
            Shape square = RoundRect(14, 36, 86, 108, 8);
            style::Piece(c, square, sign == Sign::Safe ? kGreen : kRed, 2.f);
            c.Fill(Place(picture, o, 58), colors::White);
            break;
        }
    }
}

// Stepping the hue by the golden angle keeps neighbouring posters far apart: 20, 157.5, 295, then
// 432.5, which is 72.5 on the wheel. The value is passed on unreduced, so Hsv has to take hues
// above 360.
Color BandColor(int index) { return Color::Hsv(index * 137.508f + 20.f, 0.72f, 0.93f); }

}  // namespace

// `index` is not checked and must be 0 to kCount - 1. Layers go from back to front, and the bands
// are intersected with the card so that they follow its round corners.
Image Draw(int index) {
    Image image(kWidth, kHeight);
    Canvas c(image, 0, 0, kWidth, kHeight, 100.f);
    const float h = kHeightUnits;
    Shape card = RoundRect(1, 1, 99, h - 1, 5);
    Color band = BandColor(index);
    c.Fill(card, Color::Hex("#FFFDF6"));
    c.Fill(card & Rect(0, 0, 100, 24), band);
    // Repaints the lowest 4 units of the top band as a darker edge; the stripes end at 20 to stay
    // off it.
    c.Fill(card & Rect(0, 20, 100, 24), band.Darker(0.2f));
    c.Fill(card & Rect(0, h - 12, 100, h), band);
    c.Fill(Stripes(card & Rect(0, 0, 100, 20), -35, 12, 5), colors::White.WithAlpha(0.2f));
    DrawSign(c, kPosters[index].sign, kPosters[index].pictogram());
    // Stand-ins for the caption: the texts are drawn by the game itself.
    c.Fill(RoundRect(22, 114, 78, 119, 2.5f), Color::Hex("#C9CED6"));
    c.Fill(RoundRect(30, 122, 70, 126, 2), Color::Hex("#DDE1E6"));
    // Comes last to cover the ends of the bands along the rim.
    c.Fill(card.Outline(1.2f), band.Darker(0.35f));
    return image;
}

Status Write(ArtOutput& out) { return out.NumberedPngs("poster", kCount, Draw, true); }

}  // namespace posters
