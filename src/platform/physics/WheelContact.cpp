/*
 * Turns the bounds that Set stores into solver rows: Bullet asks getInfo1 for the row count, then
 * has getInfo2 fill the rows, with lever arms taken from both bodies' current centres of mass.
 */
#include "platform/physics/WheelContact.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

WheelContact::WheelContact(btRigidBody& vehicle, btRigidBody& ground)
    : btTypedConstraint(CONTACT_CONSTRAINT_TYPE, vehicle, ground) {}

void WheelContact::Set(const btVector3& point, const btVector3& forward, const btVector3& side, btScalar forwardLow,
                       btScalar forwardHigh, btScalar sideLimit) {
    active_ = true;
    point_ = point;
    forward_ = forward;
    side_ = side;
    forwardLow_ = forwardLow;
    forwardHigh_ = forwardHigh;
    sideLimit_ = sideLimit;
}

void WheelContact::getInfo1(btConstraintInfo1* info) {
    // After Clear no rows are requested, so the constraint can stay in the world without acting
    // until the next Set.
    info->m_numConstraintRows = active_ ? 2 : 0;
    info->nub = active_ ? 4 : 6;
}

void WheelContact::getInfo2(btConstraintInfo2* info) {
    Row(info, 0, forward_, forwardLow_, forwardHigh_);
    Row(info, 1, side_, -sideLimit_, sideLimit_);
}

void WheelContact::Row(btConstraintInfo2* info, int row, const btVector3& dir, btScalar low, btScalar high) const {
    // Rows lie rowskip scalars apart in Bullet's arrays, so row 1 starts at index rowskip.
    int s = row * info->rowskip;
    btVector3 armA = point_ - m_rbA.getCenterOfMassPosition();
    btVector3 armB = point_ - m_rbB.getCenterOfMassPosition();
    btVector3 turnA = armA.cross(dir);
    btVector3 turnB = armB.cross(dir);
    for (int k = 0; k < 3; ++k) {
        // Body B gets the opposite signs, so the row measures A's velocity at the point relative
        // to B's.
        info->m_J1linearAxis[s + k] = dir[k];
        info->m_J1angularAxis[s + k] = turnA[k];
        info->m_J2linearAxis[s + k] = -dir[k];
        info->m_J2angularAxis[s + k] = -turnB[k];
    }
    info->m_constraintError[s] = 0;
    info->cfm[s] = 0;
    info->m_lowerLimit[s] = low;
    info->m_upperLimit[s] = high;
}
