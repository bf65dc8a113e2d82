/*
 * Hands `_newParent` to the transform once, in Start, and does nothing afterwards.
 */
#include "props/ChangeParentScript.h"

REGISTER_COMPONENT(ChangeParentScript);

void ChangeParentScript::Reflect(TypeBuilder<ChangeParentScript>& t) { t.field("_newParent", &ChangeParentScript::_newParent); }

void ChangeParentScript::Start() { transform()->SetParent(_newParent.get()); }
