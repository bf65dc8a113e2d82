/*
 * Runs scene changes through a live engine: LoadSceneNow loads at once and returns a Status, while
 * SceneManager::LoadScene leaves a request that the tests let take effect by running frames. The
 * tests cover the handover between scenes, restarts, scene files with errors, prefab references
 * and the life of a singleton. Results are read from the scene list, from lookups by name and from
 * the text commands given to Run. Scenes and prefabs are loaded by name, so the object names and
 * paths expected here must match their data.
 */
#include "core/Singleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Transform.h"
#include "support/EngineTest.h"
#include "support/ExistingSave.h"

namespace {
class Lonely : public Singleton<Lonely> {
    COMPONENT(Lonely)
};
REGISTER_COMPONENT(Lonely);
void Lonely::Reflect(TypeBuilder<Lonely>&) {}

// Counts instead of merely finding, since a scene loaded twice under one name would look right to
// a lookup.
int CountScene(Engine& e, const std::string& name) {
    int n = 0;
    for (const auto& s : e.scenes()) n += s->name() == name ? 1 : 0;
    return n;
}
}  // namespace

using SceneFlowTest = EngineTest;

TEST_F(SceneFlowTest, StartSceneHandsOverToTheMenuAtTheEndOfTheFirstFrame) {
    WriteExistingSave();  // a new player would be sent on to the tutorial level
    ASSERT_TRUE(engine->LoadSceneNow("Start", LoadSceneMode::Single).ok());
    Frames(1);
    // One frame is not enough to leave Start; the menu is expected only after the two that follow.
    EXPECT_EQ(Run("scene")["active"], "Start");
    Frames(2);
    Json scene = Run("scene");
    EXPECT_EQ(scene["active"], "mainMenu");
    // The menu replaces Start and is not added beside it, so it is alone in the list.
    EXPECT_EQ(scene["loaded"], Json::array({"mainMenu"}));
}

TEST_F(SceneFlowTest, LevelRestartLoadsTheInterfaceExactlyOnceEachTime) {
    for (int round = 0; round < 3; ++round) {
        if (round == 0) {
            ASSERT_TRUE(engine->LoadSceneNow("level_like", LoadSceneMode::Single).ok());
        } else {
            // Restart: the active scene reloads itself alone.
            SceneManager::LoadScene(SceneManager::GetActiveScene()->name(), LoadSceneMode::Single);
        }
        Frames(2);
        // A restart must also drop the interface of the round before. If it stayed and another
        // were added, round 1 would count 2 and round 2 would count 3.
        EXPECT_EQ(CountScene(*engine, "Ingame_UI"), 1) << "round " << round;
        EXPECT_EQ(CountScene(*engine, "level_like"), 1);
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "level_like");
        EXPECT_TRUE(GameObject::Find("UI Root"));
    }
}

TEST_F(SceneFlowTest, InterfaceArrivesBeforeTheLevelsObjectsStart) {
    ASSERT_TRUE(engine->LoadSceneNow("Start", LoadSceneMode::Single).ok());
    SceneManager::LoadScene("level_like");
    // A single frame on purpose: with two, an interface that came a step late would pass as well.
    Frames(1);
    // Loads requested during a load (the loader's Awake) apply in the same step.
    EXPECT_EQ(CountScene(*engine, "Ingame_UI"), 1);
}

TEST_F(SceneFlowTest, BrokenScenesNameFileAndPlaceAndChangeNothing) {
    // A sound scene comes first so that there is something to lose: it must still be the active
    // one after each failure.
    ASSERT_TRUE(engine->LoadSceneNow("level_like", LoadSceneMode::Single).ok());
    struct Case {
        const char* scene;
        const char* expected;
    };
    // Syntax errors give line and column, here 6:5. Errors in the content give a path with indices
    // from zero, so /objects/1/components/0 is the first component of the second object. The texts
    // are searched for inside the message, which may hold more around them.
    for (Case c : {Case{"broken_syntax", "broken_syntax.scene.json:6:5: syntax error"},
                   Case{"broken_component", "broken_component.scene.json: /objects/1/components/0: unknown component 'NoSuchComponent'"},
                   Case{"broken_reference", "broken_reference.scene.json: /objects/0/components/0/fields/inner: no object at path 'Holder/Missing'"},
                   Case{"broken_field", "broken_field.scene.json: /objects/0/components/0/fields/label: expected a string, got 12"},
                   Case{"no_such_scene", "no scene named 'no_such_scene'"}}) {
        Status s = engine->LoadSceneNow(c.scene, LoadSceneMode::Single);
        ASSERT_FALSE(s.ok()) << c.scene;
        EXPECT_NE(s.error().find(c.expected), std::string::npos) << s.error();
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "level_like");
        // A load that stops halfway must not leave objects of the failed scene behind.
        EXPECT_FALSE(GameObject::Find("Fine"));
    }
    // A failed request from game code is logged and the game goes on.
    SceneManager::LoadScene("broken_component");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "level_like");
}

TEST_F(SceneFlowTest, PrefabInstancesResolveTheirOwnReferencesAndTakeOverrides) {
    ASSERT_TRUE(engine->LoadSceneNow("with_prefab", LoadSceneMode::Single).ok());
    // Two instances of one prefab share a scene, so a reference has to resolve inside its own
    // instance and not to the first object of that name.
    EXPECT_EQ(Run("get \"Pair (1)\" Linker inner"), "Pair (1)/Child");
    EXPECT_EQ(Run("get \"Pair (2)\" Linker inner"), "Pair (2)/Child");
    EXPECT_EQ(Run("get \"Pair (1)/Child\" Linker inner"), "Pair (1)");
    // The override belongs to the first instance alone; the second keeps the label "child", as
    // checked below.
    EXPECT_EQ(Run("get \"Pair (1)/Child\" Linker label"), "overridden");
    EXPECT_EQ(Run("get \"Pair (1)/Child\" Linker outer"), "Shared");
    EXPECT_EQ(Run("get \"Pair (2)/Child\" Linker label"), "child");
    EXPECT_EQ(Run("get \"Pair (1)/Child\" Transform position"), Json::array({1.0, 1.0, 2.0}));

    Result<GameObject*> spawned = InstantiatePrefab("linked_pair");
    ASSERT_TRUE(spawned.ok()) << spawned.error();
    // The instance made at run time is called plain "Pair", so this path cannot be mistaken for
    // the two numbered ones.
    EXPECT_EQ(Run("get Pair Linker inner"), "Pair/Child");
}

TEST_F(SceneFlowTest, SingletonIsCreatedOnceAndAnswersNothingAfterQuit) {
    Lonely* first = Lonely::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Lonely (Singleton)");
    EXPECT_EQ(Lonely::Instance(), first);
    // It survives scene loads.
    ASSERT_TRUE(engine->LoadSceneNow("level_like", LoadSceneMode::Single).ok());
    Frames(1);
    EXPECT_EQ(Lonely::Instance(), first);
    // Instance() can only show one object, so the roots of the loaded scenes are counted to catch
    // a second one beside it.
    int singletons = 0;
    for (const auto& s : engine->scenes()) {
        for (const auto& r : s->roots()) singletons += r->name() == "Lonely (Singleton)" ? 1 : 0;
    }
    EXPECT_EQ(singletons, 1);

    engine->Quit();
    Frames(1);
    // Cleared so that the message looked for below must come from the call to Instance() after the
    // quit.
    LogCapture::Clear();
    EXPECT_EQ(Lonely::Instance(), nullptr);
    EXPECT_TRUE(LogCapture::Contains("[Singleton] Instance 'Lonely' already destroyed. Returning null."));
}

// An instance that goes with its scene takes only itself along: the next
// scene's instance answers, as the next level's interface must.
TEST_F(SceneFlowTest, SingletonAnswersWithTheNextScenesInstanceAfterAnUnload) {
    ASSERT_TRUE(engine->LoadSceneNow("level_like", LoadSceneMode::Single).ok());
    // Goes with its scene at the next Single load, after which this pointer must not be used.
    Lonely* first = GameObject::Create("Placed")->AddComponent<Lonely>();
    Frames(1);
    ASSERT_EQ(Lonely::Instance(), first);
    LogCapture::Clear();
    ASSERT_TRUE(engine->LoadSceneNow("level_like", LoadSceneMode::Single).ok());
    Frames(1);
    // Placed by hand again, so that the answer shows the first instance was forgotten and the new
    // one taken up.
    Lonely* second = GameObject::Create("Placed")->AddComponent<Lonely>();
    EXPECT_EQ(Lonely::Instance(), second);
    EXPECT_FALSE(LogCapture::Contains("already destroyed"));
}

TEST_F(SceneFlowTest, SingletonFindsAnInstancePlacedInAScene) {
    GameObject* placed = GameObject::Create("Placed");
    Lonely* l = placed->AddComponent<Lonely>();
    EXPECT_EQ(Lonely::Instance(), l);
    // This is the name an instance gets when Instance() has to create it; finding none shows that
    // the placed one was used.
    EXPECT_EQ(GameObject::Find("Lonely (Singleton)"), nullptr);
}
