/*
 * Checks delayed calls and coroutines against the game clock, moved on in frames of 1/60 s. Timed
 * counts its calls and notes the time at which its sequences resume and end, and the tests compare
 * these with the time at the start. Both kinds of waiting follow scaled time and stand still at
 * scale zero. They differ on an inactive object: repeating calls go on there, while sequences
 * stop.
 */
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "support/EngineTest.h"

namespace {
class Timed : public Behaviour {
    COMPONENT(Timed)
public:
    int calls = 0;
    int ticks = 0;
    bool finished = false;
    double finishedAt = -1;
    std::vector<double> resumedAt;

    void Ding() { ++calls; }
    void Tick() { ++ticks; }

    Coroutine FiveShortWaits() {
        for (int i = 0; i < 5; ++i) {
            // 0.2 s is 12 frames, so five waits end 60 frames after the start, provided that no
            // wait slips by a frame.
            co_await WaitForSeconds{0.2f};
            resumedAt.push_back(Time::time());
        }
        finished = true;
        finishedAt = Time::time();
    }
    Coroutine Inner() {
        co_await NextFrame{};
        co_await WaitForSeconds{0.5f};
    }
    Coroutine Outer() {
        // Goes on only when Inner has ended, one frame and half a second later.
        co_await Inner();
        co_await Inner();
        finished = true;
        finishedAt = Time::time();
    }
    Coroutine SelfDeactivate() {
        co_await NextFrame{};
        // The body still runs on to the next co_await; it is the resuming after it that no longer
        // happens.
        gameObject()->SetActive(false);
        co_await NextFrame{};
        finished = true;  // never reached: deactivation stops the sequence
    }
};
REGISTER_COMPONENT(Timed);
// Invoke and InvokeRepeating take a method's name as text, and these entries tie the names to the
// methods.
void Timed::Reflect(TypeBuilder<Timed>& t) {
    t.op("Ding", &Timed::Ding);
    t.op("Tick", &Timed::Tick);
}

Timed* MakeTimed() { return GameObject::Create("timed")->AddComponent<Timed>(); }
}  // namespace

using TimingTest = EngineTest;

TEST_F(TimingTest, DelayedCallWaitsForScaledTimeAndCanBeCancelledByName) {
    Timed* t = MakeTimed();
    t->Invoke("Ding", 1.0f);
    EXPECT_TRUE(t->IsInvoking("Ding"));
    Time::SetTimeScale(0);
    Seconds(5);
    EXPECT_EQ(t->calls, 0);
    Time::SetTimeScale(1);
    // 0.98 s and then 0.05 s bracket the due time of 1 s, so neither an early nor a late call
    // passes.
    Seconds(0.98);
    EXPECT_EQ(t->calls, 0);
    Seconds(0.05);
    EXPECT_EQ(t->calls, 1);
    EXPECT_FALSE(t->IsInvoking("Ding"));

    t->Invoke("Ding", 1.0f);
    t->CancelInvoke("Ding");
    Seconds(2);
    EXPECT_EQ(t->calls, 1);
}

TEST_F(TimingTest, RepeatingCallsKeepRunningOnAnInactiveObject) {
    Timed* t = MakeTimed();
    t->InvokeRepeating("Tick", 0.5f, 0.5f);
    t->gameObject()->SetActive(false);
    // Ticks fall due at 0.5, 1.0, 1.5 and 2.0 s, which makes four; the extra 0.01 s keeps the last
    // one clear of rounding.
    Seconds(2.01);
    EXPECT_EQ(t->ticks, 4);
    // Without a name it cancels whatever is pending on this behaviour.
    t->CancelInvoke();
    Seconds(1);
    EXPECT_EQ(t->ticks, 4);
}

TEST_F(TimingTest, UnknownDelayedCallIsLoggedAndIgnored) {
    Timed* t = MakeTimed();
    t->Invoke("NoSuchThing", 0.1f);
    // No frame has run yet: the unknown name is turned down by Invoke itself, not when the delay
    // ends.
    EXPECT_FALSE(t->IsInvoking("NoSuchThing"));
    EXPECT_TRUE(LogCapture::Contains("Trying to Invoke method: Timed.NoSuchThing couldn't be called."));
}

TEST_F(TimingTest, CoroutineWaitingFiveTimesTwoTenthsEndsAfterOneSecond) {
    Timed* t = MakeTimed();
    Frames(1);
    double start = Time::time();
    t->StartCoroutine(t->FiveShortWaits());
    Time::SetTimeScale(0);
    Seconds(3);
    EXPECT_TRUE(t->resumedAt.empty());
    Time::SetTimeScale(1);
    // Stops just short of the full second, so the one frame that follows must finish the sequence.
    Seconds(0.99);
    EXPECT_FALSE(t->finished);
    Frames(1);
    EXPECT_TRUE(t->finished);
    EXPECT_NEAR(t->finishedAt - start, 1.0, 1e-6);
    ASSERT_EQ(t->resumedAt.size(), 5u);
    EXPECT_NEAR(t->resumedAt[0] - start, 0.2, 1e-6);
}

TEST_F(TimingTest, NestedSequencesRunToTheirEndInsideTheOuterOne) {
    Timed* t = MakeTimed();
    Frames(1);
    double start = Time::time();
    t->StartCoroutine(t->Outer());
    Seconds(1.0);
    // The two extra frames put the end at about 1.033 s, so after 1.0 s it must still be waiting.
    EXPECT_FALSE(t->finished);
    Seconds(0.1);
    EXPECT_TRUE(t->finished);
    // Two frames of NextFrame and two half seconds.
    EXPECT_NEAR(t->finishedAt - start, 2.0 / 60.0 + 1.0, 1e-6);
}

TEST_F(TimingTest, DeactivationStopsSequencesButDisablingDoesNot) {
    Timed* a = MakeTimed();
    a->StartCoroutine(a->SelfDeactivate());
    Frames(5);
    EXPECT_FALSE(a->finished);
    // Activating the object again does not revive a sequence that deactivation stopped.
    a->gameObject()->SetActive(true);
    Frames(5);
    EXPECT_FALSE(a->finished);

    Timed* b = MakeTimed();
    b->StartCoroutine(b->FiveShortWaits());
    b->SetEnabled(false);
    Seconds(1.1);
    EXPECT_TRUE(b->finished);

    Timed* c = MakeTimed();
    c->StartCoroutine(c->FiveShortWaits());
    Destroy(c->gameObject());
    Seconds(1.1);  // the frame of the sequence is freed with its owner
    // b's object bears this name too and is still there; the lookup gives the one made first.
    EXPECT_EQ(GameObject::Find("timed"), a->gameObject());
}

TEST_F(TimingTest, SequenceCannotStartOnAnInactiveObject) {
    Timed* t = MakeTimed();
    t->gameObject()->SetActive(false);
    // Zero stands for a sequence that was not started.
    EXPECT_EQ(t->StartCoroutine(t->FiveShortWaits()), 0u);
    EXPECT_TRUE(LogCapture::Contains("Coroutine couldn't be started because the game object 'timed' is inactive!"));
}
