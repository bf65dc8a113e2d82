// A text shadow made of a second label behind the first: keeps `_myText`
// showing what `_text` shows.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class UILabel;

class ShadowScript : public Behaviour {
    COMPONENT(ShadowScript)
public:
    Ref<UILabel> _text;
    Ref<UILabel> _myText;

    void Start() override;
    void Update() override;

private:
    void CopyText();
};
