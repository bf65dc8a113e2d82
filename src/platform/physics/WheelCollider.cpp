#include "platform/physics/WheelCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

REGISTER_COMPONENT(WheelCollider);

void WheelCollider::Reflect(TypeBuilder<WheelCollider>& t) {
    t.base<Collider>();
    t.field("radius", &WheelCollider::radius);
    t.field("suspensionDistance", &WheelCollider::suspensionDistance);
    t.field("suspensionSpring", &WheelCollider::suspensionSpring);
    t.field("forceAppPointDistance", &WheelCollider::forceAppPointDistance);
    t.field("mass", &WheelCollider::mass);
    t.field("wheelDampingRate", &WheelCollider::wheelDampingRate);
    t.field("forwardFriction", &WheelCollider::forwardFriction);
    t.field("sidewaysFriction", &WheelCollider::sidewaysFriction);
    t.field("motorTorque", &WheelCollider::motorTorque);
    t.field("brakeTorque", &WheelCollider::brakeTorque);
    t.field("steerAngle", &WheelCollider::steerAngle);
    t.readonly("rpm", &WheelCollider::rpm);
    t.readonly("isGrounded", &WheelCollider::isGrounded);
    t.readonly("sprungMass", &WheelCollider::sprungMass);
}

namespace {
// Below this ground speed (m/s) a tyre grips sideways with its full extremum.
constexpr float kWalkingPace = 0.5f;
// Ground speeds below this read as standing still (rpm exactly 0).
constexpr float kStandstill = 0.005f;
constexpr int kTyreIterations = 8;
}  // namespace

struct WheelCollider::Tyre {
    WheelCollider* wheel;
    btVector3 r, forward, side;
    btScalar forwardMass, sideMass;  // inverse effective masses at the contact
    btScalar drive, brake, forwardGrip, sideGrip;
    btScalar forwardImpulse = 0, sideImpulse = 0;
    btVector3 groundVelocity;
};

void WheelCollider::OnEnable() {
    if (PhysicsSystem* s = PhysicsSystem::Instance()) s->Add(*this);
}

void WheelCollider::OnDisable() {
    if (PhysicsSystem* s = PhysicsSystem::Instance()) s->Remove(*this);
}

Vector3 WheelCollider::SteeredForward() const {
    return transform()->rotation() * (Quaternion::AngleAxis(steerAngle, Vector3::up()) * Vector3::forward());
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = *transform();
    Vector3 up = t.rotation() * Vector3::up();
    float length = grounded_ ? springLength_ : suspensionDistance;
    position = t.TransformPoint(center()) - up * length;
    rotation = (t.rotation() * Quaternion::AngleAxis(steerAngle, Vector3::up()) *
                Quaternion::AngleAxis(spinAngle_, Vector3::right())).normalized();
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

// The weight each wheel carries at rest: shares that sum to the body's mass
// and balance about its centre of mass, as evenly as that allows.
void WheelCollider::ShareWeight(Rigidbody& body) {
    std::vector<WheelCollider*>& wheels = body.wheels_;
    size_t n = wheels.size();
    float total = body.mass();
    Quaternion inv = Quaternion::Inverse(body.transform()->rotation());
    Vector3 com = FromBt(body.body_->getCenterOfMassPosition());
    std::vector<float> x(n), z(n);
    double sx = 0, sz = 0, sxx = 0, sxz = 0, szz = 0;
    for (size_t i = 0; i < n; ++i) {
        Vector3 local = inv * (wheels[i]->transform()->TransformPoint(wheels[i]->center()) - com);
        x[i] = local.x;
        z[i] = local.z;
        sx += x[i];
        sz += z[i];
        sxx += x[i] * x[i];
        sxz += x[i] * z[i];
        szz += z[i] * z[i];
    }
    // Least-norm shares m = A^T (A A^T)^-1 (total, 0, 0) with rows 1, x, z.
    double nn = static_cast<double>(n);
    double c00 = sxx * szz - sxz * sxz, c01 = sz * sxz - sx * szz, c02 = sx * sxz - sz * sxx;
    double det = nn * c00 + sx * c01 + sz * c02;
    std::vector<float> shares(n, total / static_cast<float>(n));
    if (std::fabs(det) > 1e-9) {
        double y0 = total * c00 / det, y1 = total * c01 / det, y2 = total * c02 / det;
        float sum = 0;
        for (size_t i = 0; i < n; ++i) {
            shares[i] = std::max(0.0f, static_cast<float>(y0 + y1 * x[i] + y2 * z[i]));
            sum += shares[i];
        }
        for (float& s : shares) s = sum > 0 ? s * total / sum : total / static_cast<float>(n);
    }
    for (size_t i = 0; i < n; ++i) wheels[i]->sprungMass_ = shares[i];
}

void WheelCollider::StepVehicle(PhysicsSystem& system, Rigidbody& body, float dt) {
    if (!body.body_ || !body.inWorld_ || body.isKinematic_) return;
    btRigidBody& b = *body.body_;
    if (!b.isActive()) {
        bool driven = false;
        for (WheelCollider* w : body.wheels_) driven = driven || std::fabs(w->motorTorque) > w->brakeTorque;
        if (!driven) return;
        b.activate(true);
    }
    ShareWeight(body);
    for (WheelCollider* w : body.wheels_) w->Suspend(system, dt);
    SolveTyres(body, dt);
}

void WheelCollider::Suspend(PhysicsSystem& system, float dt) {
    btRigidBody& body = *owner_->body_;
    const Transform& t = *transform();
    Vector3 up = t.rotation() * Vector3::up();
    Vector3 origin = t.TransformPoint(center());
    PhysicsQueries::Filter filter;
    filter.layerMask = system.CollisionMaskOf(gameObject()->layer());
    filter.hitTriggers = false;
    filter.ignoreBody = owner_;
    RaycastHit ground;
    if (!PhysicsQueries::Raycast(system, origin, -up, suspensionDistance + radius, filter, ground)) {
        grounded_ = false;
        springLength_ = suspensionDistance;
        lastCompression_ = -1;
        load_ = 0;
        ground_ = nullptr;
        hit_ = {};
        return;
    }
    grounded_ = true;
    springLength_ = std::clamp(ground.distance - radius, 0.0f, suspensionDistance);
    float compression = suspensionDistance - springLength_;
    float speed = lastCompression_ < 0 ? 0 : (compression - lastCompression_) / dt;
    lastCompression_ = compression;
    float weight = std::max(0.0f, -Vector3::Dot(system.gravity(), up));
    float rest = suspensionSpring.targetPosition * suspensionDistance;
    float force = sprungMass_ * weight + suspensionSpring.spring * (compression - rest);
    // The damper may stop the suspension within a step but never reverse it.
    float limit = sprungMass_ * std::fabs(speed) / dt;
    force += std::clamp(suspensionSpring.damper * speed, -limit, limit);
    load_ = std::max(0.0f, force);

    Vector3 bottom = origin - up * (springLength_ + radius);
    Vector3 at = bottom + up * forceAppPointDistance;
    btVector3 impulse = ToBt(up * (load_ * dt));
    body.applyImpulse(impulse, ToBt(at) - body.getCenterOfMassPosition());
    ground_ = nullptr;
    if (ground.rigidbody && ground.rigidbody->body_ && !ground.rigidbody->isKinematic_) {
        ground_ = ground.rigidbody->body_.get();
        ground_->applyImpulse(-impulse, ToBt(ground.point) - ground_->getCenterOfMassPosition());
        ground_->activate(true);
    }
    hit_.point = ground.point;
    hit_.normal = ground.normal;
    hit_.force = load_;
    hit_.collider = ground.collider;
}

void WheelCollider::SolveTyres(Rigidbody& body, float dt) {
    btRigidBody& b = *body.body_;
    btScalar invMass = b.getInvMass();
    const btMatrix3x3& invInertia = b.getInvInertiaTensorWorld();
    btVector3 com = b.getCenterOfMassPosition();
    // Velocities as they will be at the end of the step, before any grip.
    btVector3 v = b.getLinearVelocity() + b.getGravity() * dt;
    btVector3 w = b.getAngularVelocity();
    auto push = [&](const Tyre& t, const btVector3& dir, btScalar amount) {
        v += dir * (amount * invMass);
        w += invInertia * t.r.cross(dir) * amount;
    };

    std::vector<Tyre> tyres;
    for (WheelCollider* wheel : body.wheels_) {
        if (!wheel->grounded_ || wheel->load_ <= 0) continue;
        Tyre t{};
        t.wheel = wheel;
        btVector3 n = ToBt(wheel->hit_.normal);
        btVector3 f = ToBt(wheel->SteeredForward());
        f = (f - n * n.dot(f));
        if (f.length2() < 1e-8f) continue;
        f.normalize();
        t.forward = f;
        t.side = n.cross(f);
        Vector3 up = wheel->transform()->rotation() * Vector3::up();
        t.r = ToBt(wheel->hit_.point + up * wheel->forceAppPointDistance) - com;
        auto inverseMass = [&](const btVector3& dir) {
            btVector3 arm = t.r.cross(dir);
            return invMass + arm.dot(invInertia * arm);
        };
        t.forwardMass = inverseMass(t.forward);
        t.sideMass = inverseMass(t.side);
        t.groundVelocity = wheel->ground_ ? wheel->ground_->getVelocityInLocalPoint(
                                                ToBt(wheel->hit_.point) - wheel->ground_->getCenterOfMassPosition())
                                          : btVector3(0, 0, 0);
        btVector3 vp = v + w.cross(t.r) - t.groundVelocity;
        btScalar along = vp.dot(t.forward), across = vp.dot(t.side);
        float r = std::max(wheel->radius, 0.01f);
        float rolling = wheel->wheelDampingRate * std::fabs(wheel->angularVelocity_);
        t.forwardGrip = wheel->forwardFriction.extremumValue * wheel->forwardFriction.stiffness * wheel->load_ * dt;
        float slipAngle = std::atan2(std::fabs(across), std::fabs(along));
        float slow = Mathf::Clamp01(1.0f - std::fabs(along) / kWalkingPace);
        float sideGrip = std::max(wheel->sidewaysFriction.Evaluate(slipAngle),
                                  wheel->sidewaysFriction.extremumValue * wheel->sidewaysFriction.stiffness * slow);
        t.sideGrip = sideGrip * wheel->load_ * dt;
        t.drive = std::clamp<btScalar>(wheel->motorTorque / r * dt, -t.forwardGrip, t.forwardGrip);
        t.brake = (std::max(wheel->brakeTorque, 0.0f) + rolling) / r * dt;
        wheel->hit_.sidewaysSlip = across >= 0 ? slipAngle : -slipAngle;
        t.forwardImpulse = t.drive;
        push(t, t.forward, t.drive);
        tyres.push_back(t);
    }

    // Sequential impulses: each tyre in turn brakes its rolling speed within
    // its brake and grip, and cancels its sideways slide within its grip.
    for (int iteration = 0; iteration < kTyreIterations; ++iteration) {
        for (Tyre& t : tyres) {
            btVector3 vp = v + w.cross(t.r) - t.groundVelocity;
            btScalar braking = t.forwardImpulse - t.drive;
            braking = std::clamp<btScalar>(braking - vp.dot(t.forward) / t.forwardMass, -t.brake, t.brake);
            btScalar forward = std::clamp<btScalar>(t.drive + braking, -t.forwardGrip, t.forwardGrip);
            push(t, t.forward, forward - t.forwardImpulse);
            t.forwardImpulse = forward;

            vp = v + w.cross(t.r) - t.groundVelocity;
            btScalar side = std::clamp<btScalar>(t.sideImpulse - vp.dot(t.side) / t.sideMass, -t.sideGrip, t.sideGrip);
            push(t, t.side, side - t.sideImpulse);
            t.sideImpulse = side;

            // Forward and sideways grip share one budget (an ellipse).
            btScalar fx = t.forwardGrip > 0 ? t.forwardImpulse / t.forwardGrip : 0;
            btScalar fy = t.sideGrip > 0 ? t.sideImpulse / t.sideGrip : 0;
            btScalar used = fx * fx + fy * fy;
            if (used > 1) {
                btScalar scale = 1 / std::sqrt(used);
                push(t, t.forward, t.forwardImpulse * (scale - 1));
                push(t, t.side, t.sideImpulse * (scale - 1));
                t.forwardImpulse *= scale;
                t.sideImpulse *= scale;
            }
        }
    }

    for (const Tyre& t : tyres) {
        btVector3 impulse = t.forward * t.forwardImpulse + t.side * t.sideImpulse;
        b.applyImpulse(impulse, t.r);
        WheelCollider& wheel = *t.wheel;
        if (wheel.ground_) {
            wheel.ground_->applyImpulse(-impulse, ToBt(wheel.hit_.point) - wheel.ground_->getCenterOfMassPosition());
        }
        wheel.hit_.forwardDir = FromBt(t.forward);
        wheel.hit_.sidewaysDir = FromBt(t.side);
        wheel.hit_.forwardSlip = t.forwardGrip > 0 ? t.forwardImpulse / t.forwardGrip : 0;
    }
}

void WheelCollider::AfterStep(float dt) {
    Rigidbody* body = owner_;
    if (!body || !body->body_ || body->isKinematic_) {
        angularVelocity_ = 0;
        rpm_ = 0;
        return;
    }
    const btRigidBody& b = *body->body_;
    if (grounded_) {
        btVector3 at = ToBt(hit_.point);
        btVector3 vp = b.getVelocityInLocalPoint(at - b.getCenterOfMassPosition());
        if (ground_) vp -= ground_->getVelocityInLocalPoint(at - ground_->getCenterOfMassPosition());
        float along = vp.dot(ToBt(SteeredForward()));
        if (std::fabs(along) < kStandstill) along = 0;
        angularVelocity_ = along / std::max(radius, 0.01f);
    } else {
        SpinFree(dt);
    }
    rpm_ = angularVelocity_ * 60.0f / (2.0f * Mathf::PI);
    spinAngle_ = std::fmod(spinAngle_ + angularVelocity_ * dt * Mathf::Rad2Deg, 360.0f);
}

// In the air the wheel turns by its own inertia, motor, brake and damping.
void WheelCollider::SpinFree(float dt) {
    float inertia = std::max(0.5f * mass * radius * radius, 1e-4f);
    angularVelocity_ += (motorTorque - wheelDampingRate * angularVelocity_) / inertia * dt;
    float braking = std::max(brakeTorque, 0.0f) / inertia * dt;
    if (std::fabs(angularVelocity_) <= braking) {
        angularVelocity_ = 0;
    } else {
        angularVelocity_ -= std::copysign(braking, angularVelocity_);
    }
}
