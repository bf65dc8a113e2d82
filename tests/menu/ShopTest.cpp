// The shop: prices, buying with cash and letters, equipping, the new marks,
// unlocking by an advert, and the level's forklift wearing what was bought.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "forklift/CustomizationComponent.h"
#include "menu/MainMenuScene.h"
#include "menu/mainMenuButton.h"
#include "menu/shopItem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/MeshRenderer.h"

namespace {
// The values index the menu's _categoryButtons and _categoriesNewIcons and are passed to
// CategoryItems, so their order must match the menu's. They do not follow the order of the unlock
// ids, which start at 0 for forklifts, 10 for paints, 50 for drivers and 100 for decals.
enum Category { kDrivers = 0, kForklifts = 1, kPaints = 2, kDecals = 3 };

// Finds shop items by their number and opens a category in two steps: the shop screen first, then
// the category's button.
class ShopTest : public MenuTest {
protected:
    shopItem& Item(int category, int number) {
        for (shopItem* item : Menu().CategoryItems(category)) {
            // Items carry their number as the object's name, so the lookup does not depend on
            // their position in the list.
            if (item->gameObject()->name() == std::to_string(number)) return *item;
        }
        ADD_FAILURE() << "no item " << number << " in category " << category;
        // A reference must be returned even on a miss: the failure is recorded and the first item
        // lets the test run on. This needs a category with at least one item.
        return *Menu().CategoryItems(category).front();
    }
    void OpenCategory(int category) {
        Menu().ShopScreen();
        Menu().SelectCategory(Menu()._categoryButtons[static_cast<size_t>(category)]->gameObject());
    }
    // The mark is the item's first child, so the order of the children matters. activeSelf reads
    // the mark's own switch, whatever its parents are doing.
    static bool NewMark(const shopItem& item) { return item.transform()->GetChild(0)->gameObject()->activeSelf(); }
};
}  // namespace

TEST_F(ShopTest, ANewProfileOwnsOneItemOfEachKind) {
    ReturningProfile();
    mainMenuManager& menu = OpenMenu();
    menu.ShopScreen();
    const std::string owned = Loc::Get("OwnedLabel") + " 1/";
    EXPECT_EQ(TextOf(menu._totalDriversUnlocked), owned + std::to_string(MainMenuScene::DriverCount()));
    EXPECT_EQ(TextOf(menu._totalForkliftsUnlocked), owned + std::to_string(MainMenuScene::ForkliftTypeCount()));
    EXPECT_EQ(TextOf(menu._totalPaintsUnlocked), owned + "25");
    EXPECT_EQ(TextOf(menu._totalDecalsUnlocked), owned + "39");  // decal 1 is the locked look, not sold
    // Used means equipped, purchased means owned, and unlocked means open for buying.
    EXPECT_TRUE(Item(kPaints, 0)._used);
    EXPECT_TRUE(Item(kPaints, 0)._purchased);
    EXPECT_FALSE(Item(kPaints, 1)._unlocked);
    EXPECT_TRUE(Shown(menu._currencyScreen));
    EXPECT_TRUE(Shown(menu._driverMenuAnimator));
}

// Cash equal to the price must be enough: 1,000 minus 1,000 leaves 0. A purchase check that asked
// for more than the price would fail here.
TEST_F(ShopTest, BuyingWithExactlyThePriceLeavesNothingAndEquipsIt) {
    PlayerDataManager& p = ReturningProfile();
    p.AddCash(MainMenuScene::PaintPrice(1));
    // Paint 1 has the unlock id 10 + 1. State 0 is locked, 1 can be bought and 2 is owned, so the
    // purchase below moves it from 1 to 2.
    p.ChangeUnlockData(11, 1);
    mainMenuManager& menu = OpenMenu();
    OpenCategory(kPaints);
    shopItem& paint = Item(kPaints, 1);
    EXPECT_EQ(TextOf(paint._priceLabel), "$ 1,000");
    menu.SwitchColor(paint.gameObject());
    ASSERT_TRUE(Shown(menu._buyButtonColors));
    // Selected is how a buy button says that the price can be paid; the button is shown either
    // way, as the decal test checks.
    EXPECT_TRUE(menu._buyButtonColors->IsSelected());
    EXPECT_EQ(p.GetCurrentPaint(), 0) << "an item not bought is tried on, not equipped";

    menu.BuyThisPaint();
    EXPECT_EQ(p.GetCurrentCash(), 0);
    EXPECT_EQ(p.GetItemUnlockData(11), 2);
    EXPECT_EQ(p.GetCurrentPaint(), 1);
    EXPECT_TRUE(Item(kPaints, 1)._used);
    EXPECT_FALSE(Item(kPaints, 0)._used);
    // The purchase is on disk at once.
    Result<SaveData> saved = SaveFile(p.SavePath()).Load();
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_EQ(saved->ca_s_d, 0);
    // The paint just bought is the second number of this text, so the new equipment is saved along
    // with the payment.
    EXPECT_EQ(saved->p_c_d->substr(0, 4), "0,1,");
}

TEST_F(ShopTest, AnUnaffordableDecalCannotBeBoughtUntilTheLettersAreThere) {
    PlayerDataManager& p = ReturningProfile();
    const int price = MainMenuScene::DecalPrice(12);
    // One letter short, while id 100 + 12 is open for buying, so the price is the only obstacle.
    p.AddLetters(price - 1);
    p.ChangeUnlockData(112, 1);
    mainMenuManager& menu = OpenMenu();
    OpenCategory(kDecals);
    shopItem& decal = Item(kDecals, 12);
    EXPECT_EQ(TextOf(decal._priceLabel), "F " + std::to_string(price));
    EXPECT_TRUE(Shown(decal._cantBuyBg));
    EXPECT_FALSE(Shown(decal._canBuyBg));
    menu.SwitchDecal(decal.gameObject());
    ASSERT_TRUE(Shown(menu._buyButtonDecals));
    EXPECT_FALSE(menu._buyButtonDecals->IsSelected());
    // Called although the button is not selected: the purchase itself must refuse and take no
    // letters, rather than rely on the button.
    menu.BuyThisDecal();
    EXPECT_EQ(p.GetItemUnlockData(112), 1);
    EXPECT_EQ(p.GetCurrentLetters(), price - 1);

    p.AddLetters(1);  // the decal button follows the letters every frame
    Frames(1);
    EXPECT_TRUE(menu._buyButtonDecals->IsSelected());
    menu.BuyThisDecal();
    EXPECT_EQ(p.GetCurrentLetters(), 0);
    EXPECT_EQ(p.GetCurrentDecal(), 12);
}

// No unlock state is set, so forklift 2 starts locked at 0. The cash covers its price, as the
// purchase at the end proves, so the first refusal comes from the lock alone.
TEST_F(ShopTest, ALockedItemIsOfferedForAnAdvertAndNeverEquipped) {
    PlayerDataManager& p = ReturningProfile();
    p.AddCash(100000);
    mainMenuManager& menu = OpenMenu();
    OpenCategory(kForklifts);
    shopItem& locked = Item(kForklifts, 2);
    menu.SwitchType(locked.gameObject());
    EXPECT_TRUE(Shown(menu._unlockByWatchingAdButtonForklifts));
    EXPECT_FALSE(Shown(menu._buyButtonForklifts));
    EXPECT_EQ(p.GetCurrentForkliftType(), 0);
    EXPECT_TRUE(Shown(menu._forkliftTypesCustomization[2])) << "the shop shows the locked type";
    EXPECT_FALSE(Shown(menu._forkliftTypes[2])) << "the home forklift stays as it is";
    menu.BuyThisForklift();
    EXPECT_EQ(p.GetItemUnlockData(2), 0);

    // The advert's reward unlocks it half a second later; then it can be bought.
    menu.UnlockThisForklift();
    // The two waits put the checks on either side of the half second: still 0 after 0.4 s, then 1
    // after 0.6 s.
    Seconds(0.4);
    EXPECT_EQ(p.GetItemUnlockData(2), 0);
    Seconds(0.2);
    EXPECT_EQ(p.GetItemUnlockData(2), 1);
    EXPECT_TRUE(locked._unlocked);
    EXPECT_FALSE(Shown(menu._unlockByWatchingAdButtonForklifts));
    ASSERT_TRUE(Shown(menu._buyButtonForklifts));
    EXPECT_TRUE(menu._buyButtonForklifts->IsSelected());
    // The advert only moves the item to state 1. It still has to be paid for, and the purchase is
    // what equips it and changes the home forklift.
    menu.BuyThisForklift();
    EXPECT_EQ(p.GetCurrentForkliftType(), 2);
    EXPECT_EQ(p.GetCurrentCash(), 100000 - MainMenuScene::ForkliftPrice(2));
    EXPECT_TRUE(Shown(menu._forkliftTypes[2]));
    EXPECT_FALSE(Shown(menu._forkliftTypes[0]));
}

TEST_F(ShopTest, SeeingANewItemClearsEveryNewMark) {
    PlayerDataManager& p = ReturningProfile();
    p.ChangeUnlockData(12, 1);
    // The second flag stands for paints, and 12 is the id of paint 2 (10 + 2). That is why paint 2
    // carries a mark and paint 3 does not.
    p.SetNewItems(false, true, false, false, 12);
    mainMenuManager& menu = OpenMenu();
    EXPECT_TRUE(Shown(menu._newItemsSign));
    OpenCategory(kPaints);
    EXPECT_TRUE(Shown(menu._categoriesNewIcons[kPaints]));
    EXPECT_TRUE(NewMark(Item(kPaints, 2)));
    EXPECT_FALSE(NewMark(Item(kPaints, 3)));
    // Choosing the item is enough, without buying it. The item's mark, the category's icon, the
    // sign and the profile's flags and id are all cleared together.
    menu.SwitchColor(Item(kPaints, 2).gameObject());
    EXPECT_FALSE(NewMark(Item(kPaints, 2)));
    EXPECT_FALSE(p._newItems);
    EXPECT_FALSE(p._newPaints);
    EXPECT_EQ(p._newItemID, 0);
    EXPECT_FALSE(Shown(menu._categoriesNewIcons[kPaints]));
    // activeSelf is the sign's own switch, so a hidden parent cannot make this check pass.
    EXPECT_FALSE(menu._newItemsSign->activeSelf());
}

TEST_F(ShopTest, TheLevelsForkliftWearsWhatTheShopEquipped) {
    PlayerDataManager& p = ReturningProfile();
    p.AddCash(1000000);
    p.AddLetters(1000);
    // The ids add each kind's start to the number: 0 + 1, 10 + 3, 50 + 4 and 100 + 5.
    for (int id : {1, 13, 54, 105}) p.ChangeUnlockData(id, 1);  // type 1, paint 3, driver 4, decal 5
    mainMenuManager& menu = OpenMenu();
    struct Purchase {
        int category, number;
    };
    for (const Purchase& buy : {Purchase{kForklifts, 1}, Purchase{kPaints, 3}, Purchase{kDrivers, 4}, Purchase{kDecals, 5}}) {
        OpenCategory(buy.category);
        shopItem& item = Item(buy.category, buy.number);
        // The Buy calls take no item: they act on the one that the Switch call has just chosen, so
        // the order within each pair matters.
        switch (buy.category) {
            case kForklifts: menu.SwitchType(item.gameObject()); menu.BuyThisForklift(); break;
            case kPaints: menu.SwitchColor(item.gameObject()); menu.BuyThisPaint(); break;
            case kDrivers: menu.SwitchDriver(item.gameObject()); menu.BuyThisDriver(); break;
            default: menu.SwitchDecal(item.gameObject()); menu.BuyThisDecal(); break;
        }
    }
    EXPECT_EQ(p.GetCurrentForkliftType(), 1);
    EXPECT_EQ(p.GetCurrentPaint(), 3);
    EXPECT_EQ(p.GetCurrentDriver(), 4);
    EXPECT_EQ(p.GetCurrentDecal(), 5);

    TestScenes::Put("7", {{"objects", Json::array({{{"prefab", "Forklifts"}}})}});
    // Single replaces the menu's scene, so from here on the objects are looked up afresh in the
    // level.
    ASSERT_TRUE(engine->LoadSceneNow("7", LoadSceneMode::Single).ok());
    GameObject* forklift = GameObject::Find("Forklifts/Forklift_1");
    ASSERT_NE(forklift, nullptr);
    EXPECT_EQ(GameObject::Find("Forklifts/Forklift_0"), nullptr);
    CustomizationComponent* look = forklift->FindChild("Customization")->GetComponent<CustomizationComponent>();
    ASSERT_FALSE(look->_decals.empty());
    EXPECT_TRUE(look->_decals[5]->activeSelf());
    EXPECT_FALSE(look->_decals[0]->activeSelf());
    // A painted part points every texture coordinate at its paint's palette position.
    const Vector2 body = CustomizationComponent::PalettePosition(CustomizationComponent::PaintEntries(3)[0]);
    ASSERT_FALSE(look->_ColorMeshesGroup1.empty());
    const Mesh* mesh = look->_ColorMeshesGroup1[0]->GetComponent<MeshFilter>()->mesh();
    ASSERT_FALSE(mesh->uv().empty());
    // The first mesh group takes entry 0 of the paint, so the groups and the paint's entries must
    // keep matching orders.
    EXPECT_EQ(mesh->uv()[0], body);
    CustomizationComponent* driver = forklift->FindChild("Body/Driver")->GetComponent<CustomizationComponent>();
    // Models are indexed by driver number, so driver 4 needs at least five of them.
    ASSERT_GT(driver->_humanModels.size(), 4u);
    EXPECT_TRUE(driver->_humanModels[4]->activeSelf());
    EXPECT_FALSE(driver->_humanModels[0]->activeSelf());
}
