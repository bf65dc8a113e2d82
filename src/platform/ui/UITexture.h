// A whole texture on the interface: a picture by name, or a camera's render
// texture (the forks camera's mirror), with a uv rectangle.
#pragma once
#include <memory>
#include <string>

#include "platform/ui/UIWidget.h"

class Texture;

class UITexture : public UIWidget {
    COMPONENT(UITexture)
public:
    std::string texture;  // resolved through UI::FindTexture
    Rect uvRect{0, 0, 1, 1};
    // A render texture shown here is kept at the size it covers on the
    // screen (drawable pixels), so its camera draws no pixel that is not seen.
    bool fitRenderTexture = false;

    // Shows a texture made at run time; it wins over the name.
    void SetMainTexture(std::shared_ptr<Texture> t) { main_ = std::move(t); }
    const Texture* mainTexture();

    void OnFill(UIDrawContext& context) override;
    void OnPlaced() override;

protected:
    bool FillStateChanged() override;

private:
    Texture* Shown();

    std::shared_ptr<Texture> main_, named_;
    std::string resolved_;
    // What the quad was last filled with.
    const Texture* drawnTexture_ = nullptr;
    Rect drawnUv_;
    bool drawn_ = false;
};
