/*
 * Puts together menu widgets by adding a named child to a parent and passing it to the toolkit's
 * SceneWidgets, which fills in the components. The functions return the new node so that callers
 * can place it or add to it, except those that only change a node they are given. Buttons are
 * composed from the simpler pieces here, and their clicks are stored as data: a manager path, a
 * method name and an optional argument.
 */
#include "menu/MenuWidgets.h"

#include "platform/ui/SceneWidgets.h"

namespace MenuWidgets {
Json Call(const std::string& method, const SceneNode* argument) {
    // The argument is stored as the node's path text, taken at this moment, or as JSON null when
    // there is none. The method is a plain string, so a misspelled name still compiles.
    return SceneWidgets::Call(kManagerPath, "mainMenuManager", method,
                              argument ? Json(argument->Path()) : Json(nullptr));
}

SceneNode& Sprite(SceneNode& parent, const std::string& name, const std::string& sprite, float width, float height,
                  const std::string& color, int depth) {
    return SceneWidgets::Sprite(parent.Child(name), sprite, width, height, color, depth);
}

SceneNode& Sliced(SceneNode& parent, const std::string& name, const std::string& sprite, float width, float height,
                  const std::string& color, int depth) {
    return SceneWidgets::Sliced(parent.Child(name), sprite, width, height, color, depth);
}

SceneNode& Label(SceneNode& parent, const std::string& name, const std::string& key, float width, float height,
                 float fontSize, const std::string& color, int depth) {
    // The label gets a key rather than a text; the UILocalize component carries it.
    return SceneWidgets::Label(parent.Child(name), width, height, fontSize, color, depth)
        .With("UILocalize", {{"key", key}});
}

SceneNode& Text(SceneNode& parent, const std::string& name, const std::string& text, float width, float height,
                float fontSize, const std::string& color, int depth) {
    return SceneWidgets::Label(parent.Child(name), width, height, fontSize, color, depth)
        .With("UILabel", {{"text", text}});
}

SceneNode& Formatted(SceneNode& parent, const std::string& name, const std::string& key,
                     const std::vector<std::string>& arguments, float width, float height, float fontSize,
                     const std::string& color, int depth) {
    return SceneWidgets::Label(parent.Child(name), width, height, fontSize, color, depth)
        .With("LocalizeFormat", {{"key", key}, {"arguments", arguments}});
}

SceneNode& Picture(SceneNode& parent, const std::string& name, const std::string& texture, float width, float height,
                   int depth) {
    return SceneWidgets::Picture(parent.Child(name), texture, width, height, depth);
}

void OnClick(SceneNode& node, const std::string& method, bool passSelf) {
    // With passSelf the node's own path becomes the argument, so one method can serve many buttons
    // and tell which was pressed.
    SceneWidgets::OnClick(node, Call(method, passSelf ? &node : nullptr));
}

SceneNode& Button(SceneNode& parent, const std::string& name, float width, float height, const std::string& color,
                  int depth, const std::string& method, bool passSelf) {
    SceneNode& button = Sliced(parent, name, "button", width, height, color, depth);
    // An empty method leaves the button without a click call, so the caller can bind one later
    // with OnClick().
    if (!method.empty()) OnClick(button, method, passSelf);
    // The shadow is a child, so it moves and hides with the button. It takes the depth one below:
    // a 200 by 80 button at depth 5 gets a 216 by 96 shadow at depth 4, shifted 6 down. Leave that
    // depth free when stacking widgets.
    Sliced(button, "Shadow", "button_shadow", width + 16, height + 16, "#00000066", depth - 1).At(0, -6);
    return button;
}

SceneNode& IconButton(SceneNode& parent, const std::string& name, const std::string& icon, float size,
                      const std::string& color, int depth, const std::string& method, bool passSelf) {
    SceneNode& button = Sprite(parent, name, "round_button", size, size, color, depth);
    if (!method.empty()) OnClick(button, method, passSelf);
    // The icon takes 58 percent of the button's size, so 100 gives 58, and the next depth up, to
    // draw over the round background.
    Sprite(button, "Icon", icon, size * 0.58f, size * 0.58f, HouseStyle::kWhite, depth + 1);
    return button;
}

SceneNode& Bar(SceneNode& parent, const std::string& name, float width, float height, const std::string& back,
               const std::string& fill, int depth, float value) {
    return SceneWidgets::Bar(parent, name, width, height, back, fill, depth, value);
}

SceneNode& Layer(SceneNode& parent, const std::string& name, int depth) {
    return SceneWidgets::Layer(parent, name, depth);
}

SceneNode& Corner(SceneNode& parent, const std::string& name, float pivotX, float pivotY) {
    // The small fixed size only gives the anchor a widget to work with; content is meant to hang
    // below the node as children.
    return parent.Child(name)
        .With("UIWidget", {{"width", 10}, {"height", 10}, {"pivot", {pivotX, pivotY}}})
        .With("UIAnchor", {{"target", nullptr}});
}

// The enum's numbers are passed on as they are, so they must keep matching the toolkit's values;
// Both (3) is Main (1) and Back (2) combined.
SceneNode& Answers(SceneNode& button, Keys keys) { return SceneWidgets::Answers(button, static_cast<int>(keys)); }

void Shadowed(SceneNode& label) {
    // Edits the label's existing UILabel fields in place, so call it on a node that already has
    // that component. The colour is black with an alpha of 0.35.
    Json& f = label.Fields("UILabel");
    f["effect"] = 1;
    f["effectColor"] = {0, 0, 0, 0.35};
}
}  // namespace MenuWidgets
