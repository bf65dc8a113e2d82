#include "menu/MenuWidgets.h"

namespace MenuWidgets {
namespace {
Json Size(float width, float height) { return {{"width", width}, {"height", height}}; }

Json LabelFields(float width, float height, float fontSize, const std::string& color, int depth) {
    Json f = Size(width, height);
    f["fontSize"] = fontSize;
    f["color"] = color;
    f["depth"] = depth;
    return f;
}
}  // namespace

Json Call(const std::string& method, const SceneNode* argument) {
    Json d = {{"target", kManagerPath}, {"component", "mainMenuManager"}, {"method", method}};
    if (argument) d["argument"] = argument->Path();
    return d;
}

SceneNode& Sprite(SceneNode& parent, const std::string& name, const std::string& sprite, float width, float height,
                  const std::string& color, int depth) {
    Json f = Size(width, height);
    f["spriteName"] = sprite;
    f["color"] = color;
    f["depth"] = depth;
    return parent.Child(name).With("UISprite", std::move(f));
}

SceneNode& Sliced(SceneNode& parent, const std::string& name, const std::string& sprite, float width, float height,
                  const std::string& color, int depth) {
    SceneNode& node = Sprite(parent, name, sprite, width, height, color, depth);
    node.Fields("UISprite")["type"] = 1;
    return node;
}

SceneNode& Label(SceneNode& parent, const std::string& name, const std::string& key, float width, float height,
                 float fontSize, const std::string& color, int depth) {
    return parent.Child(name)
        .With("UILabel", LabelFields(width, height, fontSize, color, depth))
        .With("UILocalize", {{"key", key}});
}

SceneNode& Text(SceneNode& parent, const std::string& name, const std::string& text, float width, float height,
                float fontSize, const std::string& color, int depth) {
    Json f = LabelFields(width, height, fontSize, color, depth);
    f["text"] = text;
    return parent.Child(name).With("UILabel", std::move(f));
}

SceneNode& Formatted(SceneNode& parent, const std::string& name, const std::string& key,
                     const std::vector<std::string>& arguments, float width, float height, float fontSize,
                     const std::string& color, int depth) {
    return parent.Child(name)
        .With("UILabel", LabelFields(width, height, fontSize, color, depth))
        .With("LocalizeFormat", {{"key", key}, {"arguments", arguments}});
}

SceneNode& Picture(SceneNode& parent, const std::string& name, const std::string& texture, float width, float height,
                   int depth) {
    Json f = Size(width, height);
    f["texture"] = texture;
    f["depth"] = depth;
    return parent.Child(name).With("UITexture", std::move(f));
}

void OnClick(SceneNode& node, const std::string& method, bool passSelf) {
    node.With("UIButton", {{"onClick", Json::array({Call(method, passSelf ? &node : nullptr)})}});
}

SceneNode& Button(SceneNode& parent, const std::string& name, float width, float height, const std::string& color,
                  int depth, const std::string& method, bool passSelf) {
    SceneNode& button = Sliced(parent, name, "button", width, height, color, depth);
    if (!method.empty()) OnClick(button, method, passSelf);
    Sliced(button, "Shadow", "button_shadow", width + 16, height + 16, "#00000066", depth - 1).At(0, -6);
    return button;
}

SceneNode& IconButton(SceneNode& parent, const std::string& name, const std::string& icon, float size,
                      const std::string& color, int depth, const std::string& method, bool passSelf) {
    SceneNode& button = Sprite(parent, name, "round_button", size, size, color, depth);
    if (!method.empty()) OnClick(button, method, passSelf);
    Sprite(button, "Icon", icon, size * 0.58f, size * 0.58f, HouseStyle::kWhite, depth + 1);
    return button;
}

SceneNode& Bar(SceneNode& parent, const std::string& name, float width, float height, const std::string& back,
               const std::string& fill, int depth, float value) {
    SceneNode& bar = Sliced(parent, name, "progress_bg", width, height, back, depth);
    SceneNode& foreground = Sliced(bar, "Fill", "progress_fill", width, height, fill, depth + 1).At(-width / 2, 0);
    foreground.Fields("UISprite")["pivot"] = {0, 0.5};
    bar.With("UIProgressBar", {{"foregroundWidget", foreground.Path()}, {"value", value}});
    return bar;
}

SceneNode& Layer(SceneNode& parent, const std::string& name, int depth) {
    return parent.Child(name).With("UIPanel", {{"depth", depth}});
}

SceneNode& Corner(SceneNode& parent, const std::string& name, float pivotX, float pivotY) {
    return parent.Child(name)
        .With("UIWidget", {{"width", 10}, {"height", 10}, {"pivot", {pivotX, pivotY}}})
        .With("UIAnchor", {{"target", nullptr}});
}

SceneNode& Answers(SceneNode& button, Keys keys) {
    button.Fields("UIButton")["keyAnswer"] = static_cast<int>(keys);
    return button;
}

void Shadowed(SceneNode& label) {
    Json& f = label.Fields("UILabel");
    f["effect"] = 1;
    f["effectColor"] = {0, 0, 0, 0.35};
}
}  // namespace MenuWidgets
