// The basketball and bowling levels: the ball rolls into the goal past the
// bins without touching a wall or a pallet; six knocked pins end the run.
#include <gtest/gtest.h>

#include "RodeoFixture.h"
#include "RodeoLevelTexts.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "rodeo/Basketball.h"
#include "rodeo/BowlingPin.h"

namespace {
using RodeoLevelTexts::kBasketball;
using RodeoLevelTexts::kBowling;

// Loads the basketball level and keeps hold of one ball. The tests push it by setting its velocity
// and then watch the drag, _stopped and the interface's flags to tell what it hit.
class BasketballTest : public RodeoFixture {
protected:
    void SetUp() override {
        RodeoFixture::SetUp();
        LoadRodeo(kBasketball, "r_1", 172);
        ball = GameObject::Find("Machinery/Basketballs (1)/Basketball (1)")->GetComponent<Basketball>();
        // Puts the interface in the state of a run under way, so that a failure or a finish seen
        // later comes from the ball.
        ui->_levelFinished = false;
        ui->_isAtStart = false;
    }
    // Rolls the ball from where it lies towards a point.
    void Roll(Vector3 towards, float speed) {
        Vector3 d = towards - ball->transform()->position();
        // Drops the height difference, so the push is level and its whole speed goes along the
        // floor. The target gives only a direction, as the vector is normalised.
        d.y = 0;
        ball->_rb->SetVelocity(d.normalized() * speed);
    }
    Basketball* ball = nullptr;
};

TEST_F(BasketballTest, TheBallLiesOnTheFloorWithoutFailingTheRun) {
    ASSERT_TRUE(ball && ball->_rb);
    EXPECT_TRUE(rlm->_isBasketball);
    Seconds(2);
    EXPECT_FALSE(ball->_stopped);
    EXPECT_FALSE(ui->_rodeoFailed);
    // The starting value for the other tests: a bin or the goal raises the drag to 1, and a wall
    // sets it to 0.5.
    EXPECT_FLOAT_EQ(ball->_rb->drag(), 0);
}

TEST_F(BasketballTest, ABinSlowsTheBallTheRunGoesOnAndAWallThenFailsIt) {
    Vector3 bin = GameObject::Find("Machinery/RodeoTrashs (1)/RodeoTrash (1)")->transform()->position();
    Roll(bin, 3);
    // Ends on the first frame the drag changes, or after 120 frames, about 2 s, if the ball
    // misses.
    for (int f = 0; f < 120 && ball->_rb->drag() == 0; ++f) Frames(1);
    EXPECT_FLOAT_EQ(ball->_rb->drag(), 1);
    EXPECT_FALSE(ball->_stopped);
    EXPECT_FALSE(ui->_rodeoFailed);
    // The bin has left the drag at 1, so the ball needs a much harder push than the first 3 to get
    // across the hall.
    Roll(ball->transform()->position() + Vector3{-10, 0, 0}, 14);  // back across the hall into the west wall
    for (int f = 0; f < 240 && !ball->_stopped; ++f) Frames(1);
    EXPECT_TRUE(ball->_stopped) << ball->transform()->position().x << " " << ball->transform()->position().z << " v " << ball->_rb->velocity().x;
    EXPECT_FLOAT_EQ(ball->_rb->drag(), 0.5f);
    EXPECT_TRUE(ui->_rodeoFailed);
}

TEST_F(BasketballTest, APalletInTheWayFailsTheRun) {
    GameObject* pallet = GameObject::Create("Loose pallet");
    pallet->SetTag("Paleta");
    pallet->AddComponent<BoxCollider>()->SetSize({1.2f, 0.2f, 1.2f});
    // Lies 2.5 m along the ball's path and 0.4 m below its centre. At speed 3 the ball gets there
    // in under a second, well within the 120 frames allowed.
    pallet->transform()->SetPosition(ball->transform()->position() + Vector3{-2.5f, -0.4f, 0});
    Roll(pallet->transform()->position(), 3);
    for (int f = 0; f < 120 && !ball->_stopped; ++f) Frames(1);
    EXPECT_TRUE(ball->_stopped);
    EXPECT_TRUE(ui->_rodeoFailed);
}

TEST_F(BasketballTest, TheGoalCountsTheBallAndEndsTheRunTwoSecondsLater) {
    GameObject* goal = GameObject::Find("Machinery/Goal");
    ASSERT_TRUE(goal);
    EXPECT_TRUE(goal->CompareTag("RodeoFinishTrigger"));
    // Starts 3 m in front of the goal, which takes about 1.2 s at speed 2.5; the loop allows 180
    // frames, about 3 s.
    ball->transform()->SetPosition(goal->transform()->position() + Vector3{0, 0.6f, -3});
    Frames(1);
    Roll(goal->transform()->position(), 2.5f);
    int scoredAt = -1;
    for (int f = 0; f < 180 && scoredAt < 0; ++f) {
        Frames(1);
        if (ball->_stopped) scoredAt = f;
    }
    ASSERT_GE(scoredAt, 0) << ball->transform()->position().x << " " << ball->transform()->position().y << " " << ball->transform()->position().z << " goal " << goal->transform()->position().z;
    // _stopped is also set by a wall or a pallet, so this check is what tells a goal from a
    // failure.
    EXPECT_FALSE(ui->_rodeoFailed);
    EXPECT_EQ(ui->_totalPalletsDelivered, 1);
    EXPECT_FLOAT_EQ(ball->_rb->drag(), 1);
    // Together the two waits bracket the delay: not finished after 1.9 s, finished after 2.1 s.
    Seconds(1.9);
    EXPECT_FALSE(ui->_levelFinished);
    Seconds(0.2);
    EXPECT_TRUE(ui->_levelFinished);
}

class BowlingTest : public RodeoFixture {
protected:
    void SetUp() override {
        RodeoFixture::SetUp();
        LoadRodeo(kBowling, "r_4", 175);
        for (BowlingPin* p : GameObject::Find("Machinery")->GetComponentsInChildren<BowlingPin>()) pins.push_back(p);
    }
    // Places a pin at a distance from its starting point, not from where it is now, so repeated
    // nudges do not add up. The body is made kinematic first so that physics cannot move it, and
    // two frames give the pin time to notice.
    void Nudge(BowlingPin& pin, float metres) {
        pin._rb->SetIsKinematic(true);
        pin.transform()->SetLocalPosition(pin._initialPosition + Vector3{metres, 0, 0});
        Frames(2);
    }
    std::vector<BowlingPin*> pins;
};

TEST_F(BowlingTest, SixPinsStandAndOnlyAPinMovedMoreThanFiveCentimetresCounts) {
    ASSERT_EQ(pins.size(), 6u);
    EXPECT_TRUE(rlm->_isBowling);
    Seconds(1);  // standing on their feet, unmoved
    EXPECT_EQ(ui->_totalPalletsDelivered, 0);
    // The two nudges sit on either side of the 0.05 m limit: 0.049 must not count and 0.052 must.
    Nudge(*pins[0], 0.049f);
    EXPECT_FALSE(pins[0]->_stopped);
    EXPECT_EQ(ui->_totalPalletsDelivered, 0);
    Nudge(*pins[0], 0.052f);
    EXPECT_TRUE(pins[0]->_stopped);
    EXPECT_EQ(ui->_totalPalletsDelivered, 1);
    Nudge(*pins[0], 0.5f);  // a pin counts once
    EXPECT_EQ(ui->_totalPalletsDelivered, 1);
    for (size_t i = 1; i < pins.size(); ++i) Nudge(*pins[i], 0.3f);
    EXPECT_EQ(ui->_totalPalletsDelivered, 6);
}

TEST_F(BowlingTest, DrivingThroughThePinsKnocksThemOver) {
    Vector3 far = pins[0]->transform()->position();
    // Only the largest z is used: it is the row the forklift has to pass. The steering target lies
    // 1 m beyond it, so the forklift is still heading forwards when the drive ends.
    for (BowlingPin* p : pins) far.z = std::max(far.z, p->transform()->position().z);
    DriveTowards({6.5f, 0, far.z + 1}, 0.6f, [&] { return Position().z > far.z; }, 20);
    int knocked = 0;
    for (BowlingPin* p : pins) knocked += p->_stopped;
    // How the pins fall depends on the physics, so half of the six is enough, but the interface's
    // count must match the pins exactly.
    EXPECT_GE(knocked, 3);
    EXPECT_EQ(ui->_totalPalletsDelivered, knocked);
}
}  // namespace
