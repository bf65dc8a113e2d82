/*
 * Copies one label's text to another at Start and again on any Update that finds them different;
 * while either reference is unset, nothing is copied.
 */
#include "core/ShadowScript.h"

#include "platform/engine/GameObject.h"

#include "platform/ui/UILabel.h"

REGISTER_COMPONENT(ShadowScript);

void ShadowScript::Reflect(TypeBuilder<ShadowScript>& t) {
    t.field("_text", &ShadowScript::_text);
    t.field("_myText", &ShadowScript::_myText);
}

void ShadowScript::Start() { CopyText(); }

void ShadowScript::Update() {
    if (_text && _myText && _myText->text != _text->text) CopyText();
}

void ShadowScript::CopyText() {
    if (_text && _myText) _myText->text = _text->text;
}
