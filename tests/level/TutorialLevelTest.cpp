#include "LevelFixture.h"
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
