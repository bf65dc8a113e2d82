#include <cmath>

#include "level/CollectibleObject.h"
#include "level/LevelFile.h"
#include "level/paletaDolna.h"
#include "level/palletBase.h"
#include "platform/engine/Transform.h"
#include "support/EngineTest.h"

using LevelScenesTest = EngineTest;

// Every level of the game loads as a scene and settles: nothing logs an
// error, every pallet stands where it was drawn, every crash object still
// stands and no letter or poster is taken by a pallet or a stand beside it.
TEST_F(LevelScenesTest, EveryShippedLevelLoadsAndSettles) {
    for (const std::string& name : LevelFile::ListNames()) {
        LogCapture::Clear();
        Status loaded = engine->LoadSceneNow(name, LoadSceneMode::Single);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        GameObject* container = GameObject::Find("Pallets");
        ASSERT_TRUE(container) << name;
        std::vector<Vector3> drawn;
        for (palletBase* p : container->GetComponentsInChildren<palletBase>()) drawn.push_back(p->transform()->position());
        Seconds(2);
        for (const LogLine& line : LogCapture::Lines()) EXPECT_NE(line.level, LogLevel::Error) << name << ": " << line.text;
        std::vector<palletBase*> pallets = container->GetComponentsInChildren<palletBase>();
        ASSERT_EQ(pallets.size(), drawn.size()) << name;
        for (size_t i = 0; i < pallets.size(); ++i) {
            Vector3 now = pallets[i]->transform()->position();
            EXPECT_LT(std::abs(now.y - drawn[i].y), 0.05f) << name << " pallet " << i + 1;
            EXPECT_LT(std::abs(now.x - drawn[i].x) + std::abs(now.z - drawn[i].z), 1.5f) << name << " pallet " << i + 1;
        }
        for (const char* group : {"Letters", "SafetyPoster"}) {
            GameObject* g = GameObject::Find(group);
            if (!g) continue;
            for (CollectibleObject* c : g->GetComponentsInChildren<CollectibleObject>()) {
                EXPECT_FALSE(c->_collected) << name << " " << c->gameObject()->name() << " is taken before the start";
            }
        }
        for (const char* group : {"Obstacles", "HardOnly"}) {
            GameObject* g = GameObject::Find(group);
            if (!g) continue;
            for (const auto& child : g->children()) EXPECT_TRUE(child->activeSelf()) << name << " " << child->name();
        }
    }
}
