// The shop of the menu scene: the 3D preview, the category tabs, one grid
// item per driver, forklift type, paint and decal, the buy and advert
// buttons, and the item pictures the loot reward reuses.
#include <cstdio>
#include <optional>

#include "forklift/DriverLook.h"
#include "menu/MainMenuScene.h"
#include "menu/MenuWidgets.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"

using namespace MenuWidgets;

namespace {
// The values index the tables below and number the tabs, grids and buttons, so the order here and
// in each table must stay the same. A new category also needs its own case in the switches, where
// decals are the default.
enum Category { kDrivers = 0, kForklifts = 1, kPaints = 2, kDecals = 3 };
const char* const kCategoryIcons[] = {"driver", "forklift", "paint", "decal"};
const char* const kCategoryKeys[] = {"UI_Shop_Drivers", "UI_Shop_Forklifts", "UI_Shop_Paints", "UI_Shop_Decals"};
const char* const kSelectMethods[] = {"SwitchDriver", "SwitchType", "SwitchColor", "SwitchDecal"};
const char* const kBuyMethods[] = {"BuyThisDriver", "BuyThisForklift", "BuyThisPaint", "BuyThisDecal"};
// The names follow no single pattern (drivers have no suffix, paints say "Colors"), so they are
// listed instead of being put together from the category.
const char* const kBuyFields[] = {"_buyButton", "_buyButtonForklifts", "_buyButtonColors", "_buyButtonDecals"};
const char* const kAdvertMethods[] = {"WatchAdToUnlockDriver", "WatchAdToUnlockForklift", "WatchAdToUnlockPaint",
                                      "WatchAdToUnlockDecal"};
const char* const kAdvertFields[] = {"_unlockByWatchingAdButton", "_unlockByWatchingAdButtonForklifts",
                                     "_unlockByWatchingAdButtonPaints", "_unlockByWatchingAdButtonDecals"};
const char* const kOwnedFields[] = {"_totalDriversUnlocked", "_totalForkliftsUnlocked", "_totalPaintsUnlocked",
                                    "_totalDecalsUnlocked"};
// ItemPicture picks a colour with number % 6, so that 6 must change along with the length of this
// table.
const char* const kForkliftColours[] = {HouseStyle::kYellow, HouseStyle::kBlue, HouseStyle::kGreen, HouseStyle::kRed,
                                        HouseStyle::kOrange, "#8E5BD9"};
// Decal 1 is the look every locked decal shows: it is not sold.
constexpr int kLockedDecal = 1;

// The mask keeps each part to two digits, so the text is always seven characters and fills the
// buffer exactly with its terminator. Hex(255, 128, 0) gives "#FF8000".
std::string Hex(int r, int g, int b) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", r & 255, g & 255, b & 255);
    return text;
}

// The palette the art generator drew, read for the paint swatches.
const Json& Palette() {
    // The file is read once, on the first call, and the result is kept. A failure is kept too: a
    // missing, unreadable or malformed file leaves an empty value for the rest of the run, and the
    // colour lookups then use their fallbacks.
    static const Json palette = [] {
        const std::optional<std::string> path = Assets::Find("textures/palette.json");
        if (!path) return Json();
        Result<std::string> text = ReadTextFile(*path);
        if (!text.ok()) return Json();
        // With exceptions turned off, malformed text comes back as a discarded value, which the
        // next line turns into an empty one.
        Json parsed = Json::parse(*text, nullptr, false);
        return parsed.is_discarded() ? Json() : parsed;
    }();
    return palette;
}

// Searches the palette for the entry by its number, not by its position in the list. The first
// match wins.
std::string EntryColour(int entry) {
    const Json& palette = Palette();
    if (palette.contains("entries")) {
        for (const Json& e : palette["entries"]) {
            // An entry without a number reads as -1, which matches no entry counted from 0. A
            // match must carry three numbers under "rgb".
            if (e.value("entry", -1) == entry) return Hex(e["rgb"][0], e["rgb"][1], e["rgb"][2]);
        }
    }
    static const char* const kFallback[] = {HouseStyle::kYellow, HouseStyle::kRed, HouseStyle::kBlue, HouseStyle::kGreen,
                                            HouseStyle::kOrange};
    // Without a palette match the colours repeat every five entries: entry 7 gives 7 % 5 = 2,
    // blue. The entry must not be negative.
    return kFallback[entry % 5];
}

// The body colour and the detail colour of a paint.
std::pair<std::string, std::string> PaintColours(int paint) {
    const Json& palette = Palette();
    if (palette.contains("paints")) {
        for (const Json& p : palette["paints"]) {
            if (p.value("paint", -1) != paint) continue;
            const Json& groups = p["groups"];
            // The groups hold palette entry numbers, not colours, so each goes through
            // EntryColour. Group 0 paints the body and group 3 the detail, so a paint needs at
            // least four groups.
            return {EntryColour(groups[0].get<int>()), EntryColour(groups[3].get<int>())};
        }
    }
    // A paint that is not listed uses its own number as the entry, which still gives neighbouring
    // paints different colours when the palette is empty. Paint 3 then becomes green with a dark
    // grey detail.
    return {EntryColour(paint), "#333333"};
}

// Padded to two digits like the poster names: decal 4 gives "decal_04".
std::string DecalTexture(int decal) {
    char name[16];
    std::snprintf(name, sizeof name, "decal_%02d", decal);
    return name;
}

// The count is one past the highest number, and for decals it includes the locked look that
// BuildShop leaves out.
int ItemCount(int category) {
    switch (category) {
        case kDrivers: return MainMenuScene::DriverCount();
        case kForklifts: return MainMenuScene::ForkliftTypeCount();
        case kPaints: return MainMenuScene::PaintCount();
        default: return MainMenuScene::DecalCount();
    }
}

int Price(int category, int number) {
    switch (category) {
        case kDrivers: return MainMenuScene::DriverPrice(number);
        case kForklifts: return MainMenuScene::ForkliftPrice(number);
        case kPaints: return MainMenuScene::PaintPrice(number);
        default: return MainMenuScene::DecalPrice(number);
    }
}
}  // namespace

// Draws the item from flat sprites sized as fractions of `size`, so one routine serves pictures of
// different sizes. It uses the depths from `depth` to `depth` + 2, which callers must allow for
// when they lay something over it. The returned node is named after the item's number.
SceneNode& MainMenuScene::ItemPicture(SceneNode& parent, int category, int number, float size, int depth) {
    SceneNode& picture = parent.Child(std::to_string(number));
    switch (category) {
        case kDrivers: {
            // The driver's shirt fills the disc; the hat's colour tops the figure.
            const std::vector<DriverLook>& looks = DriverLook::All();
            // A driver beyond the end of the list gets a default look, so the shop can still draw
            // it. The number must not be negative.
            const DriverLook look = number < static_cast<int>(looks.size()) ? looks[static_cast<size_t>(number)] : DriverLook{};
            Sprite(picture, "Disc", "circle", size, size, EntryColour(look.shirt), depth);
            Sprite(picture, "Icon", "driver", size * 0.7f, size * 0.7f, HouseStyle::kWhite, depth + 1);
            if (look.hat != HatKind::None) {
                // The hat is a small disc up and to the right: at size 120 it is 31.2 wide and
                // sits 38.4 from the centre on both axes.
                Sprite(picture, "Hat", "circle", size * 0.26f, size * 0.26f, EntryColour(look.hatColor), depth + 2)
                    .At(size * 0.32f, size * 0.32f);
            }
            break;
        }
        case kForklifts:
            // The colours repeat after six types, so type 6 is yellow like type 0.
            Sprite(picture, "Disc", "circle", size, size, kForkliftColours[number % 6], depth);
            Sprite(picture, "Icon", "forklift", size * 0.72f, size * 0.72f, HouseStyle::kWhite, depth + 1);
            break;
        case kPaints: {
            const auto [body, detail] = PaintColours(number);
            Sprite(picture, "Ring", "circle", size, size, "#00000033", depth);
            // The body covers nine tenths of the ring, which leaves a thin rim: at size 120 the
            // body is 108 wide and 6 of the ring show on each side.
            Sprite(picture, "Body", "circle", size * 0.9f, size * 0.9f, body, depth + 1);
            Sprite(picture, "Detail", "circle", size * 0.42f, size * 0.42f, detail, depth + 2).At(size * 0.3f, -size * 0.3f);
            break;
        }
        default:
            Sprite(picture, "Disc", "circle", size, size, "#DDE4EE", depth);
            Picture(picture, "Decal", DecalTexture(number), size * 0.86f, size * 0.86f, depth + 1);
            break;
    }
    return picture;
}

// Makes one card with the parts of its possible states stacked in the same place, then passes
// their paths to the "shopItem" component. Nothing here looks at what the player owns: a card
// starts out locked.
SceneNode& MainMenuScene::ShopItem(SceneNode& parent, int category, int number) {
    SceneNode& item = Sliced(parent, std::to_string(number), "panel", 180, 220, HouseStyle::kWhite, 2);
    // Cards of one category share one method, so the method name alone does not tell which card
    // was pressed; the card's number is its node name.
    OnClick(item, kSelectMethods[category], true);
    // Child 0 is the item's "new" mark.
    Sprite(item, "New", "exclamation", 60, 60, HouseStyle::kWhite, 12).At(68, 88).Hidden();
    // Clear of the name below it.
    SceneNode& holder = item.Child("Picture").At(0, 30);
    // The picture takes depths 4 to 6, so the lock at 7 and the plates at 8 lie above it.
    ItemPicture(holder, category, number, 120, 4);
    SceneNode& locked = item.Child("Locked");
    Sliced(locked, "Shade", "panel", 180, 220, "#1D2B45A0", 6);
    Sprite(locked, "Lock", "lock", 70, 70, HouseStyle::kWhite, 7).At(0, 22);
    SceneNode& purchased = item.Child("Purchased").Hidden();
    // The plates for purchased, affordable, too expensive and equipped share this strip at -80, so
    // only one of them should be visible at a time.
    Sliced(purchased, "Plate", "panel", 168, 50, "#E6E0D0", 3).At(0, -80);
    SceneNode& unlocked = item.Child("Unlocked").Hidden();
    SceneNode& canBuy = Sliced(unlocked, "CanBuy", "panel", 168, 50, HouseStyle::kGreen, 8).At(0, -80);
    SceneNode& cantBuy = Sliced(unlocked, "CantBuy", "panel", 168, 50, HouseStyle::kGrey, 8).At(0, -80).Hidden();
    // Decals are priced in letters. Their price label is narrowed from 160 to 120 and moved 18 to
    // the right to make room for the letter icon.
    const bool letters = category == kDecals;
    SceneNode& price = Text(unlocked, "Price", "", letters ? 120.0f : 160.0f, 44, 28, HouseStyle::kWhite, 9)
                           .At(letters ? 18.0f : 0.0f, -80);
    SceneNode& used = item.Child("Used").Hidden();
    Sliced(used, "Ribbon", "panel", 168, 50, HouseStyle::kBlue, 8).At(0, -80);
    Shadowed(Label(used, "Label", "UI_Shop_Equipped", 160, 40, 24, HouseStyle::kWhite, 9).At(0, -80));
    SceneNode& selection = item.Child("Selection");
    // The frames are 20 larger than the card each way, so 10 show on every side. Both start
    // hidden, while their parent stays visible.
    Sliced(selection, "Unlocked", "panel_frame", 200, 240, HouseStyle::kYellow, 11).Hidden();
    Sliced(selection, "Locked", "panel_frame", 200, 240, HouseStyle::kGrey, 11).Hidden();

    // The price is fixed when the card is built. The paths need the nodes above to exist already.
    Json fields = {{"_price", Price(category, number)},
                   {"_BuyForLetters", letters},
                   {"_lockedState", locked.Path()},
                   {"_unlockedState", unlocked.Path()},
                   {"_purchasedState", purchased.Path()},
                   {"_usedState", used.Path()},
                   {"_priceLabel", price.Path()},
                   {"_canBuyBg", canBuy.Path()},
                   {"_cantBuyBg", cantBuy.Path()},
                   {"_canBuyColor", HouseStyle::kWhite},
                   {"_cantBuyColor", "#F0F0F0"},
                   {"_SelectionObject", selection.Path()}};
    // These fields are set for decals alone, since no other card has the letter icon they refer
    // to.
    if (letters) {
        SceneNode& icon = Sprite(unlocked, "Letters", "letter", 40, 40, HouseStyle::kWhite, 9).At(-58, -80);
        fields["_Ficon"] = icon.Path();
        fields["_FiconYellow"] = HouseStyle::kWhite;
        fields["_FiconGrey"] = "#8C8C8C";
    }
    // Only forklift cards carry a name, placed between the picture and the plate.
    if (category == kForklifts) {
        SceneNode& name =
            Label(item, "Name", "UI_Forklift_" + std::to_string(number), 170, 40, 26, HouseStyle::kInk, 5).At(0, -38);
        fields["_nameLabel"] = name.Path();
        fields["_selectedColor"] = HouseStyle::kBlue;
        fields["_notSelectedColor"] = HouseStyle::kInk;
    }
    // The fields are moved away here, so the additions for decals and forklifts must come before
    // this line.
    item.With("shopItem", std::move(fields));
    return item;
}

// Lays out the shared preview on the left and the tabs and grids on the right, then makes a tab, a
// grid, a buy button and an advert button for each category. The buttons of the four categories
// lie on top of each other below the preview and start hidden.
void MainMenuScene::BuildShop() {
    SceneNode& shop = Screen("Shop", "_ShopScreen");
    BackButton(shop, "Button_BackToHome", false, true);
    SceneNode& title = Title(shop, "UI_Menu_Shop", false).At(410, 462);
    title.Fields("UILabel")["width"] = 700;

    Sliced(shop, "Stage", "panel", 860, 780, HouseStyle::kBackdropLight, 1).At(-440, 10);
    // BuildWorld makes this render texture at 1120 by 840. The picture has the same 4:3 shape, so
    // the model is not stretched; change both sizes together.
    Picture(shop, "Preview", "rt:shop_preview", 840, 630, 2).At(-440, 70);
    SceneNode& wallet = shop.Child("Wallet").At(410, -490);
    Sliced(wallet, "Back", "panel", 560, 80, "#101B33E6", 3);
    Sprite(wallet, "Cash", "cash", 70, 70, HouseStyle::kWhite, 4).At(-240, 0);
    Ref("_moneyCountLabelShop", Text(wallet, "CashCount", "0", 190, 60, 38, HouseStyle::kWhite, 4).At(-110, 0));
    Sprite(wallet, "Letters", "letter", 70, 70, HouseStyle::kWhite, 4).At(40, 0);
    Ref("_lettersCountLabelShop", Text(wallet, "LettersCount", "0", 190, 60, 38, HouseStyle::kWhite, 4).At(170, 0));

    // The loop fills these lists in category order, so a place in any of them equals the
    // category's number.
    std::vector<const SceneNode*> tabs, grids, newIcons, unlockLabels;
    for (int c = 0; c < 4; ++c) {
        // The tabs land at 110, 310, 510 and 710, centred on 410 like the grids below. Their names
        // are the category numbers.
        SceneNode& tab = shop.Child(std::to_string(c)).At(110 + 200.0f * static_cast<float>(c), 330);
        tab.With("UIWidget", {{"width", 190}, {"height", 130}, {"raycastTarget", true}});
        OnClick(tab, "SelectCategory", true);
        SceneNode& open = tab.Child("Unlocked");
        Sprite(open, "Icon", kCategoryIcons[c], 64, 64, HouseStyle::kBlue, 5).At(0, 18);
        SceneNode& name = Label(open, "Name", kCategoryKeys[c], 180, 40, 26, HouseStyle::kInk, 5).At(0, -38);
        tab.Child("Locked").Hidden();
        Selectable(tab, HouseStyle::kOrange, HouseStyle::kCard, 190, 130, 3, &name);
        newIcons.push_back(&Sprite(tab, "New", "exclamation", 56, 56, HouseStyle::kWhite, 8).At(78, 50).Hidden());
        tabs.push_back(&tab);

        SceneNode& grid = shop.Child("Grid" + std::to_string(c)).At(410, -110);
        // Only the drivers' grid starts visible; the others wait in the same place.
        if (c > 0) grid.Hidden();
        grids.push_back(&grid);
        // The grid object, its scrolling view (child 0) and the items (its child 0).
        SceneNode& view = grid.Child("View");
        view.With("UIWidget", {{"width", 820}, {"height", 640}, {"raycastTarget", true}})
            .With("UIPanel", {{"depth", 12}, {"clipping", 1}, {"clipRegion", {-410, -320, 820, 640}}});
        // Four columns 200 apart run from -300 to 300, centred in the 820 wide view.
        SceneNode& items = view.Child("Items").At(-300, 200);
        items.With("UIGrid", {{"cellWidth", 200}, {"cellHeight", 235}, {"maxPerLine", 4}});
        view.With("MenuScrollView", {{"content", items.Path()}});
        for (int n = 0; n < ItemCount(c); ++n) {
            // The skip leaves a gap in the names, not in the grid: decal 2 is the second child but
            // is still called "2". Find decals by name, since from there on the position is one
            // less than the number.
            if (c == kDecals && n == kLockedDecal) continue;
            ShopItem(items, c, n);
        }
        Ref(kOwnedFields[c], Text(grid, "Owned", "", 500, 50, 32, HouseStyle::kWhite, 4).At(0, 355));

        SceneNode& buy = Button(shop, "Buy" + std::to_string(c), 420, 120, HouseStyle::kGreen, 5, kBuyMethods[c])
                             .At(-440, -340)
                             .Hidden();
        Selectable(buy, HouseStyle::kGreen, HouseStyle::kGrey, 420, 120, 6);
        Shadowed(Label(buy, "Label", "UI_Shop_Buy", 360, 90, 56, HouseStyle::kWhite, 8));
        Ref(kBuyFields[c], buy);

        // The advert button takes the same place as the buy button, so the two must not be shown
        // together.
        SceneNode& advert = shop.Child("Advert" + std::to_string(c)).At(-440, -340).Hidden();
        advert.With("UIWidget", {{"width", 520}, {"height", 120}, {"raycastTarget", true}});
        OnClick(advert, kAdvertMethods[c]);
        // The click area is on the outer node and the visible parts are on this child, so the look
        // can change without touching the area.
        SceneNode& look = advert.Child("Look").With("UIWidget", {{"width", 520}, {"height", 120}});
        Selectable(look, HouseStyle::kGreen, HouseStyle::kGrey, 520, 120, 6);
        Sprite(look, "Icon", "advert", 80, 80, HouseStyle::kWhite, 8).At(-200, 0);
        SceneNode& status = Label(look, "Status", "LoadingAdLabel", 380, 80, 34, HouseStyle::kWhite, 8).At(40, 0);
        Shadowed(status);
        // The status path goes to the look's own "mainMenuButton" fields, while the label itself
        // is also collected for "_UnlockLabels".
        look.Fields("mainMenuButton")["_WatchAdStatus"] = status.Path();
        unlockLabels.push_back(&status);
        Ref(kAdvertFields[c], advert);
    }
    // The lists are handed over only after the loop, when each holds its four entries.
    Refs("_categoryButtons", tabs);
    Refs("_categoryGrids", grids);
    Refs("_categoriesNewIcons", newIcons);
    Refs("_UnlockLabels", unlockLabels);
}
