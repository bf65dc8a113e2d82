// The five rodeo levels of the game: each loads as its kind of rodeo with
// its leaderboard, its people walk, and the pallet levels' best times follow
// their routes the way the career's challenge times do.
#include <gtest/gtest.h>

#include <cmath>

#include "RodeoFixture.h"
#include "level/LevelFile.h"
#include "level/LevelRoute.h"

namespace {
struct RodeoLevel {
    int number;
    const char* mode;
};
constexpr RodeoLevel kLevels[] = {{1, "basketball"}, {2, "rodeo"}, {3, "rodeo"}, {4, "bowling"}, {5, "rodeo"}};

TEST(RodeoLevelFilesTest, EachRodeoLevelIsItsKindWithItsIdLeaderboardAndPeople) {
    for (const RodeoLevel& r : kLevels) {
        std::string name = "r_" + std::to_string(r.number);
        Result<LevelFile> level = LevelFile::Load(name);
        ASSERT_TRUE(level.ok()) << level.error();
        EXPECT_EQ(level->levelId, 171 + r.number) << name;
        EXPECT_EQ(level->mode, r.mode) << name;
        EXPECT_EQ(level->leaderboard, r.number) << name;
        EXPECT_GE(level->people.size(), 2u) << name;
    }
}

// The best time is what a careful good driver reaches with effort: the
// route at the career's pace plus a tenth, rounded up to 5 s.
TEST(RodeoLevelFilesTest, ThePalletLevelsBestTimesFollowTheirRoutes) {
    for (const RodeoLevel& r : kLevels) {
        if (std::string(r.mode) != "rodeo") continue;
        std::string name = "r_" + std::to_string(r.number);
        Result<LevelFile> level = LevelFile::Load(name);
        ASSERT_TRUE(level.ok()) << level.error();
        float estimate = LevelRoute::Of(*level).FinishSeconds();
        float expected = 5 * std::ceil(estimate * 1.1f / 5);
        EXPECT_EQ(level->bestTime, expected) << name << ": the route takes " << estimate << " s";
    }
}

class RodeoLevelsPlayTest : public RodeoFixture {};

TEST_F(RodeoLevelsPlayTest, EachLevelLoadsWithItsManagerAndItsPeopleSetOff) {
    for (const RodeoLevel& r : kLevels) {
        std::string name = "r_" + std::to_string(r.number);
        Status loaded = engine->LoadSceneNow(name, LoadSceneMode::Single);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        Frames(1);
        auto* manager = GameObject::Find("RodeoLevelManager")->GetComponent<RodeoLevelManager>();
        ASSERT_TRUE(manager) << name;
        EXPECT_EQ(manager->_leadeboardID, r.number) << name;
        EXPECT_EQ(manager->_isBasketball, std::string(r.mode) == "basketball") << name;
        EXPECT_EQ(manager->_isBowling, std::string(r.mode) == "bowling") << name;
        std::vector<Vector3> before;
        std::vector<HumanAnimatedBase*> people = GameObject::Find("People")->GetComponentsInChildren<HumanAnimatedBase>();
        for (HumanAnimatedBase* p : people) before.push_back(p->_BaseTransform->position());
        Seconds(6);
        int moved = 0;
        for (size_t i = 0; i < people.size(); ++i) moved += Vector3::Distance(before[i], people[i]->_BaseTransform->position()) > 1;
        EXPECT_GE(moved, 2) << name;
        GameObject* ui = GameObject::Find("UI Root");
        EXPECT_FALSE(ui->GetComponent<UIManager>()->_rodeoFailed) << name << ": nobody walks into the waiting forklift";
    }
}
}  // namespace
