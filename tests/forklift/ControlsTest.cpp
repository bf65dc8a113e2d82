// The in-level interface's driving controls as the forklift reads them,
// the keyboard fed into them, and taking the forklift.
#include "ForkliftFixture.h"
#include "camera/CameraDrag.h"
#include "platform/engine/SceneLoader.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/WheelCollider.h"

namespace {
// Some tests use a bare UIManager to check the button rules alone; the others load the yard, where
// the interface, the forklift and the camera find each other.
class ControlsTest : public ForkliftFixture {
protected:
    // The name matters: the automation commands below address the object as "UI Root".
    UIManager& BareInterface() {
        GameObject* root = GameObject::Create("UI Root");
        return *root->AddComponent<UIManager>();
    }
    // Only queues the event, so a frame or step has to run before the interface can react to the
    // key.
    static void Key(const char* name, bool down) {
        InputEvent e;
        e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.name = name;
        Input::Queue(e);
    }
};

TEST_F(ControlsTest, PressesFollowTheButtonRules) {
    UIManager& u = BareInterface();
    u.PressRight();
    // The later of two opposite presses wins and cancels the earlier one for good: letting go of
    // left below does not bring right back.
    u.PressLeft();
    EXPECT_TRUE(u.GetControls("left"));
    EXPECT_FALSE(u.GetControls("right"));
    u.ReleaseLeft();
    EXPECT_FALSE(u.GetControls("left"));
    EXPECT_FALSE(u.GetControls("right"));
    u.PressDown();
    u.PressUp();
    EXPECT_TRUE(u.GetControls("up"));
    EXPECT_FALSE(u.GetControls("down"));

    u.PressForward();
    u.PressLeftRightSlider();
    // Lets go of the six buttons but leaves the left-right slider pressed.
    u.ReleaseControls();
    for (const char* id : {"forward", "brake", "left", "right", "up", "down"}) EXPECT_FALSE(u.GetControls(id)) << id;
    EXPECT_TRUE(u.GetControls("leftRightSlider"));
    // An unknown name reads as not pressed.
    EXPECT_FALSE(u.GetControls("sideways"));

    // Locked controls refuse presses but still let go.
    u.PressBrake();
    // Set after the brake is pressed, so that its release under the lock can be seen to work.
    u._controlsLocked = true;
    u.PressForward();
    u.ReleaseBrake();
    EXPECT_FALSE(u.GetControls("forward"));
    EXPECT_FALSE(u.GetControls("brake"));
}

TEST_F(ControlsTest, AutomationPressesControlsByName) {
    UIManager& u = BareInterface();
    Run("call \"UI Root\" UIManager SetControlPressed [\"brake\", true]");
    EXPECT_TRUE(u._brakePressed);
    // A single argument can be given without the list brackets that several need.
    Run("call \"UI Root\" UIManager SetReverseButtonSpeed 0.7");
    EXPECT_FLOAT_EQ(u.GetReverseButtonSpeed(), 0.7f);
    Frames(1);
    // The flag is worked out during a frame, not by the press itself, so a frame runs before each
    // check.
    EXPECT_TRUE(u._touchingControls);
    Run("call \"UI Root\" UIManager SetControlPressed [\"brake\", false]");
    Frames(1);
    EXPECT_FALSE(u._touchingControls);
    LogCapture::Clear();
    Run("call \"UI Root\" UIManager SetControlPressed [\"jump\", true]");
    EXPECT_TRUE(Logged("no control named 'jump'"));
}

TEST_F(ControlsTest, TheInterfaceTakesOneForkliftAndPointsTheCameraAtItsForks) {
    LoadYard();
    CameraDrag* camera = GameObject::Find("Main Camera")->GetComponent<CameraDrag>();
    EXPECT_EQ(ui->_fController.get(), fc);
    EXPECT_TRUE(camera->VehicleMode());
    EXPECT_EQ(camera->target.get(), fc->Widelki->transform());
    EXPECT_EQ(ui->_directionalArrow.get(), fc->_arrow->transform());

    // Added while the interface already holds a forklift; after two steps the newcomer must be
    // neither controlled nor followed by the camera.
    Result<GameObject*> second = SceneLoader::InstantiatePrefab("Forklift_2");
    ASSERT_TRUE(second.ok()) << second.error();
    Steps(2);
    Forklift_Controller* other = (*second)->FindChild("Body")->GetComponent<Forklift_Controller>();
    EXPECT_EQ(ui->_fController.get(), fc);
    EXPECT_FALSE(other->_isControlled);
    EXPECT_EQ(camera->target.get(), fc->Widelki->transform());

    ui->LeaveForklift();
    EXPECT_FALSE(fc->_isControlled);
    // Leaving also makes the body kinematic, so forces no longer move the parked forklift.
    EXPECT_TRUE(fc->_rb->isKinematic());
    EXPECT_EQ(ui->_fController.get(), nullptr);
}

TEST_F(ControlsTest, SettingsChooseSteeringAndSound) {
    struct Case {
        int steering, sound;
        bool wheel;
        float volume, beepVolume;
    };
    // The two cases flip both settings together: wheel steering with sound off, then buttons with
    // sound on, where the beep plays at 0.3 while the other sources play at 1.
    for (const Case c : {Case{0, 0, true, 0, 0}, Case{1, 1, false, 1, 0.3f}}) {
        SCOPED_TRACE(c.steering);
        PlayerDataManager& profile = *PlayerDataManager::Instance();
        // Setting 2 is the steering and setting 0 the sound. Both are stored before the load
        // because the level picks them up as it starts.
        profile.ChangePlayerSettings(2, c.steering);
        profile.ChangePlayerSettings(0, c.sound);
        Run("load forklift_yard");
        Steps(1);
        // Looked up anew for each case, because each load builds new objects.
        UIManager& u = *GameObject::Find("UI Root")->GetComponent<UIManager>();
        EXPECT_EQ(u._steeringWheelControl, c.wheel);
        EXPECT_EQ(u._buttonControl, !c.wheel);
        Forklift_Controller& f = *u._fController;
        EXPECT_EQ(f._engineAudioSource->volume(), c.volume);
        EXPECT_EQ(f._forksAngleAudioSource->volume(), c.volume);
        EXPECT_FLOAT_EQ(f._reverseAudioSource->volume(), c.beepVolume);
    }
}

TEST_F(ControlsTest, KeyboardDrivesThroughTheSameControls) {
    LoadYard();
    Key("W", true);
    Steps(1);
    EXPECT_TRUE(ui->GetControls("forward"));
    // A key has no travel, so holding it counts as a fully pressed pedal.
    EXPECT_FLOAT_EQ(ui->GetForwardButtonSpeed(), 1.0f);
    StepSeconds(2);
    EXPECT_GT(ForwardSpeed(), 1.0f);
    Key("W", false);
    Steps(1);
    EXPECT_FALSE(ui->GetControls("forward"));

    // A finger on the screen is not cut off by the keyboard letting go.
    ui->PressUp();
    Key("R", true);
    Steps(1);
    Key("R", false);
    Steps(1);
    EXPECT_FALSE(ui->GetControls("up"));
    // With no key involved the press stays. Above, pressing and releasing R ended the up control
    // even though PressUp had come first.
    ui->PressDown();
    Steps(1);
    EXPECT_TRUE(ui->GetControls("down"));
    ui->ReleaseDown();

    Key("T", true);
    Steps(1);
    EXPECT_EQ(fc->_targetRotation, fc->_maximumWychylka);
    Key("T", false);
    Key("G", true);
    Steps(1);
    // Tilting the other way goes only half as far as the maximum that T reaches.
    EXPECT_FLOAT_EQ(fc->_targetRotation, -0.5f * fc->_maximumWychylka);
}

TEST_F(ControlsTest, SteeringWheelModeTurnsWithTheWheelInput) {
    LoadYard();
    ui->SetWheelSteering();
    // The steering buttons do nothing in this mode.
    ui->PressLeft();
    Steps(3);
    EXPECT_EQ(fc->targetSteering, 0.0f);
    ui->ReleaseLeft();

    ui->SetSteeringWheelInput(0.5f);
    Steps(1);
    // Wheel input is positive to the right while steering angles are positive to the left, hence
    // the minus sign.
    EXPECT_FLOAT_EQ(fc->targetSteering, -0.5f * fc->maxSteeringAngle);
    // The wheels close in five times faster than with buttons.
    EXPECT_NEAR(fc->axleInfos[1].leftWheelCollider->steerAngle, -0.5f * fc->maxSteeringAngle * 0.216f, 1e-3f);

    // Held arrow keys turn the wheel over a quarter of a second.
    ui->SetSteeringWheelInput(0);
    Key("Right", true);
    Steps(5);
    // Five steps of 0.02 seconds are 0.1 seconds, and 0.1 / 0.25 = 0.4 of the full turn.
    EXPECT_NEAR(ui->GetSteeringWheelInput(), 0.4f, 1e-4f);
    // In wheel mode the arrow key moves the wheel input and leaves the button control alone.
    EXPECT_FALSE(ui->GetControls("right"));
    // Fifteen steps make 0.3 seconds, beyond the quarter second needed, so the value must stop at
    // 1.
    Steps(10);
    EXPECT_FLOAT_EQ(ui->GetSteeringWheelInput(), 1.0f);
    EXPECT_TRUE(ui->_touchingControls);
    Key("Right", false);
    // Released, the wheel runs back in the same time and must stop at exactly 0 without swinging
    // past it.
    Steps(15);
    EXPECT_EQ(ui->GetSteeringWheelInput(), 0.0f);
}
}  // namespace
