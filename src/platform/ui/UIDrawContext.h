// What a widget needs to put its geometry into its draw block: where its
// local space lands on the screen and the alpha it inherits. (Its panel's
// clip rectangle is applied when the block joins the frame's list.)
#pragma once
#include "platform/math/Color.h"
#include "platform/math/Geometry.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/RenderFrame.h"
#include "platform/ui/UIDrawBlock.h"

class Texture;

class UIDrawContext {
public:
    UIDrawContext(UIDrawBlock& block, const Matrix4x4& localToPixels, float alpha, float pixelsPerUnit)
        : block_(block), toPixels_(localToPixels), alpha_(alpha), pixelsPerUnit_(pixelsPerUnit) {}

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

    UIDrawBlock& block_;
    Matrix4x4 toPixels_;
    float alpha_;
    float pixelsPerUnit_;
};
