/*
 * Draws eleven textures in code and hands them to the output one after another. Write holds a
 * table that pairs an output name with a drawing function and a transparency flag; each function
 * takes no input, builds its own Image and returns it, so the drawings share no state. Two set
 * their pixels directly through Blend, while the others fill shapes on a Canvas, where y points
 * down and later fills cover earlier ones.
 */
#include "Markings.h"

#include <cmath>
#include <functional>

#include "IconShapes.h"
#include "Pictograms.h"
#include "Rng.h"
#include "Styles.h"

using namespace shapes;

namespace markings {
namespace {

// Value noise on a lattice that wraps every `period` pixels, so the texture
// tiles; smooth between lattice points.
class TileNoise {
public:
    // The cell must divide the size, or the noise would repeat before the picture's edge and leave
    // a seam: 256 / 64 gives 4 cells and 16 values. values_ is sized from cells_, so cells_ has to
    // stay declared before it.
    TileNoise(int size, int cell, uint64_t seed) : cells_(size / cell), cell_(cell), values_(cells_ * cells_) {
        Rng rng(seed);
        for (float& v : values_) v = rng.Range(-1.f, 1.f);
    }
    // Blends the four lattice values around the point, along x on two rows and then along y. At x
    // = 255.5 with cells of 64, gx is 3.99, so the columns are 3 and 4; 4 wraps to 0, and the
    // right edge runs into the left one.
    float At(float x, float y) const {
        float gx = x / cell_, gy = y / cell_;
        int x0 = static_cast<int>(std::floor(gx)), y0 = static_cast<int>(std::floor(gy));
        float fx = SmoothStep(0, 1, gx - x0), fy = SmoothStep(0, 1, gy - y0);
        auto v = [&](int i, int j) { return values_[Wrap(j) * cells_ + Wrap(i)]; };
        float top = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * fx;
        float bottom = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * fx;
        return top + (bottom - top) * fy;
    }

private:
    int Wrap(int i) const { return ((i % cells_) + cells_) % cells_; }
    int cells_;
    int cell_;
    std::vector<float> values_;
};

Image Concrete() {
    const int size = 256;
    Image image(size, size);
    TileNoise broad(size, 64, 11), fine(size, 8, 12);
    const Color base = Color::Hex("#CDD0D4");
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The two layers together shift a channel by at most 0.025 and the joint takes off
            // 0.035 more, so with this base the channels stay between about 0.74 and 0.86 and none
            // clips.
            float n = broad.At(x + 0.5f, y + 0.5f) * 0.018f + fine.At(x + 0.5f, y + 0.5f) * 0.007f;
            // A faint joint along two edges: tiles of slabs.
            if (x == 0 || y == 0) n -= 0.035f;
            image.Blend(x, y, {base.r + n, base.g + n, base.b + n, 1.f}, 1.f);
        }
    }
    return image;
}

Image LaneLine() {
    Image image(64, 256);
    Canvas c(image, 0, 0, 64, 256, 64.f);
    const Color yellow = Color::Hex("#FFD21F");
    // Running from -2 to 258 keeps the soft ends of the shape outside the picture; otherwise a
    // faint gap would show at each repeat.
    c.Fill(Rect(6, -2, 58, 258), yellow);
    c.Fill(Rect(6, -2, 10, 258) | Rect(54, -2, 58, 258), yellow.Darker(0.08f));
    return image;
}

Image BayFrame() {
    Image image(256, 256);
    Canvas c(image, 0, 0, 256, 256, 256.f);
    Shape frame = RoundRect(28, 28, 228, 228, 18).Outline(18);
    c.Soft(frame, 36, colors::White.WithAlpha(0.55f));
    c.Fill(frame, colors::White);
    for (int corner = 0; corner < 4; ++corner) {
        Shape bracket = Polyline({{14, 60}, {14, 14}, {60, 14}}, 5).Rotated(90.f * corner, {128, 128});
        c.Fill(bracket, colors::White.WithAlpha(0.9f));
    }
    return image;
}

// A periodic pattern described by its distance (pixels) at each pixel.
Image Pattern(int size, Color light, Color dark, const std::function<float(Vec2)>& darkDistance) {
    Image image(size, size, light);
    Canvas c(image);
    // The distance has to be negative inside the dark part. The box reaches one pixel past the
    // picture on each side so that it cuts nothing off.
    c.Fill(Shape(darkDistance, {{-1, -1}, {size + 1.f, size + 1.f}}), dark);
    return image;
}

Image HazardStripes() {
    // Bands along x + y with a period of 64, which divides the 256 tile.
    return Pattern(256, Color::Hex("#FFD21F"), Color::Hex("#1E1E22"), [](Vec2 p) {
        float t = std::fmod(p.x + p.y, 64.f);
        // Dark where t lies between 16 and 48. The square root turns a step in x + y into a
        // distance across the band: at t = 32 the value is -16 / 1.41, about -11.3 pixels.
        return (std::fabs(t - 32.f) - 16.f) / std::sqrt(2.f);
    });
}

Image FinishPattern() {
    return Pattern(256, colors::White, Color::Hex("#1E1E22"), [](Vec2 p) {
        const float cell = 32.f;
        float fx = std::fmod(p.x, cell), fy = std::fmod(p.y, cell);
        bool dark = (static_cast<int>(p.x / cell) + static_cast<int>(p.y / cell)) % 2 == 0;
        // The distance is zero on the cell sides, so the sign can flip there without a jump. At
        // (40, 10) the cell is light and its nearest side is 8 pixels away, giving +8. Eight cells
        // per 256 is an even count, which lets the checks tile.
        float edge = std::min({fx, cell - fx, fy, cell - fy});
        return dark ? -edge : edge;
    });
}

Image ArrowMarking() {
    Image image(256, 256);
    Canvas c(image, 0, 0, 256, 256, 100.f);
    c.Fill(RoundPolygon({{50, 6}, {86, 46}, {62, 46}, {62, 94}, {38, 94}, {38, 46}, {14, 46}}, 2.f), colors::White);
    return image;
}

Image CheckpointRing() {
    Image image(256, 256);
    Canvas c(image, 0, 0, 256, 256, 100.f);
    Shape ring = Ring(icon::kCenter, 38, 9);
    c.Soft(ring, 16, colors::White.WithAlpha(0.6f));
    c.Fill(ring, colors::White);
    c.Fill(Ring(icon::kCenter, 27, 2.5f), colors::White.WithAlpha(0.7f));
    return image;
}

Image ShadowBlob() {
    Image image(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            float r = Length(Vec2{x + 0.5f - 64.f, y + 0.5f - 64.f}) / 62.f;
            // Fades from 0.65 in the middle to nothing at 62 pixels, 2 short of the edge, so no
            // square border shows; at 31 pixels alpha is 0.325.
            float a = 0.65f * (1.f - SmoothStep(0.f, 1.f, r));
            image.Blend(x, y, colors::Black, a);
        }
    return image;
}

Image SmokePuff() {
    Image image(128, 128);
    Canvas c(image, 0, 0, 128, 128, 100.f);
    const Vec2 puffs[] = {{50, 56}, {34, 60}, {66, 60}, {44, 42}, {60, 44}};
    const float radii[] = {24, 16, 16, 16, 14};
    for (int i = 0; i < 5; ++i) c.Soft(Circle(puffs[i], radii[i]), 16, colors::White.WithAlpha(0.55f));
    return image;
}

Image SnowflakeTexture() {
    Image image(128, 128);
    Canvas c(image, 0, 0, 128, 128, 100.f);
    c.Soft(icon::Snowflake(icon::kCenter, 42), 8, colors::White.WithAlpha(0.35f));
    c.Fill(icon::Snowflake(icon::kCenter, 42), colors::White);
    return image;
}

Image AppIcon() {
    Image image(256, 256);
    Canvas c(image, 0, 0, 256, 256, 100.f);
    c.Fill(Rect(-1, -1, 101, 101), Paint::Vertical({{0, 0}, {100, 100}}, Color::Hex("#3AA8FF"), Color::Hex("#1F5FD0")));
    std::vector<Shape> rays;
    for (int i = 0; i < 12; ++i) rays.push_back(Pie({50, 60}, 90, 30.f * i - 6, 30.f * i + 6));
    // The wedges meet at (50, 60), and filling them one by one would pile up their alpha there.
    c.Fill(UnionOf(rays), colors::White.WithAlpha(0.08f));
    c.Fill(Rect(-1, 84, 101, 101), Color::Hex("#1B4FAE"));
    c.Fill(Rect(-1, 84, 101, 86), Color::Hex("#FFD21F"));
    auto f = pictogram::ForkliftSide({8, 84}, 72, 0.35f);
    style::DropShadow(c, f.all, 2.f, 4.f, 0.35f);
    const Color dark = Color::Hex("#30343B");
    c.Fill(f.window, Color::Hex("#BFE6FA").WithAlpha(0.5f));
    style::Glossy(c, f.mast, dark, 1.2f);
    style::Glossy(c, f.forks, Color::Hex("#8E97A3"), 1.2f);
    Vec2 tip = f.forkTip;
    Shape box = RoundRect(tip.x - 20, tip.y - 22, tip.x - 1, tip.y - 3, 1.5f);
    style::Glossy(c, box, Color::Hex("#C8955C"), 1.2f);
    c.Fill(Rect(tip.x - 12, tip.y - 22, tip.x - 9, tip.y - 3), Color::Hex("#E7D3A4"));
    style::Glossy(c, f.guard, dark, 1.2f);
    style::Glossy(c, f.body, Color::Hex("#FFC21A"), 1.5f);
    style::Glossy(c, f.wheels, Color::Hex("#2A2A2E"), 1.2f);
    c.Fill(f.hubs, Color::Hex("#C3C9D2"));
    // Friendly headlight eyes on the front of the body.
    Vec2 eye = f.seat + Vec2{18, 2};
    c.Fill(Circle(eye, 4.2f) | Circle(eye + Vec2{9, 0}, 4.2f), colors::White);
    c.Fill(Circle(eye + Vec2{1, 0.5f}, 2.f) | Circle(eye + Vec2{10, 0.5f}, 2.f), colors::Ink);
    // With y down, the angles 30 to 150 pass through the bottom of the circle, so the mouth
    // smiles; 4.5 is half the eye spacing of 9.
    c.Fill(Arc(eye + Vec2{4.5f, 5}, 5, 1.6f, 30, 150), colors::Ink);
    return image;
}

}  // namespace

Status Write(ArtOutput& out) {
    struct Item {
        const char* name;
        Image (*draw)();
        bool transparent;
    };
    const Item items[] = {
        {"floor_concrete", Concrete, false},     {"lane_line", LaneLine, true},
        {"bay_frame", BayFrame, true},           {"hazard_stripes", HazardStripes, false},
        {"arrow_marking", ArrowMarking, true},   {"finish_pattern", FinishPattern, false},
        {"checkpoint_ring", CheckpointRing, true}, {"shadow_blob", ShadowBlob, true},
        {"smoke_puff", SmokePuff, true},         {"snowflake", SnowflakeTexture, true},
        {"app_icon", AppIcon, false},
    };
    // Stops at the first picture that fails, by which time the ones before it have been written.
    for (const Item& item : items) {
        Status s = out.Png(item.name, item.draw(), item.transparent);
        if (!s) return s;
    }
    return {};
}

}  // namespace markings
