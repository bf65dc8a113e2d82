#include <cmath>
#include <string>

#include "level/LevelFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "seasonal/SnowBall.h"

namespace {
int Count(const std::string& line) {
    int n = 0;
    for (const LogLine& l : LogCapture::Lines()) n += l.text == line;
    return n;
}
}  // namespace

class SnowBallTest : public LevelFixture {
protected:
    // A winter level: the interface treats a scene whose name starts "winter" as special.
    static std::string WinterLevel() {
        std::string text = TwoPallets();
        return "level 123" + text.substr(text.find('\n'));
    }

    // A ball high above the level with no gravity, so that it keeps the
    // speed and the spin it is given and touches nothing but the zones set
    // out along its way.
    SnowBall* Ball(Vector3 velocity, Vector3 spin, float scale = 1, bool sandbox = false) {
        GameObject* go = GameObject::Create("SnowBall");
        go->transform()->SetPosition(kAir);
        go->transform()->SetLocalScale({scale, scale, scale});
        go->transform()->SetEulerAngles({20, 35, 10});  // so a roll about any axis turns the y component
        auto* body = go->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetAngularDrag(0);
        go->AddComponent<SphereCollider>()->SetRadius(0.25f);
        auto* ball = go->AddComponent<SnowBall>();
        ball->_useInSandbox = sandbox;
        body->SetVelocity(velocity);
        body->SetAngularVelocity(spin);
        return ball;
    }
    // A trigger zone along x from `from` to `to` around the ball's flight line.
    void Zone(const char* tag, float from, float to) {
        GameObject* go = GameObject::Create(std::string(tag) + " zone");
        go->SetTag(tag);
        go->transform()->SetPosition(kAir + Vector3{(from + to) / 2, 0, 0});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({to - from, 3, 3});
        box->SetIsTrigger(true);
    }
    // Growth per metre the ball travels between two points of its way.
    float GrowthPerMetre(SnowBall* ball, float from, float to) {
        // At most a minute of flight, should the ball stop.
        for (int i = 0; i < 3600 && ball->transform()->position().x - kAir.x < from; ++i) engine->Frame(kFrame);
        const float x0 = ball->transform()->position().x, s0 = ball->_currentScale;
        for (int i = 0; i < 3600 && ball->transform()->position().x - kAir.x < to; ++i) engine->Frame(kFrame);
        return (ball->_currentScale - s0) / (ball->transform()->position().x - x0);
    }

    static constexpr Vector3 kAir{0, 60, 0};
};

TEST_F(SnowBallTest, GrowsFasterOnSnowAndKeepsTheSnowRateUntilItSitsInAnotherZone) {
    LoadLevel("winter_3", WinterLevel(), 1, 123);
    // Snow, then open air, then a zone that is not snow, then open air again.
    Zone("Snow", -1, 3);
    Zone("Untagged", 6, 9);
    SnowBall* ball = Ball({2, 0, 0}, {1, 2, 0});
    // Each 0.02 s step adds speed / divisor: per metre 1 / (divisor x 0.02),
    // a tenth of the scale on snow and a thirtieth off it.
    EXPECT_NEAR(GrowthPerMetre(ball, 0.5f, 2.5f), 0.1f, 1e-4);
    EXPECT_NEAR(GrowthPerMetre(ball, 3.5f, 5.5f), 0.1f, 1e-4);
    EXPECT_NEAR(GrowthPerMetre(ball, 6.5f, 8.5f), 1 / 30.0f, 1e-4);
    EXPECT_NEAR(GrowthPerMetre(ball, 9.5f, 11.5f), 1 / 30.0f, 1e-4);
    // The scale it reports is the one it shows.
    EXPECT_FLOAT_EQ(ball->transform()->localScale().x, ball->_currentScale);
    EXPECT_FLOAT_EQ(ui->_snowBallSize, ball->_currentScale);
}

TEST_F(SnowBallTest, SlidingWithoutTurningOrStandingStillDoesNotGrow) {
    LoadLevel("winter_3", WinterLevel(), 1, 123);
    Zone("Snow", -1, 30);
    SnowBall* sliding = Ball({2, 0, 0}, {0, 0, 0});
    sliding->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
    Seconds(0.2);  // the first step compares with no rotation at all
    const float before = sliding->_currentScale;
    Seconds(2);
    EXPECT_GT(sliding->transform()->position().x - kAir.x, 3.5f);
    EXPECT_FLOAT_EQ(sliding->_currentScale, before);
    sliding->gameObject()->SetActive(false);

    LogCapture::Clear();
    SnowBall* still = Ball({0, 0, 0}, {0, 0, 0});
    Seconds(1);
    EXPECT_FLOAT_EQ(still->_currentScale, 1);
    EXPECT_EQ(Count("Rolling"), 0);  // a ball at rest reports nothing either
}

TEST_F(SnowBallTest, AJumpPastSixAnnouncesBothGradesInOneReport) {
    LoadLevel("winter_3", WinterLevel(), 1, 123);
    Zone("Snow", -200, 200);
    // On snow one step of 0.02 s at 1,600 m/s adds 3.2 to the scale.
    SnowBall* ball = Ball({1, 0, 0}, {1, 2, 0}, 2.9f);
    for (int i = 0; i < 10 && !ball->_isOnSnow; ++i) engine->Frame(kFrame);
    ASSERT_TRUE(ball->_isOnSnow);
    EXPECT_FALSE(ui->_SmallSnowBall_Earned);
    ball->GetComponent<Rigidbody>()->SetVelocity({1600, 0, 0});
    LogCapture::Clear();
    for (int i = 0; i < 10 && Count("Rolling") == 0; ++i) engine->Frame(kFrame);
    EXPECT_EQ(Count("Rolling"), 1);
    EXPECT_GT(ui->_snowBallSize, 6);
    EXPECT_LT(ui->_snowBallSize, 2.9f + 3.3f);
    EXPECT_TRUE(ui->_SmallSnowBall_Earned);
    EXPECT_TRUE(ui->_BigSnowBall_Earned);
}

TEST_F(SnowBallTest, WhoHearsOfTheSize) {
    struct Case {
        int difficulty;
        bool sandbox;
        bool small, big, reported;
    };
    const Case cases[] = {
        {0, false, true, false, true},  // normal: the big grade needs hard
        {2, false, false, false, true},  // easy: neither
        {1, true, false, false, false},  // the sandbox's ball keeps quiet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("difficulty " + std::to_string(c.difficulty) + (c.sandbox ? " sandbox" : ""));
        LoadLevel("winter_3", WinterLevel(), c.difficulty, 123);
        Zone("Snow", -200, 200);
        SnowBall* ball = Ball({300, 0, 0}, {1, 2, 0}, 2.9f, c.sandbox);
        Seconds(0.5);
        EXPECT_GT(ball->_currentScale, 6.5f);
        EXPECT_EQ(ui->_SmallSnowBall_Earned, c.small);
        EXPECT_EQ(ui->_BigSnowBall_Earned, c.big);
        EXPECT_EQ(ui->_snowBallSize > 0, c.reported);
        TestLevels::Clear();
    }
}

TEST_F(SnowBallTest, WithoutAnInterfaceItGrowsAllTheSameAndSaysSo) {
    SnowBall* ball = Ball({2, 0, 0}, {1, 2, 0});  // no level loaded: no "UI Root"
    Seconds(0.5);
    EXPECT_GT(ball->_currentScale, 1.02f);
    EXPECT_TRUE(LogCapture::Contains("No UI :("));
    EXPECT_EQ(Count("Rolling"), 0);
}
