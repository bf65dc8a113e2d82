// A person's hit box waits only for what can strike it: bodies that forces
// move (the forklift, its forks, a pallet). The floor it stands on, the
// shelves it passes, a kinematic body and the other people's hit boxes never
// pair with it, so a crowd costs no tests against the hall.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../platform/physics/PhysicsFixture.h"
#include "platform/engine/Instantiate.h"
#include "platform/physics/CapsuleCollider.h"
#include "rodeo/RodeoHuman.h"

namespace {
// Every trigger entry of the object it sits on, by the other object's name.
class TriggerLog : public Behaviour {
    COMPONENT(TriggerLog)
public:
    std::vector<std::string> entered;
    bool Saw(const std::string& name) const { return std::count(entered.begin(), entered.end(), name) > 0; }
    void OnTriggerEnter(Collider& other) override { entered.push_back(other.gameObject()->name()); }
};
REGISTER_COMPONENT(TriggerLog);
void TriggerLog::Reflect(TypeBuilder<TriggerLog>&) {}

class HitBoxContactsTest : public PhysicsFixture {
protected:
    // A person standing at `at`, with a log on its hit box.
    TriggerLog* PersonAt(Vector3 at) {
        Result<GameObject*> person = InstantiatePrefab("Person", at, Quaternion::identity());
        EXPECT_TRUE(person.ok()) << person.error();
        if (!person.ok()) return nullptr;
        GameObject* hitBox = (*person)->FindChild("Body/HitBox");
        EXPECT_NE(hitBox, nullptr);
        return hitBox ? hitBox->AddComponent<TriggerLog>() : nullptr;
    }
};

TEST_F(HitBoxContactsTest, OnlyBodiesMovedByForcesReachAPersonsHitBox) {
    Floor();
    StaticBox("Shelf", {0.5f, 1, 0}, {0.2f, 2, 2});
    GameObject* still = StaticBox("Kinematic crate", {-0.4f, 0.5f, 0}, {0.2f, 1, 1});
    still->AddComponent<Rigidbody>()->SetIsKinematic(true);
    TriggerLog* first = PersonAt({0, 0, 0});
    TriggerLog* second = PersonAt({0.2f, 0, 0.2f});  // the two hit boxes overlap
    ASSERT_TRUE(first && second);
    // An ordinary kinematic trigger in the same place meets the rest of the
    // hall (and not the hit boxes either: they are the ones that choose).
    GameObject* sensor = GameObject::Create("Sensor");
    sensor->AddComponent<Rigidbody>()->SetIsKinematic(true);
    CapsuleCollider* capsule = sensor->AddComponent<CapsuleCollider>();
    capsule->SetIsTrigger(true);
    TriggerLog* control = sensor->AddComponent<TriggerLog>();
    StepSeconds(0.5);
    EXPECT_TRUE(control->Saw("Floor") && control->Saw("Shelf") && control->Saw("Kinematic crate"))
        << ::testing::PrintToString(control->entered);
    EXPECT_FALSE(control->Saw("HitBox"));
    EXPECT_TRUE(first->entered.empty()) << first->entered.front();
    EXPECT_TRUE(second->entered.empty()) << second->entered.front();

    // A pallet pushed into them (between the shelf and the crate) is met.
    Rigidbody* pallet = DynamicBox("Pallet", {0.05f, 0.3f, 1.2f}, {0.4f, 0.2f, 0.6f}, 20);
    pallet->SetVelocity({0, 0, -6});
    StepSeconds(0.5);
    EXPECT_TRUE(first->Saw("Pallet"));
    EXPECT_TRUE(second->Saw("Pallet"));
}
}  // namespace
