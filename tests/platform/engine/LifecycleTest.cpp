/*
 * Checks the order and number of hook calls by running whole frames and then reading a shared
 * event log. Recorder appends strings such as "a.Start" to g_events from its hooks, while the
 * other behaviours create objects, hold references or ask for a load, some of them from inside a
 * hook so that the engine is caught in the middle of a frame. Tests move time with the fixture's
 * Frames and look events up by their exact text. The log is global: the fixture empties it before
 * a test begins, and a test empties it again midway when only later events matter.
 */
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "support/EngineTest.h"

namespace {
std::vector<std::string> g_events;

class Recorder : public Behaviour {
    COMPONENT(Recorder)
public:
    // Read at the moment of the hook call. A label assigned after AddComponent is too late for
    // Awake and OnEnable on an active object, which then log ".Awake" and ".OnEnable"; a recorder
    // loaded from a scene has its label by then and logs "a.Awake".
    std::string label;
    void Awake() override { g_events.push_back(label + ".Awake"); }
    void OnEnable() override { g_events.push_back(label + ".OnEnable"); }
    void Start() override { g_events.push_back(label + ".Start"); }
    void Update() override { g_events.push_back(label + ".Update"); }
    void FixedUpdate() override { g_events.push_back(label + ".FixedUpdate"); }
    void OnDisable() override { g_events.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(label + ".OnDestroy"); }
};
REGISTER_COMPONENT(Recorder);
void Recorder::Reflect(TypeBuilder<Recorder>& t) { t.field("label", &Recorder::label); }

// Creates another recorder from its own Update, once.
class Spawner : public Behaviour {
    COMPONENT(Spawner)
public:
    bool spawned = false;
    void Update() override {
        // The test runs a second frame, and another recorder with the same label would blur its
        // counts.
        if (spawned) return;
        spawned = true;
        GameObject* go = GameObject::Create("spawned");
        go->AddComponent<Recorder>()->label = "late";
        g_events.push_back("spawned");
    }
};
REGISTER_COMPONENT(Spawner);
void Spawner::Reflect(TypeBuilder<Spawner>&) {}

// The scene tests ask for this type and its fields by name as text, so a rename here has to be
// made there as well.
class Linker : public Behaviour {
    COMPONENT(Linker)
public:
    std::string label;
    Ref<GameObject> inner;
    Ref<GameObject> outer;
};
REGISTER_COMPONENT(Linker);
void Linker::Reflect(TypeBuilder<Linker>& t) {
    t.field("label", &Linker::label);
    t.field("inner", &Linker::inner);
    t.field("outer", &Linker::outer);
}

// Leaves something behind on its own object as it goes.
class Bequeather : public Behaviour {
    COMPONENT(Bequeather)
public:
    void OnDestroy() override {
        // Both recorders made here wake before their label is set, so they show up as two ".Awake"
        // entries.
        gameObject()->AddComponent<Recorder>()->label = "heir";
        GameObject* child = GameObject::Create("heir child");
        // Hanging the child under the dying object is what dooms it too; left as a root it would
        // live on and keep its place in the update lists.
        child->transform()->SetParent(transform());
        child->AddComponent<Recorder>()->label = "heir child";
    }
};
REGISTER_COMPONENT(Bequeather);
void Bequeather::Reflect(TypeBuilder<Bequeather>&) {}

// Asks for a scene load at once from its Update, which would free it while
// it runs.
class ImpatientLoader : public Behaviour {
    COMPONENT(ImpatientLoader)
public:
    int updates = 0;
    Status answer;
    void Update() override {
        ++updates;
        // Kept in a field so that the test can look at the refusal after the frame has ended.
        answer = Engine::Get().LoadSceneNow("lifecycle", LoadSceneMode::Single);
    }
};
REGISTER_COMPONENT(ImpatientLoader);
void ImpatientLoader::Reflect(TypeBuilder<ImpatientLoader>&) {}

// The text names the GameObject, which is what GameObject::Find looks for. Callers set the
// recorder's own label after the return.
Recorder* MakeRecorder(const std::string& label, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(label);
    if (parent) go->transform()->SetParent(parent->transform());
    // Awake runs inside AddComponent, before the label is set: set it first.
    auto* r = go->AddComponent<Recorder>();
    return r;
}

int Count(const std::string& event) {
    return static_cast<int>(std::count(g_events.begin(), g_events.end(), event));
}
// An event that never came gives g_events.size(). So "IndexOf(x) < IndexOf(y)" fails when x is
// missing but holds when only y is; use Count as well where y must have happened.
size_t IndexOf(const std::string& event) {
    return static_cast<size_t>(std::find(g_events.begin(), g_events.end(), event) - g_events.begin());
}
}  // namespace

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Comes after the base set-up, so that anything logged while the engine starts is dropped
        // too.
        g_events.clear();
    }
};

TEST_F(LifecycleTest, SceneObjectsAllAwakeBeforeAnyStartAndStartBeforeFirstUpdate) {
    ASSERT_TRUE(engine->LoadSceneNow("lifecycle", LoadSceneMode::Single).ok());
    // Awake and OnEnable ran during the load, in hierarchy order.
    std::vector<std::string> expected = {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"};
    // The whole list is compared, so a Start or Update that ran during the load would fail here as
    // well.
    EXPECT_EQ(g_events, expected);
    Frames(1);
    // c wakes last and a first, so c starting before a updates shows that the two phases do not
    // interleave.
    EXPECT_LT(IndexOf("c.Start"), IndexOf("a.Update"));
    EXPECT_LT(IndexOf("a.Start"), IndexOf("b.Start"));
    EXPECT_EQ(Count("a.Update"), 1);
    // The inactive object never woke.
    EXPECT_EQ(Count("hidden.Awake"), 0);
}

TEST_F(LifecycleTest, ObjectCreatedMidFrameAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    GameObject::Create("spawner")->AddComponent<Spawner>();
    Frames(1);
    // Awake ran inside the spawner's Update (label still empty at that moment).
    ASSERT_EQ(Count(".Awake"), 1);
    EXPECT_EQ(Count("late.Update"), 0);
    Frames(1);
    EXPECT_EQ(Count("late.Start"), 1);
    EXPECT_LT(IndexOf("late.Start"), IndexOf("late.Update"));
}

TEST_F(LifecycleTest, DeactivationIsRecursiveAndActivationWakesWhatNeverWoke) {
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<Recorder>()->label = "p";
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    // Must come before AddComponent, which would otherwise wake the recorder at once.
    child->SetActive(false);
    child->AddComponent<Recorder>()->label = "c";  // inactive: not awake yet
    Frames(1);
    EXPECT_EQ(Count("c.Awake"), 0);

    child->SetActive(true);
    // No frame runs in between: SetActive itself wakes the child, and by now its label is set.
    EXPECT_EQ(Count("c.Awake"), 1);
    EXPECT_EQ(Count("c.OnEnable"), 1);
    parent->SetActive(false);
    EXPECT_EQ(Count("p.OnDisable"), 1);
    EXPECT_EQ(Count("c.OnDisable"), 1);
    // activeSelf is the child's own flag and stays true; activeInHierarchy also takes the parent
    // into account.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    g_events.clear();
    Frames(2);
    EXPECT_TRUE(g_events.empty());
}

TEST_F(LifecycleTest, DestroyedObjectsStopAtOnceAndTheirRefsReadNullAfterTheFrame) {
    Recorder* r = MakeRecorder("gone");
    r->label = "gone";
    Ref<Recorder> ref(r);
    Ref<GameObject> goRef(r->gameObject());
    Frames(1);
    Destroy(r->gameObject());
    // Still there until the end of the frame, but its hooks no longer run.
    EXPECT_TRUE(ref);
    // Cleared after Destroy, so the single OnDisable and OnDestroy counted below must come from
    // the frame that follows and not from the call itself.
    g_events.clear();
    Frames(1);
    EXPECT_EQ(Count("gone.Update"), 0);
    EXPECT_EQ(Count("gone.OnDisable"), 1);
    EXPECT_EQ(Count("gone.OnDestroy"), 1);
    // From here on r is a dangling pointer; only the two Refs may still be asked.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_EQ(GameObject::Find("gone"), nullptr);
}

TEST_F(LifecycleTest, DisablingStopsUpdatesAndEnablingResumesThem) {
    Recorder* r = MakeRecorder("r");
    r->label = "r";
    Frames(1);
    r->SetEnabled(false);
    EXPECT_EQ(Count("r.OnDisable"), 1);
    g_events.clear();
    Frames(1);
    EXPECT_EQ(Count("r.Update"), 0);
    r->SetEnabled(true);
    Frames(1);
    // The log was cleared after the first OnEnable, so this counts the enabling again alone.
    EXPECT_EQ(Count("r.OnEnable"), 1);
    EXPECT_EQ(Count("r.Update"), 1);
}

TEST_F(LifecycleTest, FixedStepsRunFiftyTimesASecondAndNotAtTimeScaleZero) {
    Recorder* r = MakeRecorder("f");
    r->label = "f";
    Seconds(1.0);
    // One second is 60 frames but 50 fixed steps of 0.02 s, so some frames run no fixed step.
    EXPECT_EQ(Count("f.FixedUpdate"), 50);
    g_events.clear();
    Time::SetTimeScale(0);
    Seconds(1.0);
    EXPECT_EQ(Count("f.FixedUpdate"), 0);
    // Frames go on at time scale zero: 60 updates in one second, with a scaled step of 0 and an
    // unscaled one of 1/60 s.
    EXPECT_EQ(Count("f.Update"), 60);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0 / 60.0, 1e-6);
}

TEST_F(LifecycleTest, CloneCopiesFieldsAndPointsInnerReferencesIntoTheCopy) {
    ASSERT_TRUE(engine->LoadSceneNow("references", LoadSceneMode::Single).ok());
    GameObject* original = GameObject::Find("Holder");
    ASSERT_NE(original, nullptr);
    GameObject* copy = Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    auto* linker = copy->GetComponent<Linker>();
    ASSERT_NE(linker, nullptr);
    EXPECT_EQ(linker->label, "holder");
    // The copy's inner reference points at the copy's own child...
    EXPECT_EQ(linker->inner.get(), copy->FindChild("Inner"));
    EXPECT_NE(linker->inner.get(), original->FindChild("Inner"));
    // ...while the outer reference still points at the shared object.
    EXPECT_EQ(linker->outer.get(), GameObject::Find("Shared"));
}

// Whatever a dying behaviour adds to its tree goes with the tree, and the
// update lists keep nothing of it.
TEST_F(LifecycleTest, WhatOnDestroyAddsToADoomedTreeLeavesTheUpdateListsWithIt) {
    // Taken before the object exists, so the check does not depend on how many behaviours are
    // listed already.
    const size_t before = engine->listedBehaviours();
    GameObject* go = GameObject::Create("doomed");
    go->AddComponent<Bequeather>();
    Frames(1);
    Destroy(go);
    Frames(1);
    EXPECT_EQ(Count(".Awake"), 2);  // the label is set after AddComponent
    EXPECT_EQ(engine->listedBehaviours(), before);
    // The labels are set by now, so a recorder left in the lists would log "heir.Update" in these
    // frames.
    Frames(2);
    EXPECT_EQ(Count("heir.Update"), 0);
    EXPECT_EQ(Count("heir child.Update"), 0);
}

TEST_F(LifecycleTest, ALoadAtOnceFromInsideAFrameIsRefusedAndTheCallerRunsOn) {
    GameObject* go = GameObject::Create("impatient");
    auto* loader = go->AddComponent<ImpatientLoader>();
    Ref<ImpatientLoader> ref(loader);
    Frames(2);
    ASSERT_TRUE(ref);
    EXPECT_EQ(loader->updates, 2);
    EXPECT_FALSE(loader->answer.ok());
    // The refusal has to point the caller to the request that is allowed inside a frame.
    EXPECT_NE(loader->answer.error().find("SceneManager::LoadScene"), std::string::npos) << loader->answer.error();
    EXPECT_EQ(engine->FindScene("lifecycle"), nullptr);
    // Between frames it loads as before.
    EXPECT_TRUE(engine->LoadSceneNow("lifecycle", LoadSceneMode::Single).ok());
    EXPECT_NE(engine->FindScene("lifecycle"), nullptr);
}
