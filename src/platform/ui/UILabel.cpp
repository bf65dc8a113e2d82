/*
 * Lays out marked-up text and draws it as glyph quads. UpdateLayout parses the text, builds a
 * layout in pixels and applies the overflow mode, but returns early while its inputs match the
 * stored signature. FillStateChanged watches the layout's version and the placement settings
 * outside that signature, such as alignment and effect. OnFill refreshes the layout, then runs
 * DrawPass for the effect copies and once for the text, dividing by ppu_ because the context takes
 * local units.
 */
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "platform/font/FontAtlas.h"
#include "platform/ui/UIDrawContext.h"
#include "platform/ui/UIFonts.h"

REGISTER_COMPONENT(UILabel);

void UILabel::Reflect(TypeBuilder<UILabel>& t) {
    t.base<UIWidget>();
    t.field("text", &UILabel::text);
    t.field("bold", &UILabel::bold);
    t.field("fontSize", &UILabel::fontSize);
    t.field("alignment", &UILabel::alignment);
    t.field("verticalAlignment", &UILabel::verticalAlignment);
    t.field("overflow", &UILabel::overflow);
    t.field("spacingY", &UILabel::spacingY);
    t.field("maxLineCount", &UILabel::maxLineCount);
    t.field("effect", &UILabel::effect);
    t.field("effectColor", &UILabel::effectColor);
    t.field("effectDistance", &UILabel::effectDistance);
    t.field("supportEncoding", &UILabel::supportEncoding);
    t.readonly("shownText", &UILabel::shownText);
}

std::string UILabel::shownText() const { return supportEncoding ? UIMarkup::Strip(text) : text; }

// The layout is in pixels. ppu_ is above zero, since UpdateLayout replaces any other scale by 1.
Vector2 UILabel::printedSize() const { return {layout_.width / ppu_, layout_.height / ppu_}; }

UILabel::Signature UILabel::CurrentSignature(float ppu) const {
    return {text, bold, supportEncoding, fontSize, width, height, spacingY, ppu, static_cast<int>(overflow), maxLineCount};
}

TextLayout UILabel::LayoutAt(int pixelSize, float ppu) const {
    TextLayoutSettings s;
    s.pixelSize = pixelSize;
    // 0 means no wrapping, so the wrapping modes ask for at least 1 pixel even when the label has
    // no width.
    s.maxWidth = overflow == Overflow::ResizeFreely ? 0 : std::max(width * ppu, 1.0f);
    s.lineSpacing = spacingY * ppu;
    s.maxLines = maxLineCount;
    return UITextLayout::Build(styled_, s);
}

// Compared field by field: building a signature would copy the text every frame.
bool UILabel::Unchanged(float ppu) const {
    // The default signature has overflow -1, which no enumerator has, so the first call lays out
    // even an empty label. The text is compared last, once the cheap fields agree.
    const Signature& s = signature_;
    return s.ppu == ppu && s.fontSize == fontSize && s.width == width && s.height == height && s.bold == bold &&
           s.encoding == supportEncoding && s.spacing == spacingY && s.overflow == static_cast<int>(overflow) &&
           s.maxLines == maxLineCount && s.text == text;
}

void UILabel::UpdateLayout(float ppu) {
    if (Unchanged(ppu)) return;
    ppu_ = ppu > 0 ? ppu : 1;
    styled_ = UIMarkup::Parse(text, bold, supportEncoding);
    // A fontSize of 40 at 1.5 pixels per unit gives 60 pixels.
    pixelSize_ = std::max(1, static_cast<int>(std::lround(fontSize * ppu_)));
    layout_ = LayoutAt(pixelSize_, ppu_);
    // Half a pixel of slack, so that rounding does not shrink or cut text that just fits.
    const float boxW = width * ppu_ + 0.5f, boxH = height * ppu_ + 0.5f;
    if (overflow == Overflow::ShrinkContent) {
        // Smaller until the text fits and no word had to be broken inside.
        while (pixelSize_ > 6 && (layout_.height > boxH || layout_.width > boxW || layout_.brokenWords > 0)) {
            // Steps of about a sixteenth: 60 goes to 57, then 54, and below 32 the step is 1. The
            // loop stops at 6 pixels even if the text still does not fit, and text that starts at
            // 6 or less is not shrunk.
            pixelSize_ -= std::max(1, pixelSize_ / 16);
            layout_ = LayoutAt(pixelSize_, ppu_);
        }
    } else if (overflow == Overflow::ClampContent && layout_.lineHeight > 0) {
        const float room = boxH - (layout_.height - layout_.lineHeight * static_cast<float>(layout_.lines.size() - 1));
        const size_t fit = room < 0 ? 0 : static_cast<size_t>(room / layout_.lineHeight) + 1;
        if (layout_.lines.size() > fit) {
            layout_.lines.resize(fit);
            layout_.truncated = true;
        }
    } else if (overflow == Overflow::ResizeFreely) {
        width = layout_.width / ppu_;
        height = layout_.height / ppu_;
    } else if (overflow == Overflow::ResizeHeight) {
        height = layout_.height / ppu_;
    }
    // Taken after the overflow step, which may have written width and height; an earlier signature
    // would not match at the next call and the text would be laid out twice. It stores the ppu as
    // passed in, since that is what Unchanged compares.
    signature_ = CurrentSignature(ppu);
    ++layoutVersion_;
}

// Compares and stores in one go, so a change is reported once and a second call answers false. The
// first call answers true, because drawn_ starts with version 0 and layoutVersion_ with 1.
bool UILabel::FillStateChanged() {
    const Color& c = effectColor;
    const Drawn now{layoutVersion_, alignment, verticalAlignment, effect, {c.r, c.g, c.b, c.a},
                    {effectDistance.x, effectDistance.y}};
    if (now == drawn_) return false;
    drawn_ = now;
    return true;
}

void UILabel::OnFill(UIDrawContext& context) {
    // Costs only the comparison when OnLayout has already handled the current values.
    UpdateLayout(context.pixelsPerUnit());
    if (effect != Effect::None) {
        const Vector2 d{effectDistance.x * ppu_, effectDistance.y * ppu_};
        if (effect == Effect::Shadow) {
            // A positive y distance points down here: {2, 2} at 1.5 pixels per unit shifts the
            // copy 3 pixels right and 3 down.
            DrawPass(context, {d.x, -d.y}, &effectColor);
        } else {
            // One copy towards each diagonal makes the outline, so an outlined label costs five
            // passes.
            for (Vector2 o : {Vector2{d.x, d.y}, Vector2{-d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, -d.y}})
                DrawPass(context, o, &effectColor);
        }
    }
    // Last, so that the text lies over its shadow or outline.
    DrawPass(context, {0, 0}, nullptr);
}

// One pass over the glyphs; `tint` draws everything in one colour (effects).
void UILabel::DrawPass(UIDrawContext& context, Vector2 offset, const Color* tint) const {
    // Both faces are required even if the text uses one, since markup can mix them within a line.
    FontAtlas* fonts[2] = {UIFonts::Get(false), UIFonts::Get(true)};
    if (!fonts[0] || !fonts[1]) return;
    const Rect box = localRect();
    const float left = box.x * ppu_, right = box.xMax() * ppu_, top = box.yMax() * ppu_, bottom = box.y * ppu_;
    float blockTop = top;
    // With top 60, bottom 0 and a block 40 high, the block starts at 30 + 20 = 50, which leaves 10
    // above and 10 below.
    if (verticalAlignment == VerticalAlignment::Middle) blockTop = (top + bottom) * 0.5f + layout_.height * 0.5f;
    if (verticalAlignment == VerticalAlignment::Bottom) blockTop = bottom + layout_.height;
    const float inv = 1.0f / ppu_;
    auto colorOf = [&](size_t source) {
        // Effects ignore markup colours but keep the label's alpha, so a shadow fades together
        // with its text.
        if (tint) return Color(tint->r, tint->g, tint->b, tint->a * color.a);
        const StyledChar& c = styled_[source];
        return c.hasColor ? Color(c.color.r, c.color.g, c.color.b, c.color.a * color.a) : color;
    };
    for (size_t i = 0; i < layout_.lines.size(); ++i) {
        const LaidLine& line = layout_.lines[i];
        float x0 = left;
        if (alignment == Alignment::Center) x0 = (left + right - line.width) * 0.5f;
        if (alignment == Alignment::Right) x0 = right - line.width;
        // Whole pixels keep the glyphs sharp.
        x0 = std::round(x0 + offset.x);
        const float baseline =
            std::round(blockTop - layout_.ascender - layout_.lineHeight * static_cast<float>(i) + offset.y);
        for (const LaidGlyph& g : line.glyphs) {
            // Page numbers belong to one atlas, so the face is picked for each glyph from the
            // character it came from.
            const Texture* page = fonts[styled_[g.source].bold ? 1 : 0]->page(g.glyph->page).get();
            const Vector2 a{(x0 + g.rect.x) * inv, (baseline + g.rect.y) * inv};
            const Vector2 b{(x0 + g.rect.xMax()) * inv, (baseline + g.rect.yMax()) * inv};
            context.Quad(a, b, g.glyph->uv, colorOf(g.source), page);
        }
        for (const LaidBar& bar : line.bars) {
            const Vector2 a{(x0 + bar.x0) * inv, (baseline + bar.y) * inv};
            const Vector2 b{(x0 + bar.x1) * inv, (baseline + bar.y + bar.thickness) * inv};
            context.Quad(a, b, Rect(0, 0, 1, 1), colorOf(bar.source), nullptr);
        }
    }
}
