/*
 * Draws the control pictures in a design space 100 units across and lists them with their sizes.
 * Each entry pairs a name with a function that takes a canvas, so nothing is drawn until the
 * caller runs it. Pairs such as on and off or left and right share one function with a parameter,
 * which keeps them alike. The steering wheel and the two pedals are in full colour; the rest use
 * white and one light grey.
 */
#include "IconShapes.h"
#include "SpriteDef.h"
#include "Styles.h"

using namespace shapes;

namespace {

constexpr Color kWhite = colors::White;
// Parts of white icons that sit "behind" keep a light grey that still tints.
const Color kWhiteShade = Color::Hex("#D5DAE1");

void White(Canvas& c, const Shape& s) { c.Fill(s, kWhite); }

void BackArrow(Canvas& c) {
    Shape head = RoundPolygon({{10, 34}, {36, 12}, {36, 56}}, 3.f);
    Shape top = RoundRect(30, 26, 60, 42, 4);
    // The arc joins the two bars: radius 21 around y 55 meets the top bar's middle at y 34 and the
    // lower bar at y 76. Move these numbers together or the bend comes apart.
    Shape turn = Arc({60, 55}, 21, 16, -90, 90);
    Shape bottom = Capsule({60, 76}, {34, 76}, 8);
    White(c, head | top | turn | bottom);
}

void DirectionArrow(Canvas& c) {
    std::vector<Vec2> outline{{50, 6}, {90, 88}, {50, 68}, {10, 88}};
    Shape arrow = RoundPolygon(outline, 4.f);
    c.Fill(arrow, kWhite);
    // Intersecting with the arrow keeps the shaded right half inside the rounded outline.
    c.Fill(arrow & Rect(50, 0, 100, 100), kWhiteShade);
}

void SteeringWheel(Canvas& c) {
    Vec2 o{50, 50};
    Shape rim = Ring(o, 41, 13);
    Shape spokes = Capsule({12, 50}, {88, 50}, 5.5f) | Capsule(o, {50, 88}, 6.f);
    // Rim, spokes and hub cast one joint shadow before any of them is drawn, so none of these
    // parts darkens another.
    style::DropShadow(c, rim | spokes | Circle(o, 16), 2.f, 4.f, 0.35f);
    Color rubber = Color::Hex("#30343B");
    // The grown copy underneath stays visible as a thin ink line once the real colour covers its
    // middle. The spokes below use the same trick.
    c.Fill(rim.Grown(1.2f), colors::Ink);
    c.Fill(rim, Paint::Vertical(rim.Bounds(), Color::Hex("#4A5059"), rubber));
    // The 28 marks sit about 12.9 degrees apart and run from radius 36.5 to 45.5, so they centre
    // on the rim's radius of 41.
    for (int i = 0; i < 28; ++i) {
        float a = 360.f * i / 28.f;
        c.Fill(Capsule(o + Direction(a) * 36.5f, o + Direction(a) * 45.5f, 0.9f), rubber.Darker(0.35f).WithAlpha(0.7f));
    }
    c.Fill(Arc(o, 43, 3.5f, 200, 340), kWhite.WithAlpha(0.22f));
    // The rim is already painted, so the spokes are cut off at radius 37; uncut, they reach 38
    // plus their round ends and would run over it.
    c.Fill(spokes.Grown(1.2f) & Circle(o, 37), colors::Ink);
    c.Fill(spokes & Circle(o, 37), Paint::Vertical(spokes.Bounds(), Color::Hex("#5A616B"), Color::Hex("#3A3F47")));
    Shape hub = Circle(o, 16);
    style::Glossy(c, hub, Color::Hex("#FFC21A"), 1.6f);
    c.Fill(Ring(o, 9.5f, 2.4f), Color::Hex("#C98A00"));
    // With y growing downwards, -55 degrees points up and to the right. The knob sits on the rim's
    // radius of 41 and is drawn last to lie on top of it.
    Shape knob = Circle(o + Direction(-55) * 41, 7.5f);
    style::DropShadow(c, knob, 1.5f, 3.f, 0.4f);
    style::Glossy(c, knob, Color::Hex("#E8362E"), 1.4f);
}

void Pedal(Canvas& c, Color base, bool forward) {
    // The shape runs down to y 132, beyond the usual 100. A sprite 160 by 224 pixels and 100 units
    // wide has a scale of 1.6, so it holds 140 units of height.
    Shape pedal = RoundPolygon({{18, 8}, {82, 8}, {92, 132}, {8, 132}}, 12.f);
    style::Piece(c, pedal, base, 3.f);
    for (int i = 0; i < 4; ++i) {
        float y = 82 + i * 12.f;
        c.Fill(Capsule({24, y}, {76, y}, 3.2f), base.Darker(0.3f));
        c.Fill(Capsule({24, y - 2}, {76, y - 2}, 1.4f), base.Lighter(0.35f));
    }
    // Scaling about the centre comes before the shift, so the arrow moves up by a full 8 units.
    // Forward picks -90, which points up.
    Shape arrow = icon::ChunkyArrow(forward ? -90.f : 90.f, 50.f).Scaled(0.9f, {50, 50}).Translated({0, -8});
    c.Fill(arrow.Grown(2.f), base.Darker(0.35f));
    c.Fill(arrow, kWhite);
}

void ForksMove(Canvas& c, bool up) {
    White(c, icon::Forks({16, 88}, 100.f));
    // The arrow shrinks about (50, 50) and then moves, which puts that centre at (77, 40), to the
    // right of the forks.
    Shape arrow = icon::ChunkyArrow(up ? -90.f : 90.f, 54.f).Scaled(0.7f, {50, 50}).Translated({27, -10});
    White(c, arrow);
}

void Tilt(Canvas& c, bool back) {
    // Back leans the mast top towards the rear (left), the forks facing right.
    Vec2 pivot{36, 88};
    White(c, icon::Forks({32, 88}, 70.f).Rotated(back ? -12.f : 12.f, pivot));
    // The arrow turns about the same pivot as the forks, so it traces the path of the lean: -62 to
    // -112 passes over the top to the left, -100 to -50 to the right.
    Shape arrow = back ? icon::CurvedArrow(pivot, 70, 10, -62, -112) : icon::CurvedArrow(pivot, 70, 10, -100, -50);
    White(c, arrow);
}

void CameraRotate(Canvas& c, bool left) {
    White(c, icon::CameraBody({50, 54}, 44));
    // Both arrows sweep 230 degrees, and 140 to 370 is 40 to -190 mirrored left to right. Change
    // one and the other needs the mirrored angles, 180 minus each.
    Shape arrow = left ? icon::CurvedArrow(icon::kCenter, 40, 9, 40, -190) : icon::CurvedArrow(icon::kCenter, 40, 9, 140, 370);
    White(c, arrow);
}

void CameraIso(Canvas& c) {
    Vec2 top{50, 12}, left{14, 32}, right{86, 32}, mid{50, 52}, bottomLeft{14, 72}, bottomRight{86, 72},
        bottom{50, 92};
    // The faces are built from shared corners, with mid in all three, so moving a corner keeps the
    // cube closed.
    Shape lid = RoundPolygon({top, right, mid, left}, 2.f);
    Shape leftFace = RoundPolygon({left, mid, bottom, bottomLeft}, 2.f);
    Shape rightFace = RoundPolygon({mid, right, bottomRight, bottom}, 2.f);
    // Shrinking each face by 2.5 opens a gap of 5 units along the shared edges, which keeps the
    // two white faces apart.
    c.Fill(lid.Grown(-2.5f), kWhite);
    c.Fill(leftFace.Grown(-2.5f), kWhite);
    c.Fill(rightFace.Grown(-2.5f), kWhiteShade);
}

// One corner bracket is drawn four times, a quarter turn further about the centre each time.
void CameraTop(Canvas& c) {
    // A forklift seen from above, framed by viewfinder corners.
    for (int corner = 0; corner < 4; ++corner)
        White(c, Polyline({{10, 30}, {10, 10}, {30, 10}}, 4.5f).Rotated(90.f * corner, icon::kCenter));
    White(c, RoundRect(30, 40, 70, 80, 8) | RoundRect(36, 30, 64, 44, 3));
    White(c, RoundRect(36, 16, 42, 34, 2) | RoundRect(58, 16, 64, 34, 2));
    c.Fill(RoundRect(38, 50, 62, 70, 5), kWhiteShade);
}

void CameraFirstPerson(Canvas& c) { White(c, icon::Eye(icon::kCenter, 84)); }

void CameraForks(Canvas& c) {
    White(c, icon::Forks({10, 90}, 80.f));
    White(c, icon::CameraBody({64, 34}, 44));
}

void Mirror(Canvas& c) {
    Shape glass = RoundRect(8, 18, 92, 62, 20);
    White(c, Capsule({50, 62}, {50, 88}, 5) | RoundRect(34, 84, 66, 92, 4));
    // Subtracting the shrunken glass leaves a frame 6 units wide, and the grey pane fills that
    // hole. The glints are cut 9 units in, so 3 units of grey remain between them and the frame.
    White(c, glass - glass.Grown(-6.f));
    c.Fill(glass.Grown(-6.f), kWhiteShade);
    White(c, (Capsule({24, 52}, {44, 28}, 3) | Capsule({40, 54}, {56, 34}, 3)) & glass.Grown(-9.f));
}

void Pause(Canvas& c) { White(c, RoundRect(22, 16, 42, 84, 7) | RoundRect(58, 16, 78, 84, 7)); }

void Play(Canvas& c) { White(c, RoundPolygon({{26, 12}, {86, 50}, {26, 88}}, 8.f)); }

// The sweep covers 295 degrees, leaving a 65 degree opening that keeps the circle readable as an
// arrow.
void Restart(Canvas& c) { White(c, icon::CurvedArrow(icon::kCenter, 32, 14, -60, 235)); }

void Home(Canvas& c) { White(c, icon::House({50, 52}, 92)); }

void Settings(Canvas& c) { White(c, icon::Gear(icon::kCenter, 44, 8)); }

Shape SoundWaves() { return Arc({48, 50}, 16, 8, -45, 45) | Arc({48, 50}, 32, 8, -50, 50); }

void Sound(Canvas& c, bool on) {
    // The speaker is the same in both states; the waves or the cross take the space to its right.
    White(c, icon::Speaker({46, 50}, 90));
    if (on)
        White(c, SoundWaves());
    else
        White(c, Capsule({62, 36}, {86, 64}, 5) | Capsule({62, 64}, {86, 36}, 5));
}

Shape Notes() {
    Shape a = icon::Note({30, 76}, 92);
    Shape b = icon::Note({70, 68}, 92);
    // The beam's corners are placed by hand for notes at these two positions and this size, so a
    // moved note needs a moved beam.
    Shape beam = RoundPolygon({{38, 18}, {85, 9}, {85, 21}, {38, 30}}, 2.f);
    return a | b | beam;
}

void Music(Canvas& c, bool on) {
    if (on) {
        White(c, Notes());
        return;
    }
    // The larger slash is cut out first and the smaller one drawn inside the cut, so a clear
    // border separates it from the notes although both are white.
    White(c, Notes() - icon::Slash(20.f));
    White(c, icon::Slash(9.f));
}

}  // namespace

SpriteList ControlSprites() {
    // The inner lambda copies angle because it runs after arrow has returned; a reference would
    // point at a dead parameter.
    auto arrow = [](float angle) { return [angle](Canvas& c) { White(c, icon::ChunkyArrow(angle)); }; };
    return {
        {"arrow_left", 160, 160, true, arrow(180.f)},
        {"arrow_right", 160, 160, true, arrow(0.f)},
        {"arrow_up", 160, 160, true, arrow(-90.f)},
        {"arrow_down", 160, 160, true, arrow(90.f)},
        {"back", 160, 160, true, BackArrow},
        {"direction_arrow", 192, 192, true, DirectionArrow},
        {"steering_wheel", 512, 512, false, SteeringWheel},
        {"pedal_forward", 160, 224, false, [](Canvas& c) { Pedal(c, Color::Hex("#34C159"), true); }},
        {"pedal_brake", 160, 224, false, [](Canvas& c) { Pedal(c, Color::Hex("#EB4437"), false); }},
        {"forks_up", 160, 160, true, [](Canvas& c) { ForksMove(c, true); }},
        {"forks_down", 160, 160, true, [](Canvas& c) { ForksMove(c, false); }},
        {"tilt_back", 160, 160, true, [](Canvas& c) { Tilt(c, true); }},
        {"tilt_forward", 160, 160, true, [](Canvas& c) { Tilt(c, false); }},
        {"camera_rotate_left", 160, 160, true, [](Canvas& c) { CameraRotate(c, true); }},
        {"camera_rotate_right", 160, 160, true, [](Canvas& c) { CameraRotate(c, false); }},
        {"camera_iso", 160, 160, true, CameraIso},
        {"camera_top", 160, 160, true, CameraTop},
        {"camera_first_person", 160, 160, true, CameraFirstPerson},
        {"camera_forks", 160, 160, true, CameraForks},
        {"mirror", 160, 160, true, Mirror},
        {"pause", 160, 160, true, Pause},
        {"play", 160, 160, true, Play},
        {"restart", 160, 160, true, Restart},
        {"home", 160, 160, true, Home},
        {"settings", 160, 160, true, Settings},
        {"sound_on", 160, 160, true, [](Canvas& c) { Sound(c, true); }},
        {"sound_off", 160, 160, true, [](Canvas& c) { Sound(c, false); }},
        {"music_on", 160, 160, true, [](Canvas& c) { Music(c, true); }},
        {"music_off", 160, 160, true, [](Canvas& c) { Music(c, false); }},
    };
}
