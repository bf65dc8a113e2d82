// The interface scene's end of a level: the summary's two pages (score and
// challenges, then rewards), the training and tutorial summaries, the loot
// box with its reward pictures, and the poster panel.
#include <cstdio>

#include "level_ui/IngameUIScene.h"
#include "platform/ui/SceneWidgets.h"

using namespace HouseStyle;

namespace {
// Pads to two digits, 7 giving "07" and 12 giving "12", to match texture names such as decal_07
// and poster_12. A number of 100 or more keeps all its digits, and snprintf cuts what does not fit
// instead of writing past the buffer.
std::string Two(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// A paint swatch colour by paint number, spread round the colour wheel.
std::string SwatchColor(int paint) {
    static const char* kSwatches[] = {"#E53935", "#FB8C00", "#FDD835", "#7CB342", "#43A047", "#00897B", "#00ACC1",
                                      "#1E88E5", "#3949AB", "#8E24AA", "#D81B60", "#6D4C41", "#757575", "#F4511E",
                                      "#C0CA33", "#26A69A", "#5C6BC0", "#AB47BC", "#EC407A", "#8D6E63", "#BDBDBD",
                                      "#FFB300", "#00E5FF", "#76FF03", "#FF4081"};
    // Numbers past the table wrap round: paint 27 takes entry 2. The 25 is the length of the table
    // and has to change with it. Paint must not be negative, since % would then give a negative
    // index.
    return kSwatches[paint % 25];
}
}  // namespace

void IngameUIScene::BuildSummary(SceneNode& root) {
    SceneNode& screen = root.Child("LevelSummary").Hidden();
    screen.With("UIPanel", {{"depth", 20}});
    Ref("_levelSummaryScreen", screen);
    Backdrop(screen, "#08111CD0", 0);

    // The two pages sit side by side on one movable node, built 1000 above its place. Lowering it
    // to 0 shows the score page, and shifting it by -2500 in x brings the rewards page to the
    // middle. Backdrop and buttons hang on the screen instead, so they stay put as the pages move.
    SceneNode& movable = screen.Child("Movable").At(0, 1000);
    Ref("summaryMovable", movable);
    SceneNode& first = movable.Child("ScorePage");
    BuildScoreCard(first);
    SceneNode& second = movable.Child("RewardsPage").At(2500, 0);
    BuildRewardsPage(second);

    SkipAndContinue(screen, "SkipSummary", "skipButton", "summaryContinueButton");
    SceneNode& restartCorner = screen.Child("RestartCorner");
    restartCorner.With("ScreenCornerAnchor", {{"side", {-1, 1}}, {"offset", {95, -95}}});
    // Restart goes through the same question as in the pause menu; its panel at depth 35 opens
    // over this screen at 20.
    OnClick(RoundButton(restartCorner, "RestartButton", 130, kOrange, 5, "restart"), Call("AreYouSureRestart"));
}

// Two cards 790 wide at -405 and 405 cover -800 to 800, with a gap of 20 between them. The
// right-hand place is built twice, as the challenges and as the hidden random rewards, so only one
// of these may be shown at a time.
void IngameUIScene::BuildScoreCard(SceneNode& page) {
    SceneNode& card = page.Child("ScoreCard").At(-405, 0);
    Panel(card, 790, 720, kCard, 1);
    Text(card, "Title", "UI_Summary_LevelComplete", 700, 90, 62, kInk, 3).At(0, 305);
    const char* coins[] = {"_coin1", "_coin2", "_coin3"};
    ScoreStars(card, coins, 0, kWhite);
    SceneNode& box = card.Child("LootBox").At(345, 190);
    Sprite(box, "loot_box_closed", 90, 90, kWhite, 3);
    Ref("_lootBox", box);

    // The columns are node name, icon, caption key, count field, points field, colour of the
    // points, and y. The step of 80 leaves 8 between rows 72 high.
    const ScoreRow rows[] = {
        {"Deliveries", "pallet", "UI_Summary_Deliveries", "_deliveryLabel", "_deliveryTotalPointsLabel", kInk, 30},
        {"Letters", "letter", "UI_Summary_Letters", "_totalLettersCountLabel", "_totalLettersScoreLabel", kInk, -50},
        {"Crashes", "crash", "UI_Summary_Crashes", "_totalCrashesCountLabel", "_totalCrashesPointsPenaltyLabel", kRed, -130},
    };
    for (const ScoreRow& r : rows) AddScoreRow(card, r, 0, 110);
    SceneNode& total = card.Child("Total").At(0, -220);
    Text(total, "Caption", "UI_Summary_Total", 300, 70, 46, kInk, 3, 0).At(-190, 0);
    // The summary writes the number itself: no localization key.
    SceneNode& points = Text(total, "Points", "", 300, 80, 66, kInk, 3, 2);
    points.At(200, 0);
    Ref("_totalPointsLabel", points);
    Ref("_summaryFinalPointsProgressBar", ScoreBar(card, -295));

    // The button belongs to the page and not to the card, as it lies below it: its upper edge is
    // at -385 and the card ends at -360. It starts hidden and is registered so that it can be
    // offered when there is something to clear.
    SceneNode& clear = Button(page, "ClearCrashes", 420, 110, kBlue, 4, "advert", "UI_Summary_ClearCrashes");
    clear.At(-560, -440).Hidden();
    OnClick(clear, Call("ClearCrashesOnSummary"));
    SceneNode& glow = clear.Child("Available").Hidden();
    // The frame is 20 larger than the button each way and drawn at depth 6 over the button's 4, so
    // it shows as a border 10 wide. It starts hidden, and WatchRewardedAdButton gets its path.
    glow.With("UISprite", {{"spriteName", "panel_border"}, {"type", 1}, {"width", 440}, {"height", 130},
                           {"color", kYellow}, {"depth", 6}});
    clear.With("WatchRewardedAdButton", {{"_availableBg", glow.Path()}});
    Ref("_ClearCrashesOnSummaryButton", clear);

    SceneNode& challenges = page.Child("Challenges").At(405, 0);
    Ref("summaryChallengesScreen", challenges);
    Panel(challenges, 790, 720, kCard, 1);
    Text(challenges, "Title", "UI_Challenges_Title", 600, 90, 56, kInk, 3).At(0, 300);
    SceneNode& lines = challenges.Child("Lines").At(0, 20);
    // Passing false gives the single column without tier captions; the lists named here are the
    // summary's own.
    BuildChallengeLines(lines, "_challengesNamesLabels", "_normalChallengesIconsEndScreen",
                        "_hardChallengesIconsEndScreen", 700, false);

    SceneNode& random = page.Child("RandomRewards").At(405, 0).Hidden();
    Ref("summaryRewardsScreen", random);
    Panel(random, 790, 720, kCard, 1);
    Text(random, "Title", "UI_Summary_Rewards", 600, 90, 56, kInk, 3).At(0, 300);
    // The two arrays belong together by index: entry 0 is experience with the licence badge, then
    // cash, then letters. A change to one needs the same change in the other. The rows land at
    // 140, -10 and -160.
    const char* randomFields[] = {"summaryExperienceGainedRandom", "summaryCashEarnedRandom", "summaryLettersEarnedRandom"};
    const char* randomIcons[] = {"license_badge", "cash", "letter"};
    for (int i = 0; i < 3; ++i) {
        SceneNode& row = random.Child(std::string("Reward") + std::to_string(i)).At(0, 140 - 150.0f * i);
        Panel(row, 700, 120, "#E7E2D6", 2);
        Sprite(row.Child("Icon").At(-270, 0), randomIcons[i], 96, 96, kWhite, 3);
        SceneNode& value = Text(row, "Value", "", 440, 90, 60, kInk, 3, 0);
        value.At(40, 0);
        Ref(randomFields[i], value);
    }
}

void IngameUIScene::BuildRewardsPage(SceneNode& page) {
    SceneNode& card = page.Child("Card");
    Panel(card, 1300, 720, kCard, 1);
    Text(card, "Title", "UI_Summary_Rewards", 800, 100, 70, kInk, 3).At(0, 290);
    // A tile's name is more than a label: the loop tests it to find the letters tile.
    struct Tile {
        const char* name;
        const char* icon;
        const char* key;
        const char* field;
        float x;
    };
    const Tile tiles[] = {{"Experience", "license_badge", "UI_Summary_Experience", "summaryExperienceGained", -400},
                          {"Cash", "cash", "UI_Summary_Cash", "summaryCashEarned", 0},
                          {"Letters", "letter", "ForkLettersCollectedLabel", "summaryLettersEarned", 400}};
    for (const Tile& t : tiles) {
        SceneNode& tile = card.Child(t.name).At(t.x, 20);
        Panel(tile, 360, 420, "#E7E2D6", 2);
        Sprite(tile.Child("Icon").At(0, 100), t.icon, 150, 150, kWhite, 3);
        SceneNode& caption = Text(tile, "Caption", t.key, 320, 60, 36, kGrey, 3);
        caption.At(0, -20);
        // The letters caption is the one caption here that is registered, so its text can be
        // changed later. Renaming the tile in the table would drop this without an error.
        if (std::string(t.name) == "Letters") Ref("_forkLettersTolocalizeInSpecials", caption);
        SceneNode& value = Text(tile, "Value", "", 330, 90, 62, kInk, 3);
        value.At(0, -110);
        Ref(t.field, value);
    }
    SceneNode& driver = card.Child("Driver").At(-520, 250);
    Sprite(driver.Child("Disc"), "round_button", 150, 150, kOrange, 3);
    Sprite(driver.Child("Icon"), "driver", 96, 96, kWhite, 4);
    Ref("_driverOnSummary", driver);
    SceneNode& back = RoundButton(card, "BackButton", 120, kGrey, 4, "back");
    back.At(-560, -290);
    OnClick(back, Call("GoBackOnSummary"));
    // Besides the click, the button answers kBackKey. The leaderboard page does the same with the
    // same GoBackOnSummary call, so that operation has to work for both summaries.
    Answers(back, kBackKey);
}

// The summary's skip and continue buttons, below the screen until the counting moves them in.
void IngameUIScene::SkipAndContinue(SceneNode& screen, const char* skipOp, const char* skipField,
                                    const char* continueField) {
    // The skip operation and both fields differ between the normal and the rodeo summary, so they
    // are passed in; continuing is the same call for both. Skip spans 450 to 750 and continue -260
    // to 260, so the two can stand at one height without touching.
    SceneNode& skip = Button(screen, "SkipButton", 300, 130, kGrey, 5, "", "UI_Common_Skip");
    skip.At(600, -2000).Hidden();
    OnClick(skip, Call(skipOp));
    Ref(skipField, skip);
    SceneNode& next = Button(screen, "ContinueButton", 520, 140, kGreen, 5, "play", "UI_Common_Continue");
    next.At(0, -1000).Hidden();
    OnClick(next, Call("ContinueButtonOnSummary"));
    Ref(continueField, next);
}

// The three stars of a score card, centred on x, each with its threshold below.
void IngameUIScene::ScoreStars(SceneNode& card, const char* const fields[3], float x, const char* tint) {
    // The middle star is 30 larger and 20 higher than its neighbours. The parameter fields is a
    // plain pointer in spite of its [3], so the compiler does not check the length: callers must
    // pass three names, in order from left to right.
    const float coinX[] = {-210, 0, 210}, coinY[] = {185, 205, 185}, coinSize[] = {130, 160, 130};
    for (int i = 0; i < 3; ++i) {
        SceneNode& coin = card.Child("Star" + std::to_string(i + 1)).At(x + coinX[i], coinY[i]);
        Sprite(coin, "star_empty", coinSize[i], coinSize[i], tint, 3);
        // The threshold hangs 18 below the star's lower edge: -65 - 18 = -83 for the small stars
        // and -80 - 18 = -98 for the middle one. Only the star is registered, so the label is
        // reached as its child Threshold.
        Text(coin, "Threshold", "", 180, 44, 30, kGrey, 3).At(0, -coinSize[i] / 2 - 18);
        Ref(fields[i], coin);
    }
}

// One line of a score card: icon, caption, the count and its points.
void IngameUIScene::AddScoreRow(SceneNode& card, const ScoreRow& r, float x, float countWidth) {
    SceneNode& row = card.Child(r.name).At(x, r.y);
    Panel(row, 730, 72, "#E7E2D6", 2);
    Sprite(row.Child("Icon").At(-325, 0), r.icon, 56, 56, kWhite, 3);
    Text(row, "Caption", r.key, 300, 60, 36, kInk, 3, 0).At(-135, 0);
    // The caller sets the width to suit its text. With 110 the count spans 45 to 155, between the
    // caption's end at 15 and the points' start at 165; the rodeo's 170 stretches it back to 15,
    // right up to the caption.
    SceneNode& count = Text(row, "Count", "", countWidth, 60, 40, kInk, 3);
    count.At(100, 0);
    Ref(r.countField, count);
    // The row's colour goes to the points alone, so the crash penalty stands out in red while its
    // count stays in the common ink.
    SceneNode& points = Text(row, "Points", "", 180, 60, 42, r.color, 3, 2);
    points.At(255, 0);
    Ref(r.pointsField, points);
}

SceneNode& IngameUIScene::ScoreBar(SceneNode& card, float y) {
    // Centred on the card and yellow. The rodeo page calls SceneWidgets::Bar itself because it
    // needs another colour and an x of -250.
    return SceneWidgets::Bar(card, "ScoreBar", 700, 46, "#C9CED6", kYellow, 2).At(0, y);
}

// The rodeo's summary: a score page (time bonus, crashes, total and the
// violet stars) and, to its right, the level's leaderboard. Both fit the
// interface's 1620 units of width, so a tablet shows them whole.
void IngameUIScene::BuildRodeoSummary(SceneNode& root) {
    // Laid out like BuildSummary, with a movable node built 1000 up and a second page 2500 to the
    // right, but with its own field names so that both summaries can exist in one scene. There is
    // no restart corner here.
    SceneNode& screen = root.Child("RodeoSummary").Hidden();
    screen.With("UIPanel", {{"depth", 20}});
    Ref("_levelSummaryScreenRodeo", screen);
    Backdrop(screen, "#08111CD0", 0);
    SceneNode& movable = screen.Child("Movable").At(0, 1000);
    Ref("summaryRodeoMovable", movable);
    BuildRodeoScorePage(movable.Child("ScorePage"));
    BuildLeaderboardPage(movable.Child("LeaderboardPage").At(2500, 0));

    SkipAndContinue(screen, "SkipRodeoSummary", "skipRodeoButton", "summaryContinueRodeoButton");

    // A disqualified run has no score to count, so it gets a plain card that is built in place,
    // without the movable node, the skip button or a second page.
    SceneNode& card = SummaryCard(root, "RodeoFailedSummary", "_levelSummaryScreenRodeoFailed", "UI_Rodeo_Disqualified");
    Sprite(card.Child("Icon").At(0, 120), "pedestrian", 200, 200, kRed, 3);
    Text(card, "Reason", "UI_Rodeo_RunFailed", 1000, 110, 50, kInk, 3).At(0, -60);
    OnClick(Button(card, "Continue", 520, 140, kGreen, 4, "play", "UI_Common_Continue").At(0, -270),
            Call("ContinueButtonOnSummary"));
}

// The card has two halves. The score column is centred on -250, where its rows 730 wide span -615
// to 115; the rewards panel covers 190 to 610. Both stay inside the card's 650 on either side.
void IngameUIScene::BuildRodeoScorePage(SceneNode& page) {
    SceneNode& card = page.Child("ScoreCard");
    Panel(card, 1300, 760, kCard, 1);
    Text(card, "Title", "UI_Mode_Rodeo", 700, 90, 62, kInk, 3).At(-250, 315);
    const char* coins[] = {"_coin1Rodeo", "_coin2Rodeo", "_coin3Rodeo"};
    ScoreStars(card, coins, -250, kWhite);
    SceneNode& box = card.Child("LootBox").At(120, 180);
    Sprite(box, "loot_box_closed", 90, 90, kWhite, 3);
    Ref("_lootBoxRodeo", box);

    const ScoreRow rows[] = {
        {"Time", "timer", "UI_Rodeo_TimeBonus", "_finalTimeLabelRodeo", "_finalTimeBonusLabelRodeo", kInk, 20},
        {"Crashes", "crash", "UI_Summary_Crashes", "_totalCrashesCountLabelRodeo", "_totalCrashesPointsPenaltyLabelRodeo",
         kRed, -60},
    };
    for (const ScoreRow& r : rows) AddScoreRow(card, r, -250, 170);
    SceneNode& total = card.Child("Total").At(-250, -150);
    Text(total, "Caption", "UI_Summary_Total", 300, 70, 46, kInk, 3, 0).At(-190, 0);
    SceneNode& points = Text(total, "Points", "", 300, 80, 66, kInk, 3, 2);
    points.At(200, 0);
    Ref("_totalPointsLabelRodeo", points);
    Ref("_summaryFinalPointsProgressBarRodeo",
        SceneWidgets::Bar(card, "ScoreBar", 700, 46, "#C9CED6", "#B57BFF", 2).At(-250, -235));

    struct Tile {
        const char* name;
        const char* icon;
        const char* field;
        float y;
    };
    // The y values are relative to the rewards panel, 150 apart, so the three tiles fill its
    // height of 600 evenly about the middle.
    const Tile tiles[] = {{"Experience", "license_badge", "summaryExperienceGainedRodeo", 150},
                          {"Cash", "cash", "summaryCashEarnedRodeo", 0},
                          {"Letters", "letter", "summaryRodeoLettersEarned", -150}};
    SceneNode& rewards = card.Child("Rewards").At(400, 0);
    Panel(rewards, 420, 600, "#E7E2D6", 2);
    for (const Tile& t : tiles) {
        SceneNode& tile = rewards.Child(t.name).At(0, t.y);
        Sprite(tile.Child("Icon").At(-130, 0), t.icon, 96, 96, kWhite, 3);
        SceneNode& value = Text(tile, "Value", "", 250, 90, 54, kInk, 3, 0);
        value.At(60, 0);
        Ref(t.field, value);
    }
}

void IngameUIScene::BuildLeaderboardPage(SceneNode& page) {
    SceneNode& card = page.Child("Card");
    Panel(card, 1300, 760, kCardDark, 1);
    Sprite(card.Child("Icon").At(420, 300), "leaderboard", 90, 90, kYellow, 3);
    Text(card, "Title", "UI_Leaderboard_Title", 800, 100, 64, kWhite, 3).At(0, 300);
    // Loading and Board are siblings on the same card, and the board starts shown. They are
    // registered apart so that one can take the other's place while scores are fetched.
    SceneNode& loading = card.Child("Loading").Hidden();
    Text(loading, "Label", "UI_Leaderboard_Loading", 900, 90, 48, kGreyOnDark, 3);
    Ref("_loadingLeaderboardScreen", loading);
    SceneNode& board = card.Child("Board");
    Ref("_leaderboardScreen", board);
    const char* heads[] = {"UI_Leaderboard_Rank", "UI_Leaderboard_Name", "UI_Leaderboard_Score"};
    const char* lists[] = {"_leaderboardRanks", "_leaderboardNames", "_leaderboardScores"};
    // Headings and cells both use these arrays, which keeps the columns in line: rank spans -550
    // to -390, name -360 to 200 and score 250 to 550, all inside a row 1160 wide.
    const float columnX[] = {-470, -80, 400}, columnW[] = {160, 560, 300};
    for (int c = 0; c < 3; ++c) {
        Text(board, std::string("Head") + std::to_string(c), heads[c], columnW[c], 60, 34, kGreyOnDark, 3)
            .At(columnX[c], 195);
    }
    // The rows stand at 110, 15, -80, -175 and -270. They are built from top to bottom and each
    // adds one cell to each of the three lists, so the same index in all three means the same row.
    for (int r = 0; r < 5; ++r) {
        SceneNode& row = board.Child("Row" + std::to_string(r + 1)).At(0, 110 - 95.0f * r);
        Panel(row, 1160, 82, kBackdropLight, 2);
        for (int c = 0; c < 3; ++c) {
            SceneNode& cell = Label(row.Child(std::string("Cell") + std::to_string(c)).At(columnX[c], 0), columnW[c], 70,
                                    44, "#E6E6ED", 3);
            // The dash stands in a cell until an entry is written there, so a board with fewer
            // than five entries still shows complete rows.
            cell.With("UILabel", {{"text", "-"}});
            RefInList(lists[c], cell);
        }
    }
    SceneNode& back = RoundButton(card, "BackButton", 120, kGrey, 4, "back");
    back.At(-540, 300);
    OnClick(back, Call("GoBackOnSummary"));
    Answers(back, kBackKey);
}

// Makes the screen, registers it, and hands back the card inside it, on which the caller builds
// the rest. The card is a node of the tree, so the caller gets a reference and owns nothing. The
// failed rodeo and the training use it.
SceneNode& IngameUIScene::SummaryCard(SceneNode& root, const std::string& name, const std::string& field,
                                      const std::string& titleKey) {
    SceneNode& screen = root.Child(name).Hidden();
    screen.With("UIPanel", {{"depth", 20}});
    Ref(field, screen);
    Backdrop(screen, "#08111CD0", 0);
    SceneNode& card = screen.Child("Card");
    Panel(card, 1200, 760, kCard, 1);
    Text(card, "Title", titleKey, 800, 100, 70, kInk, 3).At(0, 300);
    return card;
}

void IngameUIScene::BuildOtherSummaries(SceneNode& root) {
    BuildRodeoSummary(root);
    SceneNode& card = SummaryCard(root, "TrainingSummary", "_levelSummaryScreenTraining", "UI_Mode_Training");
    SceneNode& task = Text(card, "Task", "", 1000, 120, 46, kInk, 3);
    task.At(0, 170);
    Ref("_levelSummaryTaskLabel", task);
    // Completed and Failed lie on the same spot and both start hidden; the outcome has to show one
    // of them. The experience line below is outside both, so it appears either way.
    SceneNode& passed = card.Child("Completed").Hidden().At(0, 10);
    Sprite(passed.Child("Icon").At(-330, 0), "check", 120, 120, kGreen, 3);
    Text(passed, "Label", "UI_Training_Passed", 620, 100, 58, kGreen, 3).At(60, 0);
    Ref("_levelSummaryScreenTrainingCompleted", passed);
    SceneNode& failed = card.Child("Failed").Hidden().At(0, 10);
    Sprite(failed.Child("Icon").At(-330, 0), "cross", 120, 120, kRed, 3);
    Text(failed, "Label", "UI_Training_Failed", 620, 100, 52, kRed, 3).At(60, 0);
    Ref("_levelSummaryScreenTrainingFailed", failed);
    Sprite(card.Child("XpIcon").At(-120, -130), "license_badge", 100, 100, kWhite, 3);
    SceneNode& xp = Text(card, "Experience", "", 300, 80, 56, kInk, 3, 0);
    xp.At(90, -130);
    Ref("summaryExperienceGainedTraining", xp);
    // This button restarts at once through RestartLevel, without the question that the pause menu
    // and the normal summary ask first.
    OnClick(Button(card, "Restart", 420, 140, kOrange, 4, "restart", "UI_Common_Restart").At(-250, -290),
            Call("RestartLevel"));
    OnClick(Button(card, "Continue", 420, 140, kGreen, 4, "play", "UI_Common_Continue").At(250, -290),
            Call("ContinueButtonOnSummary"));

    SceneNode& tutorial = root.Child("TutorialSummary").Hidden();
    tutorial.With("UIPanel", {{"depth", 20}});
    Ref("_levelSummaryScreenTutorial", tutorial);
    // The tutorial card starts 1000 above its place, like the movable node of the larger
    // summaries. Just the screen is registered, so whatever moves the card has to reach it as the
    // child Card.
    SceneNode& done = tutorial.Child("Card").At(0, 1000);
    Panel(done, 1200, 700, kCard, 1);
    Sprite(done.Child("Trophy").At(0, 190), "trophy", 220, 220, kWhite, 3);
    Text(done, "Label", "UI_Summary_TutorialComplete", 1000, 200, 54, kInk, 3).At(0, -30);
    OnClick(Button(done, "Continue", 520, 140, kGreen, 4, "play", "UI_Common_Continue").At(0, -250),
            Call("ContinueButtonOnSummary"));
    // The backdrop is added last but still lies behind the card, as the depth decides the drawing
    // order: 0 here against 1 for the panel.
    Backdrop(tutorial, "#08111CD0", 0);
}

// ================= loot box

void IngameUIScene::BuildLootBox(SceneNode& root) {
    SceneNode& layer = root.Child("LootBoxLayer");
    layer.With("UIPanel", {{"depth", 40}});
    SceneNode& bg = layer.Child("BoxBackground").Hidden();
    // The background is a node of its own, so it can stay while the box and then the reward slide
    // in and out over it. At 5000 each way it reaches past the screen's edges, and raycastTarget
    // makes it catch taps meant for what lies behind.
    Sprite(bg, "white", 5000, 5000, "#08111CE0", 0).With("UISprite", {{"raycastTarget", true}});
    Ref("_BoxCollectPanelBG", bg);

    SceneNode& panel = layer.Child("BoxPanel").At(0, 2000).Hidden();
    Ref("_BoxCollectPanel", panel);
    Sprite(panel.Child("Shine").At(0, 40), "shine", 640, 640, kShine, 1);
    SceneNode& box = panel.Child("Box").At(0, 40);
    Sprite(box, "loot_box_closed", 380, 380, kWhite, 2).With("UIButton");
    // The box can be tapped as well as the button below, and both call OpenBox, so the operation
    // has to cope with a second call while the box is opening.
    OnClick(box, Call("OpenBox"));
    Text(panel, "Title", "UI_Loot_Box", 900, 110, 80, kYellow, 3).At(0, 330);
    Text(panel, "Hint", "UI_Loot_TapToOpen", 900, 80, 44, kWhite, 3).At(0, -220);
    // The buttons slide to -550, so their faces sit a little above that.
    SceneNode& open = layer.Child("BoxButton").At(0, -2000).Hidden();
    // The outer node is the one that slides and the button sits 140 above it. When the node stops
    // at -550, the face is at -410.
    OnClick(Button(open, "Button", 520, 140, kGreen, 4, "gift", "UI_Loot_Open").At(0, 140), Call("OpenBox"));
    Ref("_BoxCollectButton", open);

    SceneNode& reward = layer.Child("RewardPanel").At(0, 2000).Hidden();
    Ref("_RandomRewardPanel", reward);
    Sprite(reward.Child("Shine").At(0, 60), "shine", 700, 700, kShineStrong, 1);
    // The pictures are built under the reward panel, so they slide in with it and need no movement
    // of their own.
    BuildRewardImages(reward);
    SceneNode& claim = layer.Child("RewardButton").At(0, -2000).Hidden();
    OnClick(Button(claim, "Button", 700, 140, kGreen, 4, "", "UI_Loot_Claim").At(0, 140), Call("ClaimRandomReward"));
    Ref("_RandomRewardCollectButton", claim);
}

// One picture per item: forklifts, paint swatches, drivers, decals, cash.
void IngameUIScene::BuildRewardImages(SceneNode& panel) {
    SceneNode& forklifts = panel.Child("Forklifts").At(0, 60);
    for (int i = 0; i < 10; ++i) {
        SceneNode& image = forklifts.Child("Forklift" + std::to_string(i)).Hidden();
        // Stepping by 3 gives the ten forklifts ten different colours: 0, 3, 6 and so on up to 24,
        // then 27 wraps to 2. The temporary string lives until the end of the whole statement, so
        // c_str() is valid during the call.
        Sprite(image, "forklift", 360, 360, SwatchColor(i * 3).c_str(), 3);
    }
    SceneNode& paints = panel.Child("Paints").At(0, 60);
    for (int i = 0; i < 40; ++i) {
        SceneNode& image = paints.Child("Paint" + std::to_string(i)).Hidden();
        Sprite(image, "paint", 320, 320, SwatchColor(i).c_str(), 3);
    }
    SceneNode& drivers = panel.Child("Drivers").At(0, 60);
    for (int i = 0; i < 50; ++i) {
        SceneNode& image = drivers.Child("Driver" + std::to_string(i)).Hidden();
        // As 7 and 25 share no factor, all 25 colours are used before one comes back, and
        // neighbours differ clearly. Driver 4 gets 28 % 25, entry 3. The fifty drivers use each
        // colour twice.
        Sprite(image, "round_button", 340, 340, SwatchColor(i * 7).c_str(), 2);
        Sprite(image.Child("Icon"), "driver", 220, 220, kWhite, 3);
    }
    SceneNode& decals = panel.Child("Decals").At(0, 60);
    for (int i = 0; i < 40; ++i) {
        SceneNode& image = decals.Child("Decal" + std::to_string(i)).Hidden();
        // The texture name is built from the number, decal_00 to decal_39, so a higher count here
        // needs textures with names to match.
        image.With("UITexture", {{"texture", "decal_" + Two(i)}, {"width", 320}, {"height", 320}, {"depth", 3}});
    }
    SceneNode& cash = panel.Child("Cash").At(0, 60);
    const char* amounts[] = {"$1,000", "$2,500", "$5,000", "$10,000", "$25,000"};
    // The loop's 5 is the length of amounts and must change with it. The sums are fixed text on
    // the pictures, so the amount paid out for each index has to be kept equal to them by hand.
    for (int i = 0; i < 5; ++i) {
        SceneNode& image = cash.Child("Cash" + std::to_string(i)).Hidden();
        Sprite(image, "cash", 300, 300, kWhite, 3);
        Label(image.Child("Amount").At(0, -200), 600, 110, 84, kYellow, 4)
            .With("UILabel", {{"text", amounts[i]}, {"effect", 2}, {"effectColor", "#3B2A00"}});
    }
    SceneNode& all = panel.Child("AllItemsUnlocked").At(0, -250).Hidden();
    Text(all, "Label", "UI_Loot_AllUnlocked", 900, 70, 40, kWhite, 4);
    // Each group is registered by its parent node and not picture by picture. A picture is then
    // found by its number under that parent, so the numbering must stay in step with the items.
    Ref("_randomRewardForkliftsImages", forklifts);
    Ref("_randomRewardPaintsImages", paints);
    Ref("_randomRewardDriversImages", drivers);
    Ref("_randomRewardDecalsImages", decals);
    Ref("_randomRewardCashImages", cash);
    Ref("_randomRewardAllItemsUnlockedImage", all);
}

// ================= posters

void IngameUIScene::BuildPosters(SceneNode& root) {
    SceneNode& panel = root.Child("PosterPanel").Hidden();
    panel.With("UIPanel", {{"depth", 45}});
    Ref("_posterCollectPanel", panel);
    Backdrop(panel, "#08111CE0", 0);
    // The posters start 2000 above and the claim button 2000 below, so they come in from opposite
    // sides. The button hangs on the panel and not under Posters, or it would be carried along
    // with them.
    SceneNode& posters = panel.Child("Posters").At(0, 2000);
    Ref("_posterPosters", posters);
    Text(posters, "Title", "UI_Poster_Found", 1200, 100, 66, kYellow, 3).At(0, 380);
    SceneNode& grid = posters.Child("Grid").At(0, 20);
    // All 42 posters share one spot and start hidden, as none is given a position. Just the one
    // that was found should be shown, since a second would cover it. The number gives the texture
    // too, poster_00 to poster_41.
    for (int i = 0; i < 42; ++i) {
        SceneNode& poster = grid.Child("Poster" + std::to_string(i)).Hidden();
        poster.With("UITexture", {{"texture", "poster_" + Two(i)}, {"width", 400}, {"height", 562}, {"depth", 3}});
    }
    Ref("_postersGrid", grid);
    SceneNode& claim = Button(panel, "ClaimButton", 560, 140, kGreen, 4, "check", "UI_Loot_Claim");
    claim.At(0, -2000);
    OnClick(claim, Call("ClaimPoster"));
    Ref("_posterClaimButton", claim);
}
