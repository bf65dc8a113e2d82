// A typed signal: an emitter announces something (a pallet delivered, a
// crash, a letter) and the receivers that connected a handler hear it, in the
// order they connected.
//
// Each connection keeps its receiver as a weak reference: a receiver that is
// destroyed (already from the moment Destroy is called) is never called
// again, and its connection is dropped at the next emit. The signal belongs
// to its emitter; when the emitter goes, its connections go with it, and a
// `SignalConnection` a receiver kept reads as disconnected.
//
// Handlers may disconnect themselves or others while the signal is being
// emitted (a disconnected handler that has not run yet does not run), and
// may connect new handlers (those hear the next emit, not this one).
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace SignalDetail {
struct SlotState {
    bool live = true;
};
}  // namespace SignalDetail

// What Connect answers: lets the receiver end its connection early. Safe to
// keep and use after the signal itself is gone.
class SignalConnection {
public:
    SignalConnection() = default;
    explicit SignalConnection(std::weak_ptr<SignalDetail::SlotState> state) : state_(std::move(state)) {}

    void Disconnect() {
        if (std::shared_ptr<SignalDetail::SlotState> s = state_.lock()) s->live = false;
        state_.reset();
    }
    bool connected() const {
        std::shared_ptr<SignalDetail::SlotState> s = state_.lock();
        return s && s->live;
    }

private:
    std::weak_ptr<SignalDetail::SlotState> state_;
};

template <typename... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // `receiver` owns the handler: once it is destroyed the handler no longer
    // runs. A null receiver keeps the handler for as long as the signal lives.
    SignalConnection Connect(const Object* receiver, Handler handler) {
        Slot slot;
        slot.state = std::make_shared<SignalDetail::SlotState>();
        slot.handler = std::make_shared<Handler>(std::move(handler));
        if (receiver) {
            slot.receiver = Ref<const Object>(receiver);
            slot.hasReceiver = true;
        }
        SignalConnection connection(slot.state);
        slots_.push_back(std::move(slot));
        return connection;
    }

    // A receiver's own operation as the handler.
    template <typename R, typename... P>
    SignalConnection Connect(R* receiver, void (R::*method)(P...)) {
        return Connect(receiver, [receiver, method](Args... args) { (receiver->*method)(args...); });
    }

    void Emit(Args... args) {
        ++emitting_;
        const size_t count = slots_.size();  // handlers connected from here on wait for the next emit
        for (size_t i = 0; i < count; ++i) {
            if (!Live(slots_[i])) continue;
            // The slot list may grow while the handler runs; the handler itself
            // stays put.
            std::shared_ptr<Handler> handler = slots_[i].handler;
            (*handler)(args...);
        }
        if (--emitting_ == 0) Prune();
    }

    // Connections whose receiver is still there and that were not ended.
    size_t ConnectionCount() const {
        size_t n = 0;
        for (const Slot& slot : slots_) n += Live(slot) ? 1 : 0;
        return n;
    }

    void DisconnectAll() {
        for (Slot& slot : slots_) slot.state->live = false;
        if (emitting_ == 0) slots_.clear();
    }

private:
    struct Slot {
        std::shared_ptr<SignalDetail::SlotState> state;
        std::shared_ptr<Handler> handler;
        Ref<const Object> receiver;
        bool hasReceiver = false;
    };

    static bool Live(const Slot& slot) {
        if (!slot.state->live) return false;
        if (!slot.hasReceiver) return true;
        const Object* receiver = slot.receiver.get();
        return receiver && !receiver->IsDestroying();
    }

    void Prune() {
        std::erase_if(slots_, [](const Slot& slot) { return !Live(slot); });
    }

    std::vector<Slot> slots_;
    int emitting_ = 0;
};
