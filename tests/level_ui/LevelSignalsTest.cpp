// The level's signals as the in-level interface hears and answers them: the
// interface on "UI Root" counts and fills, one made elsewhere stays out of
// the level's way, and a gone interface leaves the defaults.
#include "core/LevelEvents.h"
#include "level_ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "support/EngineTest.h"

namespace {
class LevelSignalsTest : public EngineTest {
protected:
    UIManager& Interface(const char* objectName = "UI Root") {
        return *GameObject::Create(objectName)->AddComponent<UIManager>();
    }
};

TEST_F(LevelSignalsTest, TheInterfaceCountsWhatTheLevelAnnouncesAndFillsWhatTheForkliftAsks) {
    LevelEvents& events = LevelEvents::Get();  // the run's, made after the engine
    UIManager& ui = Interface();
    events.palletDelivered.Emit();
    events.palletDelivered.Emit();
    events.palletWithdrawn.Emit();
    EXPECT_EQ(ui._totalPalletsDelivered, 1);
    events.cameraControlLock.Emit(true);
    EXPECT_TRUE(ui._cameraControlLocked);

    ui.PressBrake();
    ui.SetReverseButtonSpeed(0.4f);
    DriveInput input = events.ReadDriveInput();
    EXPECT_TRUE(input.brake);
    EXPECT_FALSE(input.forward);
    EXPECT_FLOAT_EQ(input.reverseSpeed, 0.4f);
    EXPECT_EQ(input.steeringWheel, ui.GetSteeringWheelControl());
    events.pedalsReleased.Emit();
    EXPECT_FLOAT_EQ(ui.GetReverseButtonSpeed(), 0.0f);

    ui._controlsLocked = true;
    const InterfaceState state = events.ReadInterface();
    EXPECT_TRUE(state.present);
    EXPECT_TRUE(state.controlsLocked);
    EXPECT_TRUE(state.cameraControlLocked);
    EXPECT_EQ(LevelEvents::FindInterface(), &ui);
}

TEST_F(LevelSignalsTest, AnInterfaceOffUIRootNeitherHearsNorAnswers) {
    LevelEvents& events = LevelEvents::Get();  // the run's, made after the engine
    UIManager& ui = Interface();
    UIManager& stray = Interface("UIManager (Singleton)");
    ui.PressForward();
    events.palletDelivered.Emit();
    EXPECT_TRUE(events.ReadDriveInput().forward);
    EXPECT_EQ(ui._totalPalletsDelivered, 1);
    EXPECT_EQ(stray._totalPalletsDelivered, 0);
}

TEST_F(LevelSignalsTest, AGoneInterfaceLeavesNothingPressedAndNothingLocked) {
    LevelEvents& events = LevelEvents::Get();  // the run's, made after the engine
    UIManager& ui = Interface();
    ui.PressForward();
    ui._controlsLocked = true;
    Destroy(ui.gameObject());
    EXPECT_FALSE(events.ReadDriveInput().forward);
    EXPECT_FALSE(events.ReadInterface().present);
    Frames(1);
    EXPECT_EQ(LevelEvents::FindInterface(), nullptr);
    EXPECT_EQ(events.readDriveInput.ConnectionCount(), 0u);
}
}  // namespace
