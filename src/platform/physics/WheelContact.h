// The grip of one wheel on the ground as two constraint rows (rolling and
// sideways) at the wheel's contact, solved by Bullet together with contacts
// and joints, so brakes hold and grip pushes against everything the body
// carries. Each row reaches zero relative velocity within its bounds
// (impulses for the coming step).
#pragma once
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

class WheelContact final : public btTypedConstraint {
public:
    // The ground is the body under the wheel, or btTypedConstraint::getFixedBody().
    WheelContact(btRigidBody& vehicle, btRigidBody& ground);

    void Set(const btVector3& point, const btVector3& forward, const btVector3& side, btScalar forwardLow,
             btScalar forwardHigh, btScalar sideLimit);
    void Clear() { active_ = false; }
    const btRigidBody& ground() const { return getRigidBodyB(); }

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

private:
    void Row(btConstraintInfo2* info, int row, const btVector3& dir, btScalar low, btScalar high) const;

    bool active_ = false;
    btVector3 point_{0, 0, 0}, forward_{0, 0, 1}, side_{1, 0, 0};
    btScalar forwardLow_ = 0, forwardHigh_ = 0, sideLimit_ = 0;
};
