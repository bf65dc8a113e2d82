/*
 * Checks what pallets, zones and a disqualification trigger do in a level run by the rodeo. The
 * fixture loads a level with two pallets, cuts its pallets and first zone off from the delivery
 * manager and points them at a probe. Their reports arrive through the operations the probe
 * registers and pile up in one list, whose order the first test compares. The last test leaves the
 * probe aside and watches the flags on the UI.
 */
#include "LevelFixture.h"
#include "level/DiscqualifyScript.h"
#include "level/NamedCall.h"
#include "platform/engine/Instantiate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Stands in for the rodeo's level manager (under its own name, so it never
// meets the real one): it only records what pallets and zones report to it
// under the operation names both managers share.
class RodeoManagerProbe : public Behaviour {
    COMPONENT(RodeoManagerProbe)
public:
    std::vector<std::string> reports;
    void PickupPallet(Ref<palletBase> p) { reports.push_back("pickup " + p->name()); }
    void DropPallet(Ref<palletBase> p) { reports.push_back("drop " + p->name()); }
    void DeliverPallet(Ref<palletBase> p, Ref<DeliveryTrigger> z) { reports.push_back("deliver " + p->name() + " in " + z->name()); }
    void UndeliverPallet(Ref<palletBase> p, Ref<DeliveryTrigger> z) { reports.push_back("undeliver " + p->name() + " in " + z->name()); }
};
REGISTER_COMPONENT(RodeoManagerProbe);
// The strings are what callers ask for; an operation not listed here is refused with false and a
// log line.
void RodeoManagerProbe::Reflect(TypeBuilder<RodeoManagerProbe>& t) {
    t.op("PickupPallet", &RodeoManagerProbe::PickupPallet);
    t.op("DropPallet", &RodeoManagerProbe::DropPallet);
    t.op("DeliverPallet", &RodeoManagerProbe::DeliverPallet);
    t.op("UndeliverPallet", &RodeoManagerProbe::UndeliverPallet);
}
}  // namespace

// A level without a delivery level manager: pallets and zones report to the
// rodeo's manager instead.
class RodeoReportsTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        LoadLevel("rodeo", TwoPallets());
        GameObject* manager = GameObject::Create("RodeoLevelManager");
        rodeo = manager->AddComponent<RodeoManagerProbe>();
        // The probe has to exist by now, since Find looks for it by object and component name.
        for (palletBase* p : lm->_pallets) {
            p->_lm = nullptr;
            p->_rlm = NamedCall::Find("RodeoLevelManager", "RodeoManagerProbe");
        }
        Zone(1)->_lm = nullptr;
        Zone(1)->_rlm = rodeo;
    }
    RodeoManagerProbe* rodeo = nullptr;
};

TEST_F(RodeoReportsTest, PalletsAndZonesReportToTheRodeoManagerByName) {
    ASSERT_EQ(Pallet(1)->_rlm.get(), rodeo);
    Pallet(1)->ReportToManager("PickupPallet");
    Pallet(2)->ReportToManager("DropPallet");
    // The trigger calls are made by hand with the pallet's own DeliveryPoint collider, so nothing
    // has to move. Each is followed by 1.1 s, leaving a delayed report time to arrive before the
    // next step.
    Zone(1)->OnTriggerEnter(*Pallet(1)->transform()->Find("DeliveryPoint")->GetComponent<BoxCollider>());
    Seconds(1.1);
    Zone(1)->OnTriggerExit(*Pallet(1)->transform()->Find("DeliveryPoint")->GetComponent<BoxCollider>());
    Seconds(1.1);
    // Comparing whole lists also catches a doubled report or one out of order.
    EXPECT_EQ(rodeo->reports, (std::vector<std::string>{"pickup Pallet (1)", "drop Pallet (2)", "deliver Pallet (1) in Zone (1)",
                                                        "undeliver Pallet (1) in Zone (1)"}));
    EXPECT_FALSE(Delivered(1));  // the delivery level's manager heard nothing
}

TEST_F(RodeoReportsTest, AnOperationTheManagerLacksOnlyLogs) {
    EXPECT_FALSE(NamedCall::Call(*rodeo, "ShowFinishLocationReversed", {}));
    EXPECT_TRUE(LogCapture::Contains("RodeoManagerProbe has no operation ShowFinishLocationReversed"));
}

TEST_F(RodeoReportsTest, ADisqualificationZoneFailsTheRunOnceAndTheLevelEndsThreeSecondsLater) {
    Result<GameObject*> zone = InstantiatePrefab("CameraZone");  // any trigger box will do
    ASSERT_TRUE(zone.ok());
    (*zone)->transform()->SetPosition({8, 0, 8});
    auto* disqualify = (*zone)->AddComponent<DiscqualifyScript>();
    Frames(1);
    ui->_levelFinished = false;
    ui->_isAtStart = false;
    GameObject* forklift = GameObject::Create("Finish collider");
    forklift->SetTag("FinishCollider");
    // Kinematic, so gravity does not pull it out of the zone.
    forklift->AddComponent<Rigidbody>()->SetIsKinematic(true);
    forklift->AddComponent<BoxCollider>();
    forklift->transform()->SetPosition({8, 1, 8});
    Seconds(0.2);
    EXPECT_TRUE(disqualify->_fired);
    EXPECT_TRUE(ui->_rodeoFailed);
    EXPECT_TRUE(ui->_ended);
    EXPECT_FALSE(ui->_levelFinished);
    // The trigger fired somewhere in the 0.2 s above, so 3 s more carries the run past a
    // three-second delay counted from it.
    Seconds(3);
    EXPECT_TRUE(ui->_levelFinished);
}
