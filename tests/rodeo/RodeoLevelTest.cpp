// A rodeo level as the game loads it from its file: the rodeo manager's
// pallet bookkeeping, and the people who fail the run when the forklift,
// its forks or a pallet touches them.
#include <gtest/gtest.h>

#include "RodeoFixture.h"
#include "level/DeliveryTrigger.h"
#include "platform/core/Config.h"
#include "level/palletBase.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Two pallets, a walker crossing the hall at the top, and a man standing
// four metres ahead of the forklift.
const char* const kTwoPallets = R"(level 172
mode rodeo
leaderboard 1
besttime 60
start north
person 1 pingpong
point 1 3 3 walk
point 1 16 3 jog wait 1 gesture wave
person 2
point 2 10 6 stand
map
##################
#................#
#................#
#................#
#...1.......2....#
#................#
#................#
#..aa.......bb...#
#..aa.......bb...#
#........S.......#
#................#
#................#
##################
end
)";

class RodeoLevelTest : public RodeoFixture {
protected:
    void SetUp() override {
        RodeoFixture::SetUp();
        LoadRodeo(kTwoPallets);
    }
    palletBase* Pallet(int n) const { return rlm->_pallets[static_cast<size_t>(n - 1)]; }
    DeliveryTrigger* Zone(int n) const {
        return GameObject::Find("DeliveryZones/Zone (" + std::to_string(n) + ")")->GetComponent<DeliveryTrigger>();
    }
    Transform* Marker(int n) const { return rlm->_palletsPickupLocations[static_cast<size_t>(n - 1)]; }
    bool MarkerDelivered(int n) const { return Marker(n)->gameObject()->GetComponentInChildren<Animator>(true)->GetBool("Delivered"); }

    // A body of that tag entering person 2's hit box.
    GameObject* Toucher(const std::string& tag) {
        GameObject* go = GameObject::Create("Toucher " + tag);
        go->SetTag(tag);
        go->AddComponent<BoxCollider>();
        return go;
    }
};

TEST_F(RodeoLevelTest, TheLevelHoldsTheRodeoManagerItsPeopleAndNoDeliveryManager) {
    EXPECT_FALSE(GameObject::Find("LevelManager"));
    EXPECT_EQ(rlm->_pallets.size(), 2u);
    EXPECT_EQ(rlm->_leadeboardID, 1);
    EXPECT_FLOAT_EQ(rlm->_timeForBestScore, 60);
    EXPECT_FALSE(rlm->_isBasketball || rlm->_isBowling);
    ASSERT_TRUE(Person(1) && Person(2));
    EXPECT_TRUE(HitBox(1) && HitBox(2));
    EXPECT_EQ(Person(1)->_waypoints.size(), 2u);
    EXPECT_TRUE(Person(1)->_pingpong);
    // The markers sit on their pallets; the spots' highlights are hidden.
    for (int n : {1, 2}) {
        EXPECT_EQ(Marker(n)->parent(), Pallet(n)->transform()->GetChild(0)) << n;
        EXPECT_FALSE(Zone(n)->transform()->GetChild(0)->gameObject()->activeSelf()) << n;
    }
}

TEST_F(RodeoLevelTest, DeliveriesCountOnlyInTheirOwnSpotAndTheLastOneEndsTheRun) {
    ui->_levelFinished = false;
    ui->_isAtStart = false;
    rlm->PickupPallet(Pallet(1));
    EXPECT_EQ(Marker(1)->parent(), Zone(1)->transform());
    rlm->DeliverPallet(Pallet(1), Zone(2));  // the other pallet's spot
    EXPECT_FALSE(rlm->_palletsDeliveryStatus[0]);
    EXPECT_EQ(ui->_totalPalletsDelivered, 0);
    rlm->DeliverPallet(Pallet(1), Zone(1));
    EXPECT_TRUE(MarkerDelivered(1));
    EXPECT_EQ(ui->_totalPalletsDelivered, 1);
    // Taken out again: counted back down, the marker stays at the spot.
    rlm->UndeliverPallet(Pallet(1), Zone(1));
    EXPECT_EQ(ui->_totalPalletsDelivered, 0);
    EXPECT_FALSE(MarkerDelivered(1));
    EXPECT_EQ(Marker(1)->parent(), Zone(1)->transform());
    EXPECT_EQ(ui->_directionalArrowTarget.get(), Marker(1)->gameObject());
    rlm->DeliverPallet(Pallet(1), Zone(1));
    // Picking up and dropping the second leaves the delivered marker where it is.
    rlm->PickupPallet(Pallet(2));
    rlm->DropPallet(Pallet(2));
    EXPECT_EQ(Marker(1)->parent(), Zone(1)->transform());
    EXPECT_EQ(Marker(2)->parent(), Pallet(2)->transform()->GetChild(1));
    EXPECT_FALSE(ui->_levelFinished);
    rlm->DeliverPallet(Pallet(2), Zone(2));
    EXPECT_TRUE(ui->_levelFinished);
}

// Between the last delivery and the summary an advert may play; a person
// walking into the parked forklift then leaves the run won.
TEST_F(RodeoLevelTest, APersonTouchedAfterTheLastDeliveryFailsNothing) {
    Config::Override("adverts.mode", "fill");
    ui->_isAtStart = false;
    Seconds(1);  // the interstitial has loaded
    for (int n : {1, 2}) rlm->DeliverPallet(Pallet(n), Zone(n));
    ASSERT_TRUE(ui->_levelFinished);
    HitBox(2)->OnTriggerEnter(*Toucher("Widlak")->GetComponent<BoxCollider>());
    EXPECT_FALSE(ui->_rodeoFailed);
}

// The pallets and zones of the level find the rodeo manager by its object's
// name and report to it as they do to the delivery levels' manager.
TEST_F(RodeoLevelTest, PalletsAndZonesReportToTheRodeoManager) {
    ASSERT_EQ(Pallet(1)->_rlm.get(), rlm);
    Pallet(1)->ReportToManager("PickupPallet");
    EXPECT_EQ(Marker(1)->parent(), Zone(1)->transform());
    Collider& deliveryPoint = *Pallet(1)->transform()->Find("DeliveryPoint")->GetComponent<BoxCollider>();
    Zone(1)->OnTriggerEnter(deliveryPoint);
    Seconds(1.1);  // at rest in the zone for a second
    EXPECT_TRUE(rlm->_palletsDeliveryStatus[0]);
    EXPECT_EQ(ui->_totalPalletsDelivered, 1);
    Zone(1)->OnTriggerExit(deliveryPoint);
    Seconds(1.1);
    EXPECT_FALSE(rlm->_palletsDeliveryStatus[0]);
    EXPECT_EQ(ui->_totalPalletsDelivered, 0);
}

TEST_F(RodeoLevelTest, DroppingAPalletPutsEveryUndeliveredMarkerBackOnItsPallet) {
    rlm->PickupPallet(Pallet(1));
    rlm->ShowDeliveryLocation(1);  // the second pallet's destination shows as well
    ASSERT_EQ(Marker(2)->parent(), Zone(2)->transform());
    rlm->DropPallet(Pallet(1));
    for (int n : {1, 2}) {
        EXPECT_EQ(Marker(n)->parent(), Pallet(n)->transform()->GetChild(1)) << n;
        EXPECT_NEAR(Marker(n)->position().y, Pallet(n)->transform()->GetChild(1)->position().y + 0.01f, 1e-4f) << n;
    }
}

// Only the forklift, its forks and pallets strike a person; a struck person
// is stopped for good and fails the run once.
TEST_F(RodeoLevelTest, OnlyTheForkliftItsForksOrAPalletStrikeAPerson) {
    RodeoHuman& person = *HitBox(2);
    ui->_levelFinished = false;
    ui->_isAtStart = false;
    for (const char* harmless : {"Untagged", "PhysicalObject", "WallColliders", "FinishCollider", "RodeoTrash"}) {
        person.OnTriggerEnter(*Toucher(harmless)->GetComponent<BoxCollider>());
        EXPECT_FALSE(person._stopped) << harmless;
        EXPECT_FALSE(ui->_rodeoFailed) << harmless;
    }
    for (const char* striking : {"Widlak", "Forks", "Paleta"}) {
        EXPECT_TRUE(RodeoHuman::IsHitBy(*Toucher(striking))) << striking;
    }
    person.OnTriggerEnter(*Toucher("Paleta")->GetComponent<BoxCollider>());
    EXPECT_TRUE(person._stopped);
    EXPECT_TRUE(Person(2)->_stopped);
    EXPECT_TRUE(ui->_rodeoFailed);
    Seconds(0.3);  // past the cross-fade
    EXPECT_EQ(person._animator->GetCurrentStateName(), "Hit");
}

TEST_F(RodeoLevelTest, AStoppedPersonIgnoresFurtherContacts) {
    RodeoHuman& person = *HitBox(1);
    person._stopped = true;
    person.OnTriggerEnter(*Toucher("Widlak")->GetComponent<BoxCollider>());
    EXPECT_FALSE(ui->_rodeoFailed);
    EXPECT_FALSE(Person(1)->_stopped);  // still walking its path
}

TEST_F(RodeoLevelTest, DrivingIntoAPersonFailsTheRunOnceAndTheFailedSummaryLeadsToTheRodeoPage) {
    HumanAnimatedBase& man = *Person(2);
    Vector3 at = man._BaseTransform->position();
    bool struck = DriveTowards(at, 0.4f, [&] { return HitBox(2)->_stopped; }, 10);
    ASSERT_TRUE(struck) << "the forklift stopped at " << Position().x << ", " << Position().z;
    EXPECT_TRUE(ui->_rodeoFailed);
    EXPECT_TRUE(ui->_ended);
    EXPECT_TRUE(man._stopped);
    // The walker in the aisle carries on; the run ends three seconds later.
    EXPECT_FALSE(Person(1)->_stopped);
    EXPECT_FALSE(ui->_levelFinished);
    Seconds(3.1);
    EXPECT_TRUE(ui->_levelFinished);
    ui->ContinueButtonOnSummary();
    EXPECT_EQ(PlayerDataManager::Instance()->_goToLevelSelection, 199);
}

TEST_F(RodeoLevelTest, APersonsHitBoxKeepsFacingTheForklift) {
    Transform& box = *HitBox(1)->transform();
    for (int i = 0; i < 4; ++i) {
        Seconds(1.5);  // the walker crosses the hall; its hit box turns with the forklift's bearing
        Vector3 d = Position() - box.position();
        float bearing = std::atan2(d.x, d.z) * 57.29578f;
        EXPECT_NEAR(std::remainder(box.eulerAngles().y - bearing, 360.0f), 0.0f, 1.0f) << i;
    }
}

TEST_F(RodeoLevelTest, TheStruckPersonTurnsTowardsWhatHitThem) {
    GameObject* toucher = Toucher("Widlak");
    Vector3 man = Person(2)->_BaseTransform->position();
    toucher->transform()->SetPosition(man + Vector3{2, 1, 0});  // east of him
    HitBox(2)->OnTriggerEnter(*toucher->GetComponent<BoxCollider>());
    EXPECT_NEAR(Person(2)->_BaseTransform->eulerAngles().y, 90.0f, 1.0f);
}
}  // namespace
