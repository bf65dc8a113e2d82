#include <gtest/gtest.h>

#include "level/LevelManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineTest.h"

using RaisedZoneTest = EngineTest;

namespace {
// Puts a pallet down at a place, at rest, as if the forks had just left it.
void SetDown(GameObject* pallet, Vector3 at) {
    pallet->transform()->SetPosition(at);
    if (Rigidbody* body = pallet->GetComponent<Rigidbody>()) {
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
    }
}
}  // namespace

// A zone up on the loading dock of level 9 counts a pallet set on the dock,
// and not one left on the floor beside the dock.
TEST_F(RaisedZoneTest, APalletSetOnTheDockIsDeliveredAndOneBesideItIsNot) {
    ASSERT_TRUE(engine->LoadSceneNow("9", LoadSceneMode::Single).ok());
    GameObject* pallet = GameObject::Find("Pallets/Pallet (3)");
    GameObject* zone = GameObject::Find("DeliveryZones/Zone (3)");
    LevelManager* manager = GameObject::Find("LevelManager")->GetComponent<LevelManager>();
    ASSERT_TRUE(pallet && zone && manager);
    Vector3 dock = zone->transform()->position();
    ASSERT_NEAR(dock.y, 1.0f, 1e-4) << "the dock of level 9 stands 1 m up";
    Seconds(0.5);

    SetDown(pallet, dock + Vector3{-2.0f, -1.0f + 0.02f, 0});
    Seconds(2);
    EXPECT_FALSE(manager->_palletsDeliveryStatus[2]) << "on the floor in front of the dock";
    EXPECT_NEAR(pallet->transform()->position().y, 0, 0.05f);

    SetDown(pallet, dock + Vector3{0, 0.02f, 0});
    Seconds(2);
    EXPECT_TRUE(manager->_palletsDeliveryStatus[2]);
    EXPECT_NEAR(pallet->transform()->position().y, 1.0f, 0.05f) << "it rests on the dock's top";
}
