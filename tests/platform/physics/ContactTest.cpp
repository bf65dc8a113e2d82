/*
 * Checks which contact and trigger events the physics step sends, to which objects and with what
 * data, along with friction, bounciness, layer filtering and continuous detection. The tests build
 * a small scene, run fixed steps and then read either the resulting positions or a recording
 * component. ContactLog keeps the events as strings in order of arrival, and LowestNormal keeps
 * only the worst contact normal. The recorders are attached before the steps that matter, since
 * they know only what reaches their hooks. Expected numbers come from simple mechanics, with
 * tolerances for the step size.
 */
#include <cmath>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace {
// Records every contact hook as "Kind:tag of the other collider's object".
class ContactLog : public Behaviour {
    COMPONENT(ContactLog)
public:
    std::vector<std::string> events;
    // Holds real data only once sawEnter is true; later enters leave it alone, so it describes the
    // first impact and not a small rebound.
    Collision firstEnter;
    bool sawEnter = false;

    // Matches the whole string, so both the kind and the tag must be right.
    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("CollisionEnter:" + c.gameObject->tag());
        if (!sawEnter) firstEnter = c;
        sawEnter = true;
    }
    void OnCollisionStay(const Collision& c) override { events.push_back("CollisionStay:" + c.gameObject->tag()); }
    void OnCollisionExit(const Collision& c) override { events.push_back("CollisionExit:" + c.gameObject->tag()); }
    void OnTriggerEnter(Collider& other) override { events.push_back("TriggerEnter:" + other.tag()); }
    void OnTriggerStay(Collider& other) override { events.push_back("TriggerStay:" + other.tag()); }
    void OnTriggerExit(Collider& other) override { events.push_back("TriggerExit:" + other.tag()); }
};
REGISTER_COMPONENT(ContactLog);
void ContactLog::Reflect(TypeBuilder<ContactLog>&) {}

// The most downward-pointing contact normal its body was pushed along.
class LowestNormal : public Behaviour {
    COMPONENT(LowestNormal)
public:
    // No component of a unit normal can reach 2, so a value still above 1.5 means that no contact
    // was ever noted.
    float y = 2;
    void OnCollisionEnter(const Collision& c) override { Note(c); }
    void OnCollisionStay(const Collision& c) override { Note(c); }
    void Note(const Collision& c) {
        for (const ContactPoint& p : c.contacts) y = std::min(y, p.normal.y);
    }
};
REGISTER_COMPONENT(LowestNormal);
void LowestNormal::Reflect(TypeBuilder<LowestNormal>&) {}

class ContactTest : public PhysicsFixture {
protected:
    GameObject* TaggedFloor() {
        GameObject* floor = Floor();
        floor->SetTag("Floor");
        return floor;
    }
    // Overlaps are reported but nothing is stopped, because the static box is turned into a
    // trigger.
    GameObject* Zone(Vector3 center, Vector3 size) {
        GameObject* zone = StaticBox("Zone", center, size);
        zone->SetTag("Zone");
        zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
        return zone;
    }
};

TEST_F(ContactTest, DroppedBoxReportsImpactVelocityAndImpulse) {
    ContactLog* floorLog = TaggedFloor()->AddComponent<ContactLog>();
    // The underside starts at 1.75 - 0.5 = 1.25 m and lands after about 0.5 s, which leaves some
    // 25 of the 50 steps for stay events.
    Rigidbody* box = DynamicBox("Box", {0, 1.75f, 0}, {1, 1, 1}, 2);
    box->gameObject()->SetTag("Paleta");
    ContactLog* boxLog = box->gameObject()->AddComponent<ContactLog>();
    StepSeconds(1);

    ASSERT_EQ(boxLog->Count("CollisionEnter:Floor"), 1);
    EXPECT_EQ(floorLog->Count("CollisionEnter:Paleta"), 1);
    // v = sqrt(2gh), about 4.95 m/s; stopping 2 kg takes about 9.9 N s, and the impulse check
    // allows a fifth either way.
    float impact = std::sqrt(2 * 9.81f * 1.25f);
    const Collision& hit = boxLog->firstEnter;
    EXPECT_NEAR(hit.relativeVelocity.y, impact, 0.25f);       // the floor comes up at the box
    EXPECT_NEAR(hit.impulse.y, 2 * impact, 0.2f * 2 * impact);  // enough to stop 2 kg
    // The floor is static and has no body to report.
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_GT(hit.contactCount(), 0);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1, 1e-3f);
    EXPECT_NEAR(hit.GetContact(0).point.y, 0, 0.02f);
    EXPECT_EQ(hit.GetContact(0).otherCollider, GameObject::Find("Floor")->GetComponent<BoxCollider>());
    // The same impact from the floor's side: velocity and impulse change sign, and the other party
    // now has a body.
    const Collision& seen = floorLog->firstEnter;
    EXPECT_NEAR(seen.relativeVelocity.y, -impact, 0.25f);
    EXPECT_LT(seen.impulse.y, 0);
    EXPECT_EQ(seen.rigidbody, box);
    EXPECT_GT(boxLog->Count("CollisionStay:Floor"), 10);

    // Asleep: no more stay events; lifted off: one exit.
    StepSeconds(3);
    ASSERT_TRUE(box->IsSleeping());
    // Cleared so that the following checks see only what happens during sleep and after the lift.
    boxLog->events.clear();
    Steps(10);
    EXPECT_TRUE(boxLog->events.empty());
    // Two steps of falling from here cover only about a centimetre, so the box cannot land again
    // and add a second enter.
    box->transform()->SetPosition({0, 5, 0});
    Steps(2);
    EXPECT_EQ(boxLog->events, std::vector<std::string>{"CollisionExit:Floor"});
    EXPECT_EQ(floorLog->Count("CollisionExit:Paleta"), 1);
}

TEST_F(ContactTest, HooksReachTheColliderObjectAndTheBodyObjectOnly) {
    TaggedFloor();
    // One body on the root owns the boxes of both children. Low sits 2 m below High, so it alone
    // meets the floor; its event must reach Low and the root but not High, its sibling in the same
    // body.
    GameObject* root = GameObject::Create("Forklift");
    root->transform()->SetPosition({0, 2, 0});
    ContactLog* rootLog = root->AddComponent<ContactLog>();
    GameObject* wheelBox = GameObject::Create("Low");
    wheelBox->transform()->SetParent(root->transform());
    wheelBox->transform()->SetLocalPosition({0, -1, 0});
    wheelBox->AddComponent<BoxCollider>();
    ContactLog* lowLog = wheelBox->AddComponent<ContactLog>();
    lowLog->SetEnabled(false);  // disabled behaviours hear contacts too
    GameObject* high = GameObject::Create("High");
    high->transform()->SetParent(root->transform());
    high->transform()->SetLocalPosition({0, 1, 0});
    high->AddComponent<BoxCollider>();
    ContactLog* highLog = high->AddComponent<ContactLog>();
    root->AddComponent<Rigidbody>();
    StepSeconds(1);
    EXPECT_EQ(rootLog->Count("CollisionEnter:Floor"), 1);
    EXPECT_EQ(lowLog->Count("CollisionEnter:Floor"), 1);
    EXPECT_TRUE(highLog->events.empty());
}

TEST_F(ContactTest, TriggerReportsEnterStayAndExitWithTheOthersTag) {
    TaggedFloor();
    // The zone spans heights 0 to 2 and the box comes to rest at 0.25, so it falls in and then
    // stays inside.
    ContactLog* zoneLog = Zone({0, 1, 0}, {2, 2, 2})->AddComponent<ContactLog>();
    Rigidbody* box = DynamicBox("Box", {0, 4, 0}, {0.5f, 0.5f, 0.5f}, 1);
    box->gameObject()->SetTag("Paleta");
    ContactLog* boxLog = box->gameObject()->AddComponent<ContactLog>();
    StepSeconds(1.5);
    EXPECT_NEAR(box->transform()->position().y, 0.25f, 0.02f);  // a trigger stops nothing
    EXPECT_EQ(zoneLog->Count("TriggerEnter:Paleta"), 1);
    EXPECT_EQ(boxLog->Count("TriggerEnter:Zone"), 1);
    EXPECT_GT(zoneLog->Count("TriggerStay:Paleta"), 5);
    EXPECT_EQ(zoneLog->Count("CollisionEnter:Paleta"), 0);

    // Sideways out of the zone, which ends at x = 1, at the resting height.
    box->transform()->SetPosition({5, 0.25f, 0});
    Steps(2);
    EXPECT_EQ(zoneLog->Count("TriggerExit:Paleta"), 1);
    EXPECT_EQ(boxLog->Count("TriggerExit:Zone"), 1);
}

TEST_F(ContactTest, LeavingATriggerByDeactivationOrDestructionSendsNoExit) {
    TaggedFloor();
    ContactLog* zoneLog = Zone({0, 1, 0}, {4, 2, 4})->AddComponent<ContactLog>();
    Rigidbody* a = DynamicBox("A", {-1, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, 1);
    Rigidbody* b = DynamicBox("B", {1, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, 1);
    a->gameObject()->SetTag("A");
    b->gameObject()->SetTag("B");
    Steps(5);
    ASSERT_EQ(zoneLog->Count("TriggerEnter:A"), 1);
    ASSERT_EQ(zoneLog->Count("TriggerEnter:B"), 1);
    // Both boxes are still inside the zone when they vanish, one by deactivation and one by
    // destruction.
    a->gameObject()->SetActive(false);
    Destroy(b->gameObject());
    Steps(5);
    EXPECT_EQ(zoneLog->Count("TriggerExit:A"), 0);
    EXPECT_EQ(zoneLog->Count("TriggerExit:B"), 0);
    a->gameObject()->SetActive(true);
    Steps(2);
    // The second enter shows that the overlap was forgotten on deactivation: coming back in the
    // same place counts as a new arrival.
    EXPECT_EQ(zoneLog->Count("TriggerEnter:A"), 2);
}

TEST_F(ContactTest, KinematicBodiesMovedThroughTriggersReportThem) {
    ContactLog* zoneLog = Zone({0, 0, 0}, {1, 1, 1})->AddComponent<ContactLog>();
    Rigidbody* carrier = DynamicBox("Carrier", {-3, 0, 0}, {0.5f, 0.5f, 0.5f}, 1);
    carrier->SetIsKinematic(true);
    carrier->gameObject()->SetTag("Widlak");
    // Runs from x = -3 to 2.9. The half widths add up to 0.75, so the two overlap for about 15
    // steps; at 10 cm a step the carrier cannot jump over the zone.
    for (int i = 0; i < 60; ++i) {
        carrier->transform()->SetPosition({-3 + 0.1f * static_cast<float>(i), 0, 0});
        Steps(1);
    }
    EXPECT_EQ(zoneLog->Count("TriggerEnter:Widlak"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerExit:Widlak"), 1);
}

// A hit box as the walkers carry it: a kinematic body of one trigger, on a
// child of an object moved each step, walks through a resting (then
// sleeping) box and past it, and a query after each step finds the trigger
// where the walker put it.
TEST_F(ContactTest, ATriggerOnlyKinematicBodyCarriedByAMovingParentMeetsWhatItWalksThrough) {
    TaggedFloor();
    Rigidbody* crate = DynamicBox("Crate", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, 5);
    crate->gameObject()->SetTag("Paleta");
    StepSeconds(3);  // the crate settles and sleeps
    GameObject* walker = GameObject::Create("Walker");
    walker->transform()->SetPosition({-4, 0, 0});
    GameObject* hitBox = GameObject::Create("HitBox");
    // With false the child keeps its local position of zero and so lands on the walker, instead of
    // staying behind at the world origin.
    hitBox->transform()->SetParent(walker->transform(), false);
    Rigidbody* body = hitBox->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    BoxCollider* box = hitBox->AddComponent<BoxCollider>();
    box->SetSize({0.4f, 1.6f, 0.4f});
    box->SetCenter({0, 0.8f, 0});
    box->SetIsTrigger(true);
    ContactLog* log = hitBox->AddComponent<ContactLog>();
    int foundAtItsPlace = 0;
    // From x = -4 to 3.9. Hit box and crate overlap while |x| < 0.45, about nine steps, which
    // leaves room for one enter, some stays and one exit.
    for (int i = 0; i < 80; ++i) {
        const float x = -4 + 0.1f * static_cast<float>(i);
        walker->transform()->SetPosition({x, 0, 0});
        Steps(1);
        RaycastHit hit;
        // The ray starts above the hit box, whose top is at 1.6 m, and must meet it before the
        // crate (top at 0.5 m) or the floor. A trigger lagging behind its walker would be missed.
        const bool found = Physics::Raycast({x, 3, 0}, Vector3::down(), hit, 5) && hit.collider == box;
        foundAtItsPlace += found ? 1 : 0;
    }
    EXPECT_EQ(log->Count("TriggerEnter:Paleta"), 1);
    EXPECT_EQ(log->Count("TriggerExit:Paleta"), 1);
    EXPECT_GT(log->Count("TriggerStay:Paleta"), 0);
    EXPECT_EQ(foundAtItsPlace, 80);
}

// A body's own trigger (a sensor riding on it) meets a trigger zone: both sides hear it.
TEST_F(ContactTest, TriggersRidingOnABodyMeetTriggerZones) {
    // The zone covers z 4.5 to 5.5. At 4 m/s the car gets about 10 m in 2.5 s, so both the sensor
    // and the car's own box pass right through.
    ContactLog* zoneLog = Zone({0, 0, 5}, {2, 2, 1})->AddComponent<ContactLog>();
    Rigidbody* car = DynamicBox("Car", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, 1);
    car->SetUseGravity(false);
    ContactLog* carLog = car->gameObject()->AddComponent<ContactLog>();
    GameObject* sensor = GameObject::Create("Sensor");
    sensor->SetTag("FinishCollider");
    sensor->transform()->SetParent(car->transform());
    sensor->transform()->SetLocalPosition({0, 0, 0.5f});
    BoxCollider* box = sensor->AddComponent<BoxCollider>();
    box->SetSize({0.3f, 0.3f, 0.3f});
    box->SetIsTrigger(true);
    car->SetVelocity({0, 0, 4});
    StepSeconds(2.5);
    // The zone hears the tag of the sensor's own object, not that of the car, so the car's box is
    // not counted here.
    EXPECT_EQ(zoneLog->Count("TriggerEnter:FinishCollider"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerExit:FinishCollider"), 1);
    // The sensor carries no log; its event arrives here because the car is the body it belongs to.
    EXPECT_EQ(carLog->Count("TriggerEnter:Zone"), 2);  // the sensor and the car's own box
    EXPECT_EQ(box->attachedRigidbody(), car);
}

// A 10 cm ball at 100 m/s against a 5 cm wall: a discrete step jumps it, a
// continuous body stops.
TEST_F(ContactTest, ContinuousDetectionStopsFastBodiesAtThinWalls) {
    for (auto mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous}) {
        GameObject* wall = StaticBox("Wall", {0, 0, 5}, {4, 4, 0.05f});
        Rigidbody* ball = DynamicBox("Ball", {0, 0, 0}, {1, 1, 1}, 0.1f);
        // DynamicBox comes with a box collider, which has to go or the ball would still collide as
        // a 1 m cube.
        Destroy(ball->GetComponent<BoxCollider>());
        ball->gameObject()->AddComponent<SphereCollider>()->SetRadius(0.05f);
        ball->SetUseGravity(false);
        ball->SetCollisionDetectionMode(mode);
        // 2 m per step: the ball goes from z = 4 to z = 6 and never overlaps the wall at 5 at the
        // end of a step.
        ball->SetVelocity({0, 0, 100});
        Steps(10);
        bool through = ball->transform()->position().z > 5;
        EXPECT_EQ(through, mode == CollisionDetectionMode::Discrete);
        Destroy(wall);
        Destroy(ball->gameObject());
        // The old wall and ball are gone before the next mode builds its own in the same place.
        Steps(1);
    }
}

TEST_F(ContactTest, StaticAndKinematicCollidersNeverReportCollisions) {
    ContactLog* wallLog = StaticBox("Wall", {0, 0, 0}, {1, 1, 1})->AddComponent<ContactLog>();
    // The two cubes overlap by half a metre, yet neither can be pushed, so no collision is
    // reported.
    Rigidbody* k = DynamicBox("Kinematic", {0.5f, 0, 0}, {1, 1, 1}, 1);
    k->SetIsKinematic(true);
    Steps(5);
    EXPECT_TRUE(wallLog->events.empty());
}

// A box on a 20 degree slope: tan 20 = 0.36, so friction 0.8 holds it and 0.1 lets it slide.
TEST_F(ContactTest, FrictionHoldsOrSlidesABoxOnASlope) {
    struct Case {
        float friction;
        bool slides;
    } cases[] = {{0.8f, false}, {0.1f, true}};
    for (const Case& c : cases) {
        GameObject* slope = StaticBox("Slope", {0, 0, 0}, {20, 1, 4});
        slope->transform()->SetRotation(Quaternion::Euler(0, 0, 20));
        PhysicMaterial m;
        // Both surfaces get the same value, so averaging them or taking the smaller or larger
        // changes nothing.
        m.staticFriction = m.dynamicFriction = c.friction;
        slope->GetComponent<BoxCollider>()->material = m;
        Vector3 up = slope->transform()->up();
        // Half the slab's thickness plus half the box is 1.0, so the box starts flush with the
        // surface, without a drop.
        Rigidbody* box = DynamicBox("Box", up * 1.0f, {1, 1, 1}, 1);
        box->transform()->SetRotation(slope->transform()->rotation());
        box->GetComponent<BoxCollider>()->material = m;
        // Settling is over before the start position is taken, so it does not count as sliding.
        Steps(10);
        Vector3 start = box->transform()->position();
        StepSeconds(2);
        float moved = Vector3::Distance(start, box->transform()->position());
        if (c.slides) {
            // At friction 0.1 the box gains about 9.81 * (0.342 - 0.094) = 2.4 m/s each second and
            // slides several metres in 2 s, still short of the slab's end.
            EXPECT_GT(moved, 1.0f) << c.friction;
        } else {
            EXPECT_LT(moved, 0.02f) << c.friction;
        }
        Destroy(slope);
        Destroy(box->gameObject());
        Steps(1);
    }
}

TEST_F(ContactTest, BouncinessCombinesByTheStrongerMode) {
    GameObject* floor = Floor();
    floor->GetComponent<BoxCollider>()->material.bounciness = 0;
    Rigidbody* ball = DynamicBox("Ball", {0, 5.5f, 0}, {1, 1, 1}, 1);
    Destroy(ball->GetComponent<BoxCollider>());
    ball->gameObject()->AddComponent<SphereCollider>();
    // A reference, so the changes below reach the collider's own material.
    PhysicMaterial& m = ball->GetComponent<SphereCollider>()->material;
    m.bounciness = 0.9f;
    // The larger value, 0.9, must win over the floor's 0. It returns 0.81 of the 5 m drop, about 4
    // m, while an average of 0.45 would return only about 1 m.
    m.bounceCombine = PhysicMaterialCombine::Maximum;
    float highest = 0;
    bool landed = false;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        float y = ball->transform()->position().y;
        if (y < 0.6f) landed = true;
        // Counted only after landing, or the starting height of 5.5 would pass the check by
        // itself.
        if (landed) highest = std::max(highest, y);
    }
    EXPECT_GT(highest, 0.5f + 0.6f * 5.0f);  // bounced back up most of the way
}

TEST_F(ContactTest, IgnoredLayersPassThroughEachOther) {
    GameObject* floor = Floor();
    floor->SetLayer(9);
    Rigidbody* ghost = DynamicBox("Ghost", {0, 1, 0}, {1, 1, 1}, 1);
    ghost->gameObject()->SetLayer(8);
    Rigidbody* solid = DynamicBox("Solid", {5, 1, 0}, {1, 1, 1}, 1);
    Physics::IgnoreLayerCollision(8, 9);
    // Asked in the opposite order, since the rule holds for the pair and not for a direction.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    StepSeconds(1);
    EXPECT_LT(ghost->transform()->position().y, -1);
    // The control: a box on another layer still lands on the same floor.
    EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.02f);
}
}  // namespace

// Fork points (small wedge-shaped hulls) resting on a floor slab the width
// of a warehouse, all along it, are only ever pushed up. Against such a long
// box the contact search used to hand back, here and there, the right gap
// with the normal upside down; that contact pinned the point to the floor,
// and a lift pulled the forklift onto its nose instead of raising the forks.
TEST_F(ContactTest, ShapesOnAFloorSlabManyMetresLongArePushedOnlyUp) {
    // The top face is at y = 0 and spans x 0 to 28 and z 9 to 10.
    StaticBox("Slab", {14, -0.25f, 9.5f}, {28, 0.5f, 1});
    // Corners in the object's own space, narrowing towards +Z. Placed at z = 8.05, the hull spans
    // 8.98 to 9.10 and so straddles the slab's near edge; the other two rows lie wholly on it.
    std::vector<Vector3> wedge;
    for (float y : {0.035f, 0.085f}) {
        for (float x : {-0.06f, 0.06f}) wedge.push_back({x, y, 0.93f});
        for (float x : {-0.03f, 0.03f}) wedge.push_back({x, y, 1.05f});
    }
    std::vector<LowestNormal*> points;
    for (float z : {8.05f, 8.3f, 8.55f}) {
        // Each row has 108 points. At 0.25 m apart and 0.12 m wide they never touch one another,
        // so every recorded normal comes from the slab.
        for (float x = 0.5f; x < 27.5f; x += 0.25f) {
            GameObject* go = GameObject::Create("Point");
            // The hull's rounding 1 mm into the slab.
            go->transform()->SetPosition({x + (z - 8) / 5, -0.031f, z});
            go->AddComponent<MeshCollider>()->SetPoints(wedge);
            // Frozen but not kinematic: the point stays where it was put, whatever the contact
            // does, and still gets collision events.
            go->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeAll);
            points.push_back(go->AddComponent<LowestNormal>());
        }
    }
    Steps(3);
    int touching = 0;
    std::vector<std::string> wrong;
    for (LowestNormal* p : points) {
        // Untouched points are skipped here, but the count below fails if there are any, so the
        // test cannot pass for lack of contacts.
        if (p->y > 1.5f) continue;
        ++touching;
        const Vector3 at = p->transform()->position();
        // Below 0.9 the normal leans more than about 25 degrees from straight up; an upside-down
        // one gives -1.
        if (p->y < 0.9f) wrong.push_back("(" + std::to_string(at.x) + ", " + std::to_string(at.z) + ")");
    }
    EXPECT_EQ(touching, static_cast<int>(points.size()));
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " points were pushed down or aside, the first at "
                               << (wrong.empty() ? "" : wrong.front());
}
