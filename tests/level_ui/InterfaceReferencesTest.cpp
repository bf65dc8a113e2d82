// Every reference of the in-level interface is connected once a level has
// loaded it, on a wide screen and a tablet alike: a reference the code uses
// and the scene left empty would only show as a feature that silently does
// nothing. The few the game sets while it runs are listed by name.
#include <functional>
#include <set>

#include "InterfaceFixture.h"
#include "platform/automation/Automation.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"

namespace {
// Empty by design: the game fills these while it runs, or the component
// falls back to something of its own.
const std::set<std::string> kLeftEmpty = {
    "UIManager._rlm",                    // the rodeo's level manager, found when a rodeo level starts
    "UIManager._rootStart",              // a level's own "UIRootStart", when it has one
    "UIManager._directionalArrowTarget", // what the HUD arrow points at
    "UIManager._tempChallengePopup",     // the challenge popup on screen
    "UIManager._basketballIcon",         // the rodeo's ball and pin icons: no code reads them
    "UIManager._bowlingPinIcon",
    "ManagerTalking._stage",             // the manager's stage, placed when the tutorial starts
    "ManagerTalking._animator",          // no code reads it
    "UIButton.clickSound",               // a button without its own click sound stays silent
    "UIButton.tweenTarget",              // a button shades itself
    "UIProgressBar.thumb",               // bars without a knob
    "UISlider.foregroundWidget",         // the steering slider shows only its knob
    "SteeringWheel.wheelGraphic",        // the wheel turns its own object
    "AudioSource.clip",                  // the root's source plays the clips it is handed
};

class InterfaceReferencesTest : public InterfaceFixture {
protected:
    // "Object path: Type.field" of every empty reference (and every empty
    // entry of a reference list) on the interface scene's components.
    std::vector<std::string> EmptyReferences() {
        std::vector<std::string> empty;
        Scene* scene = engine->FindScene("Ingame_UI");
        if (!scene) return {"no Ingame_UI scene"};
        std::function<void(GameObject&)> walk = [&](GameObject& go) {
            for (const auto& component : go.components()) {
                const TypeInfo* type = TypeRegistry::Of(*component);
                if (!type) continue;
                for (const FieldInfo* field : type->AllFields()) {
                    if (kLeftEmpty.count(type->name + "." + field->name)) continue;
                    const std::string where = go.Path() + ": " + type->name + "." + field->name;
                    Json value = field->get(component.get(), Automation::PathResolver());
                    if (value.is_null()) empty.push_back(where);
                    if (!value.is_array()) continue;
                    for (const Json& entry : value) {
                        if (entry.is_null()) empty.push_back(where + " (an entry)");
                    }
                }
            }
            for (const auto& child : go.children()) walk(*child);
        };
        for (const auto& root : scene->roots()) walk(*root);
        return empty;
    }
};

TEST_F(InterfaceReferencesTest, EveryReferenceOfTheInterfaceIsConnected) {
    for (auto [width, height] : {std::pair{1920, 1080}, std::pair{2048, 1536}}) {
        Screen::SetSize(width, height);
        Load(1, 0, "");
        for (const std::string& e : EmptyReferences()) ADD_FAILURE() << width << "x" << height << " " << e;
    }
    Screen::SetSize(1920, 1080);
}

// The pieces connected here do what the code asks of them.
TEST_F(InterfaceReferencesTest, TheCameraWidgetTheRightBarAndTheCollisionEffectAnswer) {
    Load(5, 0);
    CloseStartPopup();
    Frames(2);
    ui->camerasWidgetVisible = true;
    ui->CloseCamerasWidget();
    Seconds(0.5);
    EXPECT_FALSE(ui->camerasWidgetVisible);
    EXPECT_EQ(ui->camerasWidget->transform()->localPosition(), Vector3(900, 0, 0));

    ASSERT_TRUE(ui->_rightBar->activeSelf());
    ui->ToggleRightBar();
    EXPECT_FALSE(ui->_rightBar->activeSelf());
    ui->ToggleRightBar();
    EXPECT_TRUE(ui->_rightBar->activeSelf());

    // A crash shows the effect where the forklift hit.
    GameObject* cone = GameObject::Create("Cone");
    cone->transform()->SetPosition({3, 0, 4});
    ui->TimePenaltyOnCollision(cone, 0);
    Frames(1);
    ASSERT_TRUE(ui->CollisitonFXObject->activeInHierarchy());
    EXPECT_EQ(ui->CollisitonFXObject->transform()->position(), Vector3(3, 0, 4));
    // A poster gets a copy of it, gone two seconds later.
    GameObject* poster = GameObject::Create("SafetyPoster");
    ui->TimePenaltyOnCollision(poster, 0);
    Frames(1);
    auto copies = [&] {
        int n = 0;
        for (const auto& scene : engine->scenes()) {
            for (const auto& root : scene->roots()) {
                n += root->name().starts_with("CollisionFX") && root.get() != ui->CollisitonFXObject.get() ? 1 : 0;
            }
        }
        return n;
    };
    EXPECT_EQ(copies(), 1);
    Seconds(2.1);
    EXPECT_EQ(copies(), 0);
}
}  // namespace
