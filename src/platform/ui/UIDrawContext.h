// What a widget needs to put its geometry into the frame's draw list: where
// its local space lands on the screen, the clip rectangle of its panel and
// the alpha it inherits.
#pragma once
#include "platform/math/Color.h"
#include "platform/math/Geometry.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/RenderFrame.h"

class Texture;

class UIDrawContext {
public:
    UIDrawContext(UIDrawList& list, const Matrix4x4& localToPixels, const Rect& clip, float alpha, float pixelsPerUnit)
        : list_(list), toPixels_(localToPixels), clip_(clip), alpha_(alpha), pixelsPerUnit_(pixelsPerUnit) {}

    // A quad between two corners of the widget's local space (virtual
    // units); its four corners go through the widget's full transform, so
    // rotated and scaled widgets come out right.
    void Quad(Vector2 localMin, Vector2 localMax, const Rect& uv, Color color, const Texture* texture);
    // A quad whose corners are given in pixels already (glyphs).
    void PixelQuad(const Rect& pixels, const Rect& uv, Color color, const Texture* texture);

    Vector2 ToPixels(Vector2 local) const;
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    float alpha() const { return alpha_; }
    const Matrix4x4& localToPixels() const { return toPixels_; }

private:
    void Emit(const Vector2 (&corners)[4], const Rect& uv, Color color, const Texture* texture);

    UIDrawList& list_;
    Matrix4x4 toPixels_;
    Rect clip_;
    float alpha_;
    float pixelsPerUnit_;
};
