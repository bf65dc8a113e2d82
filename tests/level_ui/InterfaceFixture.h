// A level loaded headless with the whole interface scene on top, for
// scenario tests of the interface: the start popup stays up until a test
// closes it, adverts fail to load unless a test asks for them, and the
// level's counters are fed through the operations the level objects call.
#pragma once
#include <string>

#include "core/PlayerDataManager.h"
#include "level/LevelManager.h"
#include "level/TestLevels.h"
#include "level_ui/UIManager.h"
#include "platform/core/Config.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Loc.h"
#include "platform/ui/UILabel.h"
#include "support/EngineTest.h"

class InterfaceFixture : public EngineTest {
protected:
    // Four pallets with their zones, the letters, a poster and the finish.
    static std::string FourPallets() {
        return R"(level 6
times fork 30 easy 80 hard 40
start north
map
######################
#....................#
#...F....O....R...K..#
#....................#
#....................#
#...1....2....3...4..#
#....................#
#....................#
#...aa...bb...cc..dd.#
#...aa...bb...cc..dd.#
#....................#
#..........S.........#
#....................#
#....................#
#...P.........EE.....#
#.............EE.....#
######################
end
)";
    }

    void SetUp() override {
        EngineTest::SetUp();
        Config::Override("adverts.mode", "fail");
    }

    void TearDown() override {
        TestLevels::Clear();
        EngineTest::TearDown();
    }

    PlayerDataManager& Profile() { return *PlayerDataManager::Instance(); }

    // Loads a level (a level file of the game when `text` is empty) as level
    // `levelId` at a difficulty, and runs its first frame.
    void Load(int levelId, int difficulty = 0, const std::string& text = FourPallets(), const std::string& name = "ui_level") {
        Profile().ChangePlayerSettings(9, difficulty);
        Profile().SetLevelId(levelId);
        if (!text.empty()) TestLevels::Put(name, text);
        Status loaded = engine->LoadSceneNow(text.empty() ? std::to_string(levelId) : name, LoadSceneMode::Single);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        lm = GameObject::Find("LevelManager")->GetComponent<LevelManager>();
        Frames(1);
        ui = GameObject::Find("UI Root")->GetComponent<UIManager>();
    }

    void CloseStartPopup() { Run("tap \"UI Root/StartPopups/LevelStartPopup/Card/StartButton\""); }

    // A level played to its end: deliveries, letters and crashes as the
    // level objects report them.
    void Play(int delivered, const std::string& letters, int crashes) {
        for (int i = 0; i < delivered; ++i) ui->RegisterPalletDelivery();
        for (char c : letters) ui->CollectLetters(std::string(1, c));
        GameObject* cone = GameObject::Create("Cone");
        for (int i = 0; i < crashes; ++i) ui->TimePenaltyOnCollision(cone, 0);
    }

    std::string Text(const std::string& path) { return Run("text \"UI Root/" + path + "\"").get<std::string>(); }
    bool Active(const std::string& path) { return Run("active \"UI Root/" + path + "\"").get<bool>(); }
    bool Logged(const std::string& text) const { return LogCapture::Contains(text); }

    struct Pending {
        float xp, cash, letters;
    };
    Pending PendingRewards() {
        return {Profile().GetExperienceToBeAdded(), Profile().GetCashToBeAdded(), Profile().GetLettersToBeAdded()};
    }

    LevelManager* lm = nullptr;
    UIManager* ui = nullptr;
};
