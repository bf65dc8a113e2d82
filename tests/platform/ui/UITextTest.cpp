/*
 * Checks how label text gets from markup and localisation keys to laid-out lines and drawn quads.
 * A typical test sets a label's fields, steps one frame and then reads back the layout, the shown
 * text or the draw list. Language and culture are set through static calls that outlast a single
 * label, so the fixture resets them around each test. Two helpers support the rest: one scans
 * source and scene files for the keys they ask for, the other turns laid-out glyphs back into
 * UTF-8 for comparison.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <unicode/unistr.h>

#include "platform/loc/Localization.h"
#include "platform/text/Culture.h"
#include "platform/ui/Loc.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILocalize.h"
#include "platform/ui/UIMarkup.h"
#include "platform/ui/UITextLayout.h"
#include "UITestFixture.h"
#include "support/TestPaths.h"

namespace {
class UITextTest : public UITestFixture {
protected:
    void SetUp() override {
        UITestFixture::SetUp();
        Loc::Reset();
    }
    // The resets are here and not at the end of the test bodies because a failed ASSERT leaves the
    // body early, while TearDown still runs. Otherwise a culture or language chosen by one test
    // could leak into the next.
    void TearDown() override {
        Loc::Reset();
        text::Culture::UseEnvironment();
        UITestFixture::TearDown();
    }
};

TEST_F(UITextTest, MarkupColoursStrikesAndIsRemovedFromTheShownText) {
    const std::vector<StyledChar> s = UIMarkup::Parse("a[ff0000]b[s]c[/s][-]d[zz]", false);
    // An ASSERT, since the checks below index into the vector. The four letters plus the four
    // characters of "[zz]", which is no known code and so stays literal, make 8.
    ASSERT_EQ(s.size(), 8u);  // a b c d [ z z ]
    EXPECT_FALSE(s[0].hasColor);
    EXPECT_TRUE(s[1].hasColor);
    EXPECT_EQ(s[1].color, Color(1, 0, 0, 1));
    // "c" sits inside both codes: the strike is added to the open colour and does not replace it.
    EXPECT_TRUE(s[2].strike && s[2].hasColor);
    EXPECT_FALSE(s[3].strike || s[3].hasColor);
    EXPECT_EQ(UIMarkup::Strip("[s]Finish in 01:30[/s] [00FF0080]ok[-][b]![/b]"), "Finish in 01:30 ok!");
    // A "[-]" with no colour open is still removed, which leaves the two spaces around it. Five
    // digits make no colour code, so "[12345]" stays.
    EXPECT_EQ(UIMarkup::Strip("[unknown] [-] [12345]"), "[unknown]  [12345]");
}

TEST_F(UITextTest, WrappedStruckTextKeepsItsColourOnEveryLine) {
    UILabel* label = Make<UILabel>("Task", {0, 0, 0}, 300, 400);
    label->fontSize = 40;
    label->overflow = UILabel::Overflow::ClampContent;
    label->text = "[2E7D32][s]Deliver every pallet to its zone[/s][-]";
    Frames(1);
    const TextLayout& layout = label->layout();
    // With a single line the test would say nothing about carrying the style across a wrap.
    ASSERT_GE(layout.lines.size(), 2u);
    // The label's width is in virtual units but the layout measures in pixels, so the limit has to
    // be converted before comparing.
    const float maxWidth = 300 * root->PixelsPerUnit();
    for (const LaidLine& line : layout.lines) {
        EXPECT_LE(line.width, maxWidth + 0.5f);
        ASSERT_EQ(line.bars.size(), 1u);  // one strike bar per line
        EXPECT_NEAR(line.bars[0].x1 - line.bars[0].x0, line.width, 2.0f);
    }
    // Every drawn quad, glyph or bar, is in the code's green.
    const UIDrawList& list = *UI::CurrentDrawList();
    // An empty list would let the loop below pass without checking a single vertex.
    ASSERT_FALSE(list.vertices.empty());
    for (const UIVertex& v : list.vertices) EXPECT_EQ(v.color, Color::FromBytes(0x2E, 0x7D, 0x32)) << v.pos.x;
    EXPECT_EQ(label->shownText(), "Deliver every pallet to its zone");
    EXPECT_EQ(label->layout().missingGlyphs, 0);
}

// The four labels share one text and font size and differ in overflow mode and box. They may
// overlap, because only their layout and size are read.
TEST_F(UITextTest, OverflowModes) {
    const std::string longText = "Park the forklift on the finish line to end the level";
    UILabel* shrink = Make<UILabel>("Shrink", {0, 0, 0}, 400, 60);
    UILabel* clamp = Make<UILabel>("Clamp", {0, 0, 0}, 400, 60);
    UILabel* resize = Make<UILabel>("Resize", {0, 0, 0}, 10, 10);
    UILabel* grow = Make<UILabel>("Grow", {0, 0, 0}, 400, 10);
    for (UILabel* l : {shrink, clamp, resize, grow}) {
        l->text = longText;
        l->fontSize = 40;
    }
    shrink->overflow = UILabel::Overflow::ShrinkContent;
    clamp->overflow = UILabel::Overflow::ClampContent;
    resize->overflow = UILabel::Overflow::ResizeFreely;
    grow->overflow = UILabel::Overflow::ResizeHeight;
    Frames(1);
    const float ppu = root->PixelsPerUnit();
    EXPECT_LT(shrink->printedPixelSize(), static_cast<int>(40 * ppu));
    EXPECT_LE(shrink->layout().height, 60 * ppu + 0.5f);
    // A box 60 high has room for one line at size 40 but not for two, so the clamped label drops
    // the rest of the text.
    EXPECT_EQ(clamp->layout().lines.size(), 1u);
    EXPECT_EQ(resize->layout().lines.size(), 1u);
    // The box starts at 10 by 10 and takes the size of the unwrapped text, so the width grows past
    // the 400 the other labels have.
    EXPECT_GT(resize->width, 400);
    EXPECT_NEAR(resize->height, resize->printedSize().y, 1e-3f);
    // Here the width still wraps the text, and the height grows from 10 to whatever the wrapped
    // lines need.
    EXPECT_GE(grow->layout().lines.size(), 3u);
    EXPECT_NEAR(grow->height, grow->printedSize().y, 1e-3f);
}

TEST_F(UITextTest, JapaneseWrapsBetweenCharacters) {
    UILabel* label = Make<UILabel>("Dialogue", {0, 0, 0}, 260, 600);
    label->overflow = UILabel::Overflow::ClampContent;
    label->text = "パレットをすべてゾーンに運んでください";
    Frames(1);
    // The text has no spaces, so a second line can only come from a break between two characters.
    EXPECT_GE(label->layout().lines.size(), 2u);
    EXPECT_EQ(label->layout().missingGlyphs, 0);
}

TEST_F(UITextTest, NumbersFollowTheDevicesCulture) {
    UILabel* cash = Make<UILabel>("Cash", {0, 0, 0}, 600, 80);
    struct Case {
        const char* culture;
        const char* shown;
    };
    // One number with four group separators: comma, no-break space, full stop and narrow no-break
    // space.
    for (const Case& c : {Case{"en-US", "$1,031"}, Case{"pl-PL", "$1\u00A0031"}, Case{"de-DE", "$1.031"},
                          Case{"fr-FR", "$1\u202F031"}}) {
        SCOPED_TRACE(c.culture);
        text::Culture::SetCurrent(c.culture);
        // The dollar sign is a fixed prefix, so only the grouping varies. The text is formatted
        // anew in each round because a string already assigned does not follow a later culture
        // change.
        cash->text = "$" + text::FormatNumberN0(1031);
        Frames(1);
        EXPECT_EQ(cash->shownText(), c.shown);
        // The separators exist in the interface fonts.
        EXPECT_EQ(cash->layout().missingGlyphs, 0);
    }
}

TEST_F(UITextTest, LocalizedLabelsSwitchLanguageAtOnceAndMissingKeysShowTheKey) {
    UILabel* title = Make<UILabel>("Title", {0, 0, 0}, 600, 80);
    auto* loc = title->gameObject()->AddComponent<UILocalize>();
    loc->SetKey("UI_Pause_Title");
    EXPECT_EQ(title->text, "Paused");
    ASSERT_TRUE(Loc::SetLanguage("Polski"));
    EXPECT_EQ(title->text, "Pauza");  // no frame needed
    // A hidden label catches up when it is shown again.
    title->gameObject()->SetActive(false);
    ASSERT_TRUE(Loc::SetLanguage("日本語"));
    // While inactive the label keeps its Polish text; activating it is what brings in the current
    // language.
    EXPECT_EQ(title->text, "Pauza");
    title->gameObject()->SetActive(true);
    EXPECT_EQ(title->text, "一時停止");
    // An unknown key is shown as the text itself and logged, so the gap is visible on screen and
    // in the log.
    loc->SetKey("NoSuchKeyAnywhere");
    EXPECT_EQ(title->text, "NoSuchKeyAnywhere");
    EXPECT_TRUE(LogCapture::Contains("Localization key not found: NoSuchKeyAnywhere"));
}

// Keys that the game's code and data ask for: lookups in the sources and the
// key fields of localized labels in scene and prefab files.
std::set<std::string> KeysUsedUnder(const std::filesystem::path& folder) {
    std::set<std::string> keys;
    // The directory iterator would throw on a missing folder; an empty set is returned instead.
    if (!std::filesystem::exists(folder)) return keys;
    // Matches only a string literal as the sole argument: Loc::Get("UI_X") yields UI_X, while a
    // key held in a variable is not found.
    const std::regex codeCall(R"((?:Loc::Get|SetKey)\(\s*\"([^\"]+)\"\s*\))");
    // Expects "fields" directly after "type". The [^}]* part keeps the match from running past a
    // closing brace into another component's key.
    const std::regex sceneField(R"(\"type\"\s*:\s*\"UILocalize\"\s*,\s*\"fields\"\s*:\s*\{[^}]*\"key\"\s*:\s*\"([^\"]+)\")");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        const bool code = ext == ".cpp" || ext == ".h";
        if (!code && ext != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The whole file is searched at once because a match may span lines. The string needs a
        // name, as the regex iterators point into it.
        const std::string s = text.str();
        const std::regex& pattern = code ? codeCall : sceneField;
        for (std::sregex_iterator it(s.begin(), s.end(), pattern), end; it != end; ++it) keys.insert((*it)[1]);
    }
    return keys;
}

TEST_F(UITextTest, KeyScanFindsLabelsInSceneFiles) {
    const std::set<std::string> keys = KeysUsedUnder(TestPaths::SourceDir() + "/tests/data/ui");
    // Compared against the exact set because a scan that found nothing would let the test of the
    // game's own keys pass over an empty loop.
    EXPECT_EQ(keys, (std::set<std::string>{"DeliverThePalletsLabel", "UI_Common_Restart", "UI_Common_Resume",
                                           "UI_Pause_Title"}));
}

TEST_F(UITextTest, EveryKeyTheGameUsesIsInTheTable) {
    Localization& table = Loc::Current();
    for (const char* folder : {"/src", "/assets"}) {
        for (const std::string& key : KeysUsedUnder(TestPaths::SourceDir() + folder)) {
            // EXPECT and not ASSERT, so that one run lists all the missing keys.
            EXPECT_TRUE(table.HasKey(key)) << "missing key " << key << " (used under " << folder << ")";
        }
    }
}
}  // namespace

namespace {
// The characters from the line's first glyph to its last (spaces have none).
std::string LineText(const std::vector<StyledChar>& text, const LaidLine& line) {
    // front() and back() must not be called on an empty vector.
    if (line.glyphs.empty()) return {};
    std::string out;
    // A glyph's source is an index into the styled text, so the text passed in must be the same
    // parse the line was laid out from. Walking the indices restores inner spaces, as in "der
    // Lenkung", and leaves out those at the line's ends.
    for (size_t i = line.glyphs.front().source; i <= line.glyphs.back().source; ++i) {
        icu::UnicodeString u(static_cast<UChar32>(text[i].codepoint));
        u.toUTF8String(out);
    }
    return out;
}
}  // namespace

// Lines break between words of Latin and Cyrillic text, never inside one
// while a smaller size would fit it; CJK breaks between characters but not
// before closing punctuation or small kana.
TEST_F(UITextTest, LinesBreakWhereTheScriptAllows) {
    struct Case {
        const char* text;
        float width;  // virtual pixels of the label
        std::vector<std::string> lines;
    };
    // In "運んだ。よし" the first line has room for "運んだ", but then "。" would start the next one. So "だ"
    // moves down with it and the first line holds only two characters.
    const Case cases[] = {
        {"Чувствительность", 200, {"Чувствительность"}},
        {"Чувствительность руля", 420, {"Чувствительность", "руля"}},
        {"Empfindlichkeit der Lenkung", 360, {"Empfindlichkeit", "der Lenkung"}},
        {"Follow-the-arrow", 260, {"Follow-the-", "arrow"}},
        // Three characters a line; the full stop and the small "ょ" stay
        // with the character before them.
        {"運んだ。よし", 130, {"運ん", "だ。よ", "し"}},
        {"ちょっと", 70, {"ちょっ", "と"}},
    };
    for (const Case& c : cases) {
        UILabel* label = Make<UILabel>("Case", {0, 0, 0}, c.width, 400);
        label->fontSize = 40;
        label->text = c.text;
        Frames(1);
        const std::vector<StyledChar> styled = UIMarkup::Parse(c.text, false);
        std::vector<std::string> lines;
        for (const LaidLine& line : label->layout().lines) lines.push_back(LineText(styled, line));
        EXPECT_EQ(lines, c.lines) << c.text;
        EXPECT_EQ(label->layout().brokenWords, 0) << c.text;
        // Hidden once checked, so that later frames do not lay out the labels of earlier cases.
        label->gameObject()->SetActive(false);
    }

    // A line as wide as "… prête" but not "… prête !": the French
    // exclamation mark does not start a line after its space; its word goes
    // down with it.
    TextLayoutSettings plain;
    plain.pixelSize = 40;
    const float without = UITextLayout::Build(UIMarkup::Parse("Votre palette est prête", false), plain).width;
    const float with = UITextLayout::Build(UIMarkup::Parse("Votre palette est prête !", false), plain).width;
    TextLayoutSettings narrow = plain;
    // Halfway between the two measured widths, so the line fits "prête" but not "prête !" whatever
    // the font's exact metrics are.
    narrow.maxWidth = (without + with) / 2;
    const std::vector<StyledChar> french = UIMarkup::Parse("Votre palette est prête !", false);
    std::vector<std::string> lines;
    for (const LaidLine& line : UITextLayout::Build(french, narrow).lines) lines.push_back(LineText(french, line));
    EXPECT_EQ(lines, (std::vector<std::string>{"Votre palette est", "prête !"}));
}
