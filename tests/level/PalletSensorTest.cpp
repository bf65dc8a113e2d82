/*
 * Checks when a pallet's sensor decides that the forks have picked it up or dropped it. Tests
 * report contacts through Touch and Leave, set the height with Lift and let time pass, then read
 * the sensor's flags, the log and where the marker hangs. The forks must touch before the pallet
 * is lifted, because the height at contact becomes the resting height that a lift is measured
 * from.
 */
#include "LevelFixture.h"
#include "level/paletaDolna.h"
#include "platform/engine/Instantiate.h"
#include "platform/physics/Rigidbody.h"


// Drives a pallet's bottom sensor by hand: contacts are reported to it
// directly and its height is set, with the pallet held still.
class PalletSensorTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        LoadLevel("sensor", TwoPallets());
        // These objects get a tag here but no collider, so their contacts with the sensor come
        // from Touch and Leave.
        forks = GameObject::Create("Forks");
        forks->SetTag("Widlak");
        floor = GameObject::Create("Ground");
        floor->SetTag("WallColliders");
        Hold(Pallet(1));
    }

    // A kinematic body is not moved by gravity or forces, so the pallet stays at the height Lift
    // gives it.
    static void Hold(palletBase* pallet) { pallet->GetComponent<Rigidbody>()->SetIsKinematic(true); }
    static void Touch(paletaDolna* s, GameObject* other) {
        Collision c;
        c.gameObject = other;
        s->OnCollisionEnter(c);
    }
    static void Leave(paletaDolna* s, GameObject* other) {
        Collision c;
        c.gameObject = other;
        s->OnCollisionExit(c);
    }
    void Lift(palletBase* pallet, float dy) {
        Vector3 p = pallet->transform()->localPosition();
        pallet->transform()->SetLocalPosition(p + Vector3{0, dy, 0});
    }
    paletaDolna* Sensor(int n) { return Pallet(n)->GetComponent<paletaDolna>(); }
    // Pallet 1 with the forks under it, resting on the floor or on nothing.
    paletaDolna* Forked(bool onFloor = true) {
        paletaDolna* s = Sensor(1);
        if (onFloor) Touch(s, floor);
        Touch(s, forks);
        // Gives the sensor a frame with the contact in place before the caller lifts the pallet.
        Frames(1);
        return s;
    }
    // Lifted for longer than the second that makes it picked up.
    paletaDolna* PickedUp(bool onFloor = true) {
        paletaDolna* s = Forked(onFloor);
        Lift(Pallet(1), 0.2f);
        Seconds(1.1);
        EXPECT_TRUE(s->_picked);
        return s;
    }

    GameObject* forks = nullptr;
    GameObject* floor = nullptr;
};

TEST_F(PalletSensorTest, ForksThatDoNotLiftThePalletNeverPickItUp) {
    paletaDolna* s = Forked();
    // A rise of 4 mm does not count as lifting, even for twice the needed second, while 5 cm does
    // in the next test.
    Lift(Pallet(1), 0.004f);
    Seconds(2);
    EXPECT_TRUE(s->_activated);
    EXPECT_TRUE(s->_touching);
    EXPECT_FALSE(s->_picked);
    EXPECT_NE(Marker(1)->transform()->parent(), Zone(1)->transform());
}

TEST_F(PalletSensorTest, TheSecondOfLiftingCountsOnlyWhileLiftedAndTouched) {
    paletaDolna* s = Forked();
    Lift(Pallet(1), 0.05f);
    Seconds(0.9);
    EXPECT_FALSE(s->_picked);
    Lift(Pallet(1), -0.05f);  // set down again: the count waits
    Seconds(1);
    EXPECT_FALSE(s->_picked);
    Lift(Pallet(1), 0.05f);
    // The count stands at 0.9 s from the first lift, and 0.15 s more makes 1.05 s. Had setting the
    // pallet down refilled the count, this would be too short.
    Seconds(0.15);
    EXPECT_TRUE(s->_picked);
    EXPECT_FALSE(s->_dropped);
    EXPECT_TRUE(LogCapture::Contains("Touch, picking up"));
    EXPECT_EQ(Marker(1)->transform()->parent(), Zone(1)->transform());
}

TEST_F(PalletSensorTest, LosingTheForksRefillsTheCountAndResetsTheRestingHeight) {
    paletaDolna* s = Forked();
    Lift(Pallet(1), 0.05f);
    Seconds(0.9);
    Leave(s, forks);
    Seconds(0.1);
    EXPECT_FLOAT_EQ(s->_delayBeforeActionCurrent, s->_delayBeforeAction);
    Touch(s, forks);  // the new contact takes the lifted height as the resting one
    Seconds(1.5);
    EXPECT_FALSE(s->_picked);
}

TEST_F(PalletSensorTest, APickedPalletDropsAfterASecondWithoutForksWhileItRestsOnSomething) {
    paletaDolna* s = PickedUp();
    Leave(s, forks);
    Seconds(0.5);
    Touch(s, forks);
    Seconds(0.1);
    EXPECT_TRUE(s->_picked);  // half a second without the forks is forgiven
    // The spell without forks is counted afresh: 0.5 s and 0.9 s would together pass a second, yet
    // the pallet is still picked until this spell alone reaches 1.05 s.
    Leave(s, forks);
    Seconds(0.9);
    EXPECT_TRUE(s->_picked);
    Seconds(0.15);
    EXPECT_FALSE(s->_picked);
    EXPECT_TRUE(s->_dropped);
    EXPECT_TRUE(LogCapture::Contains("No touch, dropping"));
    EXPECT_EQ(Marker(1)->transform()->parent(), Pallet(1)->transform()->GetChild(1));
}

TEST_F(PalletSensorTest, APalletHangingOnNothingIsNotDropped) {
    // Without the floor contact nothing holds the pallet up, so even two seconds without forks
    // leave it picked.
    paletaDolna* s = PickedUp(false);
    Leave(s, forks);
    Seconds(2);
    EXPECT_TRUE(s->_picked);
}

TEST_F(PalletSensorTest, TheLootPalletHidesAndIsRecordedWithoutReportingAPickup) {
    palletBase* loot = GameObject::Find("LootPallet")->GetComponent<palletBase>();
    // SetUp holds pallet 1 alone, so the loot pallet needs its own hold.
    Hold(loot);
    paletaDolna* s = loot->GetComponent<paletaDolna>();
    Touch(s, forks);
    Frames(1);
    Lift(loot, 0.2f);
    Seconds(1.1);
    EXPECT_FALSE(loot->gameObject()->activeSelf());
    EXPECT_EQ(Profile().GetLevelLootPalletProgress(5), 1);
    EXPECT_FALSE(LogCapture::Contains("Showing delivery location"));
}

TEST_F(PalletSensorTest, WithoutADeliveryLevelManagerTheLootPalletRecordsNothing) {
    Result<GameObject*> loot = InstantiatePrefab("LootPallet");
    ASSERT_TRUE(loot.ok());
    (*loot)->transform()->SetPosition({30, 0, 30});
    Frames(1);
    palletBase* pb = (*loot)->GetComponent<palletBase>();
    // Calling CollectMe directly leaves the sensor out of it. Without a manager the pallet still
    // hides, but the profile's progress stays at 0.
    pb->_lm = nullptr;
    pb->CollectMe();
    Frames(1);
    EXPECT_FALSE((*loot)->activeSelf());
    EXPECT_EQ(Profile().GetLevelLootPalletProgress(5), 0);
}
