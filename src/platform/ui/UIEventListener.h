// C++ callbacks for game code on any widget that takes touches:
//   UIEventListener::Get(go).onPress = [](GameObject* go, bool down) { ... };
#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/ui/UIEventHandler.h"

class UIEventListener : public Behaviour, public UIEventHandler {
    COMPONENT(UIEventListener)
public:
    std::function<void(GameObject*, bool)> onPress;
    std::function<void(GameObject*)> onClick;
    std::function<void(GameObject*, Vector2)> onDrag;  // pixels moved since the last event
    std::function<void(GameObject*, const UIPointer&)> onPointer;  // every press, drag and lift, with the finger

    // The object's listener, added when it has none.
    static UIEventListener& Get(GameObject& go);

    void OnPointerPress(bool pressed, const UIPointer& pointer) override;
    void OnPointerClick(const UIPointer& pointer) override;
    void OnPointerDrag(const UIPointer& pointer) override;
};
