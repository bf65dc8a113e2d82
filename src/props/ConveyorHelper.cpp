/*
 * Only exposes `_currentPoint`; `ConveyorBelt::NextPoint` reads and advances it.
 */
#include "props/ConveyorHelper.h"

REGISTER_COMPONENT(ConveyorHelper);

void ConveyorHelper::Reflect(TypeBuilder<ConveyorHelper>& t) { t.field("_currentPoint", &ConveyorHelper::_currentPoint); }
