#include <functional>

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

// The physics reads "moved with its body" from equal version steps, and the
// world matrix is cached by version: every change of an object or an
// ancestor, reparenting included, must step each object below by exactly
// one and refresh its pose, whatever the counts of the old and new parents.
TEST_F(TransformTest, EveryChangeAboveStepsTheVersionByOneAndRefreshesThePose) {
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b")->transform();
    Transform* leaf = GameObject::Create("leaf")->transform();
    Transform* other = GameObject::Create("other")->transform();
    b->SetParent(a, false);
    leaf->SetParent(b, false);
    leaf->SetLocalPosition({0, 0, 1});
    for (int i = 0; i < 7; ++i) other->SetLocalPosition({5, 0, static_cast<float>(i)});  // a busier parent
    other->SetEulerAngles({0, 90, 0});
    ExpectVec(leaf->position(), {0, 0, 1});

    struct Step {
        const char* what;
        std::function<void()> change;
        Vector3 leafAt;
        uint64_t changes = 1;
    };
    const Step steps[] = {
        {"the root moves", [&] { a->SetPosition({1, 0, 0}); }, {1, 0, 1}},
        {"the middle turns", [&] { b->SetEulerAngles({0, 90, 0}); }, {2, 0, 0}},
        {"the middle goes under the busier object, keeping its pose", [&] { b->SetParent(other); }, {2, 0, 0}},
        {"the middle takes its local pose under it",
         [&] { b->SetLocalPosition({0, 0, 0}); b->SetLocalRotation(Quaternion::identity()); }, {6, 0, 6}, 2},
        {"the middle goes back to the root without keeping its pose", [&] { b->SetParent(a, false); }, {1, 0, 1}},
        {"the middle goes to the scene root", [&] { b->SetParent(nullptr); }, {1, 0, 1}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const uint64_t leafBefore = leaf->worldVersion(), bBefore = b->worldVersion();
        leaf->SetHasChanged(false);
        s.change();
        EXPECT_EQ(leaf->worldVersion() - leafBefore, s.changes);
        EXPECT_EQ(leaf->worldVersion() - leafBefore, b->worldVersion() - bBefore);  // moved with the middle
        EXPECT_TRUE(leaf->hasChanged());
        ExpectVec(leaf->position(), s.leafAt);
    }
    // A change of the leaf alone steps it apart from its parent.
    const uint64_t bBefore = b->worldVersion(), leafBefore = leaf->worldVersion();
    leaf->SetLocalPosition({0, 1, 0});
    EXPECT_EQ(b->worldVersion(), bBefore);
    EXPECT_EQ(leaf->worldVersion() - leafBefore, 1u);
    b->SetHasChanged(false);
    EXPECT_FALSE(b->hasChanged());
}
