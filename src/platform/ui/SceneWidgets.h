// The toolkit's widgets as scene-document objects, for scenes written in
// code (the menu and the in-level interface): each writes one widget's
// component onto a node, and a scene adds its own look around them.
#pragma once
#include <string>

#include "platform/engine/Reflection.h"
#include "platform/engine/SceneNode.h"

namespace SceneWidgets {
SceneNode& Sprite(SceneNode& node, const std::string& sprite, float width, float height, const std::string& color,
                  int depth);
// A nine-sliced sprite (panels, buttons, bars).
SceneNode& Sliced(SceneNode& node, const std::string& sprite, float width, float height, const std::string& color,
                  int depth);
SceneNode& Label(SceneNode& node, float width, float height, float fontSize, const std::string& color, int depth);
SceneNode& Picture(SceneNode& node, const std::string& texture, float width, float height, int depth);
// A child bar 0..1 with its fill growing from the left; the bar carries the
// UIProgressBar.
SceneNode& Bar(SceneNode& parent, const std::string& name, float width, float height, const std::string& back,
               const std::string& fill, int depth, float value = 0);
// A child group that draws over the groups of lower depth.
SceneNode& Layer(SceneNode& parent, const std::string& name, int depth);
// An operation of a component, as a button's click list holds it (null:
// no argument).
Json Call(const std::string& target, const std::string& component, const std::string& method,
          const Json& argument = nullptr);
// Sets the button's click list.
void OnClick(SceneNode& button, const Json& delegates);
// Which key presses the button on a desktop (UIButton::KeyAnswer).
SceneNode& Answers(SceneNode& button, int keys);
}  // namespace SceneWidgets
