// The menu's building blocks for the scene written in code: sprites, labels
// (localized or plain), pictures, buttons bound to the menu's operations,
// bars and panels, each a new child written with the toolkit's widgets
// (platform/ui/SceneWidgets.h) in the house colours (core/HouseStyle.h).
#pragma once
#include <string>

#include "core/HouseStyle.h"
#include "platform/engine/SceneNode.h"
#include "platform/math/Color.h"

namespace MenuWidgets {
inline constexpr const char* kManagerPath = "UI Root";

SceneNode& Sprite(SceneNode& parent, const std::string& name, const std::string& sprite, float width, float height,
                  const std::string& color, int depth);
// A nine-sliced frame (panels, buttons, bars).
SceneNode& Sliced(SceneNode& parent, const std::string& name, const std::string& sprite, float width, float height,
                  const std::string& color, int depth);
// A label that shows the text of a localization key.
SceneNode& Label(SceneNode& parent, const std::string& name, const std::string& key, float width, float height,
                 float fontSize, const std::string& color, int depth);
// A label with a text the code fills (or a fixed text such as a number).
SceneNode& Text(SceneNode& parent, const std::string& name, const std::string& text, float width, float height,
                float fontSize, const std::string& color, int depth);
// A label showing a localized text with its placeholders filled.
SceneNode& Formatted(SceneNode& parent, const std::string& name, const std::string& key,
                     const std::vector<std::string>& arguments, float width, float height, float fontSize,
                     const std::string& color, int depth);
SceneNode& Picture(SceneNode& parent, const std::string& name, const std::string& texture, float width, float height,
                   int depth);
// A shadowed, sliced button that calls the menu's operation; with
// `passSelf` the operation gets the pressed button object.
SceneNode& Button(SceneNode& parent, const std::string& name, float width, float height, const std::string& color,
                  int depth, const std::string& method, bool passSelf = false);
// A call of the menu's operation, as a button's click list holds it.
Json Call(const std::string& method, const SceneNode* argument = nullptr);
// Binds a press of an existing widget to the menu's operation.
void OnClick(SceneNode& node, const std::string& method, bool passSelf = false);
// A round icon button.
SceneNode& IconButton(SceneNode& parent, const std::string& name, const std::string& icon, float size,
                      const std::string& color, int depth, const std::string& method, bool passSelf = false);
// A bar 0..1 with its fill; the bar node carries the UIProgressBar.
SceneNode& Bar(SceneNode& parent, const std::string& name, float width, float height, const std::string& back,
               const std::string& fill, int depth, float value = 0);
// A group that draws over the groups of lower depth.
SceneNode& Layer(SceneNode& parent, const std::string& name, int depth);
// An invisible widget that follows a corner of the screen (pivot 0..1).
SceneNode& Corner(SceneNode& parent, const std::string& name, float pivotX, float pivotY);
// Which key presses the button on a desktop (UIButton::KeyAnswer): Enter
// and Space a popup's main button, Escape its back or close button.
enum class Keys { Main = 1, Back = 2, Both = 3 };
SceneNode& Answers(SceneNode& button, Keys keys);
// Text shadow for labels over pictures and buttons.
void Shadowed(SceneNode& label);
}  // namespace MenuWidgets
