// A sprite sheet: one texture and the named rectangles on it, read from
// "textures/NAME.json" beside "textures/NAME.png" in the asset roots
// (the build generates "ui_atlas").
#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/core/Result.h"
#include "platform/math/Geometry.h"

class Texture2D;

struct UISpriteData {
    Rect pixels;                   // on the sheet, origin top-left as in the file
    Rect uv;                       // texture coordinates, origin bottom-left
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    bool tint = false;             // white art meant to be coloured
    bool hasBorder() const { return borderLeft + borderBottom + borderRight + borderTop > 0; }
};

class UIAtlas {
public:
    // Loaded once per name; errors name the file and the entry.
    static Result<std::shared_ptr<UIAtlas>> Find(const std::string& name);
    static Result<std::shared_ptr<UIAtlas>> Parse(const std::string& jsonText, const std::string& source,
                                                  std::shared_ptr<Texture2D> texture);

    const UISpriteData* GetSprite(const std::string& name) const;
    const Texture2D* texture() const { return texture_.get(); }
    const std::map<std::string, UISpriteData>& sprites() const { return sprites_; }

private:
    std::shared_ptr<Texture2D> texture_;
    std::map<std::string, UISpriteData> sprites_;
};
