// Fixture of the menu tests: the profile tests' engine (fresh data folder,
// device clock frozen, an English device), local notifications on a store of
// the test's own, and the real menu scene "mainMenu" loaded on demand with a
// profile the test prepares.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/PlayerDataManager.h"
#include "core/SoundManager.h"
#include "menu/mainMenuManager.h"
#include "platform/core/Config.h"
#include "platform/engine/GameObject.h"
#include "platform/services/NotificationService.h"
#include "platform/ui/Loc.h"
#include "platform/ui/UILabel.h"
#include "../core/ProfileFixture.h"
#include "../core/TestScenes.h"

class MenuTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        UseLocalNotifications();
        TestScenes::Put("Idle", {{"objects", Json::array({{{"name", "Idle"}}})}});
        TestScenes::Put("0", {{"objects", Json::array({{{"name", "Tutorial"}}})}});
        TestScenes::Put("12", {{"objects", Json::array({{{"name", "Level 12"}}})}});
    }

    void TearDown() override {
        Notifications::Set(nullptr);
        TestScenes::Clear();
        ProfileTest::TearDown();
    }

    void UseLocalNotifications() {
        Notifications::Set(std::make_unique<LocalNotificationService>(
            dataDir + "-notifications.json", [] { return GameClock::Now(); },
            [this](const LocalNotification& n) { shownNotifications.push_back(n.title); }));
    }

    // The profile of this run, as it is before the menu starts: not a first
    // run (unless the test says so) and back from a level.
    PlayerDataManager& Profile() {
        PlayerDataManager* p = PlayerDataManager::Instance();
        EXPECT_NE(p, nullptr);
        return *p;
    }
    PlayerDataManager& ReturningProfile() {
        PlayerDataManager& p = Profile();
        p.RemoveJustCreatedSaveFlag();
        p.SetStartTutorialInMenu(false);
        return p;
    }

    // Loads the menu once `secondsIntoRun` of the run have passed (more than
    // 5 is a return from a level rather than the launch).
    mainMenuManager& OpenMenu(double secondsIntoRun = 6) {
        if (secondsIntoRun > 0) {
            EXPECT_TRUE(engine->LoadSceneNow("Idle", LoadSceneMode::Single).ok());
            Seconds(secondsIntoRun);
        }
        Status loaded = engine->LoadSceneNow("mainMenu", LoadSceneMode::Single);
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        Frames(1);
        return Menu();
    }
    mainMenuManager& Menu() {
        GameObject* root = GameObject::Find("UI Root");
        EXPECT_NE(root, nullptr);
        return *root->GetComponent<mainMenuManager>();
    }
    // Whether an object the menu refers to is shown.
    static bool Shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }
    template <typename T>
    static bool Shown(const Ref<T>& component) {
        return component && component->gameObject()->activeInHierarchy();
    }
    static std::string TextOf(const Ref<UILabel>& label) { return label ? label->text : std::string("<no label>"); }
    // An object of the menu scene by path below "UI Root".
    static GameObject* At(const std::string& path) {
        GameObject* root = GameObject::Find("UI Root");
        return root ? root->FindChild(path) : nullptr;
    }

    std::vector<std::string> shownNotifications;
};
