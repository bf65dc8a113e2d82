/*
 * Plays a shipped level from outside: text commands move pallets and the forklift, and the state
 * is read back as Json. Positions are set, then frames or seconds run so that the physics can
 * report contacts to the zones and the finish. A zone acts after a pallet has been in or out for a
 * second, so most waits sit just below or just above that second. Each test begins with the level
 * freshly loaded and settled, with nothing delivered.
 */
#include "LevelFixture.h"
#include "platform/ui/Loc.h"

// Warehouse 1, level 1, played headless through the automation interface:
// pallets are set down in zones by moving them, and the physics reports
// them to the zones.
class LevelOneScenarioTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The empty text makes LoadLevel use the game's own level 1 and not a plan from the test.
        LoadLevel("1", "", 0, 1);
        Seconds(0.5);  // everything settles
    }

    // Gives the quoted path for a command, hiding the fixture's Pallet, which returns the object.
    // The quotes keep a name with spaces in one piece.
    std::string Pallet(int n) const { return "\"Pallets/Pallet (" + std::to_string(n) + ")\""; }
    std::string ZonePath(int n) const { return "\"DeliveryZones/Zone (" + std::to_string(n) + ")\""; }
    Json PositionOf(const std::string& path) { return Run("get " + path + " Transform position"); }
    bool Colliding(int zone) { return Run("get " + ZonePath(zone) + " DeliveryTrigger _colliding"); }
    Json Status() { return Run("get LevelManager LevelManager _palletsDeliveryStatus"); }

    // Sets a pallet down on the middle of a zone and runs until the zone sees it.
    void SetDown(int pallet, int zone) {
        Json at = PositionOf(ZonePath(zone));
        // The pallet takes x and z from the zone but its own height, just over the floor.
        at[1] = 0.02;
        Run("set " + Pallet(pallet) + " Transform position " + at.dump());
        // Contact is reported by the physics some frames after the move. Stopping as soon as it is
        // seen lets the caller time the second from there.
        for (int i = 0; i < 10 && !Colliding(zone); ++i) Frames(1);
        ASSERT_TRUE(Colliding(zone)) << "pallet " << pallet << " zone " << zone;
    }
    // Holds a pallet still at a height over where it is.
    void Raise(int pallet, float height) {
        // A kinematic body is not pulled down by gravity, so the pallet stays where it is put. It
        // remains kinematic afterwards, also when it is lowered again.
        Run("set " + Pallet(pallet) + " Rigidbody isKinematic true");
        Json at = PositionOf(Pallet(pallet));
        at[1] = height;
        Run("set " + Pallet(pallet) + " Transform position " + at.dump());
    }
};

TEST_F(LevelOneScenarioTest, MarkersSitOnTheirPallets) {
    for (int n = 1; n <= 2; ++n) {
        std::string marker = "\"Pallets/Pallet (" + std::to_string(n) + ")/MarkerHolder/Marker (" + std::to_string(n) + ")\"";
        ASSERT_TRUE(Run("exists " + marker).get<bool>()) << n;
        Json m = PositionOf(marker);
        Json place = PositionOf("\"Pallets/Pallet (" + std::to_string(n) + ")/MarkerPlace\"");
        EXPECT_NEAR(m[0].get<float>(), place[0].get<float>(), 1e-3);
        EXPECT_NEAR(m[1].get<float>(), place[1].get<float>() + 0.05f, 0.02);
        EXPECT_NEAR(m[2].get<float>(), place[2].get<float>(), 1e-3);
    }
}

TEST_F(LevelOneScenarioTest, APalletCountsInItsOwnZoneAfterASecondAndInAnotherNever) {
    SetDown(2, 1);
    Seconds(2);
    EXPECT_EQ(Status(), Json::array({0, 0}));
    // Zone 1 has to be empty before pallet 1 arrives: SetDown stops waiting once the zone is
    // colliding, and pallet 2 would satisfy that at once.
    Run("set " + Pallet(2) + " Transform position [20, 0.05, 2]");
    Seconds(1.2);
    SetDown(1, 1);
    // Brackets the second: nothing counts at 0.97, and 0.05 later, at 1.02, the delivery stands.
    Seconds(0.97);
    EXPECT_EQ(Status(), Json::array({0, 0}));
    Seconds(0.05);
    EXPECT_EQ(Status(), Json::array({1, 0}));
    EXPECT_EQ(Run("get \"UI Root\" UIManager _totalPalletsDelivered"), 1);
}

TEST_F(LevelOneScenarioTest, DeliveringAllRevealsTheFinishWhoseEntryEndsTheLevelOnce) {
    EXPECT_FALSE(Run("active Finish").get<bool>());
    SetDown(1, 1);
    SetDown(2, 2);
    // Counted from the second pallet, which was set down last, so both have passed their second.
    Seconds(1.1);
    EXPECT_EQ(Status(), Json::array({1, 1}));
    EXPECT_TRUE(Run("active Finish").get<bool>());
    EXPECT_EQ(Run("get \"UI Root\" UIManager _directionalArrowTarget"), "Finish");
    EXPECT_TRUE(LogCapture::Contains("ShowPopup Called... " + Loc::Get("ParkTheForkliftLabel")));
    // The level runs once a control has been touched.
    Run("call \"UI Root\" UIManager SetControlPressed [\"brake\", true]");
    // The press must last for some frames before it is released, so that the interface can notice
    // it.
    Frames(2);
    Run("call \"UI Root\" UIManager SetControlPressed [\"brake\", false]");
    EXPECT_FALSE(Run("get \"UI Root\" UIManager _levelFinished").get<bool>());
    Json finish = PositionOf("Finish");
    // Puts the forklift one metre south of the finish's position, since z grows northward.
    Run("set Forklift Transform position [" + std::to_string(finish[0].get<float>()) + ", 0.05, " +
        std::to_string(finish[2].get<float>() - 1.0f) + "]");
    Seconds(0.5);
    EXPECT_TRUE(Run("get \"UI Root\" UIManager _levelFinished").get<bool>());
    EXPECT_TRUE(Run("get Finish FinishLine _fired").get<bool>());
    // The timer is read after the level ended and again a second later; equal values show that it
    // stands still.
    float timer = Run("get \"UI Root\" UIManager timer").get<float>();
    Seconds(1);
    EXPECT_FLOAT_EQ(Run("get \"UI Root\" UIManager timer").get<float>(), timer);  // the timer stopped
}

TEST_F(LevelOneScenarioTest, LiftingADeliveredPalletOutWithdrawsItAndPuttingItBackSoonChangesNothing) {
    SetDown(1, 1);
    Seconds(1.1);
    ASSERT_EQ(Status(), Json::array({1, 0}));
    Raise(1, 0.8f);
    // Half a second is too short for a withdrawal. The two seconds after the return would bring
    // out one that was still pending, and the counter staying at 1 shows that the pallet is not
    // counted twice.
    Seconds(0.5);
    Raise(1, 0.02f);  // back within the second
    Seconds(2);
    EXPECT_EQ(Status(), Json::array({1, 0}));
    EXPECT_EQ(Run("get \"UI Root\" UIManager _totalPalletsDelivered"), 1);
    Raise(1, 0.8f);
    // The same bracket for leaving: still delivered at 0.97 seconds, withdrawn by 1.07.
    Seconds(0.97);
    EXPECT_EQ(Status(), Json::array({1, 0}));
    Seconds(0.1);
    EXPECT_EQ(Status(), Json::array({0, 0}));
    EXPECT_EQ(Run("get \"UI Root\" UIManager _directionalArrowTarget"), "Pallets/Pallet (1)/MarkerHolder/Marker (1)");
    EXPECT_EQ(Run("get \"UI Root\" UIManager _totalPalletsDelivered"), 0);
}
