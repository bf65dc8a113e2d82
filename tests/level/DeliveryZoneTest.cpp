/*
 * Checks the one-second delay between a pallet entering or leaving a zone and the level manager
 * counting it, and the blinking removal of pallets in reversed mode. The first tests call the
 * zone's trigger methods by hand and let time run, so the zone's own count-down makes the report.
 * The reversed tests skip the zone and call the manager directly. Results are read from the zone's
 * flags, the manager's state and the totals in ui.
 */
#include "LevelFixture.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"


// Zones are told about pallets' delivery colliders directly; each frame
// their count-down runs as in play.
class DeliveryZoneTest : public LevelFixture {
protected:
    Collider& Point(int n) { return *Pallet(n)->transform()->Find("DeliveryPoint")->GetComponent<BoxCollider>(); }
};

TEST_F(DeliveryZoneTest, APalletCountsAfterASecondInItsZoneNotBefore) {
    LoadLevel("zones", TwoPallets());
    DeliveryTrigger* zone = Zone(1);
    zone->OnTriggerEnter(Point(1));
    EXPECT_TRUE(LogCapture::Contains("proper object"));
    Seconds(0.99);
    EXPECT_FALSE(Delivered(1));
    // Leaving at 0.99 s cancels the count-down, and the next entry starts again from zero rather
    // than from the time already served.
    zone->OnTriggerExit(Point(1));  // out before the second is up: never reported
    Seconds(2);
    EXPECT_FALSE(Delivered(1));
    EXPECT_EQ(ui->_totalPalletsDelivered, 0);
    zone->OnTriggerEnter(Point(1));
    Seconds(0.99);
    EXPECT_FALSE(Delivered(1));
    Seconds(0.03);  // the second is up within the next frame or two
    EXPECT_TRUE(Delivered(1));
    EXPECT_TRUE(zone->_delivered);
    EXPECT_EQ(zone->_currentPb, nullptr);
}

TEST_F(DeliveryZoneTest, LiftedOutAndBackWithinASecondChangesNothing) {
    LoadLevel("zones", TwoPallets());
    DeliveryTrigger* zone = Zone(1);
    zone->OnTriggerEnter(Point(1));
    Seconds(1.02);
    ASSERT_TRUE(Delivered(1));
    zone->OnTriggerExit(Point(1));
    // Returning after 0.6 s cancels the pending withdrawal. The total staying at 1 also shows that
    // the return is not counted as a second delivery.
    Seconds(0.6);
    zone->OnTriggerEnter(Point(1));
    Seconds(2);
    EXPECT_TRUE(Delivered(1));
    EXPECT_EQ(ui->_totalPalletsDelivered, 1);
    zone->OnTriggerExit(Point(1));
    Seconds(1.02);
    EXPECT_FALSE(Delivered(1));
    EXPECT_EQ(ui->_totalPalletsDelivered, 0);
    EXPECT_EQ(ui->_directionalArrowTarget, Marker(1));
}

TEST_F(DeliveryZoneTest, WithTwoPalletsInsideEitherLeavingStartsTheWithdrawalOfThatPallet) {
    LoadLevel("zones", TwoPallets());
    DeliveryTrigger* zone = Zone(1);
    zone->OnTriggerEnter(Point(2));  // not its zone: reported and ignored by the manager
    zone->OnTriggerEnter(Point(1));
    Seconds(1.02);
    EXPECT_FALSE(Delivered(2));
    EXPECT_TRUE(Delivered(1));
    zone->OnTriggerExit(Point(2));
    // The pallet that left replaces the last one that entered, so the report a second later is
    // about pallet 2.
    EXPECT_EQ(zone->_currentPb, Pallet(2));
    Seconds(1.02);
    EXPECT_FALSE(zone->_delivered);
    EXPECT_TRUE(Delivered(1));  // the withdrawal named pallet 2, which was never delivered here
}

TEST_F(DeliveryZoneTest, AnythingButADeliveryColliderIsIgnored) {
    LoadLevel("zones", TwoPallets());
    // The deck belongs to the right pallet for this zone, so only the choice of collider can
    // explain why no count-down starts.
    Collider& deck = *Pallet(1)->transform()->Find("Deck")->GetComponent<BoxCollider>();
    Zone(1)->OnTriggerEnter(deck);
    Seconds(1.5);
    EXPECT_FALSE(Zone(1)->_colliding);
    EXPECT_FALSE(Delivered(1));
}

TEST_F(DeliveryZoneTest, InReversedModeADeliveredPalletBlinksForThreeSecondsThenVanishes) {
    LoadLevel("reversed", TwoPallets(true));
    ASSERT_EQ(lm->_palletsDeliveryLocations.size(), 1u);
    EXPECT_TRUE(Zone(1)->transform()->GetChild(0)->gameObject()->activeSelf());
    GameObject* tick = GameObject::Create("Tick");
    tick->SetActive(false);
    // The tick starts hidden and serves as a pattern; the one shown for the pallet turns up as a
    // child of ui.
    ui->_tickAfterPalletDelivery = tick;
    MeshRenderer* deck = Pallet(1)->transform()->Find("Deck")->GetComponent<MeshRenderer>();
    lm->DeliverPallet(Pallet(1), Zone(1));
    EXPECT_FALSE(Marker(1)->activeSelf());
    Seconds(0.3);
    EXPECT_FALSE(deck->enabled());  // the first blink
    Seconds(0.2);
    EXPECT_TRUE(deck->enabled());
    Seconds(2.6);
    // By now 0.3 + 0.2 + 2.6 = 3.1 s have passed and the pallet is still there; at 3.25 s it must
    // be gone.
    EXPECT_TRUE(Pallet(1)->gameObject()->activeSelf());
    Seconds(0.15);
    EXPECT_FALSE(Pallet(1)->gameObject()->activeSelf());
    EXPECT_EQ(ui->transform()->childCount(), 1);  // the tick over the pallet
    EXPECT_FALSE(Finish()->activeSelf());
    // Both pallets go to the same single location, which is why it and the finish change only
    // after this second delivery.
    lm->DeliverPallet(Pallet(2), Zone(1));
    Seconds(3.3);
    EXPECT_TRUE(Finish()->activeSelf());
    EXPECT_FALSE(lm->_palletsDeliveryLocations[0]->activeSelf());
}

TEST_F(DeliveryZoneTest, WithdrawingDuringTheVanishingBringsThePalletBack) {
    LoadLevel("reversed", TwoPallets(true));
    lm->DeliverPallet(Pallet(1), Zone(1));
    Seconds(1.02);
    lm->UndeliverPallet(Pallet(1), Zone(1));
    // This reaches 4.02 s after the delivery, well past the 3.25 s by which an uninterrupted
    // removal would have hidden the pallet.
    Seconds(3);
    EXPECT_TRUE(Pallet(1)->gameObject()->activeSelf());
    // The withdrawal can fall in the dark half of a blink, so the renderer has to be switched back
    // on as well.
    EXPECT_TRUE(Pallet(1)->transform()->Find("Deck")->GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(Marker(1)->activeSelf());
    EXPECT_FALSE(Delivered(1));
    EXPECT_FALSE(Zone(1)->_delivered);
}
