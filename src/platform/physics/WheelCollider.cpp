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
#include "platform/physics/WheelContact.h"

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
// Ground speeds below this read as standing still (rpm exactly 0): a body
// settling on its springs rocks its wheels' contacts at about a centimetre
// a second, which must not read as rolling backwards.
constexpr float kStandstill = 0.02f;
}  // namespace

WheelCollider::WheelCollider() = default;

WheelCollider::~WheelCollider() {
    if (wheelRegistered_) {
        if (PhysicsSystem* s = PhysicsSystem::Instance()) s->Remove(*this);
    }
}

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
    if (!body.body_ || !body.inWorld_) return;
    if (body.isKinematic_) {
        for (WheelCollider* w : body.wheels_) w->DropContact(system);
        return;
    }
    btRigidBody& b = *body.body_;
    if (!b.isActive()) {
        bool driven = false;
        for (WheelCollider* w : body.wheels_) driven = driven || std::fabs(w->motorTorque) > w->brakeTorque;
        if (!driven) return;
        b.activate(true);
    }
    ShareWeight(body);
    for (WheelCollider* w : body.wheels_) {
        w->Suspend(system, dt);
        if (w->grounded_ && w->load_ > 0) {
            w->Grip(system, dt);
        } else if (w->contact_) {
            w->contact_->Clear();
        }
    }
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
    // The ray from a tilted hub that slips past the lip of a step (the edge
    // of a pit with its plate sunk) strikes the step's side. The tyre rests
    // on the lip then, pushed up towards its hub, not sideways off a wall: a
    // sideways push there held a forklift against the lip with its motor on.
    if (Vector3::Dot(ground.normal, up) < kSteepestGround) ground.normal = up;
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
    // The tyre pushes along the ground's normal: a body that leans on its
    // springs (nose down under a load) is not shoved along the ground.
    btVector3 impulse = ToBt(ground.normal * (load_ * dt));
    body.applyImpulse(impulse, ToBt(at) - body.getCenterOfMassPosition());
    ground_ = ground.rigidbody && ground.rigidbody->body_ ? ground.rigidbody->body_.get() : nullptr;
    // The ground body takes the same push as a force over the step, not as
    // an impulse on its velocity: a light body under a heavy wheel (a sprung
    // plate) given a wheel's whole share of weight at once would come at the
    // end of its travel faster than it could reach it within the step, and
    // its joint's limit stops such a body dead where it is.
    if (ground_ && !ground.rigidbody->isKinematic_) {
        ground_->applyForce(-impulse / dt, ToBt(ground.point) - ground_->getCenterOfMassPosition());
        ground_->activate(true);
    }
    hit_.point = ground.point;
    hit_.normal = ground.normal;
    hit_.force = load_;
    hit_.collider = ground.collider;
}

// The tyre's grip for the coming step: rolling is held within the brake
// around the motor's push, sideways sliding within the slip curve's grip, and
// both within what the load allows.
void WheelCollider::Grip(PhysicsSystem& system, float dt) {
    btRigidBody& body = *owner_->body_;
    btRigidBody& ground = ground_ ? *ground_ : btTypedConstraint::getFixedBody();
    if (!contact_ || &contact_->ground() != &ground || &contact_->getRigidBodyA() != &body) {
        DropContact(system);
        contact_ = std::make_unique<WheelContact>(body, ground);
        system.world().addConstraint(contact_.get(), false);
    }
    btVector3 n = ToBt(hit_.normal);
    btVector3 forward = ToBt(SteeredForward());
    forward -= n * n.dot(forward);
    if (forward.length2() < 1e-8f) {
        contact_->Clear();
        return;
    }
    forward.normalize();
    btVector3 side = n.cross(forward);
    Vector3 up = transform()->rotation() * Vector3::up();
    btVector3 point = ToBt(hit_.point + up * forceAppPointDistance);
    btVector3 velocity = body.getVelocityInLocalPoint(point - body.getCenterOfMassPosition()) -
                         ground.getVelocityInLocalPoint(point - ground.getCenterOfMassPosition());
    btScalar along = velocity.dot(forward), across = velocity.dot(side);

    float r = std::max(radius, 0.01f);
    float rolling = wheelDampingRate * std::fabs(angularVelocity_);
    btScalar grip = forwardFriction.extremumValue * forwardFriction.stiffness * load_ * dt;
    btScalar drive = std::clamp<btScalar>(motorTorque / r * dt, -grip, grip);
    btScalar brake = (std::max(brakeTorque, 0.0f) + rolling) / r * dt;
    float slipAngle = std::atan2(std::fabs(across), std::fabs(along));
    float slow = Mathf::Clamp01(1.0f - std::fabs(along) / kWalkingPace);
    float sideways = std::max(sidewaysFriction.Evaluate(slipAngle),
                              sidewaysFriction.extremumValue * sidewaysFriction.stiffness * slow);
    // What the motor takes of the grip is not left for cornering.
    btScalar used = grip > 0 ? drive / grip : 0;
    btScalar sideGrip = sideways * load_ * dt * std::sqrt(std::max<btScalar>(0, 1 - used * used));
    contact_->Set(point, forward, side, std::clamp<btScalar>(drive - brake, -grip, grip),
                  std::clamp<btScalar>(drive + brake, -grip, grip), sideGrip);

    hit_.forwardDir = FromBt(forward);
    hit_.sidewaysDir = FromBt(side);
    hit_.forwardSlip = static_cast<float>(used);
    hit_.sidewaysSlip = across >= 0 ? slipAngle : -slipAngle;
}

void WheelCollider::DropContact(PhysicsSystem& system) {
    if (!contact_) return;
    system.world().removeConstraint(contact_.get());
    contact_.reset();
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
        float along = vp.dot(ToBt(hit_.forwardDir));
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
