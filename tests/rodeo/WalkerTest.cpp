// People walking their paths: the order of the points, waits and gestures,
// the gaits' speeds and the carried boxes, with the real person and its
// animation moving it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Transform.h"
#include "rodeo/HumanAnimatedBase.h"
#include "rodeo/PersonModel.h"
#include "rodeo/walkPoint.h"
#include "support/EngineTest.h"

namespace {
// Sends real person prefabs along short paths and checks where they head, how fast they go, what
// they play and what they carry. Walker() builds the person and one object per point but runs no
// frame, so a test can still change the walker before its first update. The tests then step time
// with Seconds, Frames or Visits and read the result from the walker's current waypoint index, its
// base transform and its animator. The animation moves the body, so positions depend on the
// animator as well as on the walker's own logic.
struct Point {
    Vector3 at;
    // With these defaults a point given only as a position means plain walking, no pause and no
    // gesture.
    WalkPointBehaviour gait = WalkPointBehaviour::Walking;
    float wait = 0;
    WalkPointIdleBreak gesture = WalkPointIdleBreak::None;
};

class WalkerTest : public EngineTest {
protected:
    // A person of the scenery kind standing at the first point.
    HumanAnimatedBase& Walker(const std::vector<Point>& points, bool loop = false, bool pingpong = false) {
        Result<GameObject*> person = InstantiatePrefab("PersonScenery");
        // EXPECT rather than ASSERT, because a fatal assertion needs a void function and this one
        // returns a reference.
        EXPECT_TRUE(person.ok()) << (person.ok() ? "" : person.error());
        (*person)->transform()->SetPosition(points.front().at);
        auto* walker = (*person)->GetComponent<HumanAnimatedBase>();
        for (size_t i = 0; i < points.size(); ++i) {
            // Names count from 1 while _currentWaypoint counts from 0, so "Point 3" is waypoint 2.
            GameObject* go = GameObject::Create("Point " + std::to_string(i + 1));
            go->transform()->SetPosition(points[i].at);
            auto* wp = go->AddComponent<walkPoint>();
            wp->_walkPointBehaviourChangeTo = points[i].gait;
            wp->_walkPointWaitTime = points[i].wait;
            wp->_walkPointidleBreak = points[i].gesture;
            // Pushed in the order of `points`, so an index into the test's list is also the
            // waypoint index the assertions compare.
            walker->_waypoints.push_back(go->transform());
        }
        walker->_loop = loop;
        walker->_pingpong = pingpong;
        return *walker;
    }

    // The points the walker heads for, in order, over `seconds`.
    std::vector<int> Visits(HumanAnimatedBase& walker, double seconds) {
        // Begins with the current target, so a fresh walker's list starts with 0. After that only
        // changes are added, looked at once a frame: a long walk or wait towards one point gives a
        // single entry.
        std::vector<int> visits = {walker._currentWaypoint};
        for (int f = 0; f < seconds / kFrame; ++f) {
            Frames(1);
            if (walker._currentWaypoint != visits.back()) visits.push_back(walker._currentWaypoint);
        }
        return visits;
    }

    // Drops the height, so that distances are measured along the ground.
    static Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }
};

TEST_F(WalkerTest, PingPongWalksThePathBackAndForthAndLoopStartsOver) {
    const std::vector<Point> line = {{{0, 0, 0}}, {{0, 0, 4}}, {{0, 0, 8}}};
    HumanAnimatedBase& pingpong = Walker(line, false, true);
    // The seventh entry appears after five legs of 4 units. That is 20 units, about 14.3 s at the
    // walking speed of 1.4, so 18 s leave some room.
    std::vector<int> visits = Visits(pingpong, 18);
    ASSERT_GE(visits.size(), 7u);
    // Both ends appear once per turn: after 2 comes 1 straight away, not 2 again.
    EXPECT_EQ(std::vector<int>(visits.begin(), visits.begin() + 7), (std::vector<int>{0, 1, 2, 1, 0, 1, 2}));

    // The first walker is still in the scene, so this path lies 20 units to the side.
    const std::vector<Point> triangle = {{{20, 0, 0}}, {{20, 0, 4}}, {{24, 0, 2}}};
    HumanAnimatedBase& loop = Walker(triangle, true, false);
    visits = Visits(loop, 9);
    ASSERT_GE(visits.size(), 5u);
    EXPECT_EQ(std::vector<int>(visits.begin(), visits.begin() + 5), (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST_F(WalkerTest, AnOpenPathEndsStandingAtItsLastPoint) {
    HumanAnimatedBase& walker = Walker({{{0, 0, 0}}, {{0, 0, 3}}});
    // Three units take a little over 2 s at walking speed; the rest is time to come to a halt.
    Seconds(6);
    // The index stays on the last point and does not run past the end of the list.
    EXPECT_EQ(walker._currentWaypoint, 1);
    EXPECT_TRUE(walker._stopped);
    Vector3 rest = walker._BaseTransform->position();
    // An arrival already counts from kArrivalDistance away, so the person need not stand exactly
    // on the point.
    EXPECT_LT(Vector3::Distance(Flat(rest), {0, 0, 3}), 0.8f);
    Seconds(2);
    EXPECT_LT(Vector3::Distance(walker._BaseTransform->position(), rest), 0.05f);  // not walking on
}

// Each gait's root motion moves the person at a walker's, jogger's or
// runner's pace.
TEST_F(WalkerTest, EachGaitMovesThePersonAtItsOwnPace) {
    struct Case {
        WalkPointBehaviour gait;
        float speed;
        const char* boolName;
    };
    // Running and running scared share a speed, so only the animator's bool tells these two apart.
    const Case cases[] = {
        {WalkPointBehaviour::Walking, 1.4f, "isWalking"},
        {WalkPointBehaviour::Jogging, 2.5f, "isJogging"},
        {WalkPointBehaviour::Running, 3.5f, "isRunning"},
        {WalkPointBehaviour::Running_Scared, 3.5f, "isRunningScared"},
        {WalkPointBehaviour::Walking_Silently, PersonModel::kSilentWalkSpeed, "isWalkingSilently"},
        {WalkPointBehaviour::Walking_Carrying, PersonModel::kCarrySpeed, "isCarrying"},
        {WalkPointBehaviour::Walking_Carrying_Big_Box, PersonModel::kCarryBigSpeed, "isCarryingBigBox"},
    };
    float x = 0;
    for (const Case& c : cases) {
        // The gait is set on the first point, where the person already stands. The second is far
        // enough not to be reached while measuring: even at 3.5 the 4.5 s cover only about 16 of
        // the 40 units.
        HumanAnimatedBase& walker = Walker({{{x, 0, 0}, c.gait}, {{x, 0, 40}}});
        Seconds(1.5);  // into its stride
        EXPECT_TRUE(walker._animator->GetBool(c.boolName)) << c.boolName;
        Vector3 before = walker._BaseTransform->position();
        Seconds(3);
        Vector3 after = walker._BaseTransform->position();
        // The tolerance is 5 percent of the pace, for example 0.07 either way for a walk at 1.4.
        EXPECT_NEAR(Vector3::Distance(Flat(before), Flat(after)) / 3.0f, c.speed, 0.05f * c.speed) << c.boolName;
        EXPECT_NEAR(after.x, x, 0.05f) << c.boolName << ": it keeps to the line between its points";
        // Earlier walkers stay in the scene, so each gait gets its own lane 3 units further on.
        x += 3;
    }
}

TEST_F(WalkerTest, AWaitPlaysItsGestureOnceAndAZeroWaitLeavesInTheFrameOfArrival) {
    HumanAnimatedBase& walker = Walker({{{0, 0, 0}},
                                        {{0, 0, 3}, WalkPointBehaviour::Walking, 0, WalkPointIdleBreak::Wave},
                                        {{0, 0, 6}, WalkPointBehaviour::Walking, 3, WalkPointIdleBreak::Pointing},
                                        {{0, 0, 9}}});
    Animator& animator = *walker._BaseTransform->gameObject()->GetComponent<Animator>();
    std::vector<std::string> states;
    // The animation moves the body after the walker's update, so the walker
    // sees an arrival in the frame after the one that brought the body there.
    int arrivedAt1 = -1, leftFor2 = -1, arrivedAt2 = -1, leftFor3 = -1;
    for (int f = 0; f < 12 / kFrame; ++f) {
        Frames(1);
        Vector3 body = Flat(walker._BaseTransform->position());
        // Stored as f + 1, the frame in which the walker can first react. If the body comes into
        // range in frame 100, this holds 101, and a walker leaving without delay changes its
        // waypoint in frame 101 too.
        if (arrivedAt1 < 0 && Vector3::Distance(body, {0, 0, 3}) < HumanAnimatedBase::kArrivalDistance) arrivedAt1 = f + 1;
        if (arrivedAt2 < 0 && Vector3::Distance(body, {0, 0, 6}) < HumanAnimatedBase::kArrivalDistance) arrivedAt2 = f + 1;
        if (leftFor2 < 0 && walker._currentWaypoint == 2) leftFor2 = f;
        if (leftFor3 < 0 && walker._currentWaypoint == 3) leftFor3 = f;
        // Only changes of state are stored, so the counts below count how often a state was
        // entered, not the frames it lasted.
        if (states.empty() || states.back() != animator.GetCurrentStateName()) states.push_back(animator.GetCurrentStateName());
    }
    // Without this check the next one would also pass if neither event happened, as both would
    // still be -1.
    EXPECT_GE(arrivedAt1, 0);
    EXPECT_EQ(leftFor2, arrivedAt1);
    EXPECT_NEAR((leftFor3 - arrivedAt2) * kFrame, 3.0, 1.5 * kFrame);
    // The second point asks for a wave but has no wait, and a gesture plays only during a wait.
    EXPECT_EQ(std::count(states.begin(), states.end(), "Wave"), 0);
    EXPECT_EQ(std::count(states.begin(), states.end(), "Pointing"), 1);
    EXPECT_EQ(walker._currentWaypoint, 3);
}

TEST_F(WalkerTest, ACarryingGaitShowsItsBoxAndTheBoxStaysShown) {
    HumanAnimatedBase& walker = Walker({{{0, 0, 0}, WalkPointBehaviour::Walking_Carrying_Big_Box}, {{0, 0, 3}}, {{0, 0, 6}}});
    EXPECT_FALSE(walker._carryBigObject->activeSelf());
    Seconds(0.5);
    EXPECT_TRUE(walker._carryBigObject->activeSelf());
    // Only the box belonging to the gait appears; the other one stays hidden.
    EXPECT_FALSE(walker._carryObject->activeSelf());
    Seconds(4);  // past the second point, walking empty-handed now
    EXPECT_FALSE(walker._animator->GetBool("isCarryingBigBox"));
    // Changing the gait clears the animator's bool but leaves the box visible.
    EXPECT_TRUE(walker._carryBigObject->activeSelf());
}

TEST_F(WalkerTest, AStandingStartWaitsForSomethingToMoveThePerson) {
    HumanAnimatedBase& walker = Walker({{{0, 0, 0}}, {{0, 0, 3}}});
    walker._behaviour = HumanAnimatedBase::Behaviour::Standing;
    // With the first point gone, index 0 is the point 3 units away, so standing still cannot be
    // mistaken for having arrived.
    walker._waypoints.erase(walker._waypoints.begin());  // heading for the far point, not yet there
    Seconds(2);
    EXPECT_LT(walker._BaseTransform->position().z, 0.05f);
    walker.ContinueWalking();
    Seconds(2);
    EXPECT_GT(walker._BaseTransform->position().z, 2.0f);
}

TEST_F(WalkerTest, DeactivatedPeopleStopForGood) {
    HumanAnimatedBase& walker = Walker({{{0, 0, 0}}, {{0, 0, 8}}});
    Seconds(1);
    walker.Deactivate();
    // The gait's root motion moves the body, so its bool is switched off as well, and half a
    // second passes before the resting place is read.
    walker._animator->SetBool("isWalking", false);
    Seconds(0.5);
    float z = walker._BaseTransform->position().z;
    Seconds(3);
    EXPECT_NEAR(walker._BaseTransform->position().z, z, 0.02f);
    EXPECT_EQ(walker._currentWaypoint, 1);
}
}  // namespace

namespace {
// A random gait is one of the five walking and running ones, a random
// gesture one of the nine; over a few people more than one comes up.
TEST_F(WalkerTest, RandomGaitsAndGesturesDrawFromTheirOwnLists) {
    // The carrying gaits are missing here on purpose of the check: a random gait that turned one
    // of them on would fail below.
    const std::vector<std::string> gaits = {"isWalking", "isWalkingSilently", "isRunning", "isRunningScared", "isJogging"};
    const std::vector<std::string>& gestures = HumanAnimatedBase::GestureTriggers();
    std::set<std::string> gaitsSeen, gesturesSeen;
    std::vector<HumanAnimatedBase*> walkers;
    for (int i = 0; i < 12; ++i) {
        float x = 3.0f * static_cast<float>(i);
        // The wait of 4 s keeps everyone at the first point for the gesture check at 0.5 s and is
        // over by the gait check at 4.5 s.
        walkers.push_back(&Walker({{{x, 0, 0}, WalkPointBehaviour::RandomWalkRun, 4, WalkPointIdleBreak::Random}, {{x, 0, 30}}}));
    }
    Seconds(0.5);  // arrived at the first point, gesturing through the wait
    for (HumanAnimatedBase* w : walkers) {
        std::string state = w->_animator->GetCurrentStateName();
        EXPECT_NE(std::find(gestures.begin(), gestures.end(), state), gestures.end()) << state;
        gesturesSeen.insert(state);
    }
    Seconds(4);
    for (HumanAnimatedBase* w : walkers) {
        int set = 0;
        for (const std::string& b : HumanAnimatedBase::MovementBools()) {
            if (!w->_animator->GetBool(b)) continue;
            ++set;
            EXPECT_NE(std::find(gaits.begin(), gaits.end(), b), gaits.end()) << b;
            gaitsSeen.insert(b);
        }
        // Exactly one movement bool may be on; two at once would leave the gait ambiguous.
        EXPECT_EQ(set, 1);
    }
    // Twelve random draws need not cover a whole list, so two different results are enough.
    EXPECT_GE(gaitsSeen.size(), 2u);
    EXPECT_GE(gesturesSeen.size(), 2u);
}
}  // namespace
