/*
 * Registers the component and exposes its three public settings to reflection under their member
 * names.
 */
#include "rodeo/walkPoint.h"

REGISTER_COMPONENT(walkPoint);

void walkPoint::Reflect(TypeBuilder<walkPoint>& t) {
    t.field("_walkPointBehaviourChangeTo", &walkPoint::_walkPointBehaviourChangeTo);
    t.field("_walkPointidleBreak", &walkPoint::_walkPointidleBreak);
    t.field("_walkPointWaitTime", &walkPoint::_walkPointWaitTime);
}
