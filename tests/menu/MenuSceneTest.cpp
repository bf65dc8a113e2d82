// The menu scene written in code: it loads, every text it shows has a key in
// the table, every reference of the menu controller is filled, and it keeps
// to the space a tablet shows.
#include <gtest/gtest.h>

#include <functional>

#include "MenuFixture.h"
#include "menu/MainMenuScene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/loc/Localization.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIWidget.h"
#include "support/TestPaths.h"

namespace {
// Visits a node before its children, depth first. A node without "children" is a leaf, which ends
// the recursion.
void Walk(const Json& node, const std::function<void(const Json&)>& visit) {
    visit(node);
    if (node.contains("children")) {
        for (const Json& child : node["children"]) Walk(child, visit);
    }
}

// Gathers the localization keys of a scene document by walking each root object's tree. Keys come
// in tree order and repeats are kept, so the result counts uses of keys, not distinct ones.
std::vector<std::string> KeysOf(const Json& document) {
    std::vector<std::string> keys;
    for (const Json& root : document["objects"]) {
        Walk(root, [&](const Json& node) {
            if (!node.contains("components")) return;
            for (const Json& c : node["components"]) {
                // The typed lookup on the next line needs an object, so an entry of any other kind
                // is passed over first.
                if (!c.is_object()) continue;
                const std::string type = c.value("type", "");
                // The type is tested first, so "fields" is read only on the two component types
                // that hold a key. One of these without a key is skipped, not reported.
                if ((type == "UILocalize" || type == "LocalizeFormat") && c["fields"].contains("key")) {
                    keys.push_back(c["fields"]["key"].get<std::string>());
                }
            }
        });
    }
    return keys;
}
}  // namespace

// Compares two sources of keys with the default table: those found in the built scene document,
// and a hand-kept list of those the code asks for at run time, which no walk of the scene can
// find. A key newly looked up in code has to be added to that list to be covered.
TEST(MenuScene, EveryTextItShowsHasItsKey) {
    Result<Localization> table = Localization::LoadDefault(TestPaths::SourceDir() + "/assets");
    ASSERT_TRUE(table.ok()) << table.error();
    const std::vector<std::string> keys = KeysOf(MainMenuScene::Build());
    // Guards the loop below: if the walk stopped finding keys, the loop would have nothing to
    // check and the test would pass.
    ASSERT_GT(keys.size(), 100u);
    for (const std::string& key : keys) EXPECT_TRUE(table->HasKey(key)) << key;
    // Keys the menu's code looks up.
    std::vector<std::string> code = {"LootBoxNotReady", "CashReward", "NewForkliftUnlockedLabel", "NewPaintUnlockedLabel",
                                     "NewDriverUnlockedLabel", "OwnedLabel", "WatchAdToUnlock", "LoadingAdLabel",
                                     "NotAvailableInAlphaLabel", "ReachLicenseLevelToUnlockLabel", "StartsOnLabel",
                                     "EndsOnLabel", "HeyComeBackLabel", "LootPalletIsReadyToCollectLabel",
                                     "AnotherLevelsAreWaiting", "EasyLabel", "NormalLabel", "HardLabel"};
    for (int level = 1; level <= 10; ++level) code.push_back("License_level_" + std::to_string(level));
    for (const std::string& key : code) EXPECT_TRUE(table->HasKey(key)) << key;
}

TEST(MenuScene, PricesLetTheEarlyPlayerBuySomething) {
    // A level pays its score (about 250 a pallet) times its number over three.
    auto cashOfLevel = [](int level, int pallets) { return 250 * pallets * level / 3; };
    // Integer division drops fractions. Levels 1 to 3 with three pallets pay 250 + 500 + 750 =
    // 1500. Levels 4 to 8 with five pallets pay 1666 + 2083 + 2500 + 2916 + 3333, which brings the
    // first eight levels to 13998.
    int firstThree = 0, firstWarehouse = 0;
    for (int level = 1; level <= 3; ++level) firstThree += cashOfLevel(level, 3);
    for (int level = 1; level <= 8; ++level) firstWarehouse += cashOfLevel(level, level < 4 ? 3 : 5);
    int cheapestPaint = MainMenuScene::PaintPrice(1);
    // Paint 1 must cost more than level 1 pays (250) and no more than the first three levels
    // together (1500). Forklift 1 must cost more than those 1500 and at most 13998, so a price
    // change has to stay within these bounds.
    EXPECT_LE(MainMenuScene::PaintPrice(1), firstThree);
    EXPECT_GT(cheapestPaint, cashOfLevel(1, 3));
    EXPECT_LE(MainMenuScene::ForkliftPrice(1), firstWarehouse);
    EXPECT_GT(MainMenuScene::ForkliftPrice(1), firstThree);
    EXPECT_LT(MainMenuScene::ForkliftPrice(1), MainMenuScene::ForkliftPrice(2));
}

TEST_F(MenuTest, EveryReferenceOfTheMenuIsFilled) {
    ReturningProfile();
    OpenMenu();
    const TypeInfo* type = TypeOf<mainMenuManager>();
    Json fields = Json::object();
    // Reads each field through the automation's "get" command, by the name the type information
    // gives, so a field added to the controller is checked without touching this test.
    for (const FieldInfo* field : type->AllFields()) fields[field->name] = Run("get \"UI Root\" mainMenuManager " + field->name);
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.key() == "_si") continue;  // the selected shop item, chosen by the player
        EXPECT_FALSE(it.value().is_null()) << it.key() << " is not set";
        // A list that holds an empty reference is not null itself, so its entries are checked one
        // by one. A list with no entries passes.
        if (it.value().is_array()) {
            for (const Json& entry : it.value()) EXPECT_FALSE(entry.is_null()) << it.key() << " has an empty entry";
        }
    }
}

TEST_F(MenuTest, EveryScreenFitsATabletAndAPhone) {
    ReturningProfile();
    mainMenuManager& menu = OpenMenu();
    struct Shape {
        int width, height;
    };
    // The failure text gives a position in this list, counted from 0: screen 3 is the warehouse
    // and screen 8 the posters.
    const std::vector<std::function<void()>> screens = {
        [&] { menu.Home(); },          [&] { menu.PlayScreen(); },   [&] { menu.CareerScreen(); },
        [&] { menu.SelectWarehouseAndOpen(1); }, [&] { menu.TrainingScreen(); }, [&] { menu.ShopScreen(); },
        [&] { menu.SettingsScreen(); }, [&] { menu.LicenseScreen(); }, [&] { menu.PostersScreen(); },
    };
    // The shapes are 16:9, 4:3 and 20:9: the tablet is the narrowest and the long phone the
    // widest.
    for (const Shape shape : {Shape{1920, 1080}, Shape{2048, 1536}, Shape{2400, 1080}}) {
        Screen::SetSize(shape.width, shape.height);
        for (size_t s = 0; s < screens.size(); ++s) {
            screens[s]();
            Frames(1);
            // Lays out once more after the frame, so the rectangles read below belong to the
            // screen just opened at the size just set.
            engine->GetSystem<UISystem>()->Layout();
            for (const UISystem::Item& item : engine->GetSystem<UISystem>()->items()) {
                const UIWidget* widget = item.widget.get();
                // What the player reads and presses must be on screen; pictures
                // behind may spill over the edges.
                if (!widget || !(widget->GetComponent<UILabel>() || widget->GetComponent<UIButton>())) continue;
                if (item.clip.width > 0) continue;  // scrolled lists clip what lies outside
                const Rect r = widget->screenRect();
                const std::string where = widget->gameObject()->Path() + " on " + std::to_string(shape.width) + "x" +
                                          std::to_string(shape.height) + " screen " + std::to_string(s);
                // One pixel of slack on each side keeps rounding in the layout from failing the
                // test.
                EXPECT_GE(r.x, -1) << where;
                EXPECT_LE(r.xMax(), shape.width + 1) << where;
                EXPECT_GE(r.y, -1) << where;
                EXPECT_LE(r.yMax(), shape.height + 1) << where;
            }
        }
    }
    // The size is set by a static call, not on this test's menu, so the last shape is not left in
    // place.
    Screen::SetSize(1280, 720);
}

TEST_F(MenuTest, EveryLanguageIsDrawnWithoutMissingLetters) {
    ReturningProfile();
    mainMenuManager& menu = OpenMenu();
    const std::vector<std::function<void()>> screens = {
        [&] { menu.Home(); },           [&] { menu.PlayScreen(); },     [&] { menu.SelectWarehouseAndOpen(0); },
        [&] { menu.TrainingScreen(); }, [&] { menu.ShopScreen(); },     [&] { menu.SettingsScreen(); },
        [&] { menu.LicenseScreen(); },  [&] { menu.ToggleSidebar(); },
    };
    // The menu is loaded once and the language changes under it, so this also covers labels that
    // must take up new text while the menu is running.
    for (const std::string& language : menu._localizationLanguages) {
        Loc::SetLanguage(language);
        for (const auto& show : screens) {
            show();
            Frames(1);
            engine->GetSystem<UISystem>()->Layout();
            for (const UISystem::Item& item : engine->GetSystem<UISystem>()->items()) {
                // An item's widget may be gone by now, hence the test before the label is looked
                // up.
                const UILabel* label = item.widget ? item.widget->GetComponent<UILabel>() : nullptr;
                if (!label) continue;
                EXPECT_EQ(label->layout().missingGlyphs, 0) << language << ": " << label->gameObject()->Path() << " '"
                                                          << label->text << "'";
                // Beyond missing letters, the text must also fit its label, which a longer
                // translation can break.
                EXPECT_FALSE(label->layout().truncated) << language << ": " << label->gameObject()->Path();
            }
        }
    }
}
