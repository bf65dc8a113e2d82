// The career map: warehouses open by stars, levels one after the other, the
// counts and the completion percentage, selecting and starting a level.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "menu/ChallengeGroups.h"
#include "menu/mainMenuButton.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UISprite.h"

namespace {
// Reads the button's first child, which is switched on when the warehouse or level is open.
// activeSelf ignores the parents, so the answer holds even while the screen around the button is
// hidden, as when the tests below read level buttons from the warehouse list.
bool Unlocked(const mainMenuButton* button) { return button->transform()->GetChild(0)->gameObject()->activeSelf(); }

// Hands out stars from level 1 upwards, three to a level, and gives the remainder to the last one.
// Stars(p, 9) fills levels 1 to 3; Stars(p, 100) fills 33 levels and leaves one star on level 34.
// A total of zero writes nothing.
void Stars(PlayerDataManager& p, int total) {
    for (int level = 1; total > 0; ++level) {
        const int stars = std::min(3, total);
        p.ChangeLevelProgress(level, stars);
        total -= stars;
    }
}
}  // namespace

// Each row turns the raw progress of one level's four challenges into counts by difficulty. The
// single-challenge rows show what every step is worth: the first challenge gives easy then normal,
// the second normal then hard, the third hard then normal, the fourth normal. In the last row 2,
// 2, 1, 1 add up to one easy, three normal and two hard.
TEST(ChallengeGroups, CountsEachLevelsChallengesInThreeGroups) {
    struct Case {
        int c1, c2, c3, c4, easy, normal, hard;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 1, 0, 0}, {2, 0, 0, 0, 1, 1, 0}, {0, 1, 0, 0, 0, 1, 0},
        {0, 2, 0, 0, 0, 1, 1}, {0, 0, 1, 0, 0, 0, 1}, {0, 0, 2, 0, 0, 1, 1}, {0, 0, 0, 1, 0, 1, 0},
        {2, 2, 1, 1, 1, 3, 2},
    };
    for (const Case& c : cases) {
        const ChallengeGroups g = ChallengeGroups::FromValues(c.c1, c.c2, c.c3, c.c4);
        // The four inputs are streamed without separators, so a failure prints something like
        // 2211, which names the row. EXPECT lets the remaining rows run.
        EXPECT_EQ(g.easy, c.easy) << c.c1 << c.c2 << c.c3 << c.c4;
        EXPECT_EQ(g.normal, c.normal) << c.c1 << c.c2 << c.c3 << c.c4;
        EXPECT_EQ(g.hard, c.hard) << c.c1 << c.c2 << c.c3 << c.c4;
    }
}

// Checks both sides of the ten-star limit on one open menu: nine stars keep warehouse 2 shut, the
// tenth opens it. Button arrays count from zero, so index 1 is warehouse 2 and level button 8 is
// level 9.
TEST_F(MenuTest, WarehouseTwoOpensAtTenStarsWithItsFirstLevel) {
    PlayerDataManager& p = ReturningProfile();
    Stars(p, 9);
    mainMenuManager& menu = OpenMenu();
    menu.CareerScreen();
    EXPECT_FALSE(Unlocked(menu._warehouseButtons[1]));
    // SelectWarehouse has two meanings: the first press selects, and a second press on the same
    // open warehouse enters it.
    menu.SelectWarehouse(menu._warehouseButtons[1]->gameObject());
    EXPECT_TRUE(Shown(menu._warehouseStartToUnlock));
    EXPECT_EQ(TextOf(menu._warehouseStartToUnlock), "9 / 10");
    EXPECT_FALSE(Shown(menu._warehouseNextButton));
    EXPECT_FALSE(Shown(menu._warehouseStarsLabel));
    // Pressing a selected locked warehouse again only selects it again.
    menu.SelectWarehouse(menu._warehouseButtons[1]->gameObject());
    EXPECT_FALSE(Shown(menu._warehouseScreens[1]));

    p.ChangeLevelProgress(4, 1);  // the tenth star
    // The screen is entered again after the profile changed, so the expectations read buttons set
    // up from ten stars.
    menu.CareerScreen();
    EXPECT_TRUE(Unlocked(menu._warehouseButtons[1]));
    EXPECT_FALSE(Unlocked(menu._warehouseButtons[2]));
    // Level 9 opens with its warehouse, although level 8 is not played; level 10 waits for 9.
    EXPECT_EQ(p.GetLevelProgress(8), 0);
    EXPECT_TRUE(Unlocked(menu._levelsButtons[8]));
    EXPECT_FALSE(Unlocked(menu._levelsButtons[9]));
    EXPECT_TRUE(Unlocked(menu._levelsButtons[4])) << "level 5 follows level 4";
    EXPECT_FALSE(Unlocked(menu._levelsButtons[5]));
    menu.SelectWarehouse(menu._warehouseButtons[1]->gameObject());
    EXPECT_TRUE(Shown(menu._warehouseNextButton));
    EXPECT_FALSE(Shown(menu._warehouseStartToUnlock));
    menu.SelectWarehouse(menu._warehouseButtons[1]->gameObject());
    EXPECT_TRUE(Shown(menu._warehouseScreens[1]));
}

// A hundred stars are far above the ten that warehouse 2 needs, and they stay the same throughout,
// so what closes between the two halves comes from the alpha flag.
TEST_F(MenuTest, ABuildWithFewerWarehousesOrAnAlphaBuildSaysSo) {
    PlayerDataManager& p = ReturningProfile();
    Stars(p, 100);
    mainMenuManager& menu = OpenMenu();
    menu._warehousesAvailable = 3;
    menu.CareerScreen();
    EXPECT_TRUE(Unlocked(menu._warehouseButtons[2]));
    EXPECT_FALSE(Unlocked(menu._warehouseButtons[3]));
    menu.SelectWarehouse(menu._warehouseButtons[3]->gameObject());
    EXPECT_EQ(TextOf(menu._warehouseStartToUnlock), Loc::Get("NotAvailableInAlphaLabel"));
    // The notice uses the same object that shows "9 / 10" for a warehouse short of stars; with the
    // notice its second and third children must be off.
    EXPECT_FALSE(menu._warehouseStartToUnlock->transform()->GetChild(1)->gameObject()->activeSelf());
    EXPECT_FALSE(menu._warehouseStartToUnlock->transform()->GetChild(2)->gameObject()->activeSelf());
    // The limit of three warehouses still stands here; the alpha flag is stricter and shuts
    // warehouse 3 as well.
    menu._isAlpha = true;
    menu.CareerScreen();
    EXPECT_TRUE(Unlocked(menu._warehouseButtons[1]));
    EXPECT_FALSE(Unlocked(menu._warehouseButtons[2]));
}

// A level is worth nine points: three stars and six challenge steps. Warehouse 1 has 9 of 72,
// exactly 12.5 %, where rounding halves up would print 13. Warehouse 2 has 5 of 90, about 5.56 %,
// where cutting off the fraction would print 5. Both are needed to pin the rounding down.
TEST_F(MenuTest, WarehouseCountsAndCompletionRoundHalvesToEven) {
    PlayerDataManager& p = ReturningProfile();
    // Warehouse 1 (eight levels, 72 points): 9 points give 12.5 %, shown as 12.
    for (int level = 1; level <= 3; ++level) p.ChangeLevelProgress(level, 3);
    // Warehouse 3 (eight levels): 3 stars and challenges on level 19: easy 1, normal 3, hard 2.
    p.ChangeLevelProgress(19, 3);
    p.UnlockChallenge1(19, 2);
    p.UnlockChallenge2(19, 2);
    p.UnlockChallenge3(19, 1);
    p.UnlockChallenge4(19, 1);
    // Warehouse 2 (ten levels, 90 points): 5 points give 5.6 %, shown as 6.
    p.ChangeLevelProgress(9, 3);
    p.ChangeLevelProgress(10, 2);
    mainMenuManager& menu = OpenMenu();
    menu.CareerScreen();
    EXPECT_EQ(TextOf(menu._warehouseButtons[0]->_buttonProgress), "12%");
    EXPECT_EQ(TextOf(menu._warehouseButtons[1]->_buttonProgress), "6%");
    EXPECT_EQ(TextOf(menu._warehouseButtons[2]->_buttonProgress), "12%");
    // Takes a zero-based warehouse index, so 2 is warehouse 3. The totals are eight levels times
    // three stars, one easy, three normal and two hard challenges.
    menu.SetupStarsForWarehouse(2);
    EXPECT_EQ(TextOf(menu._warehouseStarsLabel), "3/24");
    EXPECT_EQ(TextOf(menu._warehouseEasyChallengesLabel), "1/8");
    EXPECT_EQ(TextOf(menu._warehouseNormalChallengesLabel), "3/24");
    EXPECT_EQ(TextOf(menu._warehouseHardChallengesLabel), "2/16");
    // Unlike the call above, this one takes the level number itself, and it fills the seasonal
    // screen's label along with the career one.
    menu.SetupStarsForLevel(19);
    EXPECT_EQ(TextOf(menu._levelsEasyChallengesLabel), "1/1");
    EXPECT_EQ(TextOf(menu._levelsNormalChallengesLabel), "3/3");
    EXPECT_EQ(TextOf(menu._levelsHardChallengesLabel), "2/2");
    EXPECT_EQ(TextOf(menu._specialLevelsHardChallengesLabel), "2/2");
}

TEST_F(MenuTest, LevelsShowTheirStarsAndOnlyUnlockedOnesStart) {
    PlayerDataManager& p = ReturningProfile();
    p.ChangeLevelProgress(1, 2);
    // Level 3 gets a challenge but level 2 has no stars, so level 3 stays locked while having a
    // count to show.
    p.UnlockChallenge1(3, 1);
    mainMenuManager& menu = OpenMenu();
    menu.CareerScreen();
    menu.SelectWarehouseAndOpen(0);
    EXPECT_EQ(menu._levelsButtons[0]->_stars[1]->spriteName, "star_filled");
    EXPECT_EQ(menu._levelsButtons[0]->_stars[2]->spriteName, "star_empty");

    // A locked level is selected and shows its counts, but cannot start.
    GameObject* third = menu._levelsButtons[2]->gameObject();
    menu.SelectLevel(third);
    EXPECT_EQ(menu._selectedLevel, 3);
    EXPECT_EQ(TextOf(menu._levelsEasyChallengesLabel), "1/1");
    EXPECT_FALSE(Shown(menu._levelsStartButton));
    // On an open level the second press would start it; here the scene must stay the menu.
    menu.SelectLevel(third);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "mainMenu");

    // An unlocked one shows the start button; a second press starts it.
    GameObject* second = menu._levelsButtons[1]->gameObject();
    menu.SelectLevel(second);
    EXPECT_TRUE(Shown(menu._levelsStartButton));
    // Career scenes are named by the bare level number, so a scene called "2" has to be there
    // before the starting press.
    TestScenes::Put("2", {{"objects", Json::array({{{"name", "Level 2"}}})}});
    menu.SelectLevel(second);
    EXPECT_TRUE(Shown(menu._LoadingScreen));
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "2");
    EXPECT_EQ(p.GetLevelId(), 2);
}

// Thirty levels with three stars give 90 and id 50 adds three, hence 93; id 51 adds nothing. The
// maximum shown is 42 levels times three, 126, so the bar stands at about 0.74, past the 0.6 where
// the label changes sides. Lessons count once their progress is 2, so 101 counts and 102 does not.
TEST_F(MenuTest, StarTotalsCountEveryCareerIdAndMoveTheirCount) {
    PlayerDataManager& p = ReturningProfile();
    for (int level = 1; level <= 30; ++level) p.ChangeLevelProgress(level, 3);
    p.ChangeLevelProgress(50, 3);   // beyond the 42 levels, still counted
    p.ChangeLevelProgress(51, 3);   // not counted
    p.ChangeLevelProgress(101, 2);  // a completed lesson
    p.ChangeLevelProgress(102, 1);  // an open one
    p.ChangeLevelProgress(173, 2);
    mainMenuManager& menu = OpenMenu();
    menu.PlayScreen();
    EXPECT_EQ(menu._currentTotalStars, 93);
    EXPECT_EQ(TextOf(menu._careerStarsCountLabel), "93/126");
    EXPECT_NEAR(menu._starsProgressBar->value(), 93 / 126.0f, 1e-4);
    // Past six tenths of the bar the count moves to its other side.
    EXPECT_FALSE(Shown(menu._careerStarsCountLabel));
    EXPECT_TRUE(Shown(menu._careerStarsCountLabelLeft));
    EXPECT_FALSE(Shown(menu._careerExclamation));
    EXPECT_EQ(TextOf(menu._trainingStarsCountLabel), "1/18");
    EXPECT_TRUE(Shown(menu._trainingStarsCountLabel));
    EXPECT_EQ(TextOf(menu._rodeoStarsCountLabel), "2/15");
}
