// A compiled level loaded headless with its interface, for tests of the
// level's behaviours: pallets, markers, zones and the interface's counters
// by number.
#pragma once
#include <functional>
#include <string>

#include "TestLevels.h"
#include "core/PlayerDataManager.h"
#include "level/DeliveryTrigger.h"
#include "level/LevelManager.h"
#include "level/palletBase.h"
#include "level_ui/UIManager.h"
#include "platform/engine/Transform.h"
#include "support/EngineTest.h"

class LevelFixture : public EngineTest {
protected:
    // Two pallets with their zones (or, reversed, one common zone), the
    // letters, a loot pallet and the finish.
    static std::string TwoPallets(bool reversed = false) {
        return std::string("level 6\n") + (reversed ? "mode reversed\n" : "") + R"(start north
map
##################
#.F...O...R...K..#
#................#
#...1.......2....#
#................#
#................#
)" + (reversed ? "#.......aa.......#\n#.......aa.......#\n" : "#..aa.......bb...#\n#..aa.......bb...#\n") +
               R"(#................#
#........S.......#
#................#
#...L.......EE...#
#...........EE...#
##################
end
)";
    }

    void TearDown() override {
        TestLevels::Clear();
        EngineTest::TearDown();
    }

    PlayerDataManager& Profile() { return *PlayerDataManager::Instance(); }

    // Loads a level text (or a level of the game when `text` is empty) at a
    // difficulty; `beforeStart` runs after the objects woke and before they start.
    void LoadLevel(const std::string& name, const std::string& text, int difficulty = 0, int levelId = 5,
                   const std::function<void()>& beforeStart = {}) {
        Profile().ChangePlayerSettings(9, difficulty);
        Profile().SetLevelId(levelId);
        if (!text.empty()) TestLevels::Put(name, text);
        Status loaded = engine->LoadSceneNow(name, LoadSceneMode::Single);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        lm = GameObject::Find("LevelManager")->GetComponent<LevelManager>();
        if (beforeStart) beforeStart();
        Frames(1);
        ui = GameObject::Find("UI Root")->GetComponent<UIManager>();
    }

    // Found through the level manager, so hidden ones are found too.
    palletBase* Pallet(int n) const { return lm->_pallets[static_cast<size_t>(n - 1)]; }
    DeliveryTrigger* Zone(int n) const {
        GameObject* zone = lm->_palletsDeliveryLocationsFolder->FindChild("Zone (" + std::to_string(n) + ")");
        return zone->GetComponent<DeliveryTrigger>();
    }
    GameObject* Marker(int n) const { return lm->_palletsPickupLocations[static_cast<size_t>(n - 1)]; }
    bool Delivered(int n) const { return lm->_palletsDeliveryStatus[static_cast<size_t>(n - 1)]; }
    GameObject* Finish() const { return lm->_finishLocation; }

    LevelManager* lm = nullptr;
    UIManager* ui = nullptr;
};
