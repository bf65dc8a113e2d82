/*
 * Turns a screen size into one scale factor, by height or by width, and derives the virtual screen
 * size from it. While enabled, the component is registered with the interface system, which reads
 * its depth and scale at each layout.
 */
#include "platform/ui/UIRoot.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UISystem.h"

REGISTER_COMPONENT(UIRoot);

void UIRoot::Reflect(TypeBuilder<UIRoot>& t) {
    t.field("manualHeight", &UIRoot::manualHeight);
    t.field("manualWidth", &UIRoot::manualWidth);
    t.field("fitHeight", &UIRoot::fitHeight);
    t.field("fitWidth", &UIRoot::fitWidth);
    t.field("fitWidthBelowAspect", &UIRoot::fitWidthBelowAspect);
    t.field("depth", &UIRoot::depth);
    t.readonly("pixelsPerUnit", [](const UIRoot& r) { return r.PixelsPerUnit(); });
}

// With both flags off the height still decides. The aspect decides only when height alone is
// fitted: 1024x768 has 1.33, below 1.5, so the scale is 1024 / 1620 = 0.63 instead of 768 / 1080 =
// 0.71.
bool UIRoot::FitsWidth(int w, int h) const {
    if (fitWidth && !fitHeight) return true;
    if (!fitHeight) return false;
    const float aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
    return fitWidth || aspect < fitWidthBelowAspect;
}

float UIRoot::PixelsPerUnit(int w, int h) const {
    const float byHeight = static_cast<float>(h) / std::max(manualHeight, 1.0f);
    const float byWidth = static_cast<float>(w) / std::max(manualWidth, 1.0f);
    // The smaller scale wins, so neither manual size overflows the screen.
    if (fitHeight && fitWidth) return std::min(byHeight, byWidth);
    return FitsWidth(w, h) ? byWidth : byHeight;
}

float UIRoot::PixelsPerUnit() const { return PixelsPerUnit(Screen::width(), Screen::height()); }

Vector2 UIRoot::VirtualSize() const {
    const float s = PixelsPerUnit();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

void UIRoot::OnEnable() {
    if (auto* ui = Engine::Get().GetSystem<UISystem>()) ui->AddRoot(*this);
}

void UIRoot::OnDisable() {
    if (auto* ui = Engine::Get().GetSystem<UISystem>()) ui->RemoveRoot(*this);
}
