/*
 * Checks ray casts, sphere casts and overlap tests against a fixed row of boxes whose distances
 * can be worked out by hand. The fixture builds the row afresh for each test, and single tests add
 * further shapes or change layers. Most queries run without stepping the engine first, so they
 * also rely on new colliders being visible to queries at once.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/SphereCollider.h"

namespace {
class QueryTest : public PhysicsFixture {
protected:
    // Three boxes along +Z at 5, 10 and 15: layer 0, layer 3 and a trigger.
    void SetUp() override {
        PhysicsFixture::SetUp();
        // Unit boxes reach 0.5 either side of their centres, so the front faces lie at z = 4.5,
        // 9.5 and 14.5. The expected distances below follow from that.
        near_ = StaticBox("Near", {0, 0, 5}, {1, 1, 1});
        far_ = StaticBox("Far", {0, 0, 10}, {1, 1, 1});
        far_->SetLayer(3);
        zone_ = StaticBox("Zone", {0, 0, 15}, {1, 1, 1});
        zone_->GetComponent<BoxCollider>()->SetIsTrigger(true);
    }
    GameObject* near_ = nullptr;
    GameObject* far_ = nullptr;
    GameObject* zone_ = nullptr;
};

TEST_F(QueryTest, RaycastReportsTheNearestHit) {
    RaycastHit hit;
    // The direction has length 2 on purpose: the distance must still come out as 4.5 in world
    // units, not 2.25 multiples of the vector.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_EQ(hit.collider, near_->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.transform, near_->transform());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
    // A length of 4.4 ends 0.1 short of the face at 4.5.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 4.4f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::back()));
}

TEST_F(QueryTest, LayerMasksAndTriggerSettingsFilterHits) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100, 1 << 3));
    EXPECT_EQ(hit.transform, far_->transform());
    // Starting at z = 7 leaves the near box behind. The mask skips the far box on layer 3, so the
    // trigger is the first match.
    ASSERT_TRUE(Physics::Raycast({0, 0, 7}, Vector3::forward(), hit, 100, 1 << 0));
    EXPECT_EQ(hit.transform, zone_->transform());
    EXPECT_FALSE(Physics::Raycast({0, 0, 7}, Vector3::forward(), hit, 100, 1 << 0, QueryTriggerInteraction::Ignore));
    // The global switch changes the default only; a query that names Collide itself still hits the
    // trigger, as checked below.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 7}, Vector3::forward(), hit, 100, 1 << 0));
    EXPECT_TRUE(Physics::Raycast({0, 0, 7}, Vector3::forward(), hit, 100, 1 << 0, QueryTriggerInteraction::Collide));
    // Layer 2 ("Ignore Raycast") is left out by default.
    near_->SetLayer(2);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    EXPECT_EQ(hit.transform, far_->transform());
}

// Wheels measure their suspension with rays, so a millimetre of error is a bump.
TEST_F(QueryTest, RayDistancesAreExactOnBoxesAndSpheres) {
    GameObject* ball = StaticBox("Ball", {-30, 0, 0}, {1, 1, 1});
    Destroy(ball->GetComponent<BoxCollider>());
    ball->AddComponent<SphereCollider>()->SetRadius(0.8f);
    StaticBox("Slab", {30, 0, 0}, {20, 1, 20})->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
    // The slab's yaw leaves its top level at y = 0.5, and the offsets stay well within its 10 m
    // half width. On the ball x reaches 0.637, still inside the radius of 0.8, where the surface
    // height is sqrt(0.64 - x * x).
    for (int i = 0; i < 50; ++i) {
        float f = static_cast<float>(i);
        float height = 1.0f + 0.0137f * f;
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({30 + 0.11f * f, height, -0.07f * f}, Vector3::down(), hit));
        EXPECT_NEAR(hit.distance, height - 0.5f, 1e-5f);
        EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
        float x = 0.013f * f;
        ASSERT_TRUE(Physics::Raycast({-30 + x, 5, 0}, Vector3::down(), hit));
        EXPECT_NEAR(hit.distance, 5 - std::sqrt(0.64f - x * x), 1e-5f);
    }
}

TEST_F(QueryTest, RaycastAllListsEveryHitNearestFirst) {
    std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, Vector3::forward(), 100, Physics::AllLayers);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].transform, near_->transform());
    EXPECT_EQ(hits[1].transform, far_->transform());
    EXPECT_EQ(hits[2].transform, zone_->transform());
    EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST_F(QueryTest, SphereCastHitsWhatARayWouldMiss) {
    RaycastHit hit;
    // The ray passes 0.3 beside the box, whose side is at x = 0.5. A sphere of radius 0.5 meets
    // the front edge sqrt(0.25 - 0.09) = 0.4 before z = 4.5, so it travels about 4.1.
    EXPECT_FALSE(Physics::Raycast({0.8f, 0, 0}, Vector3::forward(), 8.0f));
    ASSERT_TRUE(Physics::SphereCast({0.8f, 0, 0}, 0.5f, Vector3::forward(), hit, 8.0f));
    EXPECT_EQ(hit.transform, near_->transform());
    EXPECT_GT(hit.distance, 4.0f);
    EXPECT_LT(hit.distance, 4.6f);
}

TEST_F(QueryTest, OverlapsFindCollidersInAVolume) {
    Rigidbody* body = DynamicBox("Body", {3, 0, 5}, {1, 1, 1}, 1);
    body->SetUseGravity(false);
    // The sphere spans x from 0.3 to 2.7, reaching both the near box (up to 0.5) and the body
    // (from 2.5).
    std::vector<Collider*> found = Physics::OverlapSphere({1.5f, 0, 5}, 1.2f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(std::find(found.begin(), found.end(), body->GetComponent<BoxCollider>()) != found.end());
    // The size is given as half extents: z runs from 9.5 to 15.5 and covers the far box and the
    // zone, which Ignore then drops.
    found = Physics::OverlapBox({0, 0, 12.5f}, {0.5f, 0.5f, 3}, Quaternion::identity(), Physics::AllLayers,
                                QueryTriggerInteraction::Ignore);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], far_->GetComponent<BoxCollider>());
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 20}, 1).empty());
}

TEST_F(QueryTest, QueriesSeeObjectsCreatedAndMovedThisFrame) {
    GameObject* wall = StaticBox("Wall", {0, 0, 2}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    EXPECT_EQ(hit.transform, wall->transform());
    Steps(1);
    wall->transform()->SetPosition({0, 0, 3});
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
}
}  // namespace
