// The play screen with its game modes, the career map and its warehouses,
// training, the rodeo and the seasonal warehouse of the menu scene.
#include <string>

#include "menu/MainMenuScene.h"
#include "menu/MenuWidgets.h"

using namespace MenuWidgets;

namespace {
// Levels in the five warehouses, 42 in all. BuildWarehouses reads one entry for each of its five
// rounds, so the array must hold at least five. Changing an entry also shifts the numbers of all
// levels in later warehouses.
const int kLevelsPerWarehouse[] = {8, 10, 8, 10, 6};
// Runs parallel to kTrainingIcons: BuildTraining takes both with the same category index, 0 to 2,
// so a reordering must be made in both arrays.
const char* const kTrainingCategories[] = {"UI_Training_Driving", "UI_Training_Pallets", "UI_Training_Skills"};
const char* const kTrainingIcons[] = {"checkpoint_flag", "pallet", "timer"};

std::string Number(int n) { return std::to_string(n); }

// A count under a bar's fill and its twin that takes over once the bar is
// mostly full.
void BarCounts(SceneNode& bar, float width, const std::string& field, const std::string& leftField,
               const std::function<void(const std::string&, const SceneNode&)>& ref) {
    // Both labels are half the bar wide and sit either side of the middle. For the 320-wide bars
    // of the play screen, this one stands at x = 70.4 and its twin at x = -64, each in a box of
    // 160.
    SceneNode& count = Text(bar, "Count", "0/0", width * 0.5f, 40, 28, HouseStyle::kInk, 8).At(width * 0.22f, 0);
    ref(field, count);
    SceneNode& left = Text(bar, "CountLeft", "0/0", width * 0.5f, 40, 28, HouseStyle::kWhite, 8).At(-width * 0.2f, 0);
    // Over the fill, whatever its colour: white ringed in ink.
    left.Fields("UILabel")["effect"] = 2;
    left.Fields("UILabel")["effectColor"] = HouseStyle::kInk;
    // Only the plain count shows at first, which fits a bar that starts out near empty. Both
    // labels go out through ref, so whoever updates the bar must fill in the two of them and swap
    // which is seen.
    left.Hidden();
    ref(leftField, left);
}
}  // namespace

// Builds a card with three looks, of which only the unlocked one starts out visible. BuildPlay
// later reaches into the result by index, with ChildAt(0) for the unlocked look and ChildAt(2) for
// the alpha one, so the order Unlocked, Locked, LockedAlpha must stay, and a new child has to go
// after them.
SceneNode& MainMenuScene::GatedCard(SceneNode& parent, const std::string& name, const std::string& icon,
                                    const std::string& titleKey, const std::string& method, float width, float height,
                                    const std::string& requiredField) {
    SceneNode& card = Sliced(parent, name, "panel", width, height, HouseStyle::kCard, 2);
    // Only the unlocked look takes presses: a locked mode passes none on.
    SceneNode& open =
        card.Child("Unlocked").With("UIWidget", {{"width", width}, {"height", height}, {"raycastTarget", true}});
    OnClick(open, method);
    // An empty icon leaves the upper part of the unlocked look bare for the caller, as the
    // seasonal card does to put a picture there. Otherwise a card of 500 by 640 gets a disc of 300
    // with an icon of 200, both raised by 102.4.
    if (!icon.empty()) {
        Sprite(open, "Disc", "circle", width * 0.6f, width * 0.6f, HouseStyle::kBlue, 3).At(0, height * 0.16f);
        Sprite(open, "Icon", icon, width * 0.4f, width * 0.4f, HouseStyle::kWhite, 4).At(0, height * 0.16f);
    }
    Label(open, "Title", titleKey, width - 30, 100, 46, HouseStyle::kInk, 4).At(0, -height * 0.16f);
    SceneNode& locked = card.Child("Locked").Hidden();
    Sprite(locked, "Disc", "circle", width * 0.6f, width * 0.6f, "#C9C3B5", 3).At(0, height * 0.16f);
    Sprite(locked, "Lock", "lock", width * 0.36f, width * 0.36f, HouseStyle::kWhite, 4).At(0, height * 0.16f);
    Label(locked, "Title", titleKey, width - 30, 80, 36, HouseStyle::kInkSoft, 4).At(0, -height * 0.12f);
    // With an empty field name the label isn't built at all, as for the seasonal and trials cards.
    // Otherwise it starts as empty text under the lock, registered so that the requirement can be
    // written in later.
    if (!requiredField.empty()) {
        Ref(requiredField, Text(locked, "Required", "", width - 40, 90, 28, HouseStyle::kRed, 4).At(0, -height * 0.33f));
    }
    SceneNode& alpha = card.Child("LockedAlpha").Hidden();
    Sprite(alpha, "Lock", "lock", width * 0.36f, width * 0.36f, HouseStyle::kGrey, 4).At(0, height * 0.16f);
    Label(alpha, "Text", "NotAvailableInAlphaLabel", width - 40, 120, 30, HouseStyle::kInkSoft, 4).At(0, -height * 0.2f);
    // The component gets the three looks as paths, which is how it can tell them apart and switch
    // between them. Its fields therefore have to follow any look that is added, dropped or moved
    // here.
    card.With("GameModeMenuButton",
              {{"_lockedState", locked.Path()}, {"_lockedStateAlpha", alpha.Path()}, {"_unlockedState", open.Path()}});
    return card;
}

// ================= the play screen

void MainMenuScene::BuildPlay() {
    // Lays out two pages under one screen: the three large cards first, the smaller modes on a
    // second page that starts hidden. Both pages are registered as fields, and the two arrow
    // buttons at y = -440 call the methods that turn from one to the other.
    SceneNode& play = Screen("Play", "_PlayScreen");
    Title(play, "UI_Menu_Play", true);
    BackButton(play, "Button_BackToHome", true);
    // BarCounts is a free function and can't call Ref itself, so it is lent this wrapper. It
    // captures this and is used only during the build; it isn't kept.
    auto ref = [this](const std::string& field, const SceneNode& node) { Ref(field, node); };

    SceneNode& page1 = play.Child("Page1").At(0, 0);
    Ref("_page1", page1);
    // The three cards of this page are 500 wide and stand 540 apart, at -540, 0 and 540, which
    // leaves 40 between neighbours.
    SceneNode& career = Sliced(page1, "Career", "panel", 500, 640, HouseStyle::kCard, 2).At(-540, 0);
    OnClick(career, "CareerScreen");
    Picture(career, "Picture", "warehouse_1", 450, 253, 4).At(0, 165);
    // The offset is 640 * 0.16 = 102.4, the same drop GatedCard works out for its title, so the
    // career and rodeo titles share one line.
    Label(career, "Title", "UI_Mode_Career", 460, 90, 46, HouseStyle::kInk, 4).At(0, -102.4f);
    Sprite(career, "Star", "star_filled", 76, 76, HouseStyle::kWhite, 5).At(-190, -150);
    SceneNode& stars = Bar(career, "Stars", 320, 48, "#D7D0BF", HouseStyle::kYellow, 4).At(30, -150);
    Ref("_starsProgressBar", stars);
    BarCounts(stars, 320, "_careerStarsCountLabel", "_careerStarsCountLabelLeft", ref);
    Ref("_careerExclamation", Sprite(career, "New", "exclamation", 86, 86, HouseStyle::kWhite, 6).At(215, 285));

    SceneNode& training = ModeCard(page1, "Training", "training", "UI_Mode_Training", "TrainingScreen", 500, 640);
    Sprite(training, "Check", "check", 60, 60, HouseStyle::kGreen, 5).At(-190, -150);
    SceneNode& lessons = Bar(training, "Lessons", 320, 48, "#D7D0BF", HouseStyle::kGreen, 4).At(30, -150);
    Ref("_trainingStarsProgressBar", lessons);
    BarCounts(lessons, 320, "_trainingStarsCountLabel", "_trainingStarsCountLabelLeft", ref);
    Ref("_trainingExclamation", Sprite(training, "New", "exclamation", 86, 86, HouseStyle::kWhite, 6).At(215, 285));

    SceneNode& rodeo =
        GatedCard(page1, "Rodeo", "rodeo", "UI_Mode_Rodeo", "RodeoScreen", 500, 640, "_requiredLevelToUnlockLabel")
            .At(540, 0);
    Ref("_RodeoButton", rodeo);
    // The star and the bar hang under the unlocked look, not the card, so they vanish with it when
    // the rodeo is locked. The exclamation mark below belongs to the card itself and is shown or
    // hidden on its own.
    SceneNode& rodeoOpen = rodeo.ChildAt(0);
    Sprite(rodeoOpen, "Star", "star_filled", 76, 76, HouseStyle::kWhite, 5).At(-190, -150);
    SceneNode& rodeoStars = Bar(rodeoOpen, "Stars", 320, 48, "#D7D0BF", HouseStyle::kOrange, 4).At(30, -150);
    Ref("_rodeoStarsProgressBar", rodeoStars);
    BarCounts(rodeoStars, 320, "_rodeoStarsCountLabel", "_rodeoStarsCountLabelLeft", ref);
    Ref("_rodeoExclamation", Sprite(rodeo, "New", "exclamation", 86, 86, HouseStyle::kWhite, 6).At(215, 285));

    SceneNode& more = Button(page1, "MoreModes", 480, 104, HouseStyle::kBlue, 5, "GameModesNextPage").At(0, -440);
    Shadowed(Label(more, "Label", "UI_Menu_MoreModes", 340, 80, 44, HouseStyle::kWhite, 7).At(-30, 0));
    Sprite(more, "Arrow", "arrow_right", 70, 70, HouseStyle::kWhite, 7).At(180, 0);

    SceneNode& page2 = play.Child("Page2").Hidden();
    Ref("_page2", page2);
    // Five cards at a pitch of 320 run from -640 to 640 and so stand centred on the page. The
    // cards are 300 wide, which leaves 20 between them.
    SceneNode& grid = page2.Child("Modes").At(-640, 0).With("UIGrid", {{"cellWidth", 320}, {"cellHeight", 640}});
    Ref("_secondPageGrid", grid);
    // This card starts hidden as a whole, whichever look is set inside it, and is registered so it
    // can be brought up when there is a season to show.
    SceneNode& seasonal =
        GatedCard(grid, "Seasonal", "", "UI_Seasonal_Winter", "SpecialWarehouseScreen", 300, 620, "").Hidden();
    Ref("_specialWarehouseButton", seasonal);
    Picture(seasonal.ChildAt(0), "Picture", "seasonal_winter", 280, 158, 5).At(0, 110);
    // The same picture at half strength goes into the third look, which for this card also carries
    // the \"Starts\" timer. The unlocked look holds the full picture and the \"Ends\" timer, so
    // switching looks swaps the timers too.
    Picture(seasonal.ChildAt(2), "Picture", "seasonal_winter", 280, 158, 5).At(0, 110).Fields("UITexture")["color"] = {1, 1, 1, 0.5};
    Ref("_specialWarehouseEndTimerLabel",
        Text(seasonal.ChildAt(0), "Ends", "", 280, 60, 24, HouseStyle::kInkSoft, 4).At(0, -250));
    Ref("_specialWarehouseTimerLabel",
        Text(seasonal.ChildAt(2), "Starts", "", 280, 90, 26, HouseStyle::kBlue, 4).At(0, -250));
    Ref("_specialWarehouseExclamation", Sprite(seasonal, "New", "exclamation", 76, 76, HouseStyle::kWhite, 6).At(120, 280));

    // Daily delivery comes from ModeCard and has no gate or registered field here. The cast below
    // only keeps the unused reference from raising a warning.
    SceneNode& daily = ModeCard(grid, "Daily", "calendar", "UI_Mode_DailyDelivery", "DailyDeliveryStart", 300, 620);
    (void)daily;
    SceneNode& random = GatedCard(grid, "Random", "dice", "UI_Mode_RandomDelivery", "RandomDeliveryStart", 300, 620,
                                  "_requiredLevelToUnlockLabelRandom");
    Ref("_RandomButton", random);
    Ref("_randomExclamation", Sprite(random, "New", "exclamation", 76, 76, HouseStyle::kWhite, 6).At(120, 280));
    SceneNode& sandbox = GatedCard(grid, "Sandbox", "sandbox", "UI_Mode_Sandbox", "SandboxStart", 300, 620,
                                   "_requiredLevelToUnlockLabelSandbox");
    Ref("_SandboxButton", sandbox);
    Ref("_sandboxExclamation", Sprite(sandbox, "New", "exclamation", 76, 76, HouseStyle::kWhite, 6).At(120, 280));
    Ref("_TrialsButton", GatedCard(grid, "Trials", "achievements", "UI_Mode_Trials", "TrialsScreen", 300, 620, ""));

    SceneNode& previous =
        IconButton(page2, "Previous", "arrow_left", 110, HouseStyle::kBlue, 5, "GameModesPreviousPage").At(0, -440);
    (void)previous;
}

// ================= the career map

void MainMenuScene::BuildCareer() {
    // Puts the warehouse buttons on the left and, on the right, one picture, the counts and the
    // way on to the levels for the warehouse that is selected. The button and picture lists are
    // registered in the same order, so one index serves both.
    SceneNode& career = Screen("Career", "_CareerScreen");
    Title(career, "UI_Mode_Career", false);
    BackButton(career, "Button_BackToPlayScreen", false);
    SceneNode& help = Corner(career, "TopRight", 1, 1);
    IconButton(help, "Help", "question", 110, HouseStyle::kBlue, 20, "ToggleCareerHelpPopup").At(-90, -80);
    // The career's star total, beside the title.
    SceneNode& total = Sliced(help, "Stars", "panel", 250, 90, "#101B33E6", 18).At(-300, -80);
    Sprite(total, "Star", "star_filled", 70, 70, HouseStyle::kWhite, 19).At(-80, 0);
    Ref("_starsProgressBarLabel", Text(total, "Total", "0/126", 160, 60, 34, HouseStyle::kWhite, 19).At(30, 0));

    std::vector<const SceneNode*> buttons;
    for (int w = 0; w < 5; ++w) {
        // The node is named from zero, \"0\" to \"4\", while texts and pictures count from one:
        // button \"0\" shows UI_Warehouse_1. The rows run from y = 320 down to -320, and at 150
        // high they leave a gap of 10.
        SceneNode& button = career.Child(Number(w)).At(-540, 320 - 160.0f * static_cast<float>(w));
        button.With("UIWidget", {{"width", 520}, {"height", 150}, {"raycastTarget", true}});
        OnClick(button, "SelectWarehouse", true);
        // Warehouses start out locked: this look is hidden and the Locked one below is left
        // showing until the state has been worked out. The name is therefore built twice, once in
        // ink and once in grey.
        SceneNode& open = button.Child("Unlocked").Hidden();
        SceneNode& name =
            Label(open, "Name", "UI_Warehouse_" + Number(w + 1), 330, 60, 40, HouseStyle::kInk, 5).At(-60, 28);
        name.Fields("UILabel")["alignment"] = 0;
        SceneNode& percent = Text(open, "Progress", "0%", 120, 60, 40, HouseStyle::kInk, 5).At(190, 28);
        SceneNode& bar = Bar(open, "Bar", 460, 30, "#D7D0BF", HouseStyle::kGreen, 5).At(0, -38);
        SceneNode& locked = button.Child("Locked");
        Sprite(locked, "Lock", "lock", 80, 80, HouseStyle::kGrey, 5).At(-200, 0);
        Label(locked, "Name", "UI_Warehouse_" + Number(w + 1), 380, 60, 40, HouseStyle::kGrey, 5).At(40, 0);
        // Keep this ahead of the two lines below, which add the percentage and the bar to the
        // mainMenuButton fields of the same node.
        Selectable(button, HouseStyle::kYellow, HouseStyle::kCard, 520, 150, 3, &name);
        button.Fields("mainMenuButton")["_buttonProgress"] = percent.Path();
        button.Fields("mainMenuButton")["_buttonProgressBar"] = bar.Path();
        // The list holds pointers into the scene tree and is read only after the loop, when more
        // siblings have been added. This relies on nodes keeping their address while the tree
        // grows.
        buttons.push_back(&button);
    }
    Refs("_warehouseButtons", buttons);

    Sliced(career, "PictureFrame", "panel", 860, 500, HouseStyle::kCard, 2).At(250, 150);
    std::vector<const SceneNode*> images;
    for (int w = 0; w < 5; ++w) {
        SceneNode& image =
            Picture(career, "Picture" + Number(w), "warehouse_" + Number(w + 1), 820, 461, 3).At(250, 150);
        // All five pictures lie on the same spot in the frame, so no more than one may be visible
        // at a time; the first starts out as that one.
        if (w > 0) image.Hidden();
        images.push_back(&image);
    }
    Refs("_warehouseImages", images);

    SceneNode& counts = career.Child("Counts").At(250, -170);
    struct Count {
        const char* name;
        const char* icon;
        const char* colour;
        const char* field;
        float x;
    };
    // Four groups 200 apart, centred on x = 0 of their parent. With backs 190 wide, 10 is left
    // between them.
    for (const Count& c : {Count{"Stars", "star_filled", HouseStyle::kWhite, "_warehouseStarsLabel", -300},
                           Count{"Easy", "difficulty_easy", HouseStyle::kGreen, "_warehouseEasyChallengesLabel", -100},
                           Count{"Normal", "difficulty_normal", HouseStyle::kOrange, "_warehouseNormalChallengesLabel", 100},
                           Count{"Hard", "difficulty_hard", HouseStyle::kRed, "_warehouseHardChallengesLabel", 300}}) {
        // A group for each count lets a label's parent be hidden without touching the other three;
        // icon and back go with their own label.
        SceneNode& group = counts.Child(c.name).At(c.x, 0);
        Sliced(group, "Back", "panel", 190, 100, "#101B33CC", 2);
        Sprite(group, "Icon", c.icon, 60, 60, c.colour, 4).At(-55, 0);
        SceneNode& label = Text(group, "Label", "0/0", 110, 60, 36, HouseStyle::kWhite, 4).At(30, 0);
        // The label's parent is shown and hidden with it.
        Ref(c.field, label);
    }
    // Takes the very place of the counts, (250, -170), and starts hidden, so the two are meant to
    // be shown in turn. Lock, star and hint are children of the text and come and go with it.
    SceneNode& needed = Text(career, "StarsToUnlock", "", 700, 80, 52, HouseStyle::kWhite, 5).At(250, -170).Hidden();
    Shadowed(needed);
    Sprite(needed, "Lock", "lock", 70, 70, HouseStyle::kGrey, 5).At(-290, 0);
    Sprite(needed, "Star", "star_filled", 76, 76, HouseStyle::kWhite, 5).At(210, 0);
    Label(needed, "Hint", "UI_Career_StarsNeeded", 700, 50, 28, HouseStyle::kGreyOnDark, 5).At(0, -70);
    Ref("_warehouseStartToUnlock", needed);
    SceneNode& next = Button(career, "Levels", 480, 120, HouseStyle::kGreen, 5, "WarehouseScreen").At(250, -380);
    Shadowed(Label(next, "Label", "UI_Career_Levels", 420, 90, 54, HouseStyle::kWhite, 7));
    Ref("_warehouseNextButton", next);
}

// Makes a screen with a grid of level buttons for each warehouse. The screens are given no field
// of their own but are registered together as one list, and the level buttons of all five go into
// a single flat list.
void MainMenuScene::BuildWarehouses() {
    std::vector<const SceneNode*> screens;
    std::vector<const SceneNode*> levels;
    int level = 1;
    for (int w = 0; w < 5; ++w) {
        SceneNode& screen = Screen("Warehouse" + Number(w + 1), "");
        screens.push_back(&screen);
        Picture(screen, "Backdrop", "warehouse_" + Number(w + 1), 1920, 1080, 0).Fields("UITexture")["color"] = {1, 1, 1, 0.14};
        Title(screen, "UI_Warehouse_" + Number(w + 1), true);
        BackButton(screen, "Button_BackToCareerScreen", true);
        SceneNode& grid = screen.Child("Levels").At(-700, 250);
        grid.With("UIGrid", {{"cellWidth", 230}, {"cellHeight", 260}, {"maxPerLine", 4}});
        // The level number isn't reset between warehouses: the first gets 1 to 8, the second 9 to
        // 18, the third 19 to 26, the fourth 27 to 36 and the last 37 to 42. In the flat list,
        // level n is therefore at index n - 1.
        for (int i = 0; i < kLevelsPerWarehouse[w]; ++i, ++level) {
            levels.push_back(&LevelButton(grid, Number(level), Number(level), "SelectLevel"));
        }
    }
    Refs("_warehouseScreens", screens);
    Refs("_levelsButtons", levels);
    // One panel of challenge counts serves all five warehouses.
    SceneNode& info = Layer(root_, "LevelInfo", 11).At(470, -20).Hidden();
    Ref("_levelsInfoPanel", info);
    LevelInfoPanel(info, false);
    // A plain pointer to a node of the scene tree, which is good only while that tree stands and
    // the panel stays in it.
    levelInfo_ = &info;
}

// ================= training

void MainMenuScene::BuildTraining() {
    // Pairs three category tabs with three grids of six lessons. Tabs and grids are registered in
    // the same order, and only the first grid starts visible, as all three lie on the same spot.
    SceneNode& training = Screen("Training", "_TrainingScreen");
    Title(training, "UI_Mode_Training", true);
    BackButton(training, "Button_BackToPlayScreen", true);
    SceneNode& help = Corner(training, "TopRight", 1, 1);
    IconButton(help, "Help", "question", 110, HouseStyle::kBlue, 20, "ToggleTrainingHelpPopup").At(-90, -80);

    std::vector<const SceneNode*> tabs, grids;
    for (int c = 0; c < 3; ++c) {
        SceneNode& tab = training.Child(Number(c)).At(-520 + 520.0f * static_cast<float>(c), 300);
        tab.With("UIWidget", {{"width", 480}, {"height", 130}, {"raycastTarget", true}});
        OnClick(tab, "SelectTrainingCategory", true);
        SceneNode& open = tab.Child("Unlocked");
        Sprite(open, "Icon", kTrainingIcons[c], 70, 70, HouseStyle::kWhite, 5).At(-180, 0);
        SceneNode& name = Label(open, "Name", kTrainingCategories[c], 260, 60, 40, HouseStyle::kInk, 5).At(0, 0);
        SceneNode& progress = Text(open, "Progress", "0%", 100, 50, 32, HouseStyle::kInk, 5).At(180, 0);
        // A tab has nothing to draw for a locked state, but it keeps an empty, hidden Locked child
        // after Unlocked, the same pair in the same order as on the career's warehouse buttons.
        tab.Child("Locked").Hidden();
        Selectable(tab, HouseStyle::kBlue, HouseStyle::kCard, 480, 130, 3, &name);
        tab.Fields("mainMenuButton")["_buttonProgress"] = progress.Path();
        tabs.push_back(&tab);

        SceneNode& grid = training.Child("Lessons" + Number(c)).At(-400, 100);
        if (c > 0) grid.Hidden();
        grid.With("UIGrid", {{"cellWidth", 400}, {"cellHeight", 250}, {"maxPerLine", 3}});
        grids.push_back(&grid);
        for (int i = 0; i < 6; ++i) {
            // Lessons are numbered through all categories, from 0 to 17, and that number names the
            // button. The fourth lesson of the third category has c = 2 and i = 3, which gives 2 *
            // 6 + 3 = 15.
            const int lesson = c * 6 + i;
            SceneNode& button = grid.Child(Number(lesson));
            button.With("UIWidget", {{"width", 360}, {"height", 220}, {"raycastTarget", true}});
            // The press lands on the button itself, not on one of its looks, so a locked lesson
            // can be picked as well. That is what the separate grey frame further down is for.
            OnClick(button, "SelectTrainingLevel", true);
            // Child 0 is the locked look, child 1 the unlocked one.
            SceneNode& locked = button.Child("Locked");
            Sliced(locked, "Back", "panel", 360, 220, "#C9C3B5", 2);
            Sprite(locked, "Lock", "lock", 70, 70, HouseStyle::kWhite, 4).At(-120, 40);
            SceneNode& open = button.Child("Unlocked").Hidden();
            Sliced(open, "Back", "panel", 360, 220, HouseStyle::kCard, 2);
            Sprite(open, "Disc", "circle", 90, 90, HouseStyle::kBlue, 3).At(-120, 40);
            Sprite(open, "Icon", kTrainingIcons[c], 60, 60, HouseStyle::kWhite, 4).At(-120, 40);
            SceneNode& done = button.Child("Completed").Hidden();
            Sprite(done, "Check", "check", 76, 76, HouseStyle::kGreen, 6).At(125, 60);
            // Both frames are 380 by 240 around a panel of 360 by 220, so they stick out by 10 on
            // all sides. The cell of 400 by 250 leaves room for that.
            SceneNode& selected = Sliced(button, "Selected", "panel_frame", 380, 240, HouseStyle::kYellow, 7).Hidden();
            SceneNode& selectedLocked =
                Sliced(button, "SelectedLocked", "panel_frame", 380, 240, HouseStyle::kGrey, 7).Hidden();
            // The caption counts from one within its category, so button 15 reads as lesson 4. It
            // hangs on the button, outside the looks, and one label serves them all; the component
            // gets two colours for it.
            SceneNode& name =
                Formatted(button, "Name", "UI_Training_Lesson", {Number(i + 1)}, 320, 70, 40, HouseStyle::kInk, 5)
                    .At(0, -50);
            button.With("trainingLevelButton", {{"_lockedState", locked.Path()},
                                                {"_unlockedState", open.Path()},
                                                {"_completedState", done.Path()},
                                                {"_selectedState", selected.Path()},
                                                {"_selectedLockedState", selectedLocked.Path()},
                                                {"buttonName", name.Path()},
                                                {"_selectedLabelColor", HouseStyle::kBlue},
                                                {"_notSelectedLabelColor", HouseStyle::kInk}});
        }
    }
    Refs("_trainingCategoryButtons", tabs);
    Refs("_trainingCategoryGrids", grids);
    // Hidden until there is a lesson to start. The fixed caption sits in the upper half and the
    // registered, empty line below it is where the chosen lesson can be written.
    SceneNode& start =
        Button(training, "Start", 620, 130, HouseStyle::kGreen, 5, "StartTrainingLevel").At(0, -400).Hidden();
    Shadowed(Label(start, "Label", "UI_Common_Start", 300, 70, 48, HouseStyle::kWhite, 7).At(0, 22));
    SceneNode& description = Text(start, "Lesson", "", 560, 46, 30, HouseStyle::kWhite, 7).At(0, -34);
    Ref("_trainingLevelStartButton", start);
    Ref("_startButtonDescriptionLabel", description);
}

// ================= the rodeo

void MainMenuScene::BuildRodeo() {
    SceneNode& rodeo = Screen("Rodeo", "_RodeoScreen");
    Title(rodeo, "UI_Mode_Rodeo", true);
    BackButton(rodeo, "Button_BackToPlayScreen", true);
    SceneNode& help = Corner(rodeo, "TopRight", 1, 1);
    IconButton(help, "Help", "question", 110, HouseStyle::kBlue, 20, "ToggleRodeoHelpPopup").At(-90, -80);
    std::vector<const SceneNode*> gates, selectables, required;
    for (int n = 1; n <= 5; ++n) {
        // Here the nodes are named from one, unlike the career's buttons. The cards stand at -640,
        // -320, 0, 320 and 640, and at 290 wide they leave 30 between them.
        SceneNode& card = rodeo.Child(Number(n)).At(-640 + 320.0f * static_cast<float>(n - 1), 40);
        card.With("UIWidget", {{"width", 290}, {"height", 460}, {"raycastTarget", true}});
        // Unlike on a GatedCard, the whole card takes presses whichever look is showing, so
        // SelectRodeoLevel can also be reached from a locked level.
        OnClick(card, "SelectRodeoLevel", true);
        SceneNode& open = card.Child("Unlocked").Hidden();
        Sprite(open, "Disc", "circle", 170, 170, HouseStyle::kOrange, 3).At(0, 90);
        Sprite(open, "Icon", "rodeo", 110, 110, HouseStyle::kWhite, 4).At(0, 90);
        Formatted(open, "Name", "UI_Rodeo_Level", {Number(n)}, 260, 60, 40, HouseStyle::kInk, 4).At(0, -40);
        SceneNode& locked = card.Child("Locked");
        Sprite(locked, "Lock", "lock", 110, 110, HouseStyle::kGrey, 4).At(0, 90);
        SceneNode& need = Text(locked, "Required", "", 250, 110, 28, HouseStyle::kRed, 4).At(0, -80);
        required.push_back(&need);
        Selectable(card, HouseStyle::kYellow, HouseStyle::kCard, 290, 460, 2);
        Stars(open, card, -126, 70, 60, 80);
        // The card carries this component on top of what Selectable set up: one handles locked and
        // unlocked, the other the selection. No alpha look is given, as these cards have just two.
        card.With("GameModeMenuButton", {{"_lockedState", locked.Path()}, {"_unlockedState", open.Path()}});
        // The same card goes into two lists, once to be unlocked and once to be selected. Together
        // with the required labels they share one order, in which level n is at index n - 1.
        gates.push_back(&card);
        selectables.push_back(&card);
    }
    Refs("_rodeoLevelsButtons", gates);
    Refs("_rodeoLevelsButtonsSelectible", selectables);
    Refs("_requiredLevelToUnlockLabels", required);
    SceneNode& start = Button(rodeo, "Start", 480, 120, HouseStyle::kGreen, 5, "StartRodeoLevel").At(0, -390).Hidden();
    Shadowed(Label(start, "Label", "UI_Common_Start", 420, 90, 54, HouseStyle::kWhite, 7));
    Ref("_rodeoLevelStartButton", start);
}

// ================= the seasonal warehouse

void MainMenuScene::BuildSeasonal() {
    // The season's name picks both texts and pictures; without the key, Winter is used. The text
    // key keeps the name's own case, while the picture name is put in lower case: Winter gives
    // UI_Seasonal_Winter and seasonal_winter. A new season needs both under those names.
    const std::string name = manager_.value("_currentSpecialWarehouseName", std::string("Winter"));
    std::string picture = "seasonal_" + name;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char may hold.
    for (char& c : picture) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

    SceneNode& seasonal = Screen("Seasonal", "_SpecialWarehouseScreen");
    Title(seasonal, "UI_Seasonal_" + name, false);
    BackButton(seasonal, "Button_BackToPlayScreenPage2", false);
    Sliced(seasonal, "Frame", "panel", 940, 546, HouseStyle::kCard, 2).At(-330, 80);
    Picture(seasonal, "Picture", picture, 900, 506, 3).At(-330, 80);
    Ref("_specialWarehouseEndTimerLabel2", Text(seasonal, "Ends", "", 900, 60, 34, HouseStyle::kWhite, 4).At(-330, -240));
    SceneNode& bars = Sliced(seasonal, "Bars", "panel", 560, 560, HouseStyle::kCard, 2).At(470, 80);
    struct Row {
        const char* name;
        const char* icon;
        const char* colour;
        const char* field;
    };
    // The four rows are spaced 120 apart around the middle of the panel: 180, 60, -60 and -180.
    float y = 180;
    for (const Row& row : {Row{"Trees", "star_filled", HouseStyle::kYellow, "_treesProgressbar"},
                           Row{"Easy", "difficulty_easy", HouseStyle::kGreen, "_specialEasyChallengesProgressbar"},
                           Row{"Normal", "difficulty_normal", HouseStyle::kOrange, "_specialNormalChallengesProgressbar"},
                           Row{"Hard", "difficulty_hard", HouseStyle::kRed, "_specialHardChallengesProgressbar"}}) {
        SceneNode& line = bars.Child(row.name).At(0, y);
        // The star keeps the white tint it has on the other screens, while its bar is yellow; the
        // difficulty icons share their bar's colour. The name is wrapped in a string because
        // comparing two char pointers would compare addresses, not text.
        Sprite(line, "Icon", row.icon, 70, 70, std::string(row.name) == "Trees" ? HouseStyle::kWhite : row.colour, 4).At(-200, 0);
        Ref(row.field, Bar(line, "Bar", 360, 46, "#D7D0BF", row.colour, 4).At(50, 0));
        y -= 120;
    }
    SceneNode& levels =
        Button(seasonal, "Levels", 480, 120, HouseStyle::kGreen, 5, "SpecialWarehouseShowLevels").At(470, -330);
    Shadowed(Label(levels, "Label", "UI_Career_Levels", 420, 90, 54, HouseStyle::kWhite, 7));

    SceneNode& list = Screen("SeasonalLevels", "_specialWarehouseLevelsScreen");
    Picture(list, "Backdrop", picture, 1920, 1080, 0).Fields("UITexture")["color"] = {1, 1, 1, 0.14};
    Title(list, "UI_Seasonal_" + name, true);
    BackButton(list, "Button_BackToSpecialWarehouse", true);
    Ref("_specialWinterExclamation",
        Sprite(list, "New", "exclamation", 80, 80, HouseStyle::kWhite, 6).At(420, 462).Hidden());
    SceneNode& grid = list.Child("Levels").At(-700, 250);
    grid.With("UIGrid", {{"cellWidth", 230}, {"cellHeight", 260}, {"maxPerLine", 4}});
    std::vector<const SceneNode*> buttons;
    // Buttons are named from 0 to 11 but show 1 to 12, whereas career levels use one number for
    // both. Twelve levels fill three rows of four.
    for (int k = 0; k < 12; ++k) buttons.push_back(&LevelButton(grid, Number(k), Number(k + 1), "SelectSpecialLevel"));
    Refs("_specialLevelsButtons", buttons);
    // This panel is a child of the level list and goes with it, unlike the career's shared one,
    // which has a layer of its own.
    SceneNode& info = list.Child("LevelInfo").At(470, -20);
    LevelInfoPanel(info, true);
}
