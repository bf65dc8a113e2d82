/*
 * Puts the seasonal prefabs into a running level and watches what physics and time do to them.
 * Each test loads a winter level first, which provides the interface that counts cracked
 * nutcrackers, crashes and the ball's size. Tests that need ground then build the yard before
 * placing prefabs, whose positions are all relative to it. Nutcrackers are knocked over by thrown
 * crates, the ball is rolled across snow, and the falling snow is followed frame by frame.
 */
#include <cmath>
#include <string>

#include "level/LevelFixture.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "seasonal/SeasonalPrefabs.h"
#include "seasonal/SnowBall.h"
#include "seasonal/SnowFall.h"

class WinterPropsTest : public LevelFixture {
protected:
    // Replaces the first line of the two-pallet level and keeps the rest from its newline on. The
    // text must contain a newline, or substr would throw.
    static std::string WinterLevel() {
        std::string text = TwoPallets();
        return "level 123" + text.substr(text.find('\n'));
    }
    // A floor of its own well away from the level's pieces.
    void Yard() {
        GameObject* floor = GameObject::Create("Yard");
        // The box is 1 high and centred half a metre down, so its top lies at height 0 of the
        // yard, where the prefabs are placed.
        floor->transform()->SetPosition(kYard + Vector3{0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({80, 1, 80});
    }
    // A failed build is recorded as a test failure and gives null, so a caller that goes on to use
    // the object depends on the prefab existing.
    GameObject* Prefab(const char* name, Vector3 at) {
        Result<GameObject*> go = InstantiatePrefab(name, kYard + at, Quaternion::identity());
        EXPECT_TRUE(go.ok()) << go.error();
        return go.ok() ? *go : nullptr;
    }
    // A crate thrown along +x at whatever stands 1.5 m ahead of it.
    void Throw(Vector3 from) {
        GameObject* crate = GameObject::Create("Crate");
        crate->transform()->SetPosition(kYard + from + Vector3{-1.5f, 0.5f, 0});
        crate->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
        auto* body = crate->AddComponent<Rigidbody>();
        body->SetMass(30);
        // At 6 m/s the crate covers its 1.5 m in about a quarter of a second, well within the two
        // seconds the test waits.
        body->SetVelocity({6, 0, 0});
    }

    static constexpr Vector3 kYard{200, 0, 200};
};

TEST_F(WinterPropsTest, NutcrackersCountOnHardInAWinterLevelUpToTwoAndNeverAsCrashes) {
    struct Case {
        const char* scene;
        // 1 is hard, 0 normal and 2 easy.
        int difficulty;
        // Three nutcrackers are knocked over in each case, but the count stops at two on hard and
        // stays at zero otherwise.
        int cracked;
        bool earned;
        int crashes;  // the three nutcrackers and one cone
    };
    const Case cases[] = {
        {"winter_3", 1, 2, true, 1},
        {"winter_3", 0, 0, false, 1},
        {"winter_3", 2, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " difficulty " + std::to_string(c.difficulty));
        LoadLevel(c.scene, WinterLevel(), c.difficulty, 123);
        Yard();
        // The rows are 3 m apart, so that each crate meets only the target in front of it.
        for (float z : {0.0f, 3.0f, 6.0f}) Prefab("Nutcracker", {0, 0, z});
        Prefab("Cone", {0, 0, 9});
        Frames(2);
        for (float z : {0.0f, 3.0f, 6.0f, 9.0f}) Throw({0, 0, z});
        Seconds(2);
        EXPECT_EQ(ui->_nutcrackersCracked, c.cracked);
        EXPECT_EQ(ui->_nutcrackersEarned, c.earned);
        EXPECT_EQ(ui->CheckIfChallengeCompleted(5, false), c.earned);
        EXPECT_EQ(ui->_totalCrashesCount, c.crashes);
        // A knocked nutcracker leaves the floor like a knocked cone.
        EXPECT_EQ(GameObject::Find("Nutcracker"), nullptr);
        TestLevels::Clear();
    }
}

TEST_F(WinterPropsTest, TheSnowBallRollsAcrossASnowPatchGrowingAndSitsOnTheFloorAtItsNewSize) {
    LoadLevel("winter_3", WinterLevel(), 1, 123);
    Yard();
    GameObject* patch = Prefab("SnowPatch", {10, 0, 0});
    patch->transform()->SetLocalScale({24, 1, 4});
    GameObject* go = Prefab("SnowBall", {-3, 0.1f, 0});
    auto* ball = go->GetComponent<SnowBall>();
    Frames(2);
    go->GetComponent<Rigidbody>()->SetVelocity({4, 0, 0});
    Seconds(6);
    // It rolled rather than slid, over the snow, and grew at the snow rate for most of the way.
    EXPECT_TRUE(ball->_isOnSnow);
    // The ball started at x = -3 in the yard, so adding 3 gives the distance covered.
    const float rolled = go->transform()->position().x - kYard.x + 3;
    EXPECT_GT(rolled, 5);
    // Asks for half the snow rate of a tenth per metre, leaving out the first 2 m: after 12 m the
    // scale must exceed 1 + 0.5 x 10 / 10 = 1.5.
    EXPECT_GT(ball->_currentScale, 1 + 0.5f * (rolled - 2) / 10);
    EXPECT_FLOAT_EQ(ui->_snowBallSize, ball->_currentScale);
    // The ball's collider grew with it: it rests on the floor, not in it.
    EXPECT_NEAR(go->transform()->position().y, 0.1f * ball->_currentScale, 0.03f);
}

TEST_F(WinterPropsTest, FallingSnowWrapsRoundInScaledTime) {
    LoadLevel("winter_3", WinterLevel(), 1, 123);
    GameObject* snow = Prefab("SnowFall", {0, 0, 0});
    auto* fall = snow->GetComponent<SnowFall>();
    Transform* lower = snow->transform()->GetChild(0);
    Transform* upper = snow->transform()->GetChild(1);
    // Each starts at the opposite end of the range, so the first heights measured replace them.
    float lowest = 0, highest = -SnowFall::kHeight;
    for (int i = 0; i < 600; ++i) {  // ten seconds: more than one wrap at 0.9 m/s
        Frames(1);
        const float y = lower->localPosition().y;
        // The lower layer stays above -kHeight and no higher than 0, with the upper one kHeight
        // above it. Both must therefore wrap in the same frame, or a gap would open between them.
        ASSERT_LE(y, 0);
        ASSERT_GT(y, -SnowFall::kHeight);
        ASSERT_NEAR(upper->localPosition().y - y, SnowFall::kHeight, 1e-4);
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_LT(lowest, -5.5f);
    EXPECT_GT(highest, -0.5f);
    const float before = fall->LowerLayerHeight();
    Time::SetTimeScale(0);  // paused, it hangs in the air
    Frames(30);
    EXPECT_FLOAT_EQ(fall->LowerLayerHeight(), before);
    // The time scale is global, so it is set back for whatever runs next.
    Time::SetTimeScale(1);
}

TEST_F(WinterPropsTest, EveryWinterPrefabBuilds) {
    LoadLevel("winter_3", WinterLevel(), 1, 123);
    for (std::string_view name : SeasonalPrefabs::kNames) {
        SCOPED_TRACE(std::string(name));
        // A string_view need not end in a null character, so a string is made for c_str(); the
        // temporary lives until the call returns.
        GameObject* go = Prefab(std::string(name).c_str(), {0, 0, 0});
        ASSERT_NE(go, nullptr);
        // The object carries the bare prefab name, which lookups such as the one for "Nutcracker"
        // rely on.
        EXPECT_EQ(go->name(), name);
    }
}
