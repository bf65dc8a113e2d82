/*
 * Builds interface nodes by attaching named components, with their properties as JSON, to scene
 * nodes. The widget helpers return a node so that calls can be chained, and the richer ones rest
 * on the simpler: Bar uses Sliced, which uses Sprite. Call makes the delegate entries that OnClick
 * puts on a button.
 */
#include "platform/ui/SceneWidgets.h"

namespace SceneWidgets {
SceneNode& Sprite(SceneNode& node, const std::string& sprite, float width, float height, const std::string& color,
                  int depth) {
    return node.With(
        "UISprite", {{"spriteName", sprite}, {"width", width}, {"height", height}, {"color", color}, {"depth", depth}});
}

SceneNode& Sliced(SceneNode& node, const std::string& sprite, float width, float height, const std::string& color,
                  int depth) {
    return Sprite(node, sprite, width, height, color, depth).With("UISprite", {{"type", 1}});
}

SceneNode& Label(SceneNode& node, float width, float height, float fontSize, const std::string& color, int depth) {
    return node.With(
        "UILabel", {{"width", width}, {"height", height}, {"fontSize", fontSize}, {"color", color}, {"depth", depth}});
}

SceneNode& Picture(SceneNode& node, const std::string& texture, float width, float height, int depth) {
    return node.With("UITexture", {{"texture", texture}, {"width", width}, {"height", height}, {"depth", depth}});
}

SceneNode& Bar(SceneNode& parent, const std::string& name, float width, float height, const std::string& back,
               const std::string& fill, int depth, float value) {
    SceneNode& bar = Sliced(parent.Child(name), "progress_bg", width, height, back, depth);
    // The offset and the pivot set below belong together: on a bar 200 wide the fill's left edge
    // sits at -100. Changing one without the other would shift the fill.
    SceneNode& foreground =
        Sliced(bar.Child("Fill"), "progress_fill", width, height, fill, depth + 1).At(-width / 2, 0);
    foreground.With("UISprite", {{"pivot", {0, 0.5}}});
    // The progress bar finds its fill by path, so the child must exist first. The bar is returned,
    // not the fill.
    return bar.With("UIProgressBar", {{"foregroundWidget", foreground.Path()}, {"value", value}});
}

SceneNode& Layer(SceneNode& parent, const std::string& name, int depth) {
    return parent.Child(name).With("UIPanel", {{"depth", depth}});
}

Json Call(const std::string& target, const std::string& component, const std::string& method, const Json& argument) {
    Json d = {{"target", target}, {"component", component}, {"method", method}};
    // A null argument leaves the key out altogether instead of storing a null.
    if (!argument.is_null()) d["argument"] = argument;
    return d;
}

void OnClick(SceneNode& button, const Json& delegates) {
    // A single delegate is wrapped in a list, so onClick has the same shape for one call or
    // several.
    button.With("UIButton", {{"onClick", delegates.is_array() ? delegates : Json::array({delegates})}});
}

SceneNode& Answers(SceneNode& button, int keys) { return button.With("UIButton", {{"keyAnswer", keys}}); }
}  // namespace SceneWidgets
