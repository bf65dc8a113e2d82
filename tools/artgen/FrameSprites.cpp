/*
 * Paints the interface's stretchable frames and fixed controls by filling shapes on a canvas, in
 * the sprite's own pixel coordinates. Later fills cover earlier ones, so painters with several
 * layers work from shadow or rim to the front. The table at the end ties each painter to a name, a
 * size and, for frames that stretch, a slice border that has to agree with the corner radii used
 * here.
 */
#include "SpriteDef.h"
#include "Styles.h"

using namespace shapes;

namespace {

constexpr Color kWhite = colors::White;

// Panels and buttons are white so the interface can tint them; a light grey
// lower lip gives buttons depth that survives the tint.
void Panel(Canvas& c) { c.Fill(RoundRect(2, 2, 126, 126, 36), kWhite); }

void PanelBorder(Canvas& c) {
    Shape outer = RoundRect(2, 2, 126, 126, 36);
    // Shrinking the white copy by 8 leaves an 8-unit grey rim all round.
    c.Fill(outer, Color::Hex("#C9CED6"));
    c.Fill(outer.Grown(-8), kWhite);
}

void PanelFrame(Canvas& c) { c.Fill(RoundRect(2, 2, 126, 126, 36).Grown(-0.5f).Outline(9), kWhite); }

void Button(Canvas& c) {
    Shape body = RoundRect(2, 2, 126, 126, 40);
    c.Fill(body, Color::Hex("#D3D8DF"));
    // White stops at 116 while the grey body runs on to 126, which leaves a 10-unit lip.
    c.Fill(RoundRect(2, 2, 126, 116, 40), kWhite);
    c.Fill(RoundRect(12, 10, 116, 50, 26), kWhite.WithAlpha(0.55f));
}

void ButtonShadow(Canvas& c) { c.Soft(RoundRect(12, 12, 132, 132, 40), 14, colors::Black.WithAlpha(0.45f)); }

void Circle128(Canvas& c) { c.Fill(Circle({64, 64}, 62), kWhite); }

void RoundButton(Canvas& c) {
    c.Fill(Circle({80, 80}, 76), Color::Hex("#D3D8DF"));
    // Both circles start at y = 4 (80 - 76 and 74 - 70) but end at 156 and 144, so 12 units of
    // grey show below.
    c.Fill(Circle({80, 74}, 70), kWhite);
}

void Toggle(Canvas& c, bool on) {
    Shape track = RoundRect(6, 10, 186, 86, 38);
    style::DropShadow(c, track, 3, 6, 0.25f);
    Color trackColor = on ? Color::Hex("#36C45A") : Color::Hex("#9AA2AD");
    c.Fill(track, style::OutlineOf(trackColor));
    c.Fill(track.Grown(-4), Paint::Vertical(track.Bounds(), trackColor.Darker(0.15f), trackColor.Lighter(0.1f)));
    Vec2 knob{on ? 146.f : 46.f, 48.f};
    c.Soft(Circle(knob + Vec2{0, 3}, 30), 8, colors::Black.WithAlpha(0.35f));
    c.Fill(Circle(knob, 31), Paint::Vertical(Circle(knob, 31).Bounds(), kWhite, Color::Hex("#DDE2E8")));
    // The mark goes on the half the knob has left: the tick spans x 32 to 60 while the knob is at
    // 146, and the ring sits at 146 while the knob is at 46.
    if (on)
        c.Fill(Polyline({{32, 49}, {42, 59}, {60, 37}}, 4.5f), kWhite);
    else
        c.Fill(Ring({146, 48}, 12, 7), kWhite.WithAlpha(0.9f));
}

void ProgressBackground(Canvas& c) { c.Fill(RoundRect(1, 1, 95, 47, 23), kWhite); }

void ProgressFill(Canvas& c) {
    Shape bar = RoundRect(1, 1, 95, 47, 23);
    c.Fill(bar, Color::Hex("#DCE0E6"));
    c.Fill(RoundRect(1, 1, 95, 41, 21), kWhite);
    c.Fill(RoundRect(10, 7, 86, 19, 6), kWhite.WithAlpha(0.6f));
}

void SliderKnob(Canvas& c) {
    Shape knob = Circle({48, 46}, 38);
    c.Soft(knob.Translated({0, 4}), 10, colors::Black.WithAlpha(0.35f));
    c.Fill(knob.Grown(2), Color::Hex("#8D96A3"));
    c.Fill(knob, Paint::Vertical(knob.Bounds(), kWhite, Color::Hex("#D6DBE2")));
    c.Fill(Circle({48, 46}, 14), Color::Hex("#C3C9D2"));
}

// Overshoots the 4 x 4 canvas so that no pixel lies on a softened edge.
void WhitePixel(Canvas& c) { c.Fill(Rect(-1, -1, 5, 5), kWhite); }

}  // namespace

// A slice border must reach past the rounded corner, or stretching would distort it: panel corners
// end at 2 + 36 = 38, inside 44, and button corners at 42, inside 48. Change a radius and its
// border together.
SpriteList FrameSprites() {
    return {
        {"white", 4, 4, true, WhitePixel, SliceBorder{1, 1, 1, 1}, 4.f},
        {"panel", 128, 128, true, Panel, SliceBorder{44, 44, 44, 44}, 128.f},
        {"panel_border", 128, 128, true, PanelBorder, SliceBorder{44, 44, 44, 44}, 128.f},
        {"panel_frame", 128, 128, true, PanelFrame, SliceBorder{44, 44, 44, 44}, 128.f},
        {"button", 128, 128, true, Button, SliceBorder{48, 48, 48, 48}, 128.f},
        {"button_shadow", 144, 144, false, ButtonShadow, SliceBorder{56, 56, 56, 56}, 144.f},
        {"circle", 128, 128, true, Circle128, std::nullopt, 128.f},
        {"round_button", 160, 160, true, RoundButton, std::nullopt, 160.f},
        {"toggle_on", 192, 96, false, [](Canvas& c) { Toggle(c, true); }, std::nullopt, 192.f},
        {"toggle_off", 192, 96, false, [](Canvas& c) { Toggle(c, false); }, std::nullopt, 192.f},
        {"progress_bg", 96, 48, true, ProgressBackground, SliceBorder{24, 22, 24, 22}, 96.f},
        {"progress_fill", 96, 48, true, ProgressFill, SliceBorder{24, 22, 24, 22}, 96.f},
        {"slider_knob", 96, 96, false, SliderKnob, std::nullopt, 96.f},
    };
}
