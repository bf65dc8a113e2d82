// A text widget. The text may carry markup (see UIMarkup). Glyphs are
// rasterised at the size the text has on screen, so they stay crisp from
// phone to 1080p sizes; `fontSize` is in virtual pixels.
#pragma once
#include <string>
#include <vector>

#include "platform/ui/UITextLayout.h"
#include "platform/ui/UIWidget.h"

class UILabel : public UIWidget {
    COMPONENT(UILabel)
public:
    enum class Alignment { Left = 0, Center = 1, Right = 2 };
    enum class VerticalAlignment { Top = 0, Middle = 1, Bottom = 2 };
    enum class Overflow {
        ShrinkContent = 0,  // wraps, then shrinks the font until the text fits the rectangle
        ClampContent = 1,   // wraps and drops the lines that do not fit
        ResizeFreely = 2,   // one line per line break; the rectangle takes the text's size
        ResizeHeight = 3,   // wraps at the width; the height grows with the text
    };
    enum class Effect { None = 0, Shadow = 1, Outline = 2 };

    std::string text;
    bool bold = true;
    float fontSize = 40;
    Alignment alignment = Alignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    Overflow overflow = Overflow::ShrinkContent;
    float spacingY = 0;    // extra virtual pixels between lines
    int maxLineCount = 0;  // 0: any number
    Effect effect = Effect::None;
    Color effectColor = Color::black();
    Vector2 effectDistance{2, 2};
    bool supportEncoding = true;

    // The text as the player reads it: markup removed.
    std::string shownText() const;
    // The layout as last drawn (pixels of the screen).
    const TextLayout& layout() const { return layout_; }
    // The text's size in virtual pixels as last laid out.
    Vector2 printedSize() const;
    int printedPixelSize() const { return pixelSize_; }
    // Lays the text out at once for a given screen scale (done every frame by
    // the interface system; tests call it directly).
    void UpdateLayout(float pixelsPerUnit);

    void OnLayout(float pixelsPerUnit) override { UpdateLayout(pixelsPerUnit); }
    void OnFill(UIDrawContext& context) override;

protected:
    bool FillStateChanged() override;

private:
    // What the glyphs were last placed with, besides the layout itself.
    struct Drawn {
        unsigned layoutVersion = 0;
        Alignment alignment = Alignment::Center;
        VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
        Effect effect = Effect::None;
        // Exact values: the math types compare within a tolerance.
        float effectColor[4] = {};
        float effectDistance[2] = {};
        bool operator==(const Drawn&) const = default;
    };

    struct Signature {
        std::string text;
        bool bold = false, encoding = false;
        float fontSize = 0, width = 0, height = 0, spacing = 0, ppu = 0;
        int overflow = -1, maxLines = 0;
    };
    Signature CurrentSignature(float ppu) const;
    bool Unchanged(float ppu) const;
    TextLayout LayoutAt(int pixelSize, float ppu) const;
    void DrawPass(UIDrawContext& context, Vector2 offset, const Color* tint) const;

    std::vector<StyledChar> styled_;
    TextLayout layout_;
    Signature signature_;
    float ppu_ = 1;
    int pixelSize_ = 0;
    unsigned layoutVersion_ = 1;  // counts the layouts
    Drawn drawn_;
};
