/*
 * Runs every delegate bound to `onClick` when the object is pressed.
 */
#include "level_ui/OnClickOverride.h"

REGISTER_COMPONENT(OnClickOverride);

void OnClickOverride::Reflect(TypeBuilder<OnClickOverride>& t) { t.field("onClick", &OnClickOverride::onClick); }

void OnClickOverride::OnMouseDown() { UIEventDelegate::ExecuteAll(onClick); }
