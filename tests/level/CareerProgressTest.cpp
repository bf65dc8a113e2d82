// A career played in order, level after level: after each one the profile
// holds what that level's summary awards, and the career map opens the
// next level and each warehouse exactly when its star threshold is met.
// The first level of each warehouse that this build holds is played
// through its real summary; the others get the stars such a run awards.
#include <gtest/gtest.h>

#include <numeric>

#include "../menu/MenuFixture.h"
#include "level/LevelFile.h"
#include "level_ui/UIManager.h"
#include "menu/mainMenuButton.h"
#include "platform/engine/Transform.h"

namespace {
// The career's layout as a player meets it: levels per warehouse and the
// stars that open each.
constexpr int kLevels[] = {8, 10, 8, 10, 6};
constexpr int kStarsNeeded[] = {0, 10, 30, 55, 90};

int WarehouseOf(int level) {
    int first = 1;
    for (int w = 0; w < 5; ++w) {
        if (level < first + kLevels[w]) return w;
        first += kLevels[w];
    }
    return -1;
}

bool FirstOfItsWarehouse(int level) {
    int first = 1;
    for (int count : kLevels) {
        if (level == first) return true;
        first += count;
    }
    return false;
}

class CareerProgressTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        Config::Override("adverts.mode", "fail");
    }

    static bool Unlocked(const mainMenuButton* button) { return button->transform()->GetChild(0)->gameObject()->activeSelf(); }

    // A clean run of a shipped level through its interface: every pallet
    // delivered, the four letters, no crash, and the summary counted out.
    void PlayCleanly(int level) {
        Profile().SetLevelId(level);
        Status loaded = engine->LoadSceneNow(std::to_string(level), LoadSceneMode::Single);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        Frames(1);
        UIManager* ui = GameObject::Find("UI Root")->GetComponent<UIManager>();
        ui->HidePopup(nullptr);
        for (int i = 0; i < static_cast<int>(ui->_totalPalletsToDeliver); ++i) ui->RegisterPalletDelivery();
        for (const char* letter : {"F", "O", "R", "K"}) ui->CollectLetters(letter);
        ui->AdBeforeSummary();
        Seconds(6);
    }

    // Plays the career in order with the stars each level gets, checking the
    // map before every level; answers the level after which each warehouse
    // opened (0 for the first, -1 for one that never opened).
    std::vector<int> PlayCareer(const std::function<int(int)>& starsFor) {
        std::vector<int> openedAfter(5, -1);
        openedAfter[0] = 0;
        int total = 0;
        mainMenuManager* shown = nullptr;  // the menu rebuilds its map from the profile
        for (int level = 1; level <= 42; ++level) {
            if (!shown) shown = &OpenMenu(0);
            mainMenuManager& menu = *shown;
            menu.CareerScreen();
            for (int w = 0; w < 5; ++w) {
                EXPECT_EQ(Unlocked(menu._warehouseButtons[static_cast<size_t>(w)]), total >= kStarsNeeded[w])
                    << "warehouse " << w + 1 << " before level " << level << " with " << total << " stars";
                if (openedAfter[static_cast<size_t>(w)] < 0 && total >= kStarsNeeded[w]) openedAfter[static_cast<size_t>(w)] = level - 1;
            }
            const bool open = total >= kStarsNeeded[WarehouseOf(level)];
            if (!open) return openedAfter;  // the player has to replay for stars first
            EXPECT_TRUE(Unlocked(menu._levelsButtons[static_cast<size_t>(level - 1)])) << "level " << level;
            if (level < 42 && !FirstOfItsWarehouse(level + 1)) {
                EXPECT_FALSE(Unlocked(menu._levelsButtons[static_cast<size_t>(level)])) << "level " << level + 1;
            }
            const int stars = starsFor(level);
            if (stars == 3 && FirstOfItsWarehouse(level) && LevelFile::Exists(std::to_string(level))) {
                PlayCleanly(level);
                shown = nullptr;
                EXPECT_EQ(Profile().GetLevelProgress(level), 3) << "a clean run of level " << level;
            } else {
                Profile().ChangeLevelProgress(level, stars);
            }
            total += stars;
            EXPECT_EQ(Profile().GetLevelProgress(level), stars);
        }
        mainMenuManager& menu = OpenMenu(0);
        menu.CareerScreen();
        EXPECT_EQ(TextOf(menu._careerStarsCountLabel), std::to_string(total) + "/126");
        return openedAfter;
    }
};
}  // namespace

// Each threshold can be met from the warehouses before it: 10 of the first
// warehouse's 24 stars, 30 of 54, 55 of 78 and 90 of 108.
TEST_F(CareerProgressTest, EveryThresholdIsWithinTheStarsOfTheWarehousesBefore) {
    mainMenuManager& menu = OpenMenu(0);
    ASSERT_EQ(menu._starsToUnlockWarehouse, std::vector<int>(std::begin(kStarsNeeded), std::end(kStarsNeeded)));
    ASSERT_EQ(menu._levelsPerWarehouse, std::vector<int>(std::begin(kLevels), std::end(kLevels)));
    const int onOffer[] = {0, 24, 54, 78, 108};
    for (int w = 1; w < 5; ++w) {
        EXPECT_EQ(3 * std::accumulate(kLevels, kLevels + w, 0), onOffer[w]);
        EXPECT_LE(kStarsNeeded[w], onOffer[w]) << "warehouse " << w + 1;
    }
}

TEST_F(CareerProgressTest, APlayerWhoPlaysWellOpensEachWarehouseInTurn) {
    ReturningProfile();
    // Three stars, and two on every third level (2, 5, 8, ...): 2.67 stars a level.
    const std::vector<int> opened = PlayCareer([](int level) { return level % 3 == 2 ? 2 : 3; });
    // Each warehouse is open before its first level comes up.
    EXPECT_EQ(opened, (std::vector<int>{0, 4, 12, 21, 34}));
    EXPECT_EQ(Profile().GetLevelProgress(42), 3);
}

TEST_F(CareerProgressTest, TwoStarsALevelStopsBeforeTheSteelWorks) {
    ReturningProfile();
    // 16 + 20 + 16 = 52 stars after warehouse 3, short of the 55 that
    // warehouse 4 asks: from there on a level needs 2.1 stars on average,
    // and 2.5 for warehouse 5 (90 of 108).
    const std::vector<int> opened = PlayCareer([](int) { return 2; });
    EXPECT_EQ(opened, (std::vector<int>{0, 5, 15, -1, -1}));
    EXPECT_EQ(Profile().GetLevelProgress(26), 2);
    EXPECT_EQ(Profile().GetLevelProgress(27), 0);
}
