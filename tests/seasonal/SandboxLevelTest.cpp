/*
 * Checks that the Sandbox level offers the pieces meant for free play. The plan is validated
 * first, then loaded as a scene and run for 50 frames, so the pieces are looked up in a level that
 * is already playing. They are found by name under their folder objects, which makes those names
 * part of what must stay stable.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/LevelManager.h"
#include "level/LevelValidator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "seasonal/SnowBall.h"
#include "support/EngineTest.h"

class SandboxLevelTest : public EngineTest {};

// The free-play warehouse: sandbox mode, a snowball that reports nothing,
// the ball, six pins, the ramps and the career's machines.
TEST_F(SandboxLevelTest, TheSandboxHoldsItsToysAndTheCareersMachines) {
    Status valid = LevelValidator::ValidateByName("Sandbox");
    ASSERT_TRUE(valid.ok()) << valid.error();
    Status loaded = engine->LoadSceneNow("Sandbox", LoadSceneMode::Single);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    Frames(50);  // a second of play
    LevelManager* manager = GameObject::Find("LevelManager")->GetComponent<LevelManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->_SandboxMode);
    GameObject* ball = GameObject::Find("Machinery/SnowBall");
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->GetComponent<SnowBall>()->_useInSandbox);
    Transform* machinery = GameObject::Find("Machinery")->transform();
    // All names are joined and searched for substrings, so "Door " matches whatever follows the
    // blank, and a failure can print everything that was there.
    std::string names;
    for (int i = 0; i < machinery->childCount(); ++i) names += machinery->GetChild(i)->gameObject()->name() + "|";
    for (const char* piece : {"Basketballs (1)", "BowlingPins (1)", "PalletRamp (1)", "Scale (1)", "Rollers (1)", "PressurePlate (1)",
                              "Barrier Boom", "SecurityGate (1)", "Truck (1)", "Conveyor 1", "Door ", "Ice (1)", "Roof (1)",
                              "Container (1)", "Container (2)"}) {
        EXPECT_NE(names.find(piece), std::string::npos) << piece << " not in " << names;
    }
    int pins = 0;
    for (int i = 0; i < machinery->childCount(); ++i) {
        Transform* group = machinery->GetChild(i);
        // Pins are children of their group, so the count adds up the children of each matching
        // group: one group of six passes, and so would two of three.
        if (group->gameObject()->name().starts_with("BowlingPins")) pins += group->childCount();
    }
    EXPECT_EQ(pins, 6);
    EXPECT_GT(GameObject::Find("Stands")->transform()->childCount(), 1);  // a shelf and a dock
    EXPECT_GE(GameObject::Find("Pallets")->transform()->childCount(), 6);
}
