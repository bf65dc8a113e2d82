// The base of everything the interface draws, and on its own an invisible
// rectangle that can take touches. Sizes and positions are virtual pixels
// of the UIRoot above it; the position is the object's local position.
#pragma once
#include <array>

#include "platform/engine/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Geometry.h"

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

    void OnDisable() override;

private:
    friend class UISystem;
    std::array<Vector2, 4> screenCorners_{};
    int pressCount_ = 0;
};
