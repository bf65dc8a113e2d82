// Training lessons driven with the on-screen controls only, as a player
// drives them: the pedal and the steering wheel through every checkpoint
// to the finish, the forks under the first lesson's pallet and into its
// bay, and a pallet taken off its shelf at 1.2 m.
#include <cmath>
#include <functional>

#include "LevelFixture.h"
#include "forklift/Forklift_Controller.h"
#include "level/checkpoint.h"
#include "level/paletaDolna.h"
#include "level/LevelFile.h"
#include "platform/core/Config.h"

namespace {
struct Cell {
    float col, row;
};

class TrainingDriveTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Config::Override("adverts.mode", "fail");
    }

    void Start(int number) {
        sceneName = "t_" + std::to_string(number);
        LoadLevel("t_" + std::to_string(number), "", 0, 100 + number);
        forklift = GameObject::Find("Forklift")->GetComponentInChildren<Forklift_Controller>();
        ASSERT_TRUE(ui->GetSteeringWheelControl());
        Seconds(0.5);  // settled on its wheels
    }

    // A point of the plan: the middle of a cell, or between cells.
    Vector3 PlanPoint(float col, float row) const {
        Result<LevelFile> level = LevelFile::Load(SceneName());
        return {col + 0.5f, 0, level->height() - 1 - row + 0.5f};
    }
    std::string SceneName() const { return sceneName; }

    Vector3 Position() const { return forklift->transform()->position(); }
    float Yaw() const { return forklift->transform()->eulerAngles().y; }

    // Degrees clockwise from north towards the target, or away from it when
    // reversing (the tail leads).
    float HeadingTo(Vector3 target, bool forward) const {
        Vector3 d = target - Position();
        return std::atan2(d.x, d.z) * 57.29578f + (forward ? 0.0f : 180.0f);
    }

    // The wheel turned towards the target, in proportion to the heading
    // error and full lock beyond 25 degrees.
    void SteerAt(Vector3 target, bool forward) {
        float error = std::remainder(HeadingTo(target, forward) - Yaw(), 360.0f);
        float steer = std::clamp(error / 25.0f, -1.0f, 1.0f);
        ui->SetSteeringWheelInput(forward ? steer : -steer);
    }

    // Frames run, each after `each`, until `done` or the time is up.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds, const std::function<void()>& each = {}) {
        for (int frame = 0; frame < maxSeconds * 60; ++frame) {
            if (each) each();
            Frames(1);
            if (done()) return true;
        }
        return false;
    }

    // Holds a pedal and steers at the target until `done`; answers whether
    // it came about within the time.
    bool DriveAt(Vector3 target, bool forward, float pedal, const std::function<bool()>& done, double maxSeconds = 20) {
        const char* control = forward ? "forward" : "brake";
        ui->SetControlPressed(control, true);
        forward ? ui->SetForwardButtonSpeed(pedal) : ui->SetReverseButtonSpeed(pedal);
        const bool reached = RunUntil(done, maxSeconds, [&] { SteerAt(target, forward); });
        ui->SetControlPressed(control, false);
        ui->SetSteeringWheelInput(0);
        return reached;
    }

    void Forks(const char* control, const std::function<bool()>& done) {
        ui->SetControlPressed(control, true);
        RunUntil(done, 8);
        ui->SetControlPressed(control, false);
    }

    // Every checkpoint in its order, by way of the corners the lesson goes
    // round (`via`: the points before each checkpoint and before the
    // finish), then onto the finish.
    void DriveTheCourse(const std::vector<std::vector<Vector3>>& via) {
        for (size_t i = 0; i < lm->_Checkpoints.size(); ++i) {
            SCOPED_TRACE("checkpoint " + std::to_string(i + 1));
            for (Vector3 corner : i < via.size() ? via[i] : std::vector<Vector3>{}) {
                ASSERT_TRUE(DriveAt(corner, true, 0.5f, [&] { return (Position() - corner).magnitude() < 1.5f; }));
            }
            Vector3 gate = lm->_Checkpoints[i]->transform()->position();
            ASSERT_TRUE(DriveAt(gate, true, 0.5f, [&] { return lm->_currentCheckpoint > static_cast<int>(i); }));
        }
        for (Vector3 corner : lm->_Checkpoints.size() < via.size() ? via.back() : std::vector<Vector3>{}) {
            ASSERT_TRUE(DriveAt(corner, true, 0.5f, [&] { return (Position() - corner).magnitude() < 1.5f; }));
        }
        Vector3 finish = Finish()->transform()->position();
        ASSERT_TRUE(DriveAt(finish, true, 0.4f, [&] { return ui->_levelFinished; }));
    }

    Forklift_Controller* forklift = nullptr;
    std::string sceneName;
};
}  // namespace

TEST_F(TrainingDriveTest, TheDrivingLessonsAreDrivenThroughEveryCheckpointToTheFinish) {
    struct Course {
        int number;
        std::vector<std::vector<Cell>> via;  // plan cells on the way to each checkpoint, then to the finish
    };
    const Course courses[] = {
        {0, {}},
        // Up the east lane, round the north-east and north-west corners,
        // down the west lane and round to the finish.
        {1, {{}, {{18.5f, 2.5f}}, {{2.5f, 2.5f}}, {{2.5f, 12.5f}}}},
    };
    for (const Course& c : courses) {
        const int number = c.number;
        SCOPED_TRACE("t_" + std::to_string(number));
        Start(number);
        std::vector<std::vector<Vector3>> via;
        for (const auto& leg : c.via) {
            via.emplace_back();
            for (Cell p : leg) via.back().push_back(PlanPoint(p.col, p.row));
        }
        DriveTheCourse(via);
        Frames(2);
        EXPECT_TRUE(ui->_levelSummaryScreenTrainingCompleted->activeInHierarchy());
        EXPECT_EQ(Profile().GetLevelProgress(100 + number), 2);
        EXPECT_EQ(Profile().GetLevelProgress(101 + number), 1);
        EXPECT_LT(ui->timer, 60.0f) << "a lesson takes under a minute";
    }
}

TEST_F(TrainingDriveTest, TheFirstPalletLessonIsDrivenOntoTheForksAndIntoItsBay) {
    Start(6);
    palletBase* pallet = Pallet(1);
    paletaDolna* sensor = pallet->GetComponent<paletaDolna>();
    Vector3 at = pallet->transform()->position();
    // Straight ahead: forks in under the deck, lift, back out.
    ASSERT_TRUE(DriveAt(at + Vector3{0, 0, 3}, true, 0.3f, [&] { return Position().z >= at.z - 1.55f; }));
    Seconds(1);  // rolls on under the deck
    EXPECT_TRUE(sensor->_activated);
    Forks("up", [&] { return forklift->CarriageHeight() >= 0.35f; });
    Seconds(1.2);
    ASSERT_TRUE(sensor->_picked);
    ASSERT_TRUE(DriveAt(at + Vector3{0, 0, -8}, false, 0.3f, [&] { return Position().z <= at.z - 3.5f; }));
    Seconds(1);
    // Round to the bay east of the start and set the load down inside it.
    Vector3 zone = Zone(1)->transform()->position();
    ASSERT_TRUE(DriveAt(zone, true, 0.3f, [&] { return (Position() - zone).magnitude() <= 2.0f; }));
    Seconds(1);
    Forks("down", [&] { return forklift->CarriageHeight() <= 0.01f; });
    Seconds(1.5);
    EXPECT_TRUE(Delivered(1));
    EXPECT_TRUE(Finish()->activeSelf());
    // Out of the bay backwards, leaving the load, and onto the finish.
    Vector3 out = Position() - forklift->transform()->forward() * 4.0f;
    ASSERT_TRUE(DriveAt(out, false, 0.3f, [&] { return (Position() - zone).magnitude() >= 4.0f; }));
    Seconds(1);
    EXPECT_TRUE(Delivered(1));
    Vector3 finish = Finish()->transform()->position();
    ASSERT_TRUE(DriveAt(finish, true, 0.4f, [&] { return ui->_levelFinished; }));
    EXPECT_LT(ui->timer, 60.0f);
}

TEST_F(TrainingDriveTest, TheShelfLessonsPalletComesOffItsShelfOnTheForks) {
    Start(10);
    palletBase* pallet = Pallet(1);
    paletaDolna* sensor = pallet->GetComponent<paletaDolna>();
    Vector3 at = pallet->transform()->position();
    ASSERT_GT(at.y, 1.1f);  // standing on its shelf
    // Forks up to just under the shelf's top, slowly in under the deck
    // (set the forks higher and they push the pallet along its shelf),
    // lift it clear, back out.
    Forks("up", [&] { return forklift->CarriageHeight() >= at.y - 0.06f; });
    ASSERT_TRUE(DriveAt(at + Vector3{0, 0, 3}, true, 0.15f, [&] { return Position().z >= at.z - 1.55f; }));
    Seconds(1);
    EXPECT_TRUE(sensor->_activated);
    EXPECT_LT(std::abs(pallet->transform()->position().z - at.z), 0.3f) << "pushed along the shelf";
    Forks("up", [&] { return forklift->CarriageHeight() >= at.y + 0.35f; });
    Seconds(1.2);
    ASSERT_TRUE(sensor->_picked);
    ASSERT_TRUE(DriveAt(at + Vector3{0, 0, -10}, false, 0.3f, [&] { return Position().z <= at.z - 5.0f; }));
    Seconds(1);
    EXPECT_GT(pallet->transform()->position().y, at.y) << "carried off the shelf, not dropped";
    EXPECT_LT((pallet->transform()->position() - Position()).magnitude(), 3.0f);
}
