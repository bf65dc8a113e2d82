/*
 * Drives a signal through connect, emit and disconnect and compares what the handlers recorded
 * with an exact list, so order, missing calls and extra calls all show. Two tests use component
 * receivers and their object lifetimes, one destroys the emitter instead, and the others connect
 * plain lambdas that change the signal from inside an emit. Component receivers append to one log
 * owned by the fixture, which has to outlive the emits because they hold a raw pointer to it.
 */
#include "core/Signal.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "support/EngineTest.h"

namespace {
// A receiver that writes what it hears into a shared log.
class Listener : public Behaviour {
    COMPONENT(Listener)
public:
    std::string label;
    std::vector<std::string>* log = nullptr;
    // Label and value become one entry, so "a" hearing 1 logs "a1". The log pointer is used
    // unchecked, so it must be set before the first emit.
    void Hear(int value) { log->push_back(label + std::to_string(value)); }
};
REGISTER_COMPONENT(Listener);
void Listener::Reflect(TypeBuilder<Listener>&) {}

// An emitter that owns its signal, as a level object does.
class Announcer : public Behaviour {
    COMPONENT(Announcer)
public:
    Signal<int> said;
};
REGISTER_COMPONENT(Announcer);
void Announcer::Reflect(TypeBuilder<Announcer>&) {}

class SignalTest : public EngineTest {
protected:
    Listener* MakeListener(const std::string& label) {
        Listener* l = GameObject::Create(label)->AddComponent<Listener>();
        l->label = label;
        l->log = &log;
        return l;
    }
    std::vector<std::string> log;
};

TEST_F(SignalTest, HandlersHearEveryEmitInConnectOrderUntilDisconnected) {
    Signal<int> signal;
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    SignalConnection ca = signal.Connect(a, &Listener::Hear);
    signal.Connect(b, &Listener::Hear);
    signal.Emit(1);
    // Cut between the two emits, so "a2" must be missing and one connection remains of two.
    ca.Disconnect();
    EXPECT_FALSE(ca.connected());
    signal.Emit(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(signal.ConnectionCount(), 1u);
}

TEST_F(SignalTest, AReceiverIsNotCalledFromTheMomentItIsDestroyed) {
    Signal<int> signal;
    Listener* gone = MakeListener("gone");
    Listener* stays = MakeListener("stays");
    SignalConnection c = signal.Connect(gone, &Listener::Hear);
    signal.Connect(stays, &Listener::Hear);
    Destroy(gone->gameObject());  // freed only at the end of the frame
    // This emit falls between Destroy and the end of the frame, so being marked as destroyed must
    // already silence the receiver.
    signal.Emit(1);
    Frames(1);
    signal.Emit(2);
    EXPECT_EQ(log, (std::vector<std::string>{"stays1", "stays2"}));
    EXPECT_EQ(signal.ConnectionCount(), 1u);
    EXPECT_FALSE(c.connected());
}

TEST_F(SignalTest, AConnectionOutlivesItsEmitterSafely) {
    Announcer* announcer = GameObject::Create("announcer")->AddComponent<Announcer>();
    Listener* l = MakeListener("l");
    // The handle lives in the test while the signal dies with the announcer's object.
    SignalConnection c = announcer->said.Connect(l, &Listener::Hear);
    announcer->said.Emit(7);
    Destroy(announcer->gameObject());
    Frames(1);
    EXPECT_FALSE(c.connected());
    c.Disconnect();  // the signal is gone: nothing to touch
    EXPECT_EQ(log, (std::vector<std::string>{"l7"}));
}

TEST_F(SignalTest, DisconnectingAndConnectingWhileEmitting) {
    Signal<int> signal;
    // Declared before the lambdas, which capture them by reference and use them during the emit.
    SignalConnection self, later;
    std::vector<std::string> heard;
    self = signal.Connect(nullptr, [&](int v) {
        heard.push_back("once" + std::to_string(v));
        self.Disconnect();
    });
    signal.Connect(nullptr, [&](int v) {
        heard.push_back("cutter" + std::to_string(v));
        later.Disconnect();
        // Connected in the middle of Emit(1), the new handler hears nothing until Emit(2), hence
        // "new2" but no "new1".
        if (v == 1) signal.Connect(nullptr, [&](int w) { heard.push_back("new" + std::to_string(w)); });
    });
    later = signal.Connect(nullptr, [&](int v) { heard.push_back("later" + std::to_string(v)); });
    signal.Emit(1);
    signal.Emit(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"once1", "cutter1", "cutter2", "new2"}));
    EXPECT_EQ(signal.ConnectionCount(), 2u);
}

TEST_F(SignalTest, AHandlerMayEmitAgainAndDestroyItsReceiver) {
    Signal<int> signal;
    Listener* l = MakeListener("l");
    std::vector<int> outer;
    signal.Connect(nullptr, [&](int v) {
        outer.push_back(v);
        if (v == 1) {
            Destroy(l->gameObject());
            // The nested emit finishes before the outer one reaches the listener, which by then is
            // destroyed for both. The test on 1 ends the recursion.
            signal.Emit(2);
        }
    });
    signal.Connect(l, &Listener::Hear);
    signal.Emit(1);
    EXPECT_EQ(outer, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.empty());
}
}  // namespace
