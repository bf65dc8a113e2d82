// The interface atlas: every sprite the screens ask for is there, inside the
// picture, apart from its neighbours, drawn, and white where it is tinted.
#include <gtest/gtest.h>

#include "tools/artgen/PngFile.h"

namespace {

// Names the atlas must contain. Sprites beyond these are allowed, and the geometry and drawing
// tests cover them too, because those walk the atlas's own list.
const char* const kRequired[] = {
    "white", "panel", "panel_border", "button", "button_shadow", "circle", "round_button", "toggle_on",
    "toggle_off", "progress_bg", "progress_fill", "slider_knob", "star_filled", "star_empty", "coin",
    "letter", "license_badge", "lock", "check", "cross", "arrow_left", "arrow_right", "arrow_up",
    "arrow_down", "back", "direction_arrow", "steering_wheel", "pedal_forward", "pedal_brake", "forks_up",
    "forks_down", "tilt_back", "tilt_forward", "camera_rotate_left", "camera_rotate_right", "camera_iso",
    "camera_top", "camera_first_person", "camera_forks", "mirror", "pause", "play", "restart", "home",
    "settings", "sound_on", "sound_off", "music_on", "music_off", "controls_wheel", "controls_buttons",
    "controls_slider", "sensitivity_normal", "sensitivity_high", "difficulty_easy", "difficulty_normal",
    "difficulty_hard", "quality", "language", "trophy", "leaderboard", "shop", "loot_pallet",
    "loot_box_closed", "loot_box_open", "gift", "advert", "timer", "crash", "pallet", "poster",
    "checkpoint_flag", "finish_flag", "snowball", "nutcracker", "pedestrian", "bell", "info", "question",
    "exit", "letter_tile_0", "letter_tile_1", "letter_tile_2", "letter_tile_3", "shine", "confetti",
};

// These sprites must also carry a border in the description.
const char* const kSliced[] = {"panel", "panel_border", "button", "button_shadow", "progress_bg", "progress_fill"};

// In atlas pixels, with y counted down from the top as in PngFile::At; x + w and y + h lie just
// outside the sprite.
struct Rect {
    int x, y, w, h;
};

// Loads the description first and then the picture it names. The rectangles are copied out by
// sprite name for the geometry checks, while tint and border are still read from the document.
class UiAtlas : public ::testing::Test {
protected:
    void SetUp() override {
        doc = LoadJson(TexturesDir() + "/ui_atlas.json");
        ASSERT_TRUE(doc.is_object());
        auto png = PngFile::Load(TexturesDir() + "/" + doc["image"].get<std::string>());
        ASSERT_TRUE(png.has_value());
        atlas = std::move(*png);
        for (const auto& [name, s] : doc["sprites"].items()) rects[name] = {s["x"], s["y"], s["w"], s["h"]};
    }

    nlohmann::json doc;
    PngFile atlas;
    std::map<std::string, Rect> rects;
};

TEST_F(UiAtlas, HasEverySpriteTheScreensUse) {
    // count() does not add missing names as [] would, and the expectation does not stop the loop,
    // so one run reports every missing sprite.
    for (const char* name : kRequired) EXPECT_TRUE(rects.count(name)) << name;
    EXPECT_EQ(doc["size"][0], atlas.width);
    EXPECT_EQ(doc["size"][1], atlas.height);
    EXPECT_LE(atlas.width, 2048);
    EXPECT_LE(atlas.height, 2048);
}

TEST_F(UiAtlas, SpritesLieInsideAndKeepTheirPaddingApart) {
    const int gap = doc["padding"];
    EXPECT_GE(gap, 2);
    for (const auto& [name, r] : rects) {
        SCOPED_TRACE(name);
        EXPECT_GT(r.w, 0);
        EXPECT_GT(r.h, 0);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        // Ending exactly on the atlas edge is allowed, since the far edge is exclusive.
        EXPECT_LE(r.x + r.w, atlas.width);
        EXPECT_LE(r.y + r.h, atlas.height);
    }
    for (auto a = rects.begin(); a != rects.end(); ++a) {
        // Starting after a visits each pair once and never compares a sprite with itself.
        for (auto b = std::next(a); b != rects.end(); ++b) {
            const Rect& p = a->second;
            const Rect& q = b->second;
            // Two rectangles are apart when the full gap separates them along at least one axis.
            // With a gap of 2, a sprite at x = 0 and 100 wide clears one at x = 102 but not one at
            // x = 101, unless they are also apart vertically.
            bool apart = p.x + p.w + gap <= q.x || q.x + q.w + gap <= p.x || p.y + p.h + gap <= q.y ||
                         q.y + q.h + gap <= p.y;
            EXPECT_TRUE(apart) << a->first << " and " << b->first << " overlap or touch";
        }
    }
}

TEST_F(UiAtlas, SlicedSpritesHaveBordersThatLeaveAMiddle) {
    for (const char* name : kSliced) {
        SCOPED_TRACE(name);
        const auto& s = doc["sprites"][name];
        // Must stop the test here, because the border is read right below.
        ASSERT_TRUE(s.contains("border"));
        const auto& b = s["border"];
        EXPECT_GT(b["left"].get<int>(), 0);
        // Strictly less, so that at least one pixel column is left to stretch: borders of 20 and
        // 20 need a width of 41 or more.
        EXPECT_LT(b["left"].get<int>() + b["right"].get<int>(), s["w"].get<int>());
        EXPECT_LT(b["top"].get<int>() + b["bottom"].get<int>(), s["h"].get<int>());
    }
}

TEST_F(UiAtlas, SpritesAreDrawnAndTintedOnesAreWhite) {
    for (const auto& [name, r] : rects) {
        SCOPED_TRACE(name);
        bool tint = doc["sprites"][name]["tint"];
        int visible = 0;
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                auto p = atlas.At(x, y);
                // Faint pixels are neither counted as drawn nor judged for colour, so a soft edge
                // cannot fail the whiteness check.
                if (p[3] < 64) continue;
                ++visible;
                if (tint) {
                    ASSERT_GE(std::min({p[0], p[1], p[2]}), 170) << "dark pixel at " << x << "," << y;
                }
            }
        }
        // More than a twentieth must be drawn. For 128 by 128 that is 16384 / 20 = 819 after
        // integer division, so 820 pixels; for a 4 by 4 sprite the limit is 0 and one pixel is
        // enough.
        EXPECT_GT(visible, r.w * r.h / 20) << "almost empty";
    }
}

TEST_F(UiAtlas, IconsAreLargeEnoughForFullHd) {
    // A missing name makes [] add a rectangle of zeros, which fails the size check.
    EXPECT_GE(rects["steering_wheel"].w, 512);
    for (const char* name : {"coin", "star_filled", "lock", "pause", "settings", "trophy", "loot_box_closed", "pedal_forward"}) {
        EXPECT_GE(rects[name].w, 128) << name;
        EXPECT_GE(rects[name].h, 128) << name;
    }
    // Each pixel must be pure opaque white, stricter than the 170 that tinted sprites need. If the
    // sprite is missing, the width check fails and the loops below do nothing.
    const Rect& white = rects["white"];
    EXPECT_EQ(white.w, 4);
    for (int y = white.y; y < white.y + white.h; ++y)
        for (int x = white.x; x < white.x + white.w; ++x) EXPECT_EQ(atlas.At(x, y), (std::array<int, 4>{255, 255, 255, 255}));
}

}  // namespace
