#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "support/EngineTest.h"

namespace {
void ExpectVec(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

using TransformTest = EngineTest;

TEST_F(TransformTest, WorldPoseFollowsTheParentChain) {
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b")->transform();
    b->SetParent(a, false);
    a->SetPosition({10, 0, 0});
    a->SetEulerAngles({0, 90, 0});
    a->SetLocalScale({2, 2, 2});
    b->SetLocalPosition({0, 0, 1});
    ExpectVec(b->position(), {12, 0, 0});
    ExpectVec(b->forward(), Vector3::right());
    ExpectVec(b->lossyScale(), {2, 2, 2});
    ExpectVec(a->InverseTransformPoint(b->position()), {0, 0, 1});
    // Moving the parent moves the child: the cache is refreshed.
    a->SetPosition({0, 5, 0});
    ExpectVec(b->position(), {2, 5, 0});
    b->SetPosition({0, 0, 0});
    ExpectVec(b->localPosition(), {0, -2.5f, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseAndTheChildOrder) {
    Transform* p = GameObject::Create("p")->transform();
    p->SetPosition({0, 1, 0});
    p->SetEulerAngles({0, 180, 0});
    Transform* c1 = GameObject::Create("c1")->transform();
    Transform* c2 = GameObject::Create("c2")->transform();
    Transform* c3 = GameObject::Create("c3")->transform();
    c1->SetPosition({3, 0, 0});
    for (Transform* c : {c1, c2, c3}) c->SetParent(p);
    ExpectVec(c1->position(), {3, 0, 0});
    ExpectVec(c1->localPosition(), {-3, -1, 0});
    EXPECT_EQ(p->GetChild(0), c1);
    c3->SetSiblingIndex(0);
    EXPECT_EQ(p->GetChild(0), c3);
    EXPECT_EQ(c1->GetSiblingIndex(), 1);
    EXPECT_EQ(p->Find("c2"), c2);
    c2->SetParent(nullptr);
    EXPECT_EQ(p->childCount(), 2);
    EXPECT_EQ(c2->parent(), nullptr);
    // A parent cannot move under its own child.
    p->SetParent(c1);
    EXPECT_EQ(p->parent(), nullptr);
}

TEST_F(TransformTest, MovingUnderAnInactiveParentDeactivates) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* x = GameObject::Create("x");
    x->transform()->SetParent(hidden->transform());
    EXPECT_FALSE(x->activeInHierarchy());
    x->transform()->SetParent(nullptr);
    EXPECT_TRUE(x->activeInHierarchy());
}
