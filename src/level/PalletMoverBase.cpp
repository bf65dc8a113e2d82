/*
 * Registers the component and exposes its five path fields to reflection, each under a string
 * equal to its member name.
 */
#include "level/PalletMoverBase.h"

REGISTER_COMPONENT(PalletMoverBase);

void PalletMoverBase::Reflect(TypeBuilder<PalletMoverBase>& t) {
    t.field("_waypoints", &PalletMoverBase::_waypoints);
    t.field("_palletsContainer", &PalletMoverBase::_palletsContainer);
    t.field("_loop", &PalletMoverBase::_loop);
    t.field("_pingpong", &PalletMoverBase::_pingpong);
    t.field("_waitTimeAtEachPoint", &PalletMoverBase::_waitTimeAtEachPoint);
}
