// The menu scene's 3D objects: the forklift behind the home screen, the
// shop's previews and the talking manager, each on its own stage far from
// the others and seen by its own camera into a picture the interface shows.
#include "forklift/DriverModel.h"
#include "menu/MainMenuScene.h"
#include "menu/MenuWidgets.h"
#include "platform/engine/SceneLoader.h"
#include "platform/graphics/Assets3D.h"
#include "platform/math/Quaternion.h"

namespace {
// Stages lie this far apart so no camera sees another stage.
const Vector3 kHomeStage{0, 0, 0};
const Vector3 kShopStage{100, 0, 0};
const Vector3 kManagerStage{200, 0, 0};
constexpr float kStageFar = 40;
constexpr float kHipHeight = 0.92f;
constexpr float kShopDriverScale = 1.25f;

bool PrefabExists(const std::string& name) { return PrefabLibrary::Load(name).ok(); }

// A driver standing on its feet, at `path` of the scene. The manager keeps
// the look it was made with.
Json StandingDriver(const std::string& path, bool manager) {
    Json rig = DriverModel::Rig(path, true);
    rig["name"] = path.substr(path.rfind('/') + 1);
    for (Json& component : rig["components"]) {
        if (component.is_object() && component.value("type", "") == "CustomizationComponent") {
            component["fields"]["_isManager"] = manager;
        }
    }
    return rig;
}

// A camera at `eye` looking at `target`, drawing into a render texture.
SceneNode& StageCamera(SceneNode& stage, const std::string& name, Vector3 eye, Vector3 target, float fov,
                       const std::string& texture) {
    const Vector3 e = Quaternion::LookRotation(target - eye).eulerAngles();
    SceneNode& camera = stage.Child(name).At(eye.x, eye.y, eye.z).Rotated(e.x, e.y, e.z);
    camera.With("Camera", {{"fieldOfView", fov},
                           {"nearClipPlane", 0.1},
                           {"farClipPlane", kStageFar},
                           {"clearFlags", 2},
                           {"backgroundColor", {0, 0, 0, 0}},
                           {"targetTexture", "rt:" + texture}});
    return camera;
}

// A round showroom floor under a model.
void Turntable(SceneNode& stage, const std::string& colour) {
    SceneNode& floor = stage.Child("Turntable").At(0, -0.05f, 0);
    floor.With("MeshFilter", {{"mesh", {{"name", "MenuTurntable"},
                                        {"parts", Json::array({{{"cylinder", {{"radius", 2.6}, {"height", 0.1}, {"segments", 48}}}}})}}}})
        .With("MeshRenderer", {{"material", {{"name", "MenuTurntable " + colour}, {"shader", "Lit"}, {"color", colour}}}});
}

// A menu forklift is on show, not driven: its bodies rest where they stand,
// its controller knows it is in the menu and its forks camera stays off.
Json StandStill() {
    return Json::array({{{"path", "Body"}, {"component", "Rigidbody"}, {"fields", {{"isKinematic", true}}}},
                        {{"path", "Body"}, {"component", "Forklift_Controller"}, {"fields", {{"_isInMenu", true}}}},
                        {{"path", "Widelki"}, {"component", "Rigidbody"}, {"fields", {{"isKinematic", true}}}},
                        {{"path", "Widelki/CameraForks"}, {"active", false}}});
}
}  // namespace

void MainMenuScene::BuildWorld() {
    // The render textures are made at the pictures' shapes before any camera asks.
    TextureAssets::RenderTarget("menu_forklift", 1200, 900);
    TextureAssets::RenderTarget("shop_preview", 1120, 840);
    TextureAssets::RenderTarget("manager", 720, 960);
    Set("_rt", "rt:menu_forklift");

    world_.Child("Sun")
        .Rotated(50, -30, 0)
        .With("Light", {{"color", "#FFF4E0"},
                        {"intensity", 1.1},
                        {"shadows", true},
                        {"ambientSky", "#8FA6C8"},
                        {"ambientGround", "#4A4238"}});
    const bool forklifts = PrefabExists("Forklift_0");

    SceneNode& home = world_.Child("HomeStage").At(kHomeStage.x, kHomeStage.y, kHomeStage.z);
    Turntable(home, "#2E4470");
    Ref("_forkliftCamera",
        StageCamera(home, "ForkliftCamera", {4.6f, 2.7f, 5.6f}, {0, 1.05f, 0.1f}, 30, "menu_forklift").Hidden());
    SceneNode& shop = world_.Child("ShopStage").At(kShopStage.x, kShopStage.y, kShopStage.z);
    Turntable(shop, "#33507E");
    Ref("_shopPreviewCamera",
        StageCamera(shop, "ShopCamera", {4.6f, 2.6f, 5.4f}, {0, 1.05f, 0.1f}, 30, "shop_preview").Hidden());
    SceneNode& manager = world_.Child("ManagerStage").At(kManagerStage.x, kManagerStage.y, kManagerStage.z);
    Ref("_talkingManagerCamera",
        StageCamera(manager, "ManagerCamera", {42.48f, -1.0f, 0.0f}, {42.48f, -1.12f, 3.92f}, 34, "manager").Hidden());

    if (!forklifts) return;
    std::vector<const SceneNode*> homeTypes, shopTypes;
    SceneNode& shopForklifts = shop.Child("Forklifts");
    Ref("_forkliftCustomization", shopForklifts);
    for (int type = 0; type < ForkliftTypeCount(); ++type) {
        const std::string prefab = "Forklift_" + std::to_string(type);
        SceneNode& onHome = home.PrefabChild(prefab, prefab);
        onHome.Overrides(StandStill());
        if (type > 0) onHome.Hidden();
        homeTypes.push_back(&onHome);
        SceneNode& inShop = shopForklifts.PrefabChild(prefab, prefab);
        inShop.Overrides(StandStill());
        if (type > 0) inShop.Hidden();
        shopTypes.push_back(&inShop);
    }
    Refs("_forkliftTypes", homeTypes);
    Refs("_forkliftTypesCustomization", shopTypes);
    Json homeLookPaths = Json::array(), shopLookPaths = Json::array(), driverPaths = Json::array();
    for (size_t i = 0; i < homeTypes.size(); ++i) {
        homeLookPaths.push_back(homeTypes[i]->Path() + "/Customization");
        driverPaths.push_back(homeTypes[i]->Path() + "/Body/Driver");
        shopLookPaths.push_back(shopTypes[i]->Path() + "/Customization");
    }
    Set("_mainForkliftCustomizationComponents", homeLookPaths);
    Set("_mainDriverCustomizationComponent", driverPaths);
    Set("_customizationComponents", shopLookPaths);

    // The shop's driver stands tall on the turntable, turned towards the camera.
    // (A standing driver's origin is at its hips, this high above its feet.)
    SceneNode& driver = shop.DocumentChild(StandingDriver(shop.Path() + "/ShopDriver", false))
                            .At(0, kHipHeight * kShopDriverScale, 0)
                            .Rotated(0, 40, 0)
                            .Scaled(kShopDriverScale)
                            .Hidden();
    Ref("_driverMenuAnimator", driver);
    SceneNode& model = manager.DocumentChild(StandingDriver(manager.Path() + "/Manager", true))
                           .At(52, -1.46f, 3.92f)
                           .Rotated(0, 180, 0)
                           .Hidden();
    Ref("_talkingManagerModel", model);
}
