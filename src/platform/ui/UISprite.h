// A picture from an interface atlas: stretched whole (simple), nine-sliced
// with the atlas' borders kept at their size (sliced), or cut to a part of
// it (filled: horizontal or vertical, `fillAmount` 0..1).
#pragma once
#include <memory>
#include <string>

#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIWidget.h"

class Texture;

class UISprite : public UIWidget {
    COMPONENT(UISprite)
public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 2 };
    enum class FillDirection { Horizontal = 0, Vertical = 1 };
    enum class Flip { Nothing = 0, Horizontally = 1, Vertically = 2, Both = 3 };

    std::string atlas = "ui_atlas";
    std::string spriteName;
    Type type = Type::Simple;
    FillDirection fillDirection = FillDirection::Horizontal;
    float fillAmount = 1;
    bool invert = false;  // fills from the right (or the top)
    Flip flip = Flip::Nothing;

    // The sprite's data, or null when the atlas or the name is unknown (logged once).
    const UISpriteData* sprite();
    const UIAtlas* atlasData();
    // Takes the sprite's size on the sheet.
    void MakePixelPerfect();

    void OnFill(UIDrawContext& context) override;

protected:
    bool FillStateChanged() override;

private:
    // What the geometry was last filled from.
    struct Drawn {
        std::string atlas, spriteName;
        Type type = Type::Simple;
        FillDirection fillDirection = FillDirection::Horizontal;
        float fillAmount = 1;
        bool invert = false;
        Flip flip = Flip::Nothing;
    };

    void FillSimple(UIDrawContext& context, const UISpriteData& s, const Texture* tex) const;
    void FillSliced(UIDrawContext& context, const UISpriteData& s, const Texture* tex) const;
    void FillPart(UIDrawContext& context, const UISpriteData& s, const Texture* tex) const;
    Rect FlippedUv(Rect uv) const;

    std::shared_ptr<UIAtlas> atlas_;
    std::string loadedAtlas_;
    // The sprite found for `foundName_` in the loaded atlas; the lookup by
    // name runs again only when the name or the atlas changes.
    const UISpriteData* found_ = nullptr;
    std::string foundName_;
    bool lookedUp_ = false;
    std::string reported_;
    Drawn drawn_;
};
