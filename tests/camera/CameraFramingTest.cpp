// Level 1 played through at the camera the level opens with, measured every
// frame of driving: the forklift stays clear of everything the interface
// draws (counters, timer, the task banner, the mirror, every control), and
// what the player heads for next, a pallet, its zone or the finish, is on
// screen or the arrow points at it.
#include <cmath>
#include <functional>
#include <sstream>

#include "camera/CameraDrag.h"
#include "forklift/Forklift_Controller.h"
#include "level/palletBase.h"
#include "level_ui/OnScreenDriving.h"
#include "platform/input/Input.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidget.h"

namespace {
constexpr float kDegrees = 57.29578f;

// Step advances one frame and then measures it. Measure only counts failures and keeps a
// description of the first, so one bad frame does not stop the drive; the counts are judged at the
// end of PlayLevelOne.
class CameraFramingTest : public OnScreenDriving {
protected:
    void TearDown() override {
        // The screen size outlives the test, so it is put back here; otherwise later tests would
        // run at this test's resolution.
        Screen::SetSize(savedWidth, savedHeight);
        InterfaceFixture::TearDown();
    }

    // ---- what is measured each frame

    static bool Drawn(const UIWidget& w) {
        if (!w.enabled() || !w.gameObject()->activeInHierarchy()) return false;
        // A plain UIWidget draws nothing itself, so only sprites, labels and textures count as
        // covering the screen.
        if (!dynamic_cast<const UISprite*>(&w) && !dynamic_cast<const UILabel*>(&w) && !dynamic_cast<const UITexture*>(&w)) {
            return false;
        }
        // A letter or tick flying across the screen is a moment's effect, not a
        // place the interface keeps covered.
        float alpha = 1;
        // Walks from the widget to the root, because a faded or moving ancestor affects it too.
        // Alphas multiply: a label at 0.5 under a panel at 0.08 comes to 0.04, below the 0.05
        // limit, and counts as not drawn.
        for (const Transform* t = w.transform(); t; t = t->parent()) {
            if (const UIWidget* up = t->gameObject()->GetComponent<UIWidget>()) alpha *= up->alpha;
            const TweenPosition* flying = t->gameObject()->GetComponent<TweenPosition>();
            if (flying && flying->enabled()) return false;
        }
        return alpha > 0.05f;
    }

    // The screen rectangles of everything the interface draws while driving.
    std::vector<std::pair<Rect, std::string>> Covered() const {
        std::vector<std::pair<Rect, std::string>> found;
        const float screen = static_cast<float>(Screen::width()) * static_cast<float>(Screen::height());
        for (UIWidget* w : ui->gameObject()->GetComponentsInChildren<UIWidget>()) {
            if (!Drawn(*w)) continue;
            const Rect r = w->screenRect();
            // Skips empty rectangles and those over four fifths of the screen, since a backdrop
            // that size would put the forklift under the interface in every frame.
            if (r.width * r.height <= 0 || r.width * r.height > 0.8f * screen) continue;
            found.emplace_back(r, w->gameObject()->name());
        }
        return found;
    }

    static bool Inside(const Rect& r, Vector2 p) {
        return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
    }

    // What the player should head for: the arrow's target once there is one,
    // otherwise the nearest pallet still to deliver.
    GameObject* CurrentTarget() const {
        if (ui->_directionalArrowTarget) return ui->_directionalArrowTarget;
        GameObject* nearest = nullptr;
        float best = 1e9f;
        for (size_t i = 0; i < lm->_pallets.size(); ++i) {
            // The two lists share an index, so the status list must be at least as long as the
            // pallet list. Delivered pallets and empty entries are passed over; if nothing is left
            // the result is null and Measure skips the target check.
            if (lm->_palletsDeliveryStatus[i] || !lm->_pallets[i]) continue;
            const float d = Vector3::Distance(lm->_pallets[i]->transform()->position(), Position());
            if (d < best) {
                best = d;
                nearest = lm->_pallets[i]->gameObject();
            }
        }
        return nearest;
    }

    void Measure() {
        // Frames with locked controls or a finished level are not driving, so they are left out of
        // the measured total as well.
        if (ui->_controlsLocked || ui->_levelFinished) return;
        Camera* cam = Camera::main();
        ASSERT_TRUE(cam);
        ++measured;
        // The forklift is judged by a single point one metre above its position, not by its whole
        // outline.
        const Vector3 middle = cam->WorldToScreenPoint(Position() + Vector3{0, 1, 0});
        for (const auto& [rect, name] : Covered()) {
            if (!Inside(rect, {middle.x, middle.y})) continue;
            // Counts a frame once however many widgets overlap there, as the break below ends the
            // search at the first hit.
            if (underInterface++ == 0) {
                std::ostringstream o;
                o << "frame " << measured << ": forklift at " << middle.x << "," << middle.y << " under " << name;
                firstUnder = o.str();
            }
            break;
        }
        GameObject* target = CurrentTarget();
        if (!target) return;
        // The arrow helps only if it is shown and aims at this same target. A pallet picked as the
        // nearest, with no arrow target set, therefore has to be on screen.
        const bool pointed = ui->_directionalArrowTarget.get() == target && ui->_directionalArrow &&
                             ui->_directionalArrow->gameObject()->activeInHierarchy();
        const Vector3 seen = cam->WorldToScreenPoint(target->transform()->position());
        const bool onScreen = seen.x >= 0 && seen.x <= Screen::width() && seen.y >= 0 && seen.y <= Screen::height();
        if (!pointed && !onScreen && targetLost++ == 0) firstLost = target->name();
    }

    void Step() override {
        Frames(1);
        Measure();
    }

    // The returned function reads the position anew at each call, so the heading corrects itself
    // as the forklift moves. Yaw 0 faces +Z and 90 faces +X, hence x before z: a point 2 m due
    // east gives atan2(2, 0), or 90 degrees.
    std::function<float()> Towards(Vector3 to) const {
        return [this, to] { return std::atan2(to.x - Position().x, to.z - Position().z) * kDegrees; };
    }
    // Height is ignored. A finished level also counts as arrival, so a drive to the finish ends
    // even if the level completes before the distance is reached.
    std::function<bool()> Near(Vector3 to, float metres) const {
        return [this, to, metres] {
            const Vector3 d = to - Position();
            return std::sqrt(d.x * d.x + d.z * d.z) < metres || ui->_levelFinished;
        };
    }
    static std::function<float()> Heading(float yaw) {
        return [yaw] { return yaw; };
    }
    Vector3 At(const std::string& path) const { return GameObject::Find(path)->transform()->position(); }

    // Delivers both pallets and parks on the finish, measuring every frame.
    void PlayLevelOne(int width, int height);

    // Read when the fixture is constructed, before PlayLevelOne changes the size.
    const int savedWidth = Screen::width(), savedHeight = Screen::height();
    int measured = 0, underInterface = 0, targetLost = 0;
    std::string firstUnder, firstLost;
};

void CameraFramingTest::PlayLevelOne(int width, int height) {
    Screen::SetSize(width, height);
    Profile().RemoveJustCreatedSaveFlag();
    Load(1, 0, "");
    Seconds(0.5);
    // Looked up only after Load, since the forklift belongs to the loaded level.
    forklift = GameObject::Find("Forklift")->GetComponentInChildren<Forklift_Controller>();
    CloseStartPopup();
    Seconds(0.5);
    const Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    EXPECT_FLOAT_EQ(cam->orthographicSize, GameObject::Find("CameraRig/Main Camera")->GetComponent<CameraDrag>()->defaultCameraSize);

    // Pallet 1 straight ahead: in, up, back, east into its zone, down, out.
    const Vector3 p1 = At("Pallets/Pallet (1)");
    ASSERT_TRUE(Drive(true, [&] { return Position().z >= p1.z - 1.55f; }, Heading(0)));
    Forks("UpButton", [&] { return forklift->CarriageHeight() >= 0.35f; }, 80);
    ASSERT_TRUE(Drive(false, [&] { return Position().z <= 7.2f; }, Heading(0)));
    const Vector3 stand1 = At("DeliveryZones/Zone (1)") - Vector3{1.5f, 0, 0};
    // Aims 2 m past the stopping place. Aiming at the stand itself would make the heading swing
    // wildly as the distance shrank to nothing.
    ASSERT_TRUE(Drive(true, [&] { return Position().x >= stand1.x; }, Towards(stand1 + Vector3{2, 0, 0})));
    Forks("DownButton", [&] { return forklift->CarriageHeight() <= 0.01f; }, 80);
    ASSERT_TRUE(Drive(false, [&] { return Position().x <= stand1.x - 2.0f; }, Heading(90)));
    ASSERT_EQ(ui->_totalPalletsDelivered, 1);

    // Pallet 2 west of the start, entered from the north: a loop round to it.
    const Vector3 p2 = At("Pallets/Pallet (2)");
    ASSERT_TRUE(Drive(false, [&] { return Position().x <= 9.0f; }, Heading(90)));
    ASSERT_TRUE(Drive(true, Near({8.0f, 0, 12.5f}, 1.0f), Towards({8.0f, 0, 12.5f})));
    // Steers for a point always 2 m further west on the line z = 12.6, which eases the forklift
    // onto it: on the line the heading is -90, and 1 m south of it about -63, leaning north.
    ASSERT_TRUE(Drive(true, [&] { return Position().x <= p2.x + 2.5f; },
                      [&] { return std::atan2(-2.0f, 12.6f - Position().z) * kDegrees; }, 0.25f));
    // The remainder folds the difference into -180 to 180, so yaws of 183 and -178 both pass,
    // being 3 and 2 degrees off south.
    ASSERT_TRUE(Drive(true, [&] { return std::abs(std::remainder(Yaw() - 180.0f, 360.0f)) < 5.0f; }, Heading(180), 0.25f));
    // The same line-following, now southwards along the pallet's x: 0.5 m too far east gives about
    // -162 degrees, slightly west of south.
    ASSERT_TRUE(Drive(true, [&] { return Position().z <= p2.z + 1.55f; },
                      [&] { return std::atan2(p2.x - Position().x, -1.5f) * kDegrees; }, 0.2f));
    Forks("UpButton", [&] { return forklift->CarriageHeight() >= 0.35f; }, 80);
    ASSERT_TRUE(Drive(false, [&] { return Position().z >= p2.z + 3.0f; }, Heading(180)));
    const Vector3 zone2 = At("DeliveryZones/Zone (2)");
    const Vector3 stand2 = zone2 - Vector3{1.5f, 0, 0};
    // Both waypoints lie on the zone's own z, so the forklift is already lined up when the final
    // eastward approach begins.
    for (Vector3 waypoint : {Vector3{8.5f, 0, zone2.z}, Vector3{stand2.x - 2.5f, 0, zone2.z}}) {
        ASSERT_TRUE(Drive(true, Near(waypoint, 1.0f), Towards(waypoint)));
    }
    ASSERT_TRUE(Drive(true, [&] { return Position().x >= stand2.x; }, Towards(stand2 + Vector3{3, 0, 0})));
    Forks("DownButton", [&] { return forklift->CarriageHeight() <= 0.01f; }, 80);
    ASSERT_TRUE(Drive(false, [&] { return Position().x <= stand2.x - 2.0f; }, Heading(90)));
    ASSERT_EQ(ui->_totalPalletsDelivered, 2);

    // Round to the finish.
    ASSERT_TRUE(Drive(true, Near({14.0f, 0, 3.4f}, 1.0f), Towards({14.0f, 0, 3.4f}), 0.4f));
    ASSERT_TRUE(Drive(true, Near(At("Finish"), 0.6f), Towards(At("Finish")), 0.5f));
    // Near also accepts mere closeness, so finishing has to be checked separately.
    EXPECT_TRUE(ui->_levelFinished);

    // Without enough measured frames the two zero counts below would pass without proving
    // anything.
    EXPECT_GT(measured, 1000);
    EXPECT_EQ(underInterface, 0) << "frames of " << measured << " with the forklift under the interface; first "
                                 << firstUnder;
    EXPECT_EQ(targetLost, 0) << "frames of " << measured << " with the target off screen and not pointed at; first "
                             << firstLost;
}

TEST_F(CameraFramingTest, APhoneSeesTheForkliftClearOfTheInterfaceAndItsTargetThroughLevelOne) { PlayLevelOne(1920, 1080); }

// Repeats the drive at 4:3, where the screen is narrower for its height than at 16:9.
TEST_F(CameraFramingTest, ATabletSeesTheForkliftClearOfTheInterfaceAndItsTargetThroughLevelOne) { PlayLevelOne(1600, 1200); }
}  // namespace
