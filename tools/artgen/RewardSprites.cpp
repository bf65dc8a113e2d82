/*
 * Paints the reward and progress icons, with coordinates laid out for a picture about 100 units
 * across. The painters build their pictures from back to front, since a later fill covers an
 * earlier one, so the order of calls decides what is seen. Helpers draw the parts that recur, such
 * as the crate front, the rays and the sparkles. RewardSprites ties names and pixel sizes to the
 * painters and is the one function visible outside; the painters share constants but no changing
 * state.
 */
#include "IconShapes.h"
#include "IsoView.h"
#include "Pictograms.h"
#include "SpriteDef.h"
#include "Styles.h"

using namespace shapes;

namespace {

const Color kGold = Color::Hex("#FFC928");
const Color kWood = Color::Hex("#E0A864");
const Color kWoodDark = Color::Hex("#B27740");
const Color kMetal = Color::Hex("#8E97A3");
const Color kRed = Color::Hex("#E8362E");

Shape Sparkle(Vec2 c, float r) { return Star(c, 4, r, r * 0.28f, -90.f); }

void StarFilled(Canvas& c) {
    // StarEmpty uses the same outline; keep the numbers equal so that the star does not shift or
    // change size when one replaces the other.
    Shape star = Star({50, 54}, 5, 40, 18).Grown(4.f);
    style::Piece(c, star, kGold, 3.5f);
    c.Fill(Star({50, 54}, 5, 24, 11).Grown(2.f), kGold.Lighter(0.25f).WithAlpha(0.6f));
    c.Fill(Sparkle({68, 30}, 7), colors::White.WithAlpha(0.9f));
}

void StarEmpty(Canvas& c) {
    Shape star = Star({50, 54}, 5, 40, 18).Grown(4.f);
    c.Fill(star.Grown(3.5f), Color::Hex("#1E2430").WithAlpha(0.85f));
    c.Fill(star, Color::Hex("#4A5364"));
    c.Fill(star.Grown(-5.f), Color::Hex("#3A4252"));
}

void Coin(Canvas& c) {
    Vec2 o{50, 50};
    Shape coin = Circle(o, 42);
    style::DropShadow(c, coin);
    // Each grown copy peeks out from under the next fill, giving rims of 3 around the coin and 2
    // around the face.
    c.Fill(coin.Grown(3), Color::Hex("#9A5B00"));
    c.Fill(coin, Paint::Vertical(coin.Bounds(), Color::Hex("#FFD95A"), Color::Hex("#F29A00")));
    Shape face = Circle(o, 32);
    c.Fill(face.Grown(2), Color::Hex("#D98500"));
    c.Fill(face, Paint::Vertical(face.Bounds(), Color::Hex("#FFE27A"), Color::Hex("#FFB81F")));
    Shape emblem = Star(o, 5, 20, 9).Grown(2);
    c.Fill(emblem.Translated({0, 1.5f}), Color::Hex("#E0900A"));
    c.Fill(emblem, Color::Hex("#FFD447"));
    style::Highlight(c, coin, 0.3f);
    c.Fill(Sparkle({72, 24}, 10), colors::White);
}

void Cash(Canvas& c) {
    const Color green = Color::Hex("#3DBB61");
    // Counts down so that the front note is painted last. Note 2 is turned by 4 degrees, raised by
    // 12 and darkest; note 0 sits at -8 degrees without a shift, and the frame printed on it
    // repeats that turn and pivot to line up.
    for (int i = 2; i >= 0; --i) {
        Shape note = RoundRect(10, 30, 90, 74, 6).Rotated(-8.f + i * 6.f, {50, 52}).Translated({0, i * -6.f});
        style::Piece(c, note, green.Darker(0.1f * i), 2.5f);
        if (i == 0) {
            c.Fill(RoundRect(18, 38, 82, 66, 4).Rotated(-8.f, {50, 52}).Outline(2.5f), green.Lighter(0.4f));
            c.Fill(Circle({50, 52}, 10), green.Darker(0.3f));
            c.Fill(Star({50, 52}, 5, 7, 3), green.Lighter(0.5f));
        }
    }
}

void Envelope(Canvas& c) {
    Shape paper = RoundRect(8, 24, 92, 80, 8);
    const Color cream = Color::Hex("#FFF2D8");
    style::Piece(c, paper, cream, 3.f);
    c.Fill(Polyline({{12, 76}, {50, 48}, {88, 76}}, 2.f) & paper, Color::Hex("#D9C39B"));
    Shape flap = Polygon({{9, 26}, {91, 26}, {50, 58}});
    c.Fill(flap.Grown(2.f) & paper.Grown(-0.5f), Color::Hex("#C9AF82"));
    c.Fill(flap, Paint::Vertical(flap.Bounds(), Color::Hex("#FFF8EA"), Color::Hex("#F2DFB9")));
    Shape seal = Circle({50, 56}, 11);
    style::Glossy(c, seal, kRed, 2.f);
    c.Fill(Heart({50, 56}, 11), kRed.Darker(0.25f));
}

void LicenseBadge(Canvas& c) {
    Shape shield = RoundPolygon({{50, 6}, {88, 18}, {84, 58}, {50, 92}, {16, 58}, {12, 18}}, 6.f);
    style::Piece(c, shield, Color::Hex("#2E73D8"), 3.5f);
    c.Fill(shield.Grown(-7.f).Outline(3.f), Color::Hex("#8CC4FF"));
    Shape star = Star({50, 44}, 5, 22, 10).Grown(2.f);
    c.Fill(star.Translated({0, 2}), Color::Hex("#1B4E9E"));
    c.Fill(star, colors::White);
    Shape banner = RoundPolygon({{4, 64}, {96, 64}, {90, 74}, {96, 84}, {4, 84}, {10, 74}}, 2.f);
    style::Piece(c, banner, kGold, 2.5f);
}

void Trophy(Canvas& c) {
    Shape handles = Arc({26, 34}, 14, 7, 90, 270) | Arc({74, 34}, 14, 7, -90, 90);
    Shape bowl = RoundPolygon({{20, 12}, {80, 12}, {76, 40}, {60, 58}, {40, 58}, {24, 40}}, 5.f);
    Shape stem = RoundRect(44, 56, 56, 74, 2);
    Shape base = RoundRect(26, 74, 74, 90, 4);
    Shape cup = handles | bowl | stem;
    // One shadow for the whole outline goes down first; shadows cast part by part would fall on
    // the parts already painted.
    style::DropShadow(c, cup | base);
    style::Glossy(c, handles | stem, kGold.Darker(0.1f), 3.f);
    style::Glossy(c, bowl, kGold, 3.f);
    style::Glossy(c, base, Color::Hex("#7A4A2A"), 3.f);
    c.Fill(RoundRect(36, 78, 64, 86, 2), kGold.Lighter(0.2f));
    c.Fill(Star({50, 32}, 5, 12, 5).Grown(1.f), kGold.Lighter(0.45f));
}

// Everything is measured from the bounds of `box`, so it must be upright, not rotated. The shadow
// is left to the caller.
void WoodenCrateFront(Canvas& c, const Shape& box) {
    const Box& b = box.Bounds();
    style::Glossy(c, box, kWood, 3.f);
    for (int i = 1; i < 4; ++i) {
        // Three seams split the front into four planks; for the closed box, y 30 to 90, they lie
        // at 45, 60 and 75.
        float y = b.min.y + b.Height() * i / 4.f;
        c.Fill(Capsule({b.min.x + 2, y}, {b.max.x - 2, y}, 1.1f), kWoodDark);
    }
    c.Fill(Capsule({b.min.x + 6, b.max.y - 6}, {b.max.x - 6, b.min.y + 6}, 3.2f), kWoodDark);
    c.Fill(Capsule({b.min.x + 6, b.max.y - 6}, {b.max.x - 6, b.min.y + 6}, 1.8f), kWood.Lighter(0.15f));
    for (Vec2 corner : {b.min, Vec2{b.max.x, b.min.y}, b.max, Vec2{b.min.x, b.max.y}}) {
        Shape bracket = Circle(corner, 9) & box.Grown(0.5f);
        c.Fill(bracket, kMetal);
        // The rivet sits a tenth of the way to the middle: from corner (12, 30) of a box centred
        // on (50, 60) that is (15.8, 33).
        c.Fill(Circle(corner + (b.Center() - corner) * 0.1f, 1.8f), kMetal.Darker(0.4f));
    }
}

void LootBoxClosed(Canvas& c) {
    Shape box = RoundRect(12, 30, 88, 90, 5);
    style::DropShadow(c, box);
    WoodenCrateFront(c, box);
    Shape lid = RoundRect(8, 20, 92, 36, 5);
    style::Glossy(c, lid, kWood.Darker(0.05f), 3.f);
    Shape latch = RoundRect(42, 28, 58, 46, 3);
    style::Glossy(c, latch, kGold, 2.f);
    c.Fill(Circle({50, 38}, 3), Color::Hex("#7A4A00"));
}

void Rays(Canvas& c, Vec2 o, float radius, int count, Color color, float rotation = 0.f) {
    std::vector<Shape> rays;
    for (int i = 0; i < count; ++i) {
        float a = rotation + 360.f * i / count;
        rays.push_back(Pie(o, radius, a - 180.f / count * 0.5f, a + 180.f / count * 0.5f));
    }
    // Joined before filling, so the translucent paint is laid on once even where the rays meet at
    // the centre.
    Shape all = UnionOf(rays);
    c.Fill(all, Paint::Radial(o, radius, color, color.WithAlpha(0.f)));
}

void LootBoxOpen(Canvas& c) {
    Rays(c, {50, 48}, 50, 14, Color::Hex("#FFF3A0"));
    c.Soft(Circle({50, 48}, 22), 24, Color::Hex("#FFE45C").WithAlpha(0.9f));
    Shape box = RoundRect(12, 46, 88, 92, 5);
    style::DropShadow(c, box);
    // The dark inside and the glow are painted before the front, which hides their lower part and
    // makes the light seem to come from within.
    c.Fill(RoundRect(14, 42, 86, 56, 4), Color::Hex("#6B3F1C"));
    c.Fill(Ellipse({50, 46}, {30, 8}), Color::Hex("#FFF3A0"));
    WoodenCrateFront(c, box);
    Shape lid = RoundRect(6, 18, 90, 34, 5).Rotated(-16.f, {10, 42});
    style::Piece(c, lid, kWood.Darker(0.05f), 3.f);
    c.Fill(Sparkle({76, 22}, 9), colors::White);
    c.Fill(Sparkle({28, 30}, 6), colors::White);
}

void LootPallet(Canvas& c) {
    IsoView iso({50, 56}, 2.f);
    BlockColors wood = BlockColors::Lit(kWood);
    c.Soft(Ellipse({50, 88}, {40, 9}), 8, colors::Black.WithAlpha(0.3f));
    // Stacked from the ground up and painted in that order: runners from z -12 to -7, deck to -4,
    // carton to 18. A change to one height has to be carried through to the parts above, including
    // ribbon and bow.
    for (float y : {-16.f, -1.f, 14.f}) iso.Block(c, -16, y, -12, 32, 3, 5, BlockColors::Lit(kWoodDark), 0.6f);
    iso.Block(c, -17, -17, -7, 34, 34, 3, wood, 0.8f);
    iso.Block(c, -12, -12, -4, 24, 24, 22, BlockColors::Lit(Color::Hex("#C8955C")), 0.8f);
    // Bands 4 wide along the middle of the carton, from -2 to 2; left, right and top get their own
    // shade of gold so that the ribbon seems to bend with the faces.
    c.Fill(iso.LeftFace(-2, -12, -4, 4, 24, 22), kGold.Darker(0.15f));
    c.Fill(iso.RightFace(-12, -2, -4, 24, 4, 22), kGold.Darker(0.3f));
    c.Fill(iso.TopFace(-2, -12, 18, 4, 24) | iso.TopFace(-12, -2, 18, 24, 4), kGold);
    Vec2 top = iso.Project(0, 0, 18);
    style::Glossy(c, Circle(top + Vec2{-6, -4}, 6) | Circle(top + Vec2{6, -4}, 6), kGold, 1.8f);
    c.Fill(Sparkle({80, 20}, 9), colors::White);
}

void Gift(Canvas& c) {
    Shape box = RoundRect(14, 40, 86, 90, 5);
    Shape lid = RoundRect(10, 30, 90, 46, 5);
    style::DropShadow(c, box | lid);
    style::Glossy(c, box, kRed, 3.f);
    style::Glossy(c, lid, kRed.Lighter(0.08f), 3.f);
    c.Fill(Rect(43, 30, 57, 90) & (box | lid), kGold);
    c.Fill(Rect(43, 30, 46, 90) & (box | lid), kGold.Lighter(0.4f));
    Shape bow = Ellipse({36, 22}, {14, 9}).Rotated(20, {36, 22}) | Ellipse({64, 22}, {14, 9}).Rotated(-20, {64, 22});
    style::Glossy(c, bow - (Ellipse({38, 22}, {6, 3}).Rotated(20, {38, 22}) | Ellipse({62, 22}, {6, 3}).Rotated(-20, {62, 22})),
                  kGold, 2.5f);
    style::Glossy(c, Circle({50, 27}, 7), kGold.Darker(0.05f), 2.f);
}

void Advert(Canvas& c) {
    Shape tv = RoundRect(8, 22, 92, 82, 12);
    style::Piece(c, tv, Color::Hex("#7A4FD6"), 3.f);
    Shape screen = RoundRect(16, 30, 84, 74, 8);
    c.Fill(screen, Paint::Vertical(screen.Bounds(), Color::Hex("#3A2C6E"), Color::Hex("#1E1740")));
    c.Fill(Capsule({36, 6}, {46, 20}, 2.5f) | Capsule({64, 6}, {54, 20}, 2.5f), colors::Ink);
    Shape play = RoundPolygon({{40, 38}, {64, 52}, {40, 66}}, 3.f);
    c.Fill(play, colors::White);
    c.Fill(RoundRect(30, 84, 70, 90, 3), Color::Hex("#5A3AA8"));
}

void Crash(Canvas& c) {
    std::vector<Vec2> burst;
    // Long and short radii alternate to make spikes; the twelve values must match the loop and its
    // 30 degree step. Entry 0 lands at (50, 4), entry 1 at about (65, 24).
    const float radii[] = {46, 30, 40, 26, 47, 31, 38, 27, 44, 29, 41, 25};
    for (int i = 0; i < 12; ++i) burst.push_back(Vec2{50, 50} + Direction(-90.f + 30.f * i) * radii[i]);
    Shape outer = Polygon(burst);
    style::Piece(c, outer, Color::Hex("#FF5A1F"), 3.f);
    Shape inner = outer.Scaled(0.62f, {50, 52});
    c.Fill(inner, Paint::Vertical(inner.Bounds(), Color::Hex("#FFF06A"), Color::Hex("#FFC21A")));
    c.Fill(Star({50, 52}, 4, 10, 3, -45.f), colors::White);
}

void Pallet(Canvas& c) {
    IsoView iso({50, 46}, 2.2f);
    c.Soft(Ellipse({50, 74}, {40, 10}), 8, colors::Black.WithAlpha(0.3f));
    for (float y : {-16.f, -1.f, 14.f}) iso.Block(c, -16, y, -6, 32, 3, 6, BlockColors::Lit(kWoodDark), 0.7f);
    // Five boards 3.5 wide, from -17 to 17.5; they rest on the runners, whose tops are at z 0.
    for (float x : {-17.f, -9.f, -1.f, 7.f, 14.f})
        iso.Block(c, x, -17, 0, 3.5f, 34, 3, BlockColors::Lit(kWood), 0.7f);
}

void PosterIcon(Canvas& c) {
    // Card, header, disc and figure are turned by the same -6 degrees about the same point, so
    // they tilt as one; the strip at the top has its own angle.
    Shape card = RoundRect(18, 8, 82, 92, 5).Rotated(-6, {50, 50});
    style::Piece(c, card, Color::Hex("#FFFDF6"), 2.5f);
    c.Fill(RoundRect(18, 8, 82, 26, 5).Rotated(-6, {50, 50}) & card, Color::Hex("#2E9BFF"));
    Shape person = pictogram::Person({50, 62}, 40, pictogram::Standing()).body;
    c.Fill(Circle({50, 58}, 21).Rotated(-6, {50, 50}), Color::Hex("#2E9BFF"));
    c.Fill(person.Rotated(-6, {50, 50}), colors::White);
    c.Fill(RoundRect(40, 3, 60, 12, 2).Rotated(-12, {50, 8}), Color::Hex("#F2E6B8").WithAlpha(0.9f));
}

void Flag(Canvas& c, bool finish) {
    Shape pole = RoundRect(16, 8, 23, 90, 3);
    Shape base = RoundRect(8, 86, 32, 94, 3);
    // A distance function: negative inside, positive outside, in drawing units. The box after it
    // must hold the whole cloth: the wave adds up to 4 each way, so y runs from 8 to 62, within 6
    // to 64.
    Shape cloth(
        [](Vec2 p) {
            float wave = 4.f * std::sin((p.x - 22.f) * 0.09f);
            float y0 = 12.f + wave, y1 = 58.f + wave;
            // A point is inside only if all four values are negative. Both long edges move with
            // the same wave, so the cloth stays 46 high.
            float inside = std::max({22.f - p.x, p.x - 90.f, y0 - p.y, p.y - y1});
            return inside;
        },
        {{22, 6}, {90, 64}});
    style::DropShadow(c, pole | cloth | base);
    if (finish) {
        c.Fill(cloth.Grown(2.5f), colors::Ink);
        c.Fill(cloth, colors::White);
        Shape squares(
            [](Vec2 p) {
                float wave = 4.f * std::sin((p.x - 22.f) * 0.09f);
                float cell = 11.5f;
                // Subtracting the wave straightens the cloth, so rows are counted from its top
                // edge; 46 / 11.5 gives four rows. The wave must equal the one in `cloth`, or the
                // checks slide against its edges.
                float qx = (p.x - 22.f) / cell, qy = (p.y - 12.f - wave) / cell;
                // A plain cast would turn -0.5 into 0 and join two cells, hence floor. Comparing
                // with 0 also works for negative sums, as an odd one gives -1.
                bool dark = (static_cast<int>(std::floor(qx)) + static_cast<int>(std::floor(qy))) % 2 == 0;
                float fx = qx - std::floor(qx), fy = qy - std::floor(qy);
                // Distance to the nearest cell line, back in drawing units. At (30, 20) the cell
                // is (0, 0), so dark, and the line at x 33.5 is 3.5 away: the result is -3.5.
                float edge = std::min({fx, 1 - fx, fy, 1 - fy}) * cell;
                return dark ? -edge : edge;
            },
            cloth.Bounds());
        c.Fill(squares & cloth, colors::Ink);
        style::Highlight(c, cloth, 0.15f);
    } else {
        style::Glossy(c, cloth, Color::Hex("#2E9BFF"), 2.5f);
        c.Fill(Star({56, 35}, 5, 13, 6), colors::White);
    }
    // Painted after the cloth to cover its left edge, which starts at 22 while the pole reaches
    // 23; the base then covers the foot of the pole.
    style::Glossy(c, pole, Color::Hex("#C3C9D2"), 2.f);
    style::Glossy(c, base, Color::Hex("#50565F"), 2.f);
}

void Snowball(Canvas& c) {
    Shape ball = Circle({50, 52}, 38);
    style::DropShadow(c, ball);
    c.Fill(ball.Grown(2.5f), Color::Hex("#6F9CC4"));
    c.Fill(ball, Paint::Radial({40, 40}, 52, colors::White, Color::Hex("#A9CDEB")));
    for (Vec2 p : {Vec2{62, 62}, Vec2{36, 70}, Vec2{66, 38}, Vec2{48, 58}})
        c.Fill(Circle(p, 3.5f), Color::Hex("#CFE3F4"));
    c.Fill(Sparkle({34, 30}, 9), colors::White);
}

void Nutcracker(Canvas& c) {
    const Color red = Color::Hex("#D7263D"), black = Color::Hex("#23252B"), skin = Color::Hex("#F6D2B6");
    Shape hat = RoundRect(33, 4, 67, 32, 6);
    Shape face = RoundRect(35, 30, 65, 54, 8);
    Shape body = RoundPolygon({{30, 52}, {70, 52}, {74, 80}, {26, 80}}, 5.f);
    Shape legs = RoundRect(33, 78, 47, 94, 3) | RoundRect(53, 78, 67, 94, 3);
    style::DropShadow(c, hat | face | body | legs);
    // Painted from the legs up, with each main part overlapping the one before by 2: body over
    // legs, face over body, hat over face.
    style::Glossy(c, legs, black, 2.f);
    style::Glossy(c, body, red, 2.5f);
    c.Fill(Rect(46, 52, 54, 80), colors::White);
    for (float y : {58.f, 66.f, 74.f}) c.Fill(Circle({50, y}, 2.4f), kGold);
    c.Fill(RoundRect(24, 52, 34, 62, 4) | RoundRect(66, 52, 76, 62, 4), kGold);
    style::Glossy(c, face, skin, 2.5f);
    c.Fill(RoundRect(37, 45, 63, 56, 4), colors::White);
    c.Fill(Capsule({42, 48}, {58, 48}, 1.6f), colors::Ink);
    c.Fill(Circle({43, 38}, 2.4f) | Circle({57, 38}, 2.4f), colors::Ink);
    c.Fill(Circle({38, 44}, 3) | Circle({62, 44}, 3), Color::Hex("#F29A9A"));
    style::Glossy(c, hat, black, 2.5f);
    c.Fill(RoundRect(33, 24, 67, 30, 2), kGold);
    c.Fill(Star({50, 15}, 5, 6, 2.6f), kGold);
}

void Cone(Canvas& c) {
    const Color orange = Color::Hex("#FF6A13");
    Shape cone = RoundPolygon({{42, 8}, {58, 8}, {76, 80}, {24, 80}}, 4.f);
    Shape base = RoundRect(10, 78, 90, 92, 4);
    style::DropShadow(c, cone | base);
    style::Glossy(c, base, orange.Darker(0.1f), 3.f);
    style::Glossy(c, cone, orange, 3.f);
    // Full-width bars cut to the cone, so their ends follow its slope.
    c.Fill(cone & (Rect(0, 30, 100, 42) | Rect(0, 56, 100, 68)), Color::Hex("#F4F6F8"));
}

void Shine(Canvas& c) {
    Rays(c, icon::kCenter, 50, 16, colors::White);
    c.Soft(Circle(icon::kCenter, 16), 22, colors::White);
}

// A 48 x 32 sprite that is 100 units wide is only about 66.7 high, so the piece ends at 62.
void Confetti(Canvas& c) { c.Fill(RoundRect(2, 2, 98, 62, 8), colors::White); }

void Exclamation(Canvas& c) {
    Shape disc = Circle(icon::kCenter, 42);
    style::Piece(c, disc, kRed, 3.f);
    c.Fill(RoundPolygon({{42, 18}, {58, 18}, {55, 60}, {45, 60}}, 3.f) | Circle({50, 74}, 7), colors::White);
}

void LetterTile(Canvas& c, Color base) {
    Shape tile = RoundRect(8, 8, 92, 92, 18);
    style::Piece(c, tile, base, 3.f);
    c.Fill(RoundRect(18, 18, 82, 82, 12), base.Lighter(0.12f));
    style::Highlight(c, tile, 0.25f);
}

}  // namespace

SpriteList RewardSprites() {
    // The colour is captured by value, so the painters stay valid after this function returns. The
    // list therefore has to hold capturing lambdas, not just plain function pointers.
    auto tile = [](const char* hex) { return [color = Color::Hex(hex)](Canvas& c) { LetterTile(c, color); }; };
    return {
        {"star_filled", 160, 160, false, StarFilled},
        {"star_empty", 160, 160, false, StarEmpty},
        {"coin", 160, 160, false, Coin},
        {"cash", 160, 160, false, Cash},
        {"letter", 160, 160, false, Envelope},
        {"license_badge", 160, 160, false, LicenseBadge},
        {"trophy", 160, 160, false, Trophy},
        {"loot_pallet", 192, 192, false, LootPallet},
        {"loot_box_closed", 192, 192, false, LootBoxClosed},
        {"loot_box_open", 192, 192, false, LootBoxOpen},
        {"gift", 160, 160, false, Gift},
        {"advert", 160, 160, false, Advert},
        {"crash", 160, 160, false, Crash},
        {"pallet", 160, 160, false, Pallet},
        {"poster", 160, 160, false, PosterIcon},
        {"checkpoint_flag", 160, 160, false, [](Canvas& c) { Flag(c, false); }},
        {"finish_flag", 160, 160, false, [](Canvas& c) { Flag(c, true); }},
        {"snowball", 160, 160, false, Snowball},
        {"nutcracker", 160, 160, false, Nutcracker},
        {"cone", 160, 160, false, Cone},
        {"shine", 256, 256, true, Shine},
        {"confetti", 48, 32, true, Confetti},
        {"exclamation", 128, 128, false, Exclamation},
        {"letter_tile_0", 160, 160, false, tile("#E8362E")},
        {"letter_tile_1", 160, 160, false, tile("#2E73D8")},
        {"letter_tile_2", 160, 160, false, tile("#2FA84F")},
        {"letter_tile_3", 160, 160, false, tile("#FF9F1A")},
    };
}
