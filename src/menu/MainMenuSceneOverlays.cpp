// What lies over the screens in the menu scene: the loot crate and its
// reward, the talking manager's introduction, the questions, the developer
// panel, the splash and the loading screen.
#include "menu/MainMenuScene.h"
#include "menu/MenuWidgets.h"

using namespace MenuWidgets;

namespace {
// Captions only, no amounts to pay out. BuildLoot makes one picture for each, and the position
// here becomes the child's name, so the order has to match whatever picks the picture.
const char* const kCashTexts[] = {"$1,000", "$2,500", "$5,000", "$10,000", "$25,000"};

// The card that points at what the manager's panel `n` talks about: the
// career, the shop, the loot pallet. It lies inside the panel's bubble, so
// it goes when the manager moves on to the next panel and never outlives the
// introduction.
const SceneNode* Pointer(SceneNode& bubble, int n) {
    // Only panels 1 to 3 have a card. For the first and last panels, 0 and 4, the caller gets null
    // and must allow for it. The check also keeps names[n] within bounds; its empty first entry is
    // just there so that n can index directly.
    if (n < 1 || n > 3) return nullptr;
    const char* const names[] = {"", "Career", "Shop", "Loot"};
    // Over the bubble's top right, clear of the manager's picture.
    SceneNode& card =
        Sliced(bubble, std::string("Pointer") + names[n], "panel", 460, 300, HouseStyle::kCard, 2).At(30, 480).Hidden();
    if (n == 1) {
        Picture(card, "Picture", "warehouse_1", 420, 236, 3);
    } else if (n == 2) {
        Sprite(card, "Disc", "circle", 200, 200, HouseStyle::kOrange, 3).At(0, 20);
        Sprite(card, "Icon", "shop", 130, 130, HouseStyle::kWhite, 4).At(0, 20);
        Label(card, "Label", "UI_Menu_Shop", 400, 60, 40, HouseStyle::kInk, 4).At(0, -110);
    } else {
        Sprite(card, "Pallet", "loot_pallet", 220, 220, HouseStyle::kWhite, 3).At(0, 20);
        Label(card, "Label", "UI_Loot_Pallet", 400, 60, 40, HouseStyle::kInk, 4).At(0, -110);
    }
    return &card;
}
}  // namespace

// Builds the two steps of opening loot, the closed crate and then the reward. Panels wait at y =
// 2000 and their buttons at y = -2000, well outside a view 1080 high, and hidden as well, so
// showing one takes both a move and a switch.
void MainMenuScene::BuildLoot() {
    SceneNode& layer = Layer(root_, "Loot", 60);
    SceneNode& dim = Sprite(layer, "Dim", "white", 4000, 3000, "#000000B4", 0).Hidden();
    // Makes the dimmed backdrop catch presses, so the screens underneath can't be used while the
    // loot is up.
    dim.Fields("UISprite")["raycastTarget"] = true;
    Ref("_BoxCollectPanelBG", dim);

    SceneNode& crate = layer.Child("CratePanel").At(0, 2000).Hidden();
    Ref("_BoxCollectPanel", crate);
    Sliced(crate, "Panel", "panel", 800, 640, HouseStyle::kCard, 2);
    Sprite(crate, "Shine", "shine", 620, 620, HouseStyle::kShine, 3).At(0, -10);
    Shadowed(Label(crate, "Title", "UI_Loot_Pallet", 700, 90, 60, HouseStyle::kOrange, 5).At(0, 245));
    SceneNode& box = Sprite(crate, "Crate", "loot_box_closed", 380, 380, HouseStyle::kWhite, 4).At(0, -20);
    // The crate and the button below both call OpenBox, so the method can be reached from either;
    // only the button is also tied to a key.
    OnClick(box, "OpenBox");
    Ref("_BoxCollectBox", box);
    SceneNode& open = Button(layer, "OpenButton", 500, 120, HouseStyle::kOrange, 5, "OpenBox").At(0, -2000).Hidden();
    Answers(open, Keys::Main);
    Shadowed(Label(open, "Label", "UI_Loot_TapToOpen", 460, 90, 40, HouseStyle::kWhite, 7));
    Ref("_BoxCollectButton", open);

    SceneNode& reward = layer.Child("RewardPanel").At(0, 2000).Hidden();
    Ref("_RandomRewardPanel", reward);
    Sliced(reward, "Panel", "panel", 800, 640, HouseStyle::kCard, 2);
    Sprite(reward, "Shine", "shine", 640, 640, HouseStyle::kShineStrong, 3).At(0, 10);
    Shadowed(Label(reward, "Title", "UI_Loot_Box", 700, 90, 60, HouseStyle::kOrange, 5).At(0, 245));
    Sprite(reward, "Open", "loot_box_open", 150, 150, HouseStyle::kWhite, 4).At(-290, 245);
    // Runs parallel to counts below, and the shared index is also the category handed to
    // ItemPicture: 0 for drivers, 1 for forklifts, 2 for paints, 3 for decals. The three must stay
    // in step.
    const char* holders[] = {"_randomRewardDriversImages", "_randomRewardForkliftsImages", "_randomRewardPaintsImages",
                             "_randomRewardDecalsImages"};
    const int counts[] = {DriverCount(), ForkliftTypeCount(), PaintCount(), DecalCount()};
    for (int c = 0; c < 4; ++c) {
        SceneNode& holder = reward.Child(std::string("Pictures") + holders[c]).At(0, 20);
        // A picture is made in advance for each item and left hidden, so that showing a reward
        // means switching on the child with the item's number. A category with no items still gets
        // its holder, only empty.
        for (int n = 0; n < counts[c]; ++n) ItemPicture(holder, c, n, 300, 5).Hidden();
        Ref(holders[c], holder);
    }
    SceneNode& cash = reward.Child("CashPictures").At(0, 20);
    for (int i = 0; i < 5; ++i) {
        // Picture and amount share one numbered parent, so switching on a single child shows both.
        SceneNode& picture = cash.Child(std::to_string(i)).Hidden();
        Sprite(picture, "Cash", "cash", 260, 260, HouseStyle::kWhite, 5).At(0, 40);
        Shadowed(Text(picture, "Amount", kCashTexts[i], 500, 100, 72, HouseStyle::kGreen, 6).At(0, -140));
    }
    Ref("_randomRewardCashImages", cash);
    SceneNode& all = reward.Child("AllUnlocked").At(0, 20).Hidden();
    Sprite(all, "Gift", "gift", 260, 260, HouseStyle::kWhite, 5).At(0, 40);
    Label(all, "Text", "UI_Loot_AllUnlocked", 700, 80, 36, HouseStyle::kInk, 6).At(0, -150);
    Ref("_randomRewardAllItemsUnlockedImage", all);

    // Child 0 of the claim button is the caption of the reward.
    SceneNode& claim = Sliced(layer, "ClaimButton", "button", 460, 120, HouseStyle::kGreen, 5).At(0, -2000).Hidden();
    OnClick(claim, "ClaimRandomReward");
    Answers(claim, Keys::Both);
    // Must be added before the label, and nothing may be put in front of it, or child 0 would no
    // longer be the caption. At 160 above the middle of a button 120 high, it floats clear of the
    // button and may be wider than it.
    Shadowed(Text(claim, "Caption", "", 760, 70, 44, HouseStyle::kYellow, 7).At(0, 160));
    Shadowed(Label(claim, "Label", "UI_Loot_Claim", 420, 90, 56, HouseStyle::kWhite, 7));
    Ref("_RandomRewardCollectButton", claim);
}

// Builds the introduction as five bubbles in one window, of which ManagerTalking is to show one at
// a time. All begin hidden, as do the window and the manager's picture.
void MainMenuScene::BuildTalkingManager() {
    SceneNode& layer = Layer(root_, "TalkingManager", 65);
    Ref("_talkingManagerWidget", Picture(layer, "Manager", "rt:manager", 720, 960, 1).At(-560, -70).Hidden());

    SceneNode& window = layer.Child("DialogueWindow").At(300, -200).Hidden();
    Ref("_talkingManagerDialogueWindow", window);
    Sliced(window, "Panel", "panel", 1040, 440, HouseStyle::kCard, 2);
    SceneNode& manager = window.Child("Dialogues");
    std::vector<const SceneNode*> bubbles;
    Json pointers = Json::array();
    for (int n = 0; n < 5; ++n) {
        SceneNode& bubble = manager.Child("Dialogue" + std::to_string(n)).Hidden();
        bubble.With("UIWidget", {{"width", 1000}, {"height", 400}});
        SceneNode& text =
            Label(bubble, "Text", "MenuIntroDialogue" + std::to_string(n) + "Label", 940, 240, 40, HouseStyle::kInk, 4)
                .At(0, 60);
        text.Fields("UILabel")["alignment"] = 0;
        // Bubble 0 holds the button named \"1\", and bubble 3 the one named \"4\". The fifth has
        // no successor, so it gets the closing buttons instead; with more bubbles, this limit has
        // to move along with the loop's.
        if (n < 4) {
            // A "next" button is named with the number of the panel it opens.
            SceneNode& next =
                Button(bubble, std::to_string(n + 1), 320, 100, HouseStyle::kGreen, 5, "TalkingManagerNext", true)
                    .At(320, -140);
            Answers(next, Keys::Main);
            Shadowed(Label(next, "Label", "UI_Common_Next", 280, 80, 44, HouseStyle::kWhite, 7));
        } else {
            SceneNode& go =
                Button(bubble, "LetsGo", 380, 100, HouseStyle::kGreen, 5, "TalkingManagerFinishTalking").At(270, -140);
            // Of the two buttons in the last bubble only this one answers the key, so a player who
            // keeps pressing it ends the talk and isn't sent to the rating.
            Answers(go, Keys::Main);
            Shadowed(Label(go, "Label", "UI_Common_LetsGo", 340, 80, 44, HouseStyle::kWhite, 7));
            SceneNode& rate =
                Button(bubble, "Rate", 380, 100, HouseStyle::kOrange, 5, "RateTheGameAtStart").At(-150, -140);
            Shadowed(Label(rate, "Label", "UI_Menu_RateTheGame", 340, 80, 40, HouseStyle::kWhite, 7));
        }
        const SceneNode* pointer = Pointer(bubble, n);
        // Panels without a card get a null entry instead of being skipped. The list then reads
        // null, career, shop, loot, null, and an index into _dialogues fits
        // _additionalElementsToShow too.
        pointers.push_back(pointer ? Json(pointer->Path()) : Json(nullptr));
        bubbles.push_back(&bubble);
    }
    Json dialogues = Json::array();
    for (const SceneNode* bubble : bubbles) dialogues.push_back(bubble->Path());
    manager.With("ManagerTalking", {{"_dialogues", dialogues}, {"_additionalElementsToShow", pointers}});
    Ref("_talkingManager", manager);
}

// Question takes two lists of calls, the first for yes and the second for no. As they are lists,
// one answer can run several methods.
void MainMenuScene::BuildQuestions() {
    SceneNode& layer = Layer(root_, "Questions", 75);
    Ref("AreYouSureQuestionScreen",
        Question(layer, "QuitQuestion", "UI_Menu_QuitQuestion", Json::array({Call("AreYouSureQuestionYes")}),
                 Json::array({Call("HideAreYouSureQuestion")})));
    // Yes first takes the question away and then collects the loot; no goes to a method of its
    // own, not just to the one that hides the question, because the loot still has to be dealt
    // with.
    Ref("DisplayAdQuestionScreen",
        Question(layer, "AdvertQuestion", "UI_Loot_AdQuestion",
                 Json::array({Call("HideDisplayAdQuestion"), Call("CollectLootBox")}),
                 Json::array({Call("DisplayAdQuestionNo")})));
    Ref("_resetProgressQuestion",
        Question(layer, "ResetQuestion", "UI_Settings_ResetQuestion", Json::array({Call("ResetProgressQuestionYes")}),
                 Json::array({Call("HideResetProgressQuestion")})));

    // Put together by hand because it has a single answer, where Question builds two. It needs its
    // own press-catching backdrop for the same reason.
    SceneNode& notice = layer.Child("NotInBuildNotice").Hidden();
    Sprite(notice, "Dim", "white", 4000, 3000, HouseStyle::kShade, 0).Fields("UISprite")["raycastTarget"] = true;
    Sliced(notice, "Panel", "panel", 900, 400, HouseStyle::kCard, 2);
    Label(notice, "Text", "NotAvailableInAlphaLabel", 800, 160, 44, HouseStyle::kInk, 4).At(0, 60);
    SceneNode& ok = Button(notice, "OK", 320, 110, HouseStyle::kBlue, 5, "HideNotInBuildNotice").At(0, -110);
    Answers(ok, Keys::Both);
    Shadowed(Label(ok, "Label", "UI_Common_OK", 280, 80, 48, HouseStyle::kWhite, 7));
    Ref("_notInBuildNotice", notice);
}

void MainMenuScene::BuildDeveloper() {
    SceneNode& layer = Layer(root_, "Developer", 80);
    SceneNode& panel = layer.Child("DevMenu").Hidden();
    Ref("_DevMenu", panel);
    Sprite(panel, "Dim", "white", 4000, 3000, HouseStyle::kShade, 0).Fields("UISprite")["raycastTarget"] = true;
    Sliced(panel, "Panel", "panel", 1400, 880, HouseStyle::kCardDark, 1);
    Shadowed(Label(panel, "Title", "UI_Dev_Title", 900, 80, 52, HouseStyle::kYellow, 3).At(0, 370));
    Answers(IconButton(panel, "Close", "cross", 90, HouseStyle::kRed, 4, "HideDevMenu").At(640, 380), Keys::Back);
    struct Action {
        // The method name serves as both the button's node name and the method to call, so it has
        // to be unique in the table and spelled exactly like the manager's method.
        const char* method;
        const char* key;
        // Only fills the number into the caption. The press passes on nothing but the method, so
        // the amount really added is decided there, and changing this text changes no amount.
        const char* argument;
    };
    const Action actions[] = {
        {"TestAddMoney1000", "UI_Dev_AddCash", "1,000"},       {"TestAddMoney10000", "UI_Dev_AddCash", "10,000"},
        {"TestAddMoney100000", "UI_Dev_AddCash", "100,000"},   {"TestAddLetters10", "UI_Dev_AddLetters", "10"},
        {"TestAddLetters100", "UI_Dev_AddLetters", "100"},     {"TestAddExperience100", "UI_Dev_AddExperience", "20"},
        {"TestAddExperience500", "UI_Dev_AddExperience", "100"}, {"TestMaxLevel", "UI_Dev_MaxLevel", ""},
        {"ReseCashAndLetters", "UI_Dev_ResetCurrency", ""},    {"TestFinishLevels", "UI_Dev_FinishLevels", ""},
        {"TestUnlockChallenges", "UI_Dev_UnlockChallenges", ""}, {"TestUnlockCustomization", "UI_Dev_UnlockItems", ""},
        {"TestUnlockLootPallet", "UI_Dev_OpenLootPallet", ""}, {"TestForceUnlockSpecialWarehouse", "UI_Dev_OpenSeasonal", ""},
        {"ToggleAlpha", "UI_Dev_ToggleAlpha", ""},
    };
    SceneNode& grid = panel.Child("Actions").At(-440, 240);
    // Fifteen actions in three columns make five rows. With a pitch of 440 starting from -440, the
    // columns stand centred in the panel.
    grid.With("UIGrid", {{"cellWidth", 440}, {"cellHeight", 120}, {"maxPerLine", 3}});
    for (const Action& a : actions) {
        SceneNode& button = Button(grid, a.method, 420, 100, HouseStyle::kBlue, 3, a.method);
        // An empty argument becomes an empty list, not a list with one empty string, for captions
        // that have no number to fill in.
        const std::vector<std::string> arguments = a.argument[0] ? std::vector<std::string>{a.argument}
                                                                 : std::vector<std::string>{};
        Shadowed(Formatted(button, "Label", a.key, arguments, 390, 80, 32, HouseStyle::kWhite, 5));
    }
    // The alpha mark hangs on the layer's corner, outside the panel, so it can be seen while the
    // developer panel is closed. Its text is empty here and comes from the localisation key.
    SceneNode& corner = Corner(layer, "TopCentre", 0.5f, 1);
    SceneNode& alpha = Text(corner, "AlphaBuild", "", 500, 60, 36, HouseStyle::kRedOnDark, 5).At(0, -170).Hidden();
    alpha.With("UILocalize", {{"key", "UI_Dev_AlphaBuild"}});
    Ref("_alphaIndicator", alpha);
}

// The splash starts hidden, but the loading screen is left visible, so it covers the menu from the
// start until it is switched off through its field.
void MainMenuScene::BuildLoading() {
    SceneNode& splash = Layer(root_, "Splash", 85).Hidden();
    Ref("_SplashScreen", splash);
    Sprite(splash, "Fill", "white", 4000, 3000, HouseStyle::kBackdrop, 0);
    SceneNode& logo = Picture(splash, "Logo", "app_icon", 360, 360, 2);
    OnClick(logo, "CloseSplashScreen");

    SceneNode& loading = Layer(root_, "Loading", 90);
    Ref("_LoadingScreen", loading);
    // Larger than the view and catching presses, so nothing under the loading screen can be
    // pressed before the menu is ready.
    Sprite(loading, "Fill", "white", 4000, 3000, HouseStyle::kBackdrop, 0).Fields("UISprite")["raycastTarget"] = true;
    Picture(loading, "Icon", "app_icon", 240, 240, 2).At(0, 90);
    SceneNode& spinner = Sprite(loading, "Spinner", "circle", 120, 120, HouseStyle::kYellow, 3).At(0, -110);
    spinner.Fields("UISprite")["type"] = 2;
    spinner.With("FillTweener");
    Shadowed(Label(loading, "Label", "UI_Common_Loading", 600, 80, 48, HouseStyle::kWhite, 3).At(0, -230));
}
