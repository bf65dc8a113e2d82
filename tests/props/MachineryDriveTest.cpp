// The floor machinery driven over as a player would: onto each pressure
// plate, scale and roller floor from every side and corner, into a belt, and
// into a lowered barrier with the forks low and high. Nothing may trap the
// forklift (motor on and no movement for 3 s, forwards and backwards), stand
// proud of the floor or let the forks through.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "forklift/Forklift_Controller.h"
#include "level/LevelFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "props/PressurePlate.h"

namespace {
const char* const kYard = R"(level 6
start north
legend p plate gate
legend Z barrier gate
legend w scale display north
legend r rollers push east
map
##################################
#.F...O...R...K..................#
#................................#
#...1.......2....................#
#................................#
#..aa.......bb...................#
#..aa.......bb...................#
#................................#
#...........pppp.................#
#...........pppp..........ZZZZ...#
#................................#
#................................#
#.....ww..........rrr............#
#.....ww..........rrr............#
#.................rrr............#
#................................#
#..S................>>>>.........#
#................................#
#................................#
#...........EE...................#
#...........EE...................#
##################################
end
)";

class MachineryDriveTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        LoadLevel("machinery_yard", kYard);
        Frames(30);
        forklift = GameObject::Find("Forklift")->GetComponentInChildren<Forklift_Controller>();
        ui->SetWheelSteering();
    }

    Transform* root() const { return GameObject::Find("Forklift")->transform(); }
    Vector3 Position() const { return forklift->transform()->position(); }
    float Speed() const { return forklift->_rb->velocity().magnitude(); }

    // Puts the forklift down at `at`, facing `towards`, at rest.
    void Place(Vector3 at, Vector3 towards) {
        const Vector3 d = towards - at;
        const float yaw = std::atan2(d.x, d.z) * 57.29578f;
        Transform* body = forklift->transform();
        Transform* r = root();
        // Move the whole model so that the body lands on the spot.
        const Quaternion turn = Quaternion::Euler(0, yaw, 0) * Quaternion::Inverse(body->rotation());
        r->SetRotation(turn * r->rotation());
        r->SetPosition(r->position() + (Vector3{at.x, 0.02f, at.z} - body->position()));
        for (Rigidbody* rb : r->gameObject()->GetComponentsInChildren<Rigidbody>()) {
            rb->SetVelocity({});
            rb->SetAngularVelocity({});
        }
        Frames(30);
    }

    // Holds a pedal, steering towards `target`, for at most `seconds`;
    // tracks how long the motor pushed without the forklift moving.
    float DriveTowards(Vector3 target, bool forward, float seconds, float& stillFor) {
        const char* pedal = forward ? "forward" : "brake";
        Vector3 last = Position();
        float moved = 0;
        stillFor = 0;
        float longestStill = 0;
        ui->SetControlPressed(pedal, true);
        for (int frame = 0; frame < seconds * 60; ++frame) {
            forward ? ui->SetForwardButtonSpeed(0.6f) : ui->SetReverseButtonSpeed(0.6f);
            const Vector3 d = target - Position();
            const float want = std::atan2(d.x, d.z) * 57.29578f + (forward ? 0 : 180);
            const float error = std::remainder(want - forklift->transform()->eulerAngles().y, 360.0f);
            const float steer = std::clamp(error / 25.0f, -1.0f, 1.0f);
            ui->SetSteeringWheelInput(forward ? steer : -steer);
            Frames(1);
            WatchMachinery();
            const float step = (Position() - last).magnitude();
            last = Position();
            moved += step;
            stillFor = step < 0.05f / 60 ? stillFor + 1.0f / 60 : 0;
            longestStill = std::max(longestStill, stillFor);
            if (Vector3(d.x, 0, d.z).magnitude() < 0.3f) break;
        }
        ui->SetControlPressed(pedal, false);
        ui->SetSteeringWheelInput(0);
        Seconds(0.5);
        stillFor = longestStill;
        return moved;
    }

    // Trapped: neither pedal moves the forklift within 3 s.
    bool Trapped() {
        float still = 0;
        const Vector3 ahead = Position() + forklift->transform()->forward() * 5;
        const Vector3 behind = Position() - forklift->transform()->forward() * 5;
        if (DriveTowards(ahead, true, 3, still) > 0.3f) return false;
        return DriveTowards(behind, false, 3, still) <= 0.3f;
    }

    void WatchMachinery() {
        for (GameObject* plate : Plates()) highestPlate = std::max(highestPlate, plate->transform()->localPosition().y);
    }

    std::vector<GameObject*> Plates() const {
        std::vector<GameObject*> plates;
        for (int n = 1; GameObject* p = GameObject::Find("Machinery/PressurePlate (" + std::to_string(n) + ")/Plate"); ++n) {
            plates.push_back(p);
        }
        return plates;
    }

    // Drives onto a piece of machinery from each side and corner, across it
    // and back, and checks the forklift is never trapped; a solid piece (a
    // belt) is driven into, and only the way out is checked.
    void DriveOverFromEverySide(const char* what, Vector3 centre, Vector3 half, bool solid = false) {
        struct Side {
            const char* name;
            float x, z;
        };
        const Side sides[] = {{"north", 0, 1},  {"south", 0, -1},     {"east", 1, 0},      {"west", -1, 0},
                              {"north-east", 1, 1}, {"north-west", -1, 1}, {"south-east", 1, -1}, {"south-west", -1, -1}};
        for (const Side& s : sides) {
            SCOPED_TRACE(std::string(what) + " from the " + s.name);
            // A corner approach aims at the corner itself and runs on past it.
            const Vector3 edge = centre + Vector3{s.x * half.x, 0, s.z * half.z};
            const Vector3 dir = Vector3{s.x, 0, s.z}.normalized();
            const Vector3 start = edge + dir * 3.5f;
            const Vector3 target = (s.x != 0 && s.z != 0) ? edge - dir * 2.0f : centre - (edge - centre) - dir * 1.5f;
            Place(start, edge);
            float still = 0;
            const float there = DriveTowards(target, true, 8, still);
            const float back = DriveTowards(start, false, 8, still);
            std::printf("%s from the %s: %.1f m there, %.1f m back, longest stop %.1f s\n", what, s.name, there, back,
                        still);
            EXPECT_FALSE(Trapped());
            if (!solid) {
                EXPECT_LT(still, 3.0f);
            }
        }
    }

    Forklift_Controller* forklift = nullptr;
    float highestPlate = -1;
};

TEST_F(MachineryDriveTest, PlatesScalesAndRollersNeverTrapTheForklift) {
    ASSERT_EQ(Plates().size(), 1u);
    const Vector3 plate = GameObject::Find("Machinery/PressurePlate (1)")->transform()->position();
    DriveOverFromEverySide("plate", plate, {2, 0, 1});
    EXPECT_LT(highestPlate, 0.02f) << "a plate stood proud of the floor";
    const Vector3 scale = GameObject::Find("Machinery/Scale (1)")->transform()->position();
    DriveOverFromEverySide("scale", scale, {1, 0, 1});
    const Vector3 rollers = GameObject::Find("Machinery/Rollers (1)")->transform()->position();
    DriveOverFromEverySide("rollers", rollers, {1.5f, 0, 1.5f});
}

// A belt stands solid 0.45 m up: driven into with the forks on the floor or
// raised to its height, from every side and corner, it never holds the
// forklift.
TEST_F(MachineryDriveTest, ABeltDrivenIntoNeverTrapsTheForklift) {
    Transform* machinery = GameObject::Find("Machinery")->transform();
    Vector3 lo{1e9f, 0, 1e9f}, hi{-1e9f, 0, -1e9f};
    for (int i = 0; i < machinery->childCount(); ++i) {
        Transform* piece = machinery->GetChild(i);
        if (piece->gameObject()->name().rfind("Conveyor", 0) != 0) continue;
        for (int k = 0; k < piece->childCount(); ++k) {
            const Vector3 p = piece->GetChild(k)->position();
            lo = {std::min(lo.x, p.x), 0, std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), 0, std::max(hi.z, p.z)};
        }
    }
    ASSERT_LT(lo.x, hi.x) << "the yard has its belt";
    const Vector3 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f + Vector3{0.5f, 0, 0.5f};
    for (float forks : {0.0f, 0.4f}) {
        SCOPED_TRACE(forks);
        ui->SetControlPressed("up", true);
        for (int i = 0; i < 300 && forklift->_forksTargetPosition < forks; ++i) Frames(1);
        ui->SetControlPressed("up", false);
        DriveOverFromEverySide("belt", centre, half, true);
    }
}

// The lowered boom stops forks raised to its height, and its post stops
// forks down on the floor.
TEST_F(MachineryDriveTest, ABarriersArmAndPostStopTheForks) {
    Transform* barrier = GameObject::Find("Machinery/Barrier gate")->transform();
    Transform* arm = barrier->Find("Arm");
    Transform* post = barrier->Find("Post");
    const Vector3 postAt = post->TransformPoint(post->GetComponent<BoxCollider>()->center());
    auto tips = [&] {
        Transform* fork = forklift->Widelki->transform()->Find("ForkLeft");
        return fork->position() + fork->forward() * 1.05f;
    };
    struct Case {
        const char* name;
        float x;       // where the left fork lines up
        float height;  // carriage target (it settles about a centimetre below)
        float stopAt;  // the northmost the fork tips may reach
    };
    const Case cases[] = {{"forks at the arm", arm->position().x + 1.5f, 0.95f, arm->position().z + 0.1f},
                          {"forks at the post", postAt.x, 0, postAt.z - 0.15f + 0.05f}};
    for (const Case& c : cases) for (float pedal : {0.1f, 0.6f, 1.0f}) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(pedal);
        const Vector3 at{c.x + 0.225f, 0, arm->position().z - 3.5f};
        Place(at, at + Vector3{0, 0, 5});
        ui->SetControlPressed("up", true);
        for (int i = 0; i < 300 && forklift->_forksTargetPosition < c.height; ++i) Frames(1);
        ui->SetControlPressed("up", false);
        Seconds(1);
        float furthest = -1e9f;
        ui->SetControlPressed("forward", true);
        for (int frame = 0; frame < 4 * 60; ++frame) {
            ui->SetForwardButtonSpeed(pedal);
            Frames(1);
            furthest = std::max(furthest, tips().z);
        }
        ui->SetControlPressed("forward", false);
        std::printf("pedal %.1f %s: the fork tips reached %.2f, the barrier stops them at %.2f\n", pedal, c.name, furthest, c.stopAt);
        EXPECT_LT(furthest, c.stopAt);
        EXPECT_FALSE(Trapped());
    }
}
}  // namespace
