// Level 5's boom plates under a loaded forklift: every forklift type, with a
// pallet on its forks, backs onto the north plate and drives onto it nose
// first, stops across its edges, and must still drive off both ways; stood
// on the plate as a player would, it must press it and raise the boom.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/PlayerDataManager.h"
#include "ForkliftDriving.h"
#include "platform/physics/WheelCollider.h"
#include "props/PressurePlate.h"

namespace {
class LoadedPlateTest : public ForkliftDriving {
protected:
    void Load(int type) {
        PlayerDataManager::Instance()->ChangeCurrentCustomization(0, type);
        LoadLevel("5", "", 0, 5);
        Frames(30);
        FindForklift();
        plate = GameObject::Find("Machinery/PressurePlate (1)/Plate")->transform();
    }

    // Puts the forklift down at `at` facing +z (`north`) or -z, at rest,
    // with the heaviest pallet of the level on its forks.
    void PlaceLoaded(Vector3 at, bool north) {
        Place(at, north ? 0 : 180);
        Seconds(0.5);
        CarryPallet(5);
    }

    // Where the drive (front) or steering (rear) axle is along z.
    float AxleZ(bool front) const {
        float sum = 0;
        int n = 0;
        for (WheelCollider* w : root()->gameObject()->GetComponentsInChildren<WheelCollider>()) {
            if ((w->gameObject()->name().rfind("WheelF", 0) == 0) != front) continue;
            Vector3 at;
            Quaternion turn;
            w->GetWorldPose(at, turn);
            sum += at.z;
            ++n;
        }
        return sum / static_cast<float>(std::max(n, 1));
    }

    void EachFrame() override { lowest = std::min(lowest, plate->localPosition().y); }

    Transform* plate = nullptr;
    float lowest = 1;
};

TEST_F(LoadedPlateTest, ALoadedForkliftDrivesOffThePlateEdgesEitherWay) {
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE("forklift type " + std::to_string(type));
        for (bool north : {true, false}) {
            SCOPED_TRACE(north ? "facing north" : "facing south");
            // Start 4 m north of the plate and back onto it, or 4 m north
            // facing south and go nose first; stop at several places across
            // the edge, and from each drive on and back off.
            for (float stopAfter : {1.0f, 1.6f, 2.2f, 2.8f, 3.4f}) {
                SCOPED_TRACE(stopAfter);
                Load(type);
                const Vector3 centre = plate->position();
                PlaceLoaded({centre.x, 0, centre.z + 4.0f}, north);
                ASSERT_TRUE(Loaded());
                lowest = 1;
                const bool towardsPlateForward = !north;
                Drive(towardsPlateForward, stopAfter);
                const float z = Position().z;
                const float on = Drive(towardsPlateForward, 2);
                const float off = Drive(!towardsPlateForward, 2);
                std::printf("type %d %s stop %.1f at z %.2f: on %.2f m off %.2f m loaded %d plate %.3f\n", type,
                            north ? "N" : "S", stopAfter, z, on, off, Loaded(), lowest);
                EXPECT_GT(on + off, 0.3f) << "stuck at z " << z;
            }
        }
    }
}

// Stood on the plate with a pallet on the forks, the way a player stops on
// it: backed on until both axles are on it, backed on with only the steering
// axle on it, and nose first up to the boom. The plate goes down, the boom
// rises, and the forklift drives away: never still for 3 s with the pedal
// down. Nose first the load stops short of the plate's far edge: a heavy
// load hangs only a few centimetres up, and with the forklift sunk on the
// plate a load reaching past the far edge rests on the floor there.
TEST_F(LoadedPlateTest, ALoadedForkliftStandingOnThePlatePressesIt) {
    struct Stop {
        const char* name;
        bool north;   // facing north, backed on; else nose first
        bool front;   // the axle placed
        float inset;  // how far inside the plate's north edge it stands
    };
    const Stop stops[] = {{"backed on, both axles", true, false, 1.6f},
                          {"backed on, steering axle", true, false, 0.4f},
                          {"nose first, the load short of the far edge", false, true, 0.3f}};
    for (int type = 0; type < 4; ++type) {
        for (const Stop& s : stops) {
            SCOPED_TRACE("forklift type " + std::to_string(type) + ", " + s.name);
            Load(type);
            const float edge = plate->position().z + 1.0f;
            PlaceLoaded({plate->position().x, 0, edge + 3}, s.north);
            ASSERT_TRUE(Loaded());
            // Slowly on, and off the pedal once the axle is there.
            const bool forward = !s.north;
            ui->SetControlPressed(forward ? "forward" : "brake", true);
            for (int frame = 0; frame < 20 * 60 && AxleZ(s.front) > edge - s.inset; ++frame) {
                forward ? ui->SetForwardButtonSpeed(0.3f) : ui->SetReverseButtonSpeed(0.3f);
                Frames(1);
            }
            ui->SetControlPressed(forward ? "forward" : "brake", false);
            ASSERT_TRUE(Loaded());
            Seconds(2.5);
            PressurePlate* pp = plate->GetComponent<PressurePlate>();
            std::printf("type %d %s: axle at %.2f, plate at %.3f, pressed %d\n", type, s.name, AxleZ(s.front),
                        plate->localPosition().y, pp->_isActivated);
            EXPECT_TRUE(pp->_isActivated) << "plate at " << plate->localPosition().y;
            EXPECT_GT(plate->localPosition().y, -0.063f) << "sunk past its travel";
            const float off = Drive(!s.north, 4);
            std::printf("  driven off %.2f m in 4 s, longest stop %.1f s\n", off, longestStill);
            EXPECT_GT(off, 0.1f) << "driving off";
            EXPECT_LT(longestStill, 3.0f) << "stuck driving off";
        }
    }
}
}  // namespace
