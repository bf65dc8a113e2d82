// The forklift's appearance: paints point the painted parts at palette
// positions, decals and drivers show one of a set, the locked look comes
// and goes, and a level shows the forklift type the player owns.
#include <set>
#include <string>

#include "ForkliftFixture.h"
#include "forklift/CustomizationComponent.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneLoader.h"
#include "platform/graphics/MeshRenderer.h"

namespace {
// Reads the look back from the meshes, materials and active flags instead of trusting the
// component's own record. The paint and the driver are two separate CustomizationComponents on
// different children of the prefab.
class AppearanceTest : public ForkliftFixture {
protected:
    // Builds the forklift from its prefab without a level. Being void, it can use ASSERT_TRUE,
    // which only leaves this method, so a caller goes on with null pointers after a failure.
    void MakeForklift(int type = 1) {
        Result<GameObject*> made = SceneLoader::InstantiatePrefab("Forklift_" + std::to_string(type));
        ASSERT_TRUE(made.ok()) << made.error();
        root = *made;
        paint = root->FindChild("Customization")->GetComponent<CustomizationComponent>();
        driver = root->FindChild("Body/Driver")->GetComponent<CustomizationComponent>();
    }
    // Groups count from 1 to 6; another number would index outside the array below.
    const std::vector<Ref<GameObject>>& Group(int g) const {
        // Only the array of pointers is local. The lists belong to the component, so the returned
        // reference stays good as long as the component does.
        const std::vector<Ref<GameObject>>* groups[] = {&paint->_ColorMeshesGroup1, &paint->_ColorMeshesGroup2,
                                                       &paint->_ColorMeshesGroup3, &paint->_ColorMeshesGroup4,
                                                       &paint->_ColorMeshesGroup5, &paint->_ColorMeshesGroup6};
        return *groups[g - 1];
    }
    // The set of texture coordinates of every part of a group.
    static std::set<std::pair<float, float>> Uvs(const std::vector<Ref<GameObject>>& parts) {
        // A set folds equal coordinates together, so a group painted in one colour leaves a single
        // pair however many vertices it has.
        std::set<std::pair<float, float>> uvs;
        for (const Ref<GameObject>& part : parts) {
            for (Vector2 uv : part->GetComponent<MeshFilter>()->sharedMesh()->uv()) uvs.insert({uv.x, uv.y});
        }
        return uvs;
    }
    // Compared exactly, with no tolerance, so a painted coordinate must be the very value
    // PalettePosition returns.
    static std::set<std::pair<float, float>> Only(Vector2 uv) { return {{uv.x, uv.y}}; }
    std::vector<std::string> MaterialNames() const {
        std::vector<std::string> names;
        for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
            // SkinnedMeshRenderer derives from MeshRenderer, so the drivers' bodies turn up in the
            // search and are filtered out by the cast. Renderers without a material are skipped
            // before the name is read.
            if (!dynamic_cast<SkinnedMeshRenderer*>(r) && r->sharedMaterial()) names.push_back(r->sharedMaterial()->name);
        }
        return names;
    }
    int ActiveCount(const std::vector<Ref<GameObject>>& objects) const {
        int n = 0;
        // Looks at the object's own flag, so an inactive parent does not change the count.
        for (const Ref<GameObject>& o : objects) n += o->activeSelf() ? 1 : 0;
        return n;
    }

    GameObject* root = nullptr;
    CustomizationComponent* paint = nullptr;
    CustomizationComponent* driver = nullptr;
};

TEST_F(AppearanceTest, PaintsPointGroupsAtTheirPalettePositions) {
    MakeForklift();
    // An empty group would give an empty coordinate set, and the group 5 comparison below would
    // then pass without testing anything.
    for (int g = 1; g <= 6; ++g) ASSERT_FALSE(Group(g).empty()) << "group " << g;
    // Taken before the test paints anything, as the reference for paints 0 to 22.
    const auto authoredGroup5 = Uvs(Group(5));
    const Vector2 darkGrey = CustomizationComponent::PalettePosition(7);

    paint->SwitchColor(6, false);
    for (int g = 1; g <= 3; ++g) EXPECT_EQ(Uvs(Group(g)), Only({0, 0})) << "group " << g;
    EXPECT_EQ(Uvs(Group(4)), Only(darkGrey));
    EXPECT_EQ(Uvs(Group(6)), Only(darkGrey));

    // Only the last two paints touch group 5, whatever was painted before.
    for (int p = 0; p <= 22; ++p) {
        // The paints follow one another on the same forklift, so a change to group 5 by one of
        // them would also show up under the next.
        paint->SwitchColor(p, false);
        EXPECT_EQ(Uvs(Group(5)), authoredGroup5) << "paint " << p;
    }
    paint->SwitchColor(23, false);
    // One paint can send groups to different places: 23 puts group 5 at position 2 and group 2 at
    // position 5.
    EXPECT_EQ(Uvs(Group(5)), Only(CustomizationComponent::PalettePosition(2)));
    EXPECT_EQ(Uvs(Group(2)), Only(CustomizationComponent::PalettePosition(5)));
    paint->SwitchColor(24, false);
    EXPECT_EQ(Uvs(Group(5)), Only(CustomizationComponent::PalettePosition(21)));

    // A paint the table does not know: the palette corner and dark grey.
    paint->SwitchColor(57, false);
    for (int g = 1; g <= 3; ++g) EXPECT_EQ(Uvs(Group(g)), Only({0, 0}));
    EXPECT_EQ(Uvs(Group(4)), Only(darkGrey));
    EXPECT_EQ(Uvs(Group(6)), Only(darkGrey));
    // Asking for paint 57 must not add an entry to the table.
    EXPECT_EQ(paint->Colors.size(), 25u);
}

TEST_F(AppearanceTest, LockingAndUnlockingRestoresTheNormalLook) {
    MakeForklift();
    // The second argument asks for the locked look, and passing false below takes it off again.
    paint->SwitchColor(3, true);
    int locked = 0;
    for (const std::string& name : MaterialNames()) {
        EXPECT_NE(name, "BaseMaterial (Instance)");
        locked += name == "BaseDriverLocked" ? 1 : 0;
    }
    // Without a lower bound, the comparison of the two counts below could pass as 0 == 0.
    EXPECT_GT(locked, 20);
    paint->SwitchColor(3, false);
    int normal = 0;
    for (const std::string& name : MaterialNames()) {
        EXPECT_NE(name, "BaseDriverLocked");
        EXPECT_NE(name, "BaseDriverLocked (Instance)");
        normal += name == "BaseMaterial" ? 1 : 0;
    }
    // As many parts must come back to the shared material as were locked, so none is left behind
    // with some third material.
    EXPECT_EQ(normal, locked);
    // The decals keep their own pictures throughout.
    const Material& decal = *root->FindChild("Body/Model/Decals/Decal_05")->GetComponent<MeshRenderer>()->sharedMaterial();
    ASSERT_NE(decal.mainTexture, nullptr);
    EXPECT_EQ(decal.mainTexture->name, "decal_05");
}

TEST_F(AppearanceTest, DecalsAndDriversShowOneOfTheirSet) {
    MakeForklift();
    // Fixes the valid numbers at 0 to 39, which makes 31 a real decal and 40 the first one out of
    // range.
    ASSERT_EQ(paint->_decals.size(), 40u);
    paint->SwitchDecal(31, false);
    EXPECT_EQ(ActiveCount(paint->_decals), 1);
    EXPECT_TRUE(paint->_decals[31]->activeSelf());
    // A locked decal is not shown as itself: asking for 31 brings up number 1 in its place.
    paint->SwitchDecal(31, true);
    EXPECT_EQ(ActiveCount(paint->_decals), 1);
    EXPECT_TRUE(paint->_decals[1]->activeSelf());

    ASSERT_GE(driver->_humanModels.size(), 31u);
    // Unlike a decal, a locked driver keeps its own model and only changes material, so number 8
    // is still the active one.
    driver->SwitchDriverToLocked(8);
    EXPECT_EQ(ActiveCount(driver->_humanModels), 1);
    GameObject& clown = *driver->_humanModels[8];
    EXPECT_TRUE(clown.activeSelf());
    EXPECT_EQ(clown.GetComponent<SkinnedMeshRenderer>()->sharedMaterial()->name, "BaseDriverLocked");
    // The head, skinned to the shared head bone, wears what the body wears.
    Steps(1);
    // The head is read after a step, while the body above is read straight after the call, so the
    // head may take its material over later.
    EXPECT_EQ(clown.FindChild("Head")->GetComponent<MeshRenderer>()->sharedMaterial()->name, "BaseDriverLocked");
    driver->SwitchDriver(8);
    Steps(1);
    EXPECT_EQ(clown.GetComponent<SkinnedMeshRenderer>()->sharedMaterial()->name, "BaseMaterial");
    EXPECT_EQ(clown.FindChild("Head")->GetComponent<MeshRenderer>()->sharedMaterial()->name, "BaseMaterial");

    // Out of range: everything hidden, nothing breaks.
    LogCapture::Clear();
    paint->SwitchDecal(40, false);
    // The decal shown before is hidden as well, so a bad number leaves none active instead of the
    // old one.
    EXPECT_EQ(ActiveCount(paint->_decals), 0);
    EXPECT_TRUE(Logged("no decal 40"));
}

TEST_F(AppearanceTest, EmptySetsIgnoreChanges) {
    // Built in code and not from a prefab, so the component has no decals, drivers or painted
    // parts to switch.
    GameObject* bare = GameObject::Create("Bare");
    CustomizationComponent* c = bare->AddComponent<CustomizationComponent>();
    c->SwitchDecal(3, false);
    c->SwitchDriver(3);
    c->SwitchDriverToLocked(3);
    c->SwitchColor(4, true);
    EXPECT_TRUE(c->_decals.empty());
    // The paint table is filled even here, so it does not come from the prefab.
    EXPECT_EQ(c->Colors.size(), 25u);
}

TEST_F(AppearanceTest, ANewForkliftWearsTheProfilesChoices) {
    PlayerDataManager& profile = *PlayerDataManager::Instance();
    // The first argument picks the slot: the checks below show 1 as paint, 2 as driver and 3 as
    // decal. The choices must be stored before the forklift is made, since nothing applies them
    // here afterwards.
    profile.ChangeCurrentCustomization(1, 13);
    profile.ChangeCurrentCustomization(2, 30);
    profile.ChangeCurrentCustomization(3, 5);
    MakeForklift();
    EXPECT_EQ(Uvs(Group(2)), Only(CustomizationComponent::PalettePosition(13)));
    EXPECT_TRUE(paint->_decals[5]->activeSelf());
    EXPECT_EQ(ActiveCount(paint->_decals), 1);
    EXPECT_TRUE(driver->_humanModels[30]->activeSelf());
    EXPECT_EQ(ActiveCount(driver->_humanModels), 1);
}

TEST_F(AppearanceTest, TheLevelShowsTheProfilesForkliftType) {
    LoadYard(2);
    for (int type = 0; type < 4; ++type) {
        GameObject* forklift = GameObject::Find("Forklifts")->FindChild("Forklift_" + std::to_string(type));
        // All four types stand in the level, and the profile's choice decides which one is active.
        EXPECT_EQ(forklift->activeSelf(), type == 2) << type;
    }
    EXPECT_EQ(ui->_fController.get(), fc);
    EXPECT_TRUE(fc->_isControlled);

    // A type this level has no forklift for still gets the player a forklift.
    PlayerDataManager::Instance()->ChangeCurrentCustomization(0, 7);
    // Cleared here so that the message checked below can only come from the reload.
    LogCapture::Clear();
    // The stored type takes effect when the level loads, so the yard has to be loaded again.
    Run("load forklift_yard");
    Steps(1);
    EXPECT_TRUE(GameObject::Find("Forklifts/Forklift_0")->activeSelf());
    EXPECT_TRUE(Logged("no forklift of type 7"));
}
}  // namespace
