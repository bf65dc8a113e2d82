// The base of everything the interface draws, and on its own an invisible
// rectangle that can take touches. Sizes and positions are virtual pixels
// of the UIRoot above it; the position is the object's local position.
#pragma once
#include <array>

#include "platform/engine/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Geometry.h"
#include "platform/math/Matrix4x4.h"
#include "platform/ui/UIDrawBlock.h"

class UIDrawContext;

class UIWidget : public Behaviour {
    COMPONENT(UIWidget)
public:
    float width = 100;
    float height = 100;
    Vector2 pivot{0.5f, 0.5f};  // 0..1 within the rectangle; (0.5, 0.5) is the centre
    int depth = 0;              // higher draws on top (within its panel)
    Color color = Color::white();
    float alpha = 1;            // multiplies this widget and everything below it
    bool raycastTarget = false; // takes touches (widgets with a button or listener always do)

    // The rectangle in local space: x, y of the bottom-left corner.
    Rect localRect() const;
    // Corners in screen pixels as last laid out (bottom-left, bottom-right,
    // top-right, top-left); zero before the first layout.
    const std::array<Vector2, 4>& screenCorners() const { return screenCorners_; }
    Rect screenRect() const { return BoundsOf(screenCorners_); }
    static Rect BoundsOf(const std::array<Vector2, 4>& corners);
    // True while a touch (or an automation press) holds this widget.
    bool IsPressed() const { return pressCount_ > 0; }

    // Local geometry; the base draws nothing.
    virtual void OnFill(UIDrawContext& context) {}
    // Called before drawing when the widget is visible (labels lay out here).
    virtual void OnLayout(float pixelsPerUnit) {}
    // Called after OnLayout once the screen corners are known.
    virtual void OnPlaced() {}

    void OnDisable() override;

protected:
    // Whether anything OnFill reads besides the fields above and the place
    // the widget is drawn at changed since the last call; the answer
    // remembers what it saw. Drawn geometry is kept until this or those
    // change, so every widget that overrides OnFill overrides this too (the
    // default refills every frame, which is always right).
    virtual bool FillStateChanged() { return true; }

private:
    friend class UISystem;
    // Everything of the base and the frame that the geometry depends on.
    // Plain floats, compared as bytes.
    struct FillKey {
        Matrix4x4 toPixels;
        float alpha = 0, pixelsPerUnit = 0, width = 0, height = 0;
        Vector2 pivot;
        Color color;
    };
    enum class BlockChange { None, Vertices, Shape };
    // Refills the draw block when what it shows may have changed.
    BlockChange RefreshBlock(const Matrix4x4& toPixels, float alpha, float pixelsPerUnit);

    std::array<Vector2, 4> screenCorners_{};
    int pressCount_ = 0;
    FillKey fillKey_;
    bool blockFilled_ = false;
    UIDrawBlock block_, spare_;
};
