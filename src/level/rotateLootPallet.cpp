/*
 * Turns its object by the same step in each Update, whatever time has passed.
 */
#include "level/rotateLootPallet.h"

#include "platform/engine/Transform.h"

REGISTER_COMPONENT(rotateLootPallet);

void rotateLootPallet::Reflect(TypeBuilder<rotateLootPallet>& t) { t.field("_speed", &rotateLootPallet::_speed); }

void rotateLootPallet::Update() { transform()->Rotate(Vector3{0, -_speed, 0}); }
