// The backdrop, the home screen, the currency and experience bars, the
// sidebar and the help popups of the menu scene.
#include "menu/MainMenuScene.h"
#include "menu/MenuWidgets.h"

using namespace MenuWidgets;

// Hidden until the controller shows it through _menuBG. The fill is far larger than the 1620 by
// 1080 layout, so wide and tall screens show no edge.
void MainMenuScene::BuildBackdrop() {
    SceneNode& bg = Layer(root_, "MenuBG", 0).Hidden();
    Ref("_menuBG", bg);
    Sprite(bg, "Fill", "white", 4000, 3000, HouseStyle::kBackdrop, 0);
    // Soft rings of light give the flat backdrop some depth.
    Sprite(bg, "GlowLeft", "circle", 1500, 1500, "#2C406655", 1).At(-900, 420);
    Sprite(bg, "GlowRight", "circle", 1800, 1800, "#26385C66", 1).At(950, -600);
    // The floor's upper edge is at y -550, just below the 540 that a 16:9 screen shows; a 4:3
    // screen, 1215 units high, shows about its top 57 units.
    Sprite(bg, "Floor", "white", 4000, 420, "#17233A", 1).At(0, -760);
}

void MainMenuScene::BuildTopBar() {
    SceneNode& bar = Layer(root_, "TopBar", 30);
    // The currency and experience groups both hang from this corner, so their x counts from the
    // screen's left edge; the pointer is kept in topLeft_.
    topLeft_ = &Corner(bar, "TopLeft", 0, 1);

    SceneNode& currency = topLeft_->Child("Currency").Hidden();
    Ref("_currencyScreen", currency);
    struct Pill {
        const char* name;
        const char* icon;
        float x;
        const char* labelField;
        const char* toggle;
    };
    // The pills span x 40 to 370 and 395 to 725, which leaves a gap of 25. A pill and its plus
    // button call the same method.
    for (const Pill& pill : {Pill{"Cash", "cash", 205, "_moneyCountLabel", "ToggleMoneyHelpPopup"},
                             Pill{"Letters", "letter", 560, "_lettersCountLabel", "ToggleLettersHelpPopup"}}) {
        SceneNode& node = Sliced(currency, pill.name, "panel", 330, 96, "#101B33E6", 2).At(pill.x, -78);
        OnClick(node, pill.toggle);
        Sprite(node, "Icon", pill.icon, 92, 92, HouseStyle::kWhite, 4).At(-126, 2);
        SceneNode& count = Text(node, "Count", "0", 160, 70, 44, HouseStyle::kWhite, 4).At(2, 0);
        Shadowed(count);
        Ref(pill.labelField, count);
        IconButton(node, "Plus", "plus", 62, HouseStyle::kGreen, 4, pill.toggle).At(132, 0);
    }

    SceneNode& experience = topLeft_->Child("Experience").At(1080, 0).Hidden();
    Ref("_experienceScreen", experience);
    SceneNode& panel = Sliced(experience, "Panel", "panel", 540, 110, "#101B33E6", 2).At(-20, -78);
    OnClick(panel, "ToggleLicenseHelpPopup");
    // The badge reaches 14 beyond the panel's left edge, so it needs a click of its own; both call
    // the same method.
    SceneNode& badge = Sprite(experience, "Badge", "license_badge", 128, 128, HouseStyle::kWhite, 4).At(-240, -78);
    OnClick(badge, "ToggleLicenseHelpPopup");
    // Starts hidden and at scale 0, so it can grow when shown; its depth of 3 keeps it behind the
    // badge and in front of the panel.
    SceneNode& fx = Sprite(experience, "LevelUpFX", "shine", 300, 300, "#FFD54AC0", 3).At(-240, -78).Scaled(0).Hidden();
    Ref("_gainLevelFX", fx);
    SceneNode& level = Text(experience, "Level", "1", 90, 70, 50, HouseStyle::kWhite, 6).At(-240, -84);
    level.Fields("UILabel")["effect"] = 2;
    level.Fields("UILabel")["effectColor"] = {0.3, 0.15, 0, 1};
    Ref("_levelLabel", level);
    SceneNode& name = Text(experience, "Name", "", 380, 46, 30, HouseStyle::kWhite, 4).At(20, -52);
    name.Fields("UILabel")["alignment"] = 0;
    Ref("_licenseLevelNameLabel", name);
    SceneNode& xpBar = Bar(experience, "Bar", 380, 40, "#0B1224", HouseStyle::kYellow, 4).At(20, -100);
    Ref("_licenseLevelProgressBar", xpBar);
    SceneNode& xpText = Text(xpBar, "Count", "0/25", 360, 36, 26, HouseStyle::kWhite, 7);
    Shadowed(xpText);
    Ref("_licenseLevelProgressBarLabel", xpText);
}

// The news column spans x -775 to -375 and the button column 315 to 775, which leaves the middle
// to the forklift picture and keeps both columns within 800 of the centre.
void MainMenuScene::BuildHome() {
    SceneNode& home = Screen("Home", "_HomeScreen");
    Sprite(home, "Shine", "shine", 1100, 1100, "#FFFFFF14", 0).At(-70, -30);
    // The forklift behind the home screen, drawn by the forklift camera at
    // the size it has on the screen.
    SceneNode& forklift = Picture(home, "Forklift", "rt:menu_forklift", 1200, 900, 1).At(-70, -60);
    forklift.Fields("UITexture")["fitRenderTexture"] = true;

    SceneNode& news = Sliced(home, "News", "panel", 400, 520, HouseStyle::kCard, 2).At(-575, 40);
    Ref("_WhatsNewSection", news);
    Label(news, "Title", "UI_News_Title", 380, 64, 40, HouseStyle::kInk, 4).At(0, 210);
    SceneNode& pictures = news.Child("Pictures").At(0, 80);
    Json switched = Json::array();
    // Just the first picture is visible at the start; the paths are collected in order 1 to 5 and
    // handed to the switcher as its list.
    for (int w = 1; w <= 5; ++w) {
        SceneNode& picture =
            Picture(pictures, "Warehouse" + std::to_string(w), "warehouse_" + std::to_string(w), 360, 202, 4);
        if (w > 1) picture.Hidden();
        switched.push_back(picture.Path());
    }
    pictures.With("SpecialEventScreenshotSwitcher", {{"_Screenshots", switched}, {"_SwitchTime", 3}});
    Label(news, "Text", "UI_News_ThirdWarehouse", 360, 110, 28, HouseStyle::kInk, 4).At(0, -95);
    SceneNode& open = Button(news, "Open", 320, 84, HouseStyle::kBlue, 5, "NewsOpenThirdWarehouse").At(0, -200);
    Shadowed(Label(open, "Label", "UI_Mode_Career", 290, 64, 36, HouseStyle::kWhite, 7));

    SceneNode& seasonal = Sliced(home, "SeasonalNews", "panel", 400, 150, HouseStyle::kCard, 2).At(-575, -330).Hidden();
    // Attached before its fields are known, because they need the paths of the two looks, which
    // are created further down and filled in at the end.
    seasonal.With("SpecialWarehouseButton");
    OnClick(seasonal, "NewsOpenSantaWarehouse");
    // The closed look is the visible one at the start, but the whole card stays hidden until it is
    // shown through the controller's reference.
    SceneNode& seasonalClosed = seasonal.Child("Closed");
    Sprite(seasonalClosed, "Lock", "calendar", 90, 90, HouseStyle::kGrey, 4).At(-150, 0);
    Label(seasonalClosed, "Text", "UI_Mode_Seasonal", 260, 100, 30, HouseStyle::kInkSoft, 4).At(40, 0);
    SceneNode& seasonalOpen = seasonal.Child("Open").Hidden();
    Picture(seasonalOpen, "Picture", "seasonal_winter", 150, 84, 4).At(-120, 0);
    Label(seasonalOpen, "Text", "UI_News_SantaWarehouse", 220, 120, 26, HouseStyle::kInk, 4).At(70, 0);
    seasonal.Fields("SpecialWarehouseButton") = {{"_lockedState", seasonalClosed.Path()},
                                                 {"_unlockedState", seasonalOpen.Path()}};
    Set("_specialWarehouseNewsButton", seasonal.Path());

    SceneNode& play = Button(home, "Play", 460, 180, HouseStyle::kGreen, 5, "PlayScreen").At(545, -70);
    Sprite(play, "Icon", "play", 110, 110, HouseStyle::kWhite, 7).At(-150, 0);
    Shadowed(Label(play, "Label", "UI_Menu_Play", 300, 120, 76, HouseStyle::kWhite, 7).At(50, 0));
    SceneNode& shop = Button(home, "Shop", 460, 140, HouseStyle::kOrange, 5, "ShopScreen").At(545, -270);
    Sprite(shop, "Icon", "shop", 90, 90, HouseStyle::kWhite, 7).At(-150, 0);
    Shadowed(Label(shop, "Label", "UI_Menu_Shop", 300, 100, 58, HouseStyle::kWhite, 7).At(50, 0));
    Ref("_newItemsSign", Sprite(shop, "NewItems", "exclamation", 84, 84, HouseStyle::kWhite, 8).At(210, 60).Hidden());

    SceneNode& loot = Sliced(home, "LootPallet", "panel", 460, 230, "#101B33E6", 2).At(545, 200);
    OnClick(loot, "LootPallet");
    // The faint pallet stays in place; the full one is larger, lies one depth higher and covers it
    // once shown.
    Sprite(loot, "Waiting", "loot_pallet", 170, 170, "#FFFFFF55", 3).At(-135, 0);
    Ref("_lootBoxPhysicalBox",
        Sprite(loot, "Pallet", "loot_pallet", 190, 190, HouseStyle::kWhite, 4).At(-135, 5).Hidden());
    Shadowed(Label(loot, "Title", "UI_Loot_Pallet", 260, 56, 36, HouseStyle::kYellow, 4).At(80, 66));
    // Timer and Collect take up the same space (y -65 to 25 and -35 to 35), as do Ready and
    // Loading at y -64, so only one of each pair can show at a time without overlap. Of the four,
    // the timer alone starts visible.
    SceneNode& timer = Text(loot, "Timer", "", 270, 90, 30, HouseStyle::kWhite, 4).At(80, -20);
    Ref("LootTimerLabel", timer);
    Ref("LootCollectLabel",
        Label(loot, "Collect", "UI_Loot_Collect", 270, 70, 28, HouseStyle::kWhite, 4).At(80, 0).Hidden());
    SceneNode& ready =
        Label(loot, "Ready", "UI_Loot_Ready", 270, 60, 40, HouseStyle::kGreenOnDark, 4).At(80, -64).Hidden();
    Shadowed(ready);
    Ref("LootButtonLabel", ready);
    Ref("LootCollectLabelLoading",
        Label(loot, "Loading", "LoadingAdLabel", 270, 60, 28, HouseStyle::kGreyOnDark, 4).At(80, -64).Hidden());

    // This corner belongs to the home screen, so the button goes away with it, while the sidebar
    // it toggles has a layer of its own.
    SceneNode& corner = Corner(home, "TopRight", 1, 1);
    IconButton(corner, "SidebarButton", "settings", 120, HouseStyle::kBlue, 20, "ToggleSidebar").At(-90, -80);
}

void MainMenuScene::BuildSidebar() {
    SceneNode& layer = Layer(root_, "Sidebar", 45);
    SceneNode& corner = Corner(layer, "TopRight", 1, 1);
    SceneNode& sidebar = corner.Child("Panel").Hidden();
    Ref("_sideBar", sidebar);
    // The back runs from 156 to 1036 below the screen's top, so it begins 16 under the settings
    // button and still fits the 1080 units of height.
    Sliced(sidebar, "Back", "panel", 460, 880, HouseStyle::kCard, 2).At(-260, -596);
    SceneNode& grid = sidebar.Child("Entries").At(-260, -200);
    // One column of cells 84 high: the ten entries take 840 of the back's 880, so an eleventh
    // would not fit.
    grid.With("UIGrid", {{"cellWidth", 440}, {"cellHeight", 84}, {"maxPerLine", 1}});
    Ref("_sidebarGrid", grid);
    struct Entry {
        const char* name;
        const char* icon;
        const char* key;
        const char* method;
        bool tinted;  // white art takes the menu's blue; pictures keep their colours
    };
    // The first two need the achievements service; the menu removes them without it.
    const Entry entries[] = {
        {"Achievements", "achievements", "UI_Menu_Achievements", "ShowAchievements", true},
        {"Leaderboards", "leaderboard", "UI_Menu_Leaderboards", "ShowLeaderboards", true},
        {"Settings", "settings", "UI_Common_Settings", "SettingsScreen", true},
        {"Posters", "poster", "UI_Menu_Posters", "PostersScreen", false},
        {"License", "license_badge", "UI_Menu_License", "LicenseScreen", false},
        {"Credits", "info", "UI_Menu_Credits", "CreditsScreen", true},
        {"Rate", "star_filled", "UI_Menu_RateTheGame", "NewsRateTheGame", false},
        {"Translate", "language", "UI_Menu_HelpTranslate", "NewsLocalizor", true},
        {"Privacy", "question", "UI_Menu_PrivacyPolicy", "PrivacyPolicy", true},
        {"Quit", "exit", "UI_Menu_Quit", "ShowAreYouSureQuestion", true},
    };
    for (const Entry& entry : entries) {
        SceneNode& button = Sliced(grid, entry.name, "button", 420, 76, "#E9E3D3", 4);
        OnClick(button, entry.method);
        Sprite(button, "Icon", entry.icon, 58, 58, entry.tinted ? HouseStyle::kBlue : HouseStyle::kWhite, 5).At(-165, 0);
        Label(button, "Label", entry.key, 300, 60, 32, HouseStyle::kInk, 5).At(30, 0).Fields("UILabel")["alignment"] = 0;
        // The name is a C string, so == on it directly would compare addresses; the std::string
        // makes it compare the letters.
        if (std::string(entry.name) == "Posters") {
            Ref("_PostersExclamation",
                Sprite(button, "New", "exclamation", 56, 56, HouseStyle::kWhite, 6).At(180, 0).Hidden());
            Ref("_postersOwned_2", Text(button, "Owned", "", 160, 40, 22, HouseStyle::kInkSoft, 5).At(110, -22));
        }
    }
}

void MainMenuScene::BuildHelpPopups() {
    // Depth 40 places the popups over the top bar at 30 and under the sidebar at 45.
    SceneNode& layer = Layer(root_, "Popups", 40);
    // Taller than the default because of the offers below: at y -150 they reach down to -215,
    // while a panel of 380 would end at -190 and this one ends at -260.
    SceneNode& money =
        Popup(layer, "MoneyHelp", "_moneyHelpPopup", "cash", "UI_Help_Money", "ToggleMoneyHelpPopup", 520);
    // Takes the same place as the two offers, so it can only stand in for them, not join them; it
    // starts hidden, and the controller holds references to all three.
    SceneNode& regular = money.Child("RegularHelp").At(0, -150).Hidden();
    Label(regular, "Text", "UI_Help_Letters", 700, 110, 30, HouseStyle::kInkSoft, 4);
    Ref("_regularCashHelpWidget", regular);
    struct Offer {
        const char* name;
        const char* key;
        const char* amount;
        const char* method;
        const char* field;
        float x;
    };
    // The amounts only fill the button text. No amount goes to the method, so a change here alters
    // what the button says but not what the method does.
    for (const Offer& offer : {Offer{"CashAdvert", "UI_Money_WatchAdForCash", "10,000", "WatchAdtoGetCash",
                                     "_getCashByWatchingAdButton", -195},
                               Offer{"LettersAdvert", "UI_Money_WatchAdForLetters", "50", "WatchAdtoGetLetters",
                                     "_getLettersByWatchingAdButton", 195}}) {
        SceneNode& button = money.Child(offer.name).At(offer.x, -150);
        button.With("UIWidget", {{"width", 360}, {"height", 130}, {"raycastTarget", true}});
        OnClick(button, offer.method);
        // Green is the selected look and grey the plain one, so an offer starts grey. This also
        // attaches the mainMenuButton fields that the status path is added to below.
        Selectable(button, HouseStyle::kGreen, HouseStyle::kGrey, 360, 130, 3);
        Sprite(button, "Icon", "advert", 70, 70, HouseStyle::kWhite, 5).At(-135, 12);
        Shadowed(Formatted(button, "Reward", offer.key, {offer.amount}, 260, 56, 28, HouseStyle::kWhite, 5).At(35, 18));
        SceneNode& status = Label(button, "Status", "LoadingAdLabel", 320, 40, 22, HouseStyle::kWhite, 5).At(0, -38);
        button.Fields("mainMenuButton")["_WatchAdStatus"] = status.Path();
        Ref(offer.field, button);
    }
    // These six keep the default height of 380, since they hold nothing below the text.
    Popup(layer, "LettersHelp", "_lettersHelpPopup", "letter", "UI_Help_Letters", "ToggleLettersHelpPopup");
    Popup(layer, "LicenseHelp", "_licenseHelpPopup", "license_badge", "UI_Help_License", "ToggleLicenseHelpPopup");
    Popup(layer, "TrainingHelp", "_trainingHelpPopup", "training", "UI_Help_Training", "ToggleTrainingHelpPopup");
    Popup(layer, "CareerHelp", "_careerHelpPopup", "star_filled", "UI_Help_Career", "ToggleCareerHelpPopup");
    Popup(layer, "TrialsHelp", "_trialsHelpPopup", "trophy", "UI_Help_Trials", "ToggleTrialsHelpPopup");
    Popup(layer, "RodeoHelp", "_rodeoHelpPopup", "pedestrian", "UI_Help_Rodeo", "ToggleRodeoHelpPopup");
}
