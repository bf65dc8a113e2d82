/*
 * Checks how the pieces of a level react to being touched, using tagged boxes in place of the real
 * forklift, pallets and walls. Each test loads the map below, places or slides a box into a piece,
 * lets frames run so that physics reports the contact, and then reads the piece's own flags and
 * the counters in ui. Where entering matters, the box first spends a frame far away, so that its
 * arrival is a new contact. Flags that a test expects to turn true are cleared beforehand, so a
 * leftover value cannot pass for a result.
 */
#include "LevelFixture.h"
#include "level/CollectibleObject.h"
#include "level/FinishLine.h"
#include "level/TimePenaltyOnCollision.h"
#include "level/checkpoint.h"
#include "level/tutorialElement.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Instantiate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {
const char* kLevel = R"(level 9
start north
map
######################
#.F.....O.....R....K.#
#....................#
#...1...........2....#
#....................#
#....................#
#..aa...........bb...#
#..aa...........bb...#
#....................#
#........S...........#
#....................#
#...A.....A.....P....#
#....................#
#...........EE.......#
#...........EE.......#
######################
end
)";
}  // namespace

// Pieces of a real level touched by boxes that game code moves, tagged as
// the forklift's colliders, a pallet's or a wall's would be.
class CrashAndPickupTest : public LevelFixture {
protected:
    // The body is kinematic, so gravity and contacts do not move it: it stays exactly where the
    // test last put it. The tag decides how a piece treats the box.
    GameObject* Mover(const std::string& tag, Vector3 at, Vector3 size = {0.6f, 0.6f, 0.6f}) {
        GameObject* go = GameObject::Create(tag + " mover");
        go->SetTag(tag);
        go->transform()->SetPosition(at);
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    // Slides a kinematic box along x by dx over the given time.
    void Push(GameObject* mover, float dx, double seconds) {
        // Frames are counted at 60 a second: 1.5 m over 2.5 s becomes 150 steps of 1 cm. Small
        // steps let the box press on a cone instead of jumping past it. A dx of zero still runs
        // all the frames, which gives a resting contact time to register.
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            mover->transform()->SetPosition(mover->transform()->position() + Vector3{dx / frames, 0, 0});
            Frames(1);
        }
    }
    GameObject* Cone(int n) { return GameObject::Find("Obstacles")->FindChild("Cone (" + std::to_string(n) + ")"); }
};

// The three ways a cone meets something: pushed by the forklift, only
// touched by it, pushed by a wall.
TEST_F(CrashAndPickupTest, OnlyAConeKnockedOutOfPlaceByTheForkliftCountsACrash) {
    // armed is the expected _active flag and standing says whether the cone is still shown
    // afterwards. The wall case expects a disarmed cone with no crash, so losing the flag is not
    // by itself a crash.
    struct Case {
        const char* what;
        int cone;
        const char* tag;
        float gap;     // from the cone's middle to the pusher's
        float travel;  // how far the pusher moves in 2.5 s
        bool armed, standing;
        float crashes;
    };
    // The box is 0.6 m wide, so a gap of 1.2 m leaves its leading face 0.9 m short of the cone's
    // middle, and 1.5 m of travel carries that face 0.6 m beyond it. With a gap of 0.5 m the face
    // starts 0.2 m from the middle and stays there.
    const Case cases[] = {{"pushed", 1, "Widlak", 1.2f, 1.5f, false, false, 1},
                          {"touched", 1, "Widlak", 0.5f, 0, true, true, 0},
                          {"pushed by a wall", 2, "WallColliders", 1.2f, 1.5f, false, true, 0}};
    for (const Case& c : cases) {
        // Loading again for each case gives it an upright, armed cone and a crash count of zero.
        LoadLevel("crash", kLevel);
        Seconds(0.5);
        Vector3 start = Cone(c.cone)->transform()->position();
        GameObject* pusher = Mover(c.tag, start + Vector3{-c.gap, 0.3f, 0});
        Push(pusher, c.travel, 2.5);
        Seconds(0.2);
        EXPECT_EQ(Cone(c.cone)->GetComponent<TimePenaltyOnCollision>()->_active, c.armed) << c.what;
        EXPECT_EQ(Cone(c.cone)->activeSelf(), c.standing) << c.what;
        EXPECT_EQ(ui->_totalCrashesCount, c.crashes) << c.what;
        // Shows that the wall's box really displaced the cone; without this, a box that missed
        // would also give zero crashes.
        if (c.travel > 0 && c.standing) {
            EXPECT_GT(Vector3::Distance(Cone(c.cone)->transform()->position(), start), 0.1f) << c.what;
        }
    }
}

TEST_F(CrashAndPickupTest, LettersAreCollectedOnceAndOnlyByTheListedTags) {
    LoadLevel("crash", kLevel);
    struct Case {
        const char* letter;
        const char* tag;
        bool collected;
    };
    // The level is loaded once for all rows, so their order matters: the two tags that must fail
    // on F come before the one that collects it.
    const Case cases[] = {{"F", "Untagged", false}, {"F", "WallColliders", false}, {"F", "Forks", true},
                          {"O", "Widlak", true},    {"R", "Paleta", true},         {"K", "PhysicalObject", true}};
    for (const Case& c : cases) {
        GameObject* letter = GameObject::Find(std::string("Letters/") + c.letter);
        GameObject* mover = Mover(c.tag, {50, 5, 50});
        Frames(1);
        mover->transform()->SetPosition(letter->transform()->position() + Vector3{0, 0.6f, 0});
        Seconds(0.2);
        EXPECT_EQ(letter->GetComponent<CollectibleObject>()->_collected, c.collected) << c.letter << " by " << c.tag;
        Destroy(mover);
        Frames(1);
    }
    EXPECT_TRUE(ui->_fCollected && ui->_oCollected && ui->_rCollected && ui->_kCollected);
    EXPECT_TRUE(ui->_forkCollected);
    GameObject* f = GameObject::Find("Letters/F");
    EXPECT_TRUE(f->GetComponent<Animator>()->GetBool("Collected"));
    // With its collider off, the letter can no longer be touched, so it cannot be collected a
    // second time.
    EXPECT_FALSE(f->GetComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(GameObject::Find("CollectFX"));  // detached from the letter and shown
}

TEST_F(CrashAndPickupTest, ThePosterIsFoundOnceAndIsAbsentAtEasyOrWhenAlreadyFound) {
    LoadLevel("crash", kLevel);
    GameObject* poster = GameObject::Find("SafetyPoster");
    ASSERT_TRUE(poster);
    GameObject* forklift = Mover("Widlak", poster->transform()->position() + Vector3{0, 1, 0});
    Seconds(0.3);
    // The box has to leave before it returns, since staying inside would not be a second entry.
    // The count must still be 1 after both visits.
    forklift->transform()->SetPosition({40, 5, 40});
    Seconds(0.3);
    forklift->transform()->SetPosition(poster->transform()->position() + Vector3{0, 1, 0});
    Seconds(0.3);
    EXPECT_EQ(ui->_postersFound, 1);
    EXPECT_TRUE(LogCapture::Contains("_postersFound +1"));
    LoadLevel("crash", kLevel, 2);
    EXPECT_FALSE(GameObject::Find("SafetyPoster"));
    // The profile is changed before the load because the poster's absence is checked on a freshly
    // built level.
    Profile().UnlockChallenge4(5, 1);
    LoadLevel("crash", kLevel, 0);
    EXPECT_FALSE(GameObject::Find("SafetyPoster"));
}

TEST_F(CrashAndPickupTest, TheFinishEndsTheLevelOnceOnTheForkliftsFinishCollider) {
    LoadLevel("crash", kLevel);
    GameObject* finish = Finish();
    // No pallet is delivered in this test, so the finish is shown by hand.
    finish->SetActive(true);
    ui->_levelFinished = false;
    ui->_isAtStart = false;
    GameObject* body = Mover("Widlak", finish->transform()->position() + Vector3{0, 0.5f, 0});
    Seconds(0.2);
    EXPECT_FALSE(ui->_levelFinished);  // only the finish collider counts
    // The first box stays inside the finish, so the only change between the two checks is the
    // arrival of this one with the other tag.
    GameObject* passer = Mover("FinishCollider", {40, 5, 40});
    Frames(1);
    passer->transform()->SetPosition(finish->transform()->position() + Vector3{0, 0.5f, 0});
    Seconds(0.2);
    EXPECT_TRUE(ui->_levelFinished);
    EXPECT_TRUE(finish->GetComponent<FinishLine>()->_fired);
    EXPECT_TRUE(finish->GetComponent<Animator>()->GetBool("Delivered"));
    ui->_levelFinished = false;  // were the finish to fire again, the level would end again
    passer->transform()->SetPosition({40, 5, 40});
    Seconds(0.2);
    passer->transform()->SetPosition(finish->transform()->position() + Vector3{0, 0.5f, 0});
    Seconds(0.2);
    // The second entry is a real one, but _fired is already set and the level does not end again.
    EXPECT_FALSE(ui->_levelFinished);
    (void)body;
}

TEST_F(CrashAndPickupTest, ACheckpointCountsOnlyWhileItIsTheCurrentOne) {
    LoadLevel("crash", kLevel);
    Result<GameObject*> gate = InstantiatePrefab("Checkpoint");
    ASSERT_TRUE(gate.ok());
    (*gate)->transform()->SetPosition({10, 0, 8});
    Frames(1);
    auto* cp = (*gate)->GetComponent<checkpoint>();
    GameObject* passer = Mover("FinishCollider", {40, 5, 40});
    Frames(1);
    passer->transform()->SetPosition({10, 1, 8});
    Seconds(0.2);
    EXPECT_FALSE(cp->_fired);  // not yet the one to pass
    // The gate reacts to an entry, so the box must go out and come back once the gate has become
    // the current one.
    passer->transform()->SetPosition({40, 5, 40});
    Seconds(0.2);
    lm->_Checkpoints = {cp};
    // An index of -1 stands before the first entry, so showing the next checkpoint makes entry 0,
    // the only one, current.
    lm->_currentCheckpoint = -1;
    lm->ShowNextCheckpoint();
    passer->transform()->SetPosition({10, 1, 8});
    Seconds(0.2);
    EXPECT_TRUE(cp->_fired);
    // A passed checkpoint is counted in the same total as a delivered pallet, and passing the last
    // one reveals the finish.
    EXPECT_EQ(ui->_totalPalletsDelivered, 1);
    EXPECT_TRUE(Finish()->activeSelf());
}

TEST_F(CrashAndPickupTest, ATutorialZoneOpensItsDialogueOnceThenSwitchesItsControlsOn) {
    LoadLevel("crash", kLevel);
    Result<GameObject*> zone = InstantiatePrefab("TutorialZone");
    ASSERT_TRUE(zone.ok());
    (*zone)->transform()->SetPosition({15, 0, 8});
    (*zone)->GetComponent<tutorialElement>()->_tutorialID = 8;
    Frames(1);
    // Control group 3 and the camera are locked first, so that the zone's unlocking of them can be
    // seen.
    ui->DisableControls(3);
    ui->_cameraControlLocked = true;
    GameObject* passer = Mover("Untagged", {40, 5, 40});
    Frames(1);
    passer->transform()->SetPosition({15, 1, 8});
    Seconds(0.2);
    EXPECT_TRUE(ui->_controlsLocked);
    // The collider goes off as soon as the dialogue opens, while the zone itself stays active
    // until the controls are back on.
    EXPECT_FALSE((*zone)->GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(ui->_controlGroupsEnabled[3]);
    Seconds(1);
    EXPECT_TRUE(ui->_controlGroupsEnabled[3]);
    EXPECT_FALSE(ui->_cameraControlLocked);
    EXPECT_FALSE((*zone)->activeSelf());
}

TEST_F(CrashAndPickupTest, TheLastTutorialZoneEndsTheLevel) {
    LoadLevel("crash", kLevel);
    Result<GameObject*> end = InstantiatePrefab("TutorialEnd");
    ASSERT_TRUE(end.ok());
    (*end)->transform()->SetPosition({15, 0, 8});
    Frames(1);
    ui->_levelFinished = false;
    ui->_isAtStart = false;
    GameObject* passer = Mover("Widlak", {40, 5, 40});
    Frames(1);
    passer->transform()->SetPosition({15, 1, 8});
    Seconds(0.2);
    EXPECT_TRUE(ui->_levelFinished);
    EXPECT_TRUE(ui->_cameraControlLocked);
}

TEST_F(CrashAndPickupTest, AnObjectThatStaysCountsEachLaterPushAndCollectsWhatItCarries) {
    LoadLevel("crash", kLevel);
    Seconds(0.5);
    auto* penalty = Cone(1)->GetComponent<TimePenaltyOnCollision>();
    // These two fields make the cone stay after a crash and tie letter F to it, so hitting the
    // cone also collects the letter.
    penalty->_dontDestroyMe = true;
    penalty->_co = GameObject::Find("Letters/F")->GetComponent<CollectibleObject>();
    Vector3 start = Cone(1)->transform()->position();
    GameObject* forklift = Mover("Widlak", start + Vector3{-1.2f, 0.3f, 0});
    Push(forklift, 1.5f, 2.5);
    // Every contact after the first one counts again while it stands away
    // from its place, and a push makes and breaks contact more than once.
    float firstPush = ui->_totalCrashesCount;
    EXPECT_GE(firstPush, 1);
    EXPECT_TRUE(Cone(1)->activeSelf());
    EXPECT_TRUE(ui->_fCollected);
    // Relative to the cone's first place, the box goes from -1.2 to 0.3 m, back to -2.2 m, and
    // finally to 1.3 m, far enough to reach the cone where the first push left it.
    Push(forklift, -2.5f, 1.0);
    Seconds(1);
    EXPECT_EQ(ui->_totalCrashesCount, firstPush);  // nothing while nothing touches it
    Push(forklift, 3.5f, 5.0);
    EXPECT_GT(ui->_totalCrashesCount, firstPush);
}
