// A container between the camera and the forklift turns see-through while it
// hides the forklift and gets its own look back once the forklift drove past;
// low things and things off the line of sight never fade.
#include <gtest/gtest.h>

#include "camera/OccluderFade.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "support/EngineTest.h"

namespace {

class OccluderFadeTest : public EngineTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = GameObject::Create("Main Camera");
        go->transform()->SetPosition({0, 10, -10});
        go->transform()->SetEulerAngles({45, 0, 0});
        cam = go->AddComponent<Camera>();
        cam->orthographic = GetParam();
        if (cam->orthographic) {
            // Close in, with the container behind the camera yet before its near plane.
            go->transform()->SetPosition({0, 2, 0.5f});
            cam->nearClipPlane = -20;
        }
        forklift = GameObject::Create("Forklift");
        body = Box("Body", {1, 2, 1.6f}, {0, 1, 0}, forklift->transform());
        container = Box("Container", {6, 2.6f, 2.4f}, {0, 1.3f, -3});
        pallet = Box("Pallet", {1.2f, 0.3f, 1.2f}, {0, 0.15f, -1.5f});
        beside = Box("Beside", {2, 4, 2}, {6, 2, -3});
    }
    MeshRenderer* Box(const std::string& name, Vector3 size, Vector3 at, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent, false);
        go->transform()->SetPosition(at);
        MeshBuilder b;
        b.AddBox(size);
        go->AddComponent<MeshFilter>()->SetSharedMesh(std::make_shared<Mesh>(b.Build(name)));
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterials({std::make_shared<Material>(name, ShaderKind::Lit)});
        return r;
    }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            fade.Update(*cam, forklift, static_cast<float>(kFrame));
            Frames(1);
        }
    }

    Camera* cam = nullptr;
    GameObject* forklift = nullptr;
    MeshRenderer *body = nullptr, *container = nullptr, *pallet = nullptr, *beside = nullptr;
    OccluderFade fade;
};

TEST_P(OccluderFadeTest, ContainerFadesWhileHidingAndComesBackAfterTheForkliftPassed) {
    const MaterialRef own = container->sharedMaterial();
    Run(0.1);
    // Half way through the fade, not a jump.
    EXPECT_GT(fade.AlphaOf(container), OccluderFade::kFadedAlpha + 0.1f);
    EXPECT_LT(fade.AlphaOf(container), 0.9f);
    Run(0.2);
    EXPECT_FLOAT_EQ(fade.AlphaOf(container), OccluderFade::kFadedAlpha);
    ASSERT_NE(container->sharedMaterial(), own);
    EXPECT_EQ(container->sharedMaterial()->shader, ShaderKind::TransparentLit);
    EXPECT_FLOAT_EQ(container->sharedMaterial()->color.a, OccluderFade::kFadedAlpha);
    EXPECT_TRUE(own->color.a == 1 && own->shader == ShaderKind::Lit) << "the shared material stays as it was";
    // The forklift itself, a low pallet in the way and a tall box off the line keep their look.
    for (MeshRenderer* r : {body, pallet, beside}) {
        EXPECT_EQ(fade.AlphaOf(r), 1) << r->gameObject()->name();
        EXPECT_EQ(r->sharedMaterial()->shader, ShaderKind::Lit) << r->gameObject()->name();
    }

    forklift->transform()->SetPosition({12, 0, 0});  // drove past the container's end
    Run(0.1);
    EXPECT_GT(fade.AlphaOf(container), OccluderFade::kFadedAlpha + 0.1f);
    EXPECT_LT(fade.AlphaOf(container), 1);
    Run(0.2);
    EXPECT_EQ(fade.AlphaOf(container), 1);
    EXPECT_EQ(container->sharedMaterial(), own);
}

TEST_P(OccluderFadeTest, RestoreAllPutsOwnMaterialsBackAndAnotherLookSetMeanwhileStays) {
    const MaterialRef own = container->sharedMaterial();
    Run(0.3);
    ASSERT_NE(container->sharedMaterial(), own);
    fade.RestoreAll();
    EXPECT_EQ(container->sharedMaterial(), own);

    Run(0.3);
    ASSERT_LT(fade.AlphaOf(container), 1);
    auto painted = std::make_shared<Material>("Painted", ShaderKind::Lit);
    container->SetSharedMaterials({painted});  // game code repaints it while faded
    forklift->transform()->SetPosition({12, 0, 0});
    Run(0.3);
    EXPECT_EQ(container->sharedMaterial(), painted);
}

INSTANTIATE_TEST_SUITE_P(Views, OccluderFadeTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Orthographic" : "Perspective"; });

}  // namespace
