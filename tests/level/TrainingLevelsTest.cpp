// The training lessons t_0 .. t_17 as the game ships them, loaded with the
// whole interface: each lesson's start popup, its task hint, the HUD groups
// it hides, the training decal, the training summary with its experience
// and unlock of the next lesson, and the menu page its continue opens.
#include <gtest/gtest.h>

#include "core/PlayerDataManager.h"
#include "forklift/CustomizationComponent.h"
#include "level/LevelFile.h"
#include "level/DeliveryTrigger.h"
#include "level/LevelManager.h"
#include "level/checkpoint.h"
#include "level_ui/UIManager.h"
#include "platform/core/Config.h"
#include "platform/engine/GameObject.h"
#include "platform/core/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Loc.h"
#include "support/EngineTest.h"

namespace {
enum class Kind { Driving, Pallets, Fork, Time, Crashes };

struct Lesson {
    int number;
    Kind kind;
};

// Three categories of six: driving through checkpoints, pallet handling,
// and the challenges in pairs (letters, time, no crashes) so that the
// category's always-open buttons 0, 2 and 4 start each pair.
constexpr Lesson kLessons[] = {
    {0, Kind::Driving},  {1, Kind::Driving}, {2, Kind::Driving},  {3, Kind::Driving},  {4, Kind::Driving},
    {5, Kind::Driving},  {6, Kind::Pallets}, {7, Kind::Pallets},  {8, Kind::Pallets},  {9, Kind::Pallets},
    {10, Kind::Pallets}, {11, Kind::Pallets}, {12, Kind::Fork},    {13, Kind::Fork},    {14, Kind::Time},
    {15, Kind::Time},    {16, Kind::Crashes}, {17, Kind::Crashes},
};

std::string SceneOf(int number) { return "t_" + std::to_string(number); }

class TrainingLevelsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Config::Override("adverts.mode", "fail");
        // A player past the tutorial: the menu a lesson continues to stays the menu.
        Profile().RemoveJustCreatedSaveFlag();
        Profile().SetStartTutorialInMenu(false);
    }

    PlayerDataManager& Profile() { return *PlayerDataManager::Instance(); }

    // Loads a lesson as the menu starts it.
    void Load(const Lesson& lesson, int difficulty = 0) {
        Profile().ChangePlayerSettings(9, difficulty);
        Profile().SetLevelId(100 + lesson.number);
        Status loaded = engine->LoadSceneNow(SceneOf(lesson.number), LoadSceneMode::Single);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        lm = GameObject::Find("LevelManager")->GetComponent<LevelManager>();
        Frames(1);
        ui = GameObject::Find("UI Root")->GetComponent<UIManager>();
    }

    static bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

    GameObject* StartPopupOf(Kind kind) const {
        switch (kind) {
            case Kind::Driving: return ui->levelStartPopupTrainingDriving;
            case Kind::Pallets: return ui->levelStartPopupTrainingPallets;
            case Kind::Fork: return ui->levelStartPopupTrainingFork;
            case Kind::Time: return ui->levelStartPopupTrainingTime;
            case Kind::Crashes: return ui->levelStartPopupTrainingCrashes;
        }
        return nullptr;
    }

    std::string HintOf(Kind kind) const {
        switch (kind) {
            case Kind::Driving: return Loc::Get("FollowTheCheckpointsLabel");
            case Kind::Pallets: return Loc::Get("DeliverThePalletsLabel");
            case Kind::Fork: return Loc::Get("ChallengeName1LongLabel");
            case Kind::Time: return Loc::Get("ChallengeName2Label") + " " + ui->ConvertFloatToTime(lm->_finishInTimeEasyChallenge);
            case Kind::Crashes: return Loc::Get("ChallengeName3Label");
        }
        return "";
    }

    static int ContinuePageOf(Kind kind) {
        if (kind == Kind::Driving) return 100;
        return kind == Kind::Pallets ? 101 : 102;
    }

    // Whether the driven forklift wears decal 31.
    static bool WearsTrainingDecal() {
        GameObject* forklift = GameObject::Find("Forklift");
        if (!forklift) return false;
        for (CustomizationComponent* look : forklift->GetComponentsInChildren<CustomizationComponent>(false)) {
            if (look->_decals.size() > 31 && look->_decals[31] && look->_decals[31]->activeSelf()) return true;
        }
        return false;
    }

    // The lesson's task done as its objects report it.
    void DoTheTask(Kind kind) {
        if (kind == Kind::Driving) {
            for (size_t i = 0; i < lm->_Checkpoints.size(); ++i) lm->CollectCheckpoint(lm->_Checkpoints[i]->gameObject());
            return;
        }
        for (size_t i = 0; i < lm->_pallets.size(); ++i) {
            GameObject* zone = lm->_palletsDeliveryLocations[i];
            lm->DeliverPallet(lm->_pallets[i], zone->GetComponent<DeliveryTrigger>());
        }
        for (const char* letter : {"F", "O", "R", "K"}) ui->CollectLetters(letter);
    }

    LevelManager* lm = nullptr;
    UIManager* ui = nullptr;
};
}  // namespace

TEST_F(TrainingLevelsTest, EachLessonOpensWithItsPopupHintHudAndDecal) {
    for (const Lesson& lesson : kLessons) {
        SCOPED_TRACE(SceneOf(lesson.number));
        Load(lesson);
        ASSERT_TRUE(lm->IsTrainingLevel());
        EXPECT_TRUE(Shown(StartPopupOf(lesson.kind)));
        EXPECT_FALSE(Shown(ui->levelStartPopup));
        EXPECT_TRUE(ui->_controlsLocked);
        EXPECT_TRUE(WearsTrainingDecal());
        // The HUD shows only what the lesson counts.
        const bool pallets = lesson.kind == Kind::Pallets || lesson.kind == Kind::Time;
        EXPECT_EQ(Shown(ui->_uiPallets), pallets || lesson.kind == Kind::Crashes);
        EXPECT_EQ(Shown(ui->_uiFork), lesson.kind == Kind::Fork || lesson.kind == Kind::Crashes);
        EXPECT_EQ(Shown(ui->_uiCrashes), lesson.kind == Kind::Crashes);
        if (lesson.kind == Kind::Driving) {
            EXPECT_GE(lm->_Checkpoints.size(), 3u);
            EXPECT_EQ(ui->_totalPalletsToDeliver, static_cast<float>(lm->_Checkpoints.size()));
        }
        LogCapture::Clear();
        ui->HidePopup(nullptr);
        EXPECT_FALSE(ui->_controlsLocked);
        EXPECT_TRUE(LogCapture::Contains("ShowPopup Called... " + HintOf(lesson.kind)));
    }
}

TEST_F(TrainingLevelsTest, EachLessonIsShortAndGivesExperience) {
    for (const Lesson& lesson : kLessons) {
        SCOPED_TRACE(SceneOf(lesson.number));
        Result<LevelFile> level = LevelFile::Load(SceneOf(lesson.number));
        ASSERT_TRUE(level.ok()) << level.error();
        EXPECT_EQ(level.value().levelId, 100 + lesson.number);
        EXPECT_GT(level.value().experience, 0);
        // One thing at a time: a few pallets at most.
        EXPECT_LE(level.value().GroupsOfKind(CellKind::Pallet).size(), 3u);
    }
    // The time lessons ask for a finish within a minute and a half on normal.
    for (int number : {14, 15}) {
        Result<LevelFile> level = LevelFile::Load(SceneOf(number));
        ASSERT_TRUE(level.ok());
        EXPECT_LE(2 * level.value().finishHardTime, 90) << number;
    }
}

TEST_F(TrainingLevelsTest, FinishingALessonCompletesItOpensTheNextAndCreditsItsExperience) {
    for (const Lesson& lesson : kLessons) {
        SCOPED_TRACE(SceneOf(lesson.number));
        const int id = 100 + lesson.number;
        Load(lesson);
        ui->HidePopup(nullptr);
        const float before = Profile().GetExperienceToBeAdded();
        DoTheTask(lesson.kind);
        ui->AdBeforeSummary();
        Frames(2);
        EXPECT_TRUE(Shown(ui->_levelSummaryScreenTraining));
        EXPECT_TRUE(Shown(ui->_levelSummaryScreenTrainingCompleted));
        EXPECT_FALSE(Shown(ui->_levelSummaryScreenTrainingFailed));
        EXPECT_EQ(Profile().GetLevelProgress(id), 2);
        EXPECT_GE(Profile().GetLevelProgress(id + 1), 1);
        EXPECT_FLOAT_EQ(Profile().GetExperienceToBeAdded() - before, lm->_experienceForFinishing);
        // Continue opens the lesson's category in the menu (the first of
        // each category is enough: the menu's load is the slow part).
        if (lesson.number % 6 != 0) continue;
        ui->ContinueToTrening();
        EXPECT_EQ(Profile()._goToLevelSelection, ContinuePageOf(lesson.kind));
        Frames(3);
    }
}

TEST_F(TrainingLevelsTest, TheTimeAndNoCrashLessonsFailWithoutExperience) {
    struct Case {
        Lesson lesson;
        bool crash;
        double seconds;  // driven before parking
        bool passes;
    };
    // Lesson 14 gives 40 s on normal difficulty (twice its hard time of 20).
    const Case cases[] = {
        {{14, Kind::Time}, false, 30, true},
        {{14, Kind::Time}, false, 41, false},
        {{16, Kind::Crashes}, false, 5, true},
        {{16, Kind::Crashes}, true, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SceneOf(c.lesson.number) + (c.crash ? " crash" : "") + " " + std::to_string(c.seconds));
        const int progressBefore = Profile().GetLevelProgress(100 + c.lesson.number);
        Load(c.lesson);
        EXPECT_FLOAT_EQ(lm->_finishInTimeEasyChallenge, 2 * lm->_finishInTimeHardChallenge);
        ui->HidePopup(nullptr);
        // The first touch of a control starts the clock.
        ui->SetControlPressed("brake", true);
        Frames(1);
        ui->SetControlPressed("brake", false);
        Seconds(c.seconds);
        if (c.crash) ui->TimePenaltyOnCollision(GameObject::Find("Obstacles")->transform()->GetChild(0)->gameObject(), 0);
        const float before = Profile().GetExperienceToBeAdded();
        DoTheTask(c.lesson.kind);
        ui->AdBeforeSummary();
        Frames(2);
        EXPECT_EQ(Shown(ui->_levelSummaryScreenTrainingCompleted), c.passes);
        EXPECT_EQ(Shown(ui->_levelSummaryScreenTrainingFailed), !c.passes);
        EXPECT_EQ(Profile().GetLevelProgress(100 + c.lesson.number), c.passes ? 2 : progressBefore);
        EXPECT_FLOAT_EQ(Profile().GetExperienceToBeAdded() - before, c.passes ? lm->_experienceForFinishing : 0);
    }
}

// Each lesson's file names its kind, so the game itself shows the lesson's
// popup and training summary, not the career's.
TEST_F(TrainingLevelsTest, EveryLessonCarriesItsKindFromItsFile) {
    for (const Lesson& lesson : kLessons) {
        SCOPED_TRACE(SceneOf(lesson.number));
        Profile().SetLevelId(100 + lesson.number);
        ASSERT_TRUE(engine->LoadSceneNow(SceneOf(lesson.number), LoadSceneMode::Single).ok());
        Frames(1);
        LevelManager* manager = GameObject::Find("LevelManager")->GetComponent<LevelManager>();
        EXPECT_EQ(manager->_thisIsTraining, lesson.kind == Kind::Driving);
        EXPECT_EQ(manager->_thisIsPalletsTraining, lesson.kind == Kind::Pallets);
        EXPECT_EQ(manager->_thisIsChallengesTrainingFork, lesson.kind == Kind::Fork);
        EXPECT_EQ(manager->_thisIsChallengesTrainingTime, lesson.kind == Kind::Time);
        EXPECT_EQ(manager->_thisIsChallengesTrainingCrashes, lesson.kind == Kind::Crashes);
    }
}

// A training level keeps its finish as the scene gives it, so the compiled
// scene gives it hidden: parking at once must not pass a lesson without a
// single checkpoint, letter or pallet.
TEST_F(TrainingLevelsTest, TheFinishWaitsForTheLessonsTask) {
    for (const Lesson& lesson : kLessons) {
        SCOPED_TRACE(SceneOf(lesson.number));
        Load(lesson);
        EXPECT_FALSE(lm->_finishLocation->activeSelf());
        ui->HidePopup(nullptr);
        DoTheTask(lesson.kind);
        EXPECT_TRUE(lm->_finishLocation->activeSelf());
    }
}
