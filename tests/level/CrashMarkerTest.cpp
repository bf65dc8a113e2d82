#include "level/CrashPenaltyObject.h"
#include "support/EngineTest.h"

using CrashMarkerTest = EngineTest;

TEST_F(CrashMarkerTest, HidesOneSecondAfterEachActivation) {
    GameObject* marker = GameObject::Create("CrashMarker");
    auto* crash = marker->AddComponent<CrashPenaltyObject>();
    Frames(1);
    crash->Activate();
    Seconds(0.5);
    crash->Activate();  // a second crash restarts the second
    Seconds(0.9);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_TRUE(crash->_active);
    Seconds(0.15);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_FALSE(crash->_active);
    // Shown again by the interface, it waits for the next activation.
    marker->SetActive(true);
    Seconds(2);
    EXPECT_TRUE(marker->activeSelf());
}
