#include <algorithm>
#include <cmath>
#include <functional>

#include "LevelFixture.h"
#include "forklift/Forklift_Controller.h"
#include "level_ui/InterfaceFixture.h"
#include "platform/ui/UIButton.h"
#include "level/tutorialElement.h"
#include "level/tutorialLevel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

using TutorialLevelTest = LevelFixture;

TEST_F(TutorialLevelTest, TheRouteTeachesOneControlAtATimeAndEndsAtTheFinish) {
    LoadLevel("0", "", 0, 0);
    auto* tutorial = lm->GetComponent<tutorialLevel>();
    ASSERT_TRUE(tutorial);
    tutorial->EnableFirstPopup();
    for (int group = 0; group <= 4; ++group) EXPECT_FALSE(ui->_controlGroupsEnabled[static_cast<size_t>(group)]) << group;
    EXPECT_TRUE(ui->_cameraControlLocked);
    EXPECT_TRUE(ui->_controlsLocked);
    EXPECT_EQ(ui->_currentTutorialPopup, 0);
    ui->HidePopup(nullptr);

    std::vector<tutorialElement*> zones = GameObject::Find("Machinery")->GetComponentsInChildren<tutorialElement>();
    // The forklift waiting at its start must not touch the first zone: the
    // steering lesson opens only once the player drives there.
    Seconds(0.5);
    for (tutorialElement* z : zones) {
        EXPECT_TRUE(z->gameObject()->activeSelf()) << z->_tutorialID;
        EXPECT_TRUE(z->GetComponent<BoxCollider>()->enabled()) << z->_tutorialID;
    }
    EXPECT_NE(ui->_currentTutorialPopup, 4);
    std::vector<int> ids;
    for (tutorialElement* z : zones) ids.push_back(z->_tutorialID);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{4, 5, 6, 8, 10}));
    EXPECT_FALSE(Finish()->activeSelf());  // the end of the route waits for the pallet
    EXPECT_EQ(Finish()->GetComponent<tutorialElement>()->_tutorialID, tutorialElement::kEndOfRoute);

    GameObject* forklift = GameObject::Create("Forklift body");
    forklift->SetTag("Widlak");
    forklift->AddComponent<Rigidbody>()->SetIsKinematic(true);
    forklift->AddComponent<BoxCollider>();
    // The route's order, each lesson with the control group it switches on
    // (-1: none); the arrow leads to each zone in turn.
    const std::pair<int, int> teaches[] = {{4, 0}, {5, -1}, {8, 3}, {10, 2}, {6, 1}};
    for (auto [id, group] : teaches) {
        tutorialElement* zone = *std::find_if(zones.begin(), zones.end(), [id](auto* z) { return z->_tutorialID == id; });
        EXPECT_EQ(tutorial->NextStop(), zone->gameObject()) << id;
        EXPECT_EQ(ui->_directionalArrowTarget.get(), zone->gameObject()) << id;
        forklift->transform()->SetPosition(zone->transform()->position() + Vector3{0, 1, 0});
        Seconds(0.2);
        EXPECT_EQ(ui->_currentTutorialPopup, id);
        if (group >= 0) {
            EXPECT_FALSE(ui->_controlGroupsEnabled[static_cast<size_t>(group)]) << id;
        }
        Seconds(1);
        if (group >= 0) {
            EXPECT_TRUE(ui->_controlGroupsEnabled[static_cast<size_t>(group)]) << id;
        }
        EXPECT_FALSE(zone->gameObject()->activeSelf());
        ui->HidePopup(nullptr);
        forklift->transform()->SetPosition({0.5f, 8, 0.5f});
        Seconds(0.1);
    }
    // Every lesson done: the arrow shows the pallet, until the manager takes
    // it over for the pallet's zone once it is up.
    EXPECT_EQ(ui->_directionalArrowTarget.get(), Pallet(1)->gameObject());
    lm->PickupPallet(Pallet(1));
    Seconds(0.1);
    EXPECT_NE(ui->_directionalArrowTarget.get(), Pallet(1)->gameObject());
    GameObject* zoneMarker = ui->_directionalArrowTarget.get();
    ASSERT_TRUE(zoneMarker);
    Seconds(0.5);
    EXPECT_EQ(ui->_directionalArrowTarget.get(), zoneMarker);
    EXPECT_FALSE(ui->_cameraControlLocked);
    lm->DeliverPallet(Pallet(1), Zone(1));
    ASSERT_TRUE(Finish()->activeSelf());
    ui->_levelFinished = false;
    ui->_isAtStart = false;
    forklift->transform()->SetPosition(Finish()->transform()->position() + Vector3{0, 1, 0});
    Seconds(0.2);
    EXPECT_TRUE(ui->_levelFinished);
}

// ================= the tutorial driven through as a player would

namespace {
class TutorialPlayTest : public InterfaceFixture {
protected:
    Vector3 Position() const { return forklift->transform()->position(); }
    float Yaw() const { return forklift->transform()->eulerAngles().y; }
    float HeadingTo(Vector3 to) const { return std::atan2(to.x - Position().x, to.z - Position().z) * 57.29578f; }

    std::vector<UIButton*> DialogueButtons() const {
        std::vector<UIButton*> found;
        if (!ui->_talkingManagerDialogueWindow || !ui->_talkingManagerDialogueWindow->activeInHierarchy()) return found;
        for (UIButton* b : ui->_talkingManagerDialogueWindow->GetComponentsInChildren<UIButton>()) found.push_back(b);
        return found;
    }

    // One frame; locked controls must show the dialogue's buttons within the
    // manager's slide-in.
    void Frame() {
        Frames(1);
        lockedWithoutButton = ui->_controlsLocked && DialogueButtons().empty() ? lockedWithoutButton + kFrame : 0;
        ASSERT_LE(lockedWithoutButton, 0.5) << "locked without a dialogue button at " << Position().x << ","
                                            << Position().z;
    }

    // Reads each dialogue that comes and presses its first button (the
    // sound question: yes; the steering question: the wheel; else: next).
    void Answer() {
        for (int tap = 0; tap < 12 && ui->_controlsLocked; ++tap) {
            for (int f = 0; f < 30; ++f) Frame();
            std::vector<UIButton*> buttons = DialogueButtons();
            ASSERT_FALSE(buttons.empty());
            said.push_back(ui->_currentTutorialPopup);
            Run("tap \"" + buttons.front()->gameObject()->Path() + "\"");
        }
        ASSERT_FALSE(ui->_controlsLocked);
    }

    // Holds a pedal, steering the wheel towards a heading, until `done` or a
    // dialogue opens.
    bool Drive(bool forward, const std::function<bool()>& done, const std::function<float()>& heading, float pedal) {
        const std::string button = kButtons + (forward ? "ForwardButton\"" : "ReverseButton\"");
        Run("press " + button);
        bool reached = false;
        for (int frame = 0; frame < 1500 && !reached && !ui->_controlsLocked && !HasFatalFailure(); ++frame) {
            forward ? ui->SetForwardButtonSpeed(pedal) : ui->SetReverseButtonSpeed(pedal);
            const float steer = std::clamp(std::remainder(heading() - Yaw(), 360.0f) / 25.0f, -1.0f, 1.0f);
            ui->SetSteeringWheelInput(forward ? steer : -steer);
            Frame();
            reached = done();
        }
        Run("release " + button);
        ui->SetSteeringWheelInput(0);
        for (int f = 0; f < 40 && !HasFatalFailure(); ++f) Frame();
        return reached;
    }
    void Forks(const char* button, const std::function<bool()>& done) {
        Run("press " + kButtons + button + "\"");
        for (int frame = 0; frame < 480 && !done(); ++frame) Frame();
        Run("release " + kButtons + button + "\"");
        for (int f = 0; f < 60; ++f) Frame();
    }

    const std::string kButtons = "\"UI Root/ForkliftControls/OnScreenButtons/BottomRight/";
    Forklift_Controller* forklift = nullptr;
    std::vector<int> said;
    double lockedWithoutButton = 0;
};

TEST_F(TutorialPlayTest, FollowingTheArrowFromLessonToLessonDeliversThePalletAndEndsTheTutorial) {
    Load(0, 0, "");
    forklift = GameObject::Find("Forklift")->GetComponentInChildren<Forklift_Controller>();
    ASSERT_TRUE(forklift);
    for (int f = 0; f < 90; ++f) Frame();
    Answer();  // welcome, sound, steering, pedals, the arrow, crashes
    ASSERT_TRUE(ui->GetSteeringWheelControl());
    GameObject* pallet = GameObject::Find("Pallets/Pallet (1)");

    // Lesson after lesson: wherever the arrow points until it points at the pallet.
    for (int lesson = 0; lesson < 8 && ui->_directionalArrowTarget.get() != pallet; ++lesson) {
        GameObject* stop = ui->_directionalArrowTarget;
        ASSERT_TRUE(stop) << "no arrow after lesson " << lesson;
        ASSERT_TRUE(ui->_directionalArrow && ui->_directionalArrow->gameObject()->activeInHierarchy());
        const Vector3 to = stop->transform()->position();
        Drive(true, [] { return false; }, [&] { return HeadingTo(to); }, 0.35f);
        ASSERT_TRUE(ui->_controlsLocked) << "never reached " << stop->name();
        Answer();
        for (int f = 0; f < 70; ++f) Frame();  // the zone's controls come a second later
    }
    ASSERT_EQ(ui->_directionalArrowTarget.get(), pallet);

    // The pallet: down its centre line onto the forks, up; the arrow turns to its bay.
    const Vector3 p = pallet->transform()->position();
    ASSERT_TRUE(Drive(true, [&] { return Position().z <= p.z + 1.55f; },
                      [&] { return std::atan2(p.x - Position().x, -1.5f) * 57.29578f; }, 0.2f));
    Forks("UpButton", [&] { return forklift->CarriageHeight() >= 0.35f; });
    Seconds(1.2);
    ASSERT_GT(pallet->transform()->position().y, 0.15f) << "the pallet is not on the forks";
    GameObject* bay = ui->_directionalArrowTarget;
    ASSERT_TRUE(bay && bay != pallet);
    const Vector3 zone = bay->transform()->position();
    ASSERT_TRUE(Drive(true, [&] { return Position().z <= zone.z + 1.6f; },
                      [&] { return std::atan2(zone.x - Position().x, -1.5f) * 57.29578f; }, 0.25f));
    Forks("DownButton", [&] { return forklift->CarriageHeight() <= 0.01f; });
    Seconds(1.5);
    ASSERT_TRUE(Drive(false, [&] { return Position().z >= zone.z + 4.0f; }, [] { return 180.0f; }, 0.3f));
    EXPECT_EQ(ui->_totalPalletsDelivered, 1) << "pallet at " << pallet->transform()->position().x << "," << pallet->transform()->position().z << " bay " << zone.x << "," << zone.z;

    // The way out, where the arrow points now.
    GameObject* end = ui->_directionalArrowTarget;
    ASSERT_EQ(end, GameObject::Find("Finish"));
    ASSERT_TRUE(Drive(true, [&] { return ui->_levelFinished; }, [&] { return HeadingTo(end->transform()->position()); },
                      0.35f));
    Seconds(1);
    EXPECT_EQ(Profile().GetLevelProgress(0), 1);
    // Every lesson was told: the wheel, the letter, the camera and swiping,
    // the tilt, the forks, carrying and the forks camera.
    for (int id : {4, 5, 8, 9, 10, 6, 7, 13}) {
        EXPECT_NE(std::find(said.begin(), said.end(), id), said.end()) << "dialogue " << id << " never came";
    }
}
}  // namespace
