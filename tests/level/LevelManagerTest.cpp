/*
 * Drives the LevelManager by calling its methods directly, without a forklift or a pallet entering
 * a zone, and checks what follows from each call. Delivering, withdrawing, picking up and dropping
 * a pallet change its delivery status, its marker, the finish, and the counter and arrow of the
 * interface, and the tests compare these with each other. Others cover difficulty, the loot
 * pallet, a missing finish and checkpoint training. LoadLevel must come first in a test, since it
 * sets the lm and ui pointers that everything else goes through.
 */
#include "LevelFixture.h"
#include "level/checkpoint.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Loc.h"

namespace {
// Pallets 1 to 3 belong to zones 'a' to 'c'. The cone 'y' is left out on easy and the cone 'z'
// stands on hard, which is what the difficulty test looks for.
const char* kThreePallets = R"(level 5
times fork 20 easy 50 hard 15
start north
legend y cone noteasy
legend z cone hard
map
####################
#..................#
#.F....O....R....K.#
#..................#
#...1.....2.....3..#
#..................#
#..................#
#..................#
#..aa.....bb....cc.#
#..aa.....bb....cc.#
#..................#
#.y.......S.......z#
#..................#
#..................#
#..EE..........L...#
#..EE..............#
####################
end
)";

bool MarkerBool(GameObject* marker, const char* name) { return marker->GetComponentInChildren<Animator>(true)->GetBool(name); }
}  // namespace

using LevelManagerTest = LevelFixture;

TEST_F(LevelManagerTest, AtTheStartEachMarkerSitsOnItsPalletAndTheFinishIsHidden) {
    LoadLevel("three", kThreePallets);
    ASSERT_EQ(lm->_pallets.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        Transform* pallet = Pallet(n)->transform();
        // The marker hangs under the pallet's first child but takes its position from the second,
        // 0.05 above it. The order of the pallet's children therefore matters.
        EXPECT_EQ(Marker(n)->transform()->parent(), pallet->GetChild(0)) << n;
        Vector3 expected = pallet->GetChild(1)->position() + Vector3{0, 0.05f, 0};
        EXPECT_LT(Vector3::Distance(Marker(n)->transform()->position(), expected), 1e-4f) << n;
        EXPECT_FALSE(Zone(n)->transform()->GetChild(0)->gameObject()->activeSelf()) << n;
        EXPECT_FALSE(Delivered(n));
    }
    EXPECT_FALSE(Finish()->activeSelf());
    EXPECT_FALSE(lm->AllPalletsDelivered());
}

TEST_F(LevelManagerTest, OnlyAPalletInItsOwnZoneCountsAndTheThirdRevealsTheFinish) {
    LoadLevel("three", kThreePallets);
    // Pallet 2 goes first to show that the order of delivery is free. The call counts at once; the
    // waiting time of a zone is not involved.
    lm->DeliverPallet(Pallet(2), Zone(2));
    EXPECT_TRUE(Delivered(2));
    EXPECT_TRUE(MarkerBool(Marker(2), "Delivered"));
    EXPECT_EQ(ui->_totalPalletsDelivered, 1);
    EXPECT_EQ(ui->_directionalArrowTarget, nullptr);
    // A pallet in a foreign zone leaves both the status and the counter alone.
    lm->DeliverPallet(Pallet(1), Zone(2));
    EXPECT_FALSE(Delivered(1));
    EXPECT_EQ(ui->_totalPalletsDelivered, 1);
    lm->DeliverPallet(Pallet(1), Zone(1));
    EXPECT_FALSE(Finish()->activeSelf());
    lm->DeliverPallet(Pallet(3), Zone(3));
    EXPECT_TRUE(lm->AllPalletsDelivered());
    EXPECT_TRUE(Finish()->activeSelf());
    EXPECT_EQ(ui->_directionalArrowTarget, Finish());
    EXPECT_TRUE(LogCapture::Contains("ShowPopup Called... " + Loc::Get("ParkTheForkliftLabel")));
}

TEST_F(LevelManagerTest, WithdrawingADeliveryHidesTheFinishAndPointsAtTheMarkerAgain) {
    LoadLevel("three", kThreePallets);
    for (int n = 1; n <= 3; ++n) lm->DeliverPallet(Pallet(n), Zone(n));
    ASSERT_TRUE(Finish()->activeSelf());
    lm->UndeliverPallet(Pallet(2), Zone(3));  // not its zone: nothing changes
    EXPECT_TRUE(Delivered(2));
    EXPECT_TRUE(Finish()->activeSelf());
    lm->UndeliverPallet(Pallet(2), Zone(2));
    EXPECT_FALSE(Delivered(2));
    EXPECT_FALSE(MarkerBool(Marker(2), "Delivered"));
    EXPECT_FALSE(Finish()->activeSelf());
    EXPECT_EQ(ui->_directionalArrowTarget, Marker(2));
    // The counter goes back from 3 to 2, so it follows the deliveries that stand and not the ones
    // ever made.
    EXPECT_EQ(ui->_totalPalletsDelivered, 2);
}

TEST_F(LevelManagerTest, PickingUpSendsTheMarkerToTheZoneAndDroppingBringsEveryOpenMarkerBack) {
    LoadLevel("three", kThreePallets);
    // Leaves one marker delivered, so that the moves below can show that it is passed over.
    lm->DeliverPallet(Pallet(3), Zone(3));
    lm->PickupPallet(Pallet(1));
    EXPECT_EQ(Marker(1)->transform()->parent(), Zone(1)->transform());
    EXPECT_LT(Vector3::Distance(Marker(1)->transform()->position(), Zone(1)->transform()->position()), 1e-4f);
    EXPECT_TRUE(MarkerBool(Marker(1), "FinalDestination"));
    EXPECT_EQ(ui->_directionalArrowTarget, Marker(1));
    // The other open marker moves onto its pallet's marker place.
    EXPECT_EQ(Marker(2)->transform()->parent(), Pallet(2)->transform()->GetChild(1));
    lm->DropPallet(Pallet(1));
    EXPECT_EQ(Marker(1)->transform()->parent(), Pallet(1)->transform()->GetChild(1));
    EXPECT_FALSE(MarkerBool(Marker(1), "FinalDestination"));
    Vector3 place = Pallet(1)->transform()->GetChild(1)->position();
    // After a drop the marker hangs under the second child, 0.01 above it, and not under the first
    // at 0.05 as at the start.
    EXPECT_NEAR(Marker(1)->transform()->position().y, place.y + 0.01f, 1e-4f);
    // A delivered marker stays where it is.
    EXPECT_EQ(Marker(3)->transform()->parent(), Pallet(3)->transform()->GetChild(0));
}

TEST_F(LevelManagerTest, DifficultyDecidesTheEasyTimeAndWhichObstaclesStand) {
    struct Case {
        int difficulty;
        float easyTime;
        bool easyHidden, hardShown;
    };
    // Difficulty 2 uses the header's easy time of 50, while 0 and 1 both give 30. The obstacles
    // separate those two: 1 shows the hard ones, 0 does not.
    for (Case c : {Case{0, 30, false, false}, Case{1, 30, false, true}, Case{2, 50, true, false}}) {
        // Loading again for each case gives it a fresh scene, so nothing hidden by the case before
        // remains.
        LoadLevel("three", kThreePallets, c.difficulty);
        EXPECT_FLOAT_EQ(lm->_finishInTimeEasyChallenge, c.easyTime) << c.difficulty;
        // Find passes over hidden objects, so a null result is how the test sees that the cone is
        // gone.
        EXPECT_EQ(!GameObject::Find("Obstacles/Cone (1)"), c.easyHidden) << c.difficulty;
        EXPECT_EQ(GameObject::Find("HardOnly") != nullptr, c.hardShown) << c.difficulty;
    }
}

TEST_F(LevelManagerTest, TheLootPalletIsRecordedOnceAndHiddenNextTime) {
    LoadLevel("three", kThreePallets, 0, 7);
    ASSERT_TRUE(lm->_lootbox->activeSelf());
    lm->CollectLootboxOnThisLevel();
    EXPECT_EQ(Profile().GetLevelLootPalletProgress(7), 1);
    EXPECT_TRUE(LogCapture::Contains("Collectiong lootbox for level 7, lootbox status: 1"));
    // The second load builds a new scene while the profile keeps its progress for level 7, and
    // that record is what hides the loot pallet.
    LoadLevel("three", kThreePallets, 0, 7);
    EXPECT_FALSE(lm->_lootbox->activeSelf());
}

TEST_F(LevelManagerTest, AMissingFinishOnlyLogs) {
    // The finish is removed after the objects woke and before they start, so both the start and
    // the last delivery have to cope with null.
    LoadLevel("three", kThreePallets, 0, 5, [this] { lm->_finishLocation = nullptr; });
    for (int n = 1; n <= 3; ++n) lm->DeliverPallet(Pallet(n), Zone(n));
    EXPECT_TRUE(LogCapture::Contains("Please set finish location in Level Manager!"));
}

TEST_F(LevelManagerTest, CheckpointTrainingShowsTheFinishOnTheLastCheckpoint) {
    LoadLevel("training", R"(level 100
mode training
start north
legend p checkpoint 1
legend q checkpoint 2
legend r checkpoint 3
legend s checkpoint 4
map
####################
#.F....O....R....K.#
#..................#
#..ppp........qqq..#
#..................#
#..................#
#..sss........rrr..#
#..................#
#........S.........#
#..................#
#..EE..............#
#..EE..............#
####################
end
)");
    ASSERT_EQ(lm->_Checkpoints.size(), 4u);
    EXPECT_FALSE(Finish()->activeSelf());  // training levels keep the finish as the scene has it: hidden
    // Each checkpoint must be active and have the arrow before it is collected, which shows that
    // collecting one hands over to the next. The finish is checked on every turn so that it cannot
    // appear early.
    for (int i = 0; i < 4; ++i) {
        checkpoint* current = lm->_Checkpoints[static_cast<size_t>(i)];
        EXPECT_TRUE(current->_ActiveState->activeSelf()) << i;
        EXPECT_EQ(ui->_directionalArrowTarget, current->gameObject());
        EXPECT_FALSE(Finish()->activeSelf());
        lm->CollectCheckpoint(current->gameObject());
        EXPECT_FALSE(current->_ActiveState->activeSelf());
        EXPECT_TRUE(current->_CollectedState->activeSelf());
    }
    EXPECT_TRUE(Finish()->activeSelf());
    // Collected checkpoints go into the same counter as delivered pallets.
    EXPECT_EQ(ui->_totalPalletsDelivered, 4);
    Seconds(0.6);
    // The collected state shows right after the last checkpoint and is gone 0.6 seconds later.
    EXPECT_FALSE(lm->_Checkpoints[3]->_CollectedState->activeSelf());
}
