// A level's forklift driven through its on-screen controls for the machinery
// tests: put down anywhere at rest, a pallet put on its forks and carried,
// a pedal held while steering at a point, and the stuck check (motor on and
// no movement for 3 s).
#pragma once
#include <algorithm>
#include <cmath>

#include "forklift/Forklift_Controller.h"
#include "level/LevelFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

class ForkliftDriving : public LevelFixture {
protected:
    static constexpr float kStuckFor = 3.0f;

    void FindForklift() {
        forklift = GameObject::Find("Forklift")->GetComponentInChildren<Forklift_Controller>();
        ui->SetWheelSteering();
    }

    Transform* root() const { return GameObject::Find("Forklift")->transform(); }
    Vector3 Position() const { return forklift->transform()->position(); }

    // Puts the forklift down with its body on `at`, heading `yaw` degrees
    // (0 faces +z), at rest, forks down.
    void Place(Vector3 at, float yaw) {
        Transform* body = forklift->transform();
        Transform* r = root();
        // The model stays level: only its heading turns (the forks read their
        // height against it).
        const Vector3 ahead = Quaternion::Inverse(r->rotation()) * body->forward();
        const float own = std::atan2(ahead.x, ahead.z) * 57.29578f;
        r->SetRotation(Quaternion::Euler(0, yaw - own, 0));
        r->SetPosition(r->position() + (Vector3{at.x, 0.02f, at.z} - body->position()));
        for (Rigidbody* rb : r->gameObject()->GetComponentsInChildren<Rigidbody>()) {
            rb->SetVelocity({});
            rb->SetAngularVelocity({});
        }
        ForksTo(0);
        Seconds(0.5);
    }

    static float YawTowards(Vector3 from, Vector3 to) { return std::atan2(to.x - from.x, to.z - from.z) * 57.29578f; }

    // Holds the lift button until the forks' target reaches `height`.
    void ForksTo(float height) {
        const bool up = forklift->_forksTargetPosition < height;
        auto away = [&] { return up ? forklift->_forksTargetPosition < height : forklift->_forksTargetPosition > height; };
        if (!away()) return;
        const char* button = up ? "up" : "down";
        ui->SetControlPressed(button, true);
        for (int i = 0; i < 600 && away(); ++i) Frames(1);
        ui->SetControlPressed(button, false);
    }

    // The lowest point of pallet `n`'s solid parts.
    float Underside(int n) const {
        float lowest = 1e9f;
        for (Collider* c : Pallet(n)->GetComponentsInChildren<Collider>()) {
            if (!c->isTrigger()) lowest = std::min(lowest, c->bounds().min().y);
        }
        return lowest;
    }

    // Sets pallet `n` on the forks and lifts it as it is carried: the forks
    // a hand's breadth up, and the load's underside at least 8 cm off the
    // floor (a heavy load leans the forklift forwards).
    void CarryPallet(int n) {
        carried = n;
        // Onto forks a little up, so that the load comes to rest on them and
        // not on the floor over them.
        ForksTo(0.1f);
        Seconds(0.5);
        Transform* load = Pallet(n)->transform();
        load->SetRotation(forklift->transform()->rotation());
        load->SetPosition(forklift->Widelki->transform()->TransformPoint({0, 0.12f, 0.55f}));
        Rigidbody* rb = load->GetComponent<Rigidbody>();
        rb->SetVelocity({});
        rb->SetAngularVelocity({});
        Seconds(1);
        ui->SetControlPressed("up", true);
        for (int i = 0; i < 600 && (forklift->_forksTargetPosition < 0.3f || Underside(n) < 0.08f) && forklift->_forksTargetPosition < 0.6f; ++i) {
            Frames(1);
        }
        ui->SetControlPressed("up", false);
        Seconds(1);
    }

    // The carried pallet rides on the blades where it was put: not slid off
    // them nor left on the floor under raised forks (over a sunk plate the
    // load may hang lower than the floor).
    bool Loaded() const {
        const Vector3 p = forklift->Widelki->transform()->InverseTransformPoint(Pallet(carried)->transform()->position());
        return std::fabs(p.x) < 0.3f && p.z < 0.9f && p.z > 0.2f && p.y > -0.06f;
    }

    // Holds a pedal for at most `seconds`, steering towards `target` when
    // one is given, and stops within 0.3 m of it; returns how far the
    // forklift went and keeps the longest time it stood still meanwhile.
    float Drive(bool forward, float seconds, const Vector3* target = nullptr, float pedal = 0.6f) {
        const char* button = forward ? "forward" : "brake";
        Vector3 last = Position();
        float moved = 0, still = 0;
        longestStill = 0;
        ui->SetControlPressed(button, true);
        for (int frame = 0; frame < seconds * 60; ++frame) {
            forward ? ui->SetForwardButtonSpeed(pedal) : ui->SetReverseButtonSpeed(pedal);
            if (target) {
                const float want = YawTowards(Position(), *target) + (forward ? 0 : 180);
                const float error = std::remainder(want - forklift->transform()->eulerAngles().y, 360.0f);
                const float steer = std::clamp(error / 25.0f, -1.0f, 1.0f);
                ui->SetSteeringWheelInput(forward ? steer : -steer);
            }
            Frames(1);
            EachFrame();
            const float step = (Position() - last).magnitude();
            last = Position();
            moved += step;
            still = step < 0.05f / 60 ? still + 1.0f / 60 : 0;
            longestStill = std::max(longestStill, still);
            if (target && Vector3(target->x - Position().x, 0, target->z - Position().z).magnitude() < 0.3f) break;
        }
        ui->SetControlPressed(button, false);
        ui->SetSteeringWheelInput(0);
        Seconds(0.5);
        return moved;
    }

    // Trapped: neither pedal moves the forklift 0.3 m within 3 s.
    bool Trapped() {
        if (Drive(true, kStuckFor) > 0.3f) return false;
        return Drive(false, kStuckFor) <= 0.3f;
    }

    // Called after every frame a pedal is held.
    virtual void EachFrame() {}

    Forklift_Controller* forklift = nullptr;
    int carried = 0;
    float longestStill = 0;
};
