/*
 * Loads two hall scenes from a showcase folder of their own and checks what each contains. The
 * fixture adds that folder to the asset roots, then the test loads each hall by name, lets two
 * frames run and looks for its flag and props.
 */
#include <string>

#include "level_ui/UIManager.h"
#include "platform/core/Assets.h"
#include "platform/engine/GameObject.h"
#include "support/EngineTest.h"
#include "support/TestPaths.h"

// The halls that docs/seasonal.md measures and shows: they must keep loading
// as level files change.
class WinterShowcaseTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The base SetUp has already saved the roots that its TearDown restores, so this extra
        // root ends with the test.
        std::vector<std::string> roots = Assets::Roots();
        roots.insert(roots.begin(), TestPaths::SourceDir() + "/tests/seasonal/showcase");
        Assets::SetRoots(roots);
    }
};

TEST_F(WinterShowcaseTest, BothHallsLoadAsWinterLevelsAndOnlyOneHasFallingSnow) {
    for (const char* scene : {"winter_99", "winter_98"}) {
        SCOPED_TRACE(scene);
        Status loaded = engine->LoadSceneNow(scene, LoadSceneMode::Single);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        Frames(2);
        EXPECT_TRUE(GameObject::Find("UI Root")->GetComponent<UIManager>()->_thisLevelIsSpecial);
        for (const char* prop : {"Nutcracker (3)", "XmasTree (1)", "SnowBall (1)", "RackFrost (6)"}) {
            EXPECT_NE(GameObject::Find(std::string("Machinery/") + prop), nullptr) << prop;
        }
        // Equality of two booleans checks both halls: winter_99 must have the object and winter_98
        // must not.
        EXPECT_EQ(GameObject::Find("Machinery/SnowFall (1)") != nullptr, std::string(scene) == "winter_99");
    }
}
