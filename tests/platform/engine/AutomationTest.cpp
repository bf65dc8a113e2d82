/*
 * Sends text commands to a running engine and checks the JSON answers together with the C++
 * objects behind them. Gadget is a component made for these tests; its Reflect gives the names by
 * which commands reach its fields, property and operations. The fixture builds a small scene with
 * one active and one inactive Gadget. Run returns the answer of a command that should succeed and
 * RunFailing the error text of one that should not. The last two tests check stored preferences
 * and the opening of web addresses through direct calls.
 */
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "support/EngineTest.h"

namespace {
// A record with its own Reflect, so that a list of them can be set from JSON objects with these
// keys.
struct Axle {
    float torque = 0;
    bool motor = false;
    static void Reflect(RecordBuilder<Axle>& r) {
        r.field("torque", &Axle::torque);
        r.field("motor", &Axle::motor);
    }
};

// Has a field of each kind the commands must convert, and operations that differ in arguments and
// result: none, one, two, a string, an object reference and a Status that can fail.
class Gadget : public Behaviour {
    COMPONENT(Gadget)
public:
    int count = 0;
    float speed = 1.5f;
    std::string title = "gadget";
    Vector3 offset{1, 2, 3};
    Color tint = Color::white();
    std::vector<int> table{1, 2, 3};
    std::vector<Axle> axles{Axle{}, Axle{}};
    Ref<GameObject> target;
    Ref<Gadget> peer;
    int lastArg = 0;

    void Bump() { ++count; }
    void Add(int n) { count += n; }
    int Sum(int a, int b) const { return a + b; }
    void Rename(std::string s) { title = std::move(s); }
    void Point(Ref<GameObject> go) { target = go; }
    Status Store(bool fail) { return fail ? Status(MakeError("disk full")) : Status(); }
    int Doubled() const { return count * 2; }
    // Division drops the remainder, so setting 7 leaves count at 3 and doubled reads 6.
    void SetDoubled(int v) { count = v / 2; }
};
REGISTER_COMPONENT(Gadget);
void Gadget::Reflect(TypeBuilder<Gadget>& t) {
    t.field("count", &Gadget::count);
    t.field("speed", &Gadget::speed);
    t.field("title", &Gadget::title);
    t.field("offset", &Gadget::offset);
    t.field("tint", &Gadget::tint);
    t.field("table", &Gadget::table);
    t.field("axles", &Gadget::axles);
    t.field("target", &Gadget::target);
    t.field("peer", &Gadget::peer);
    // A property stores nothing itself; reading and writing go through the two methods, so it
    // follows count.
    t.property("doubled", &Gadget::Doubled, &Gadget::SetDoubled);
    t.op("Bump", &Gadget::Bump);
    t.op("Add", &Gadget::Add);
    t.op("Sum", &Gadget::Sum);
    t.op("Rename", &Gadget::Rename);
    t.op("Point", &Gadget::Point);
    t.op("Store", &Gadget::Store);
}

class AutomationTest : public EngineTest {
protected:
    // Child Node is created before Off, and only Off is inactive. The type path test depends on
    // both.
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* root = GameObject::Create("Root");
        GameObject* child = GameObject::Create("Child Node");
        child->transform()->SetParent(root->transform());
        gadget = child->AddComponent<Gadget>();
        GameObject* off = GameObject::Create("Off");
        off->AddComponent<Gadget>();
        off->SetActive(false);
    }
    Gadget* gadget = nullptr;
};
}  // namespace

TEST_F(AutomationTest, GetAndSetFieldsOfEveryKind) {
    // Quotes keep a path with a space in one piece; the slash leads from parent to child.
    EXPECT_EQ(Run("get \"Root/Child Node\" Gadget count"), 0);
    Run("set \"Root/Child Node\" Gadget count 7");
    Run("set \"Root/Child Node\" Gadget title \"crate\"");
    Run("set \"Root/Child Node\" Gadget offset [4, 5, 6]");
    Run("set \"Root/Child Node\" Gadget tint \"#FF8000\"");
    Run("set \"Root/Child Node\" Gadget table [9, 8]");
    // Setting a list replaces it as a whole: one record is given, so the two default axles become
    // one.
    Run("set \"Root/Child Node\" Gadget axles [{\"torque\": 400, \"motor\": true}]");
    Run("set \"Root/Child Node\" Gadget target \"Root\"");
    // A component reference is also set by an object's path and finds the Gadget on it, even
    // though Off is inactive. It reads back as the path.
    Run("set \"Root/Child Node\" Gadget peer \"Off\"");
    EXPECT_EQ(gadget->count, 7);
    EXPECT_EQ(gadget->title, "crate");
    EXPECT_EQ(gadget->offset, Vector3(4, 5, 6));
    // Hex 80 is 128, so green is 128/255 and not exactly one half.
    EXPECT_EQ(gadget->tint, Color(1, 128 / 255.0f, 0));
    EXPECT_EQ(gadget->table, (std::vector<int>{9, 8}));
    ASSERT_EQ(gadget->axles.size(), 1u);
    EXPECT_FLOAT_EQ(gadget->axles[0].torque, 400);
    EXPECT_TRUE(gadget->axles[0].motor);
    EXPECT_EQ(gadget->target.get(), GameObject::Find("Root"));
    EXPECT_EQ(Run("get \"Root/Child Node\" Gadget peer"), "Off");
    EXPECT_EQ(Run("get \"Root/Child Node\" Gadget doubled"), 14);
    Run("set \"Root/Child Node\" Gadget target null");
    EXPECT_FALSE(gadget->target);
}

TEST_F(AutomationTest, BadValuesAndPathsAreErrorsThatSayWhat) {
    struct Case {
        std::string command, expected;
    };
    // 4294967297 is 2^32 + 1 and would wrap to 1 in a 32-bit int. 1e39 fits a double but not a
    // float, so it is refused when the field is set, while 1e999 is too big even for a double and
    // fails as the number is read. The values with 100000 brackets must be turned down by depth,
    // since walking them recursively could use up the stack.
    for (const Case& c : std::vector<Case>{
             {"set \"Root/Child Node\" Gadget count \"x\"", "expected an integer"},
             {"set \"Root/Child Node\" Gadget offset [1]", "expected an array of 2 to 3 numbers"},
             {"set \"Root/Child Node\" Gadget nothing 1", "Gadget has no field 'nothing'"},
             {"get Nowhere Gadget count", "no object at 'Nowhere'"},
             {"get Root Gadget count", "object 'Root' has no Gadget"},
             {"get Root Widget count", "unknown component type 'Widget'"},
             {"call \"Root/Child Node\" Gadget Add", "needs an argument"},
             {"call \"Root/Child Node\" Gadget Sum 3", "takes 2 arguments"},
             {"set \"Root/Child Node\" Gadget target \"Missing/Thing\"", "no object at 'Missing/Thing'"},
             {"set \"Root/Child Node\" Gadget peer \"Root\"", "object 'Root' has no Gadget"},
             {"frobnicate", "unknown command 'frobnicate'"},
             {"wait soon", "expected a number for seconds"},
             // An operation's own failure fails the command, so a script stops.
             {"call \"Root/Child Node\" Gadget Store true", "operation 'Store' failed: disk full"},
             // Beyond what the field's type holds: never wrapped or infinite.
             {"set \"Root/Child Node\" Gadget count 4294967297", "expected an integer from -2147483648 to 2147483647"},
             {"set \"Root/Child Node\" Gadget count 1e300", "expected an integer from"},
             {"set \"Root/Child Node\" Gadget count 2.5", "expected an integer"},
             {"set \"Root/Child Node\" Gadget speed 1e39", "expected a finite number"},
             {"set \"Root/Child Node\" Gadget speed 1e999", "number overflow"},
             {"set \"Root/Child Node\" Gadget offset [1e39, 0, 0]", "expected finite numbers"},
             {"set Root Transform position [0, 1e39, 0]", "expected finite numbers"},
             {"call \"Root/Child Node\" Gadget Add 4294967297", "expected an integer from"},
             {"frames 1e300", "frames needs a whole number from 0 to"},
             {"wait 1e300", "wait needs a number of seconds from 0 to"},
             {"log -1", "log needs a whole number"},
             // Nested without end: refused before anything walks it.
             {"set \"Root/Child Node\" Gadget table " + std::string(100000, '[') + std::string(100000, ']'),
              "nest deeper than 100"},
             {"call \"Root/Child Node\" Gadget Rename " + std::string(100000, '[') + std::string(100000, ']'),
              "nest deeper than 100"},
         }) {
        // Looks for a part of the message, so the wording around it may change.
        EXPECT_NE(RunFailing(c.command).find(c.expected), std::string::npos) << c.command;
    }
    // A refused command must leave the field alone; a wrapped or rounded value would show up here.
    EXPECT_EQ(gadget->count, 0);
}

// Null is the empty object reference; a Status that worked answers null.
TEST_F(AutomationTest, NullIsTheEmptyReferenceAndSuccessIsNull) {
    Run("call \"Root/Child Node\" Gadget Point \"Root\"");
    ASSERT_TRUE(gadget->target);
    EXPECT_EQ(Run("call \"Root/Child Node\" Gadget Point null"), nullptr);
    EXPECT_FALSE(gadget->target);
    EXPECT_EQ(Run("call \"Root/Child Node\" Gadget Store false"), nullptr);
}

// Every answer prints as JSON, whatever bytes the command or the log holds.
TEST_F(AutomationTest, AnswersPrintWhateverBytesTheyCarry) {
    // This test needs the answer object itself, whether the command worked or not, so it calls
    // Execute on an Automation of its own. The callback runs one frame of 1/60 s.
    Automation automation(Engine::Get(), 1.0 / 60.0, [] { Engine::Get().Frame(1.0 / 60.0); });
    Debug::Log("data folder '/home/\xff\xfe/forklift'");
    // The byte FF never occurs in valid UTF-8. It comes in as an object path, a field name and a
    // whole command, and through "log 5", which brings back the line logged above.
    for (const std::string line : {"get \xff Gadget count", "get \"Root/Child Node\" Gadget \xff", "log 5", "\xff"}) {
        const Json answer = automation.Execute(line);
        std::string printed;
        EXPECT_NO_THROW(printed = answer.dump()) << line;
        EXPECT_NE(printed.find("\"ok\""), std::string::npos);
    }
}

TEST_F(AutomationTest, CallsOperationsWithArgumentsAndReturnsResults) {
    Run("call \"Root/Child Node\" Gadget Bump");
    Run("call \"Root/Child Node\" Gadget Add 5");
    // A single argument may be given bare or in an array; both calls count, so Bump, 5 and 2 make
    // 8. Sum needs the array because it takes two.
    Run("call \"Root/Child Node\" Gadget Add [2]");
    EXPECT_EQ(gadget->count, 8);
    EXPECT_EQ(Run("call \"Root/Child Node\" Gadget Sum [20, 22]"), 42);
    Run("call \"Root/Child Node\" Gadget Rename \"hello world\"");
    EXPECT_EQ(gadget->title, "hello world");
    Run("call \"Root/Child Node\" Gadget Point \"Root\"");
    EXPECT_EQ(gadget->target.get(), GameObject::Find("Root"));
}

TEST_F(AutomationTest, TypePathsPreferActiveObjects) {
    // An @ path names a component type instead of a place in the scene and yields the object that
    // carries it.
    EXPECT_EQ(Run("get @Gadget GameObject name"), "Child Node");
    gadget->gameObject()->SetActive(false);
    // No active one left: the first inactive one answers.
    EXPECT_EQ(Run("get @Gadget GameObject name"), "Child Node");
    // The object is found although it is switched off, so the answer is its state and not an
    // error.
    EXPECT_EQ(Run("active @Gadget"), false);
    EXPECT_NE(RunFailing("get @Nothing GameObject name").find("unknown component type"), std::string::npos);
}

TEST_F(AutomationTest, GameObjectAndTransformAreAddressable) {
    EXPECT_EQ(Run("exists \"Root/Child Node\""), true);
    EXPECT_EQ(Run("exists \"Root/Nope\""), false);
    Run("set Root Transform position [10, 0, 5]");
    Run("set \"Root/Child Node\" Transform localPosition [0, 1, 0]");
    // The parent's position plus the local offset: (10, 0, 5) + (0, 1, 0).
    EXPECT_EQ(Run("get \"Root/Child Node\" Transform position"), Json::array({10.0, 1.0, 5.0}));
    Run("set Root Transform eulerAngles [0, 90, 0]");
    Json p = Run("get \"Root/Child Node\" Transform position");
    // The child sits straight above its parent, on the axis of the turn, so x stays 10 apart from
    // rounding.
    EXPECT_NEAR(p[0].get<double>(), 10, 1e-5);
    Run("set Root GameObject active false");
    // Switching the parent off makes the child inactive in the scene, but the child's own flag,
    // read next, stays true.
    EXPECT_EQ(Run("active \"Root/Child Node\""), false);
    EXPECT_EQ(Run("get \"Root/Child Node\" GameObject active"), true);
    Run("set Off GameObject tag \"Paleta\"");
    EXPECT_EQ(Run("get Off GameObject tag"), "Paleta");
    Json tree = Run("tree Root");
    EXPECT_EQ(tree["children"][0]["name"], "Child Node");
    EXPECT_EQ(tree["children"][0]["components"], Json::array({"Transform", "Gadget"}));
}

TEST_F(AutomationTest, WaitRunsFramesAlsoWhilePausedAndLogShowsRecentLines) {
    Time::SetTimeScale(0);
    // With the time scale at 0 game time stands still, so wait has to count unscaled time or it
    // would not end. 1.5 s at 60 frames a second are 90 frames.
    EXPECT_EQ(Run("wait 1.5"), 90);
    EXPECT_EQ(Run("time")["frame"], 90);
    EXPECT_EQ(Run("frames 3"), 3);
    Debug::Log("first line");
    Debug::Log("second line");
    // The two newest lines, the older one first.
    EXPECT_EQ(Run("log 2"), Json::array({"first line", "second line"}));
    // Quit only records the request, so the test can go on and read it.
    Run("quit");
    EXPECT_TRUE(automation->quitRequested());
}

TEST_F(AutomationTest, PreferencesPersistInTheDataFolder) {
    PlayerPrefs::SetInt("BestTimeSave", 93);
    PlayerPrefs::SetFloat("cameraForks", 0.5f);
    // Reloading between writing and reading makes the values come from storage rather than from
    // memory.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("BestTimeSave"), 93);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("cameraForks"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", -1), -1);
    PlayerPrefs::DeleteAll();
    // The second reload shows that the deletion was stored too; otherwise the old keys would come
    // back.
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("BestTimeSave"));
}

TEST_F(AutomationTest, OnlyWebPagesAreOpened) {
    EXPECT_TRUE(Application::OpenURL("https://example.org/forklift"));
    EXPECT_EQ(Application::lastOpenedURL(), "https://example.org/forklift");
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    // The right scheme is not enough: an address with quotes or spaces is refused as well.
    EXPECT_FALSE(Application::OpenURL("https://example.org/\"; rm -rf ~"));
    // Refused addresses are not recorded, so the last one accepted is still there.
    EXPECT_EQ(Application::lastOpenedURL(), "https://example.org/forklift");
}
