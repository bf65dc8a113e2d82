// A vertical list that scrolls inside its widget's rectangle: drags on the
// list or on any of its buttons move the content, and so does the mouse
// wheel over it. The content's grid says how tall the list is.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vector.h"

class GameObject;

class MenuScrollView : public Behaviour {
    COMPONENT(MenuScrollView)
public:
    Ref<GameObject> content;
    float wheelStep = 120;  // virtual pixels per wheel step

    void Start() override;
    void Update() override;
    // Back to the top of the list.
    void ResetPosition();
    // Moves the list by that many virtual pixels (positive shows what lies below).
    void ScrollBy(float amount);
    float offset() const { return offset_; }
    float MaxOffset() const;

private:
    void ListenToDrags(GameObject& object);
    void Apply();

    Vector3 top_;
    bool started_ = false;
    float offset_ = 0;
};
