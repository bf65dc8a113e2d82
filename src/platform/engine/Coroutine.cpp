/*
 * Links nested sequences into one chain under a shared root and records there what the innermost
 * one waits for. Awaiting a child hands it the root and jumps into it; its end jumps back to the
 * parent. A wait stores the leaf and its condition, then tells the engine.
 */
#include "platform/engine/Coroutine.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

std::coroutine_handle<> Coroutine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // After a failure the parents are not resumed, so they never see the child's exception.
    if (p.continuation && !(p.root && p.root->failed)) return p.continuation;
    if (p.root) p.root->done = true;
    return std::noop_coroutine();
}

void Coroutine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Exception in a coroutine: ") + e.what());
    } catch (...) {
        Debug::LogError("Exception in a coroutine");
    }
    if (root) {
        root->failed = true;
        root->done = true;
    }
}

std::coroutine_handle<> Coroutine::Awaiter::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    // The child starts suspended, so the root is in place before its first wait looks for it.
    child.promise().root = parent.promise().root;
    child.promise().continuation = parent;
    return child;
}

namespace detail {
void SuspendOn(std::coroutine_handle<Coroutine::promise_type> h, WaitKind kind, double seconds) {
    CoroutineRoot* root = h.promise().root;
    if (!root) return;
    Engine& engine = Engine::Get();
    root->leaf = h;
    root->wait = kind;
    if (kind == WaitKind::RealTime) {
        root->until = engine.unscaledTime() + seconds;
    } else {
        // At scaled time 10, a wait of 0.5 seconds ends at 10.5. Frame-based waits pass 0.
        root->until = engine.time() + seconds;
    }
    engine.SuspendCurrent(*root);
}

void SuspendOnPredicate(std::coroutine_handle<Coroutine::promise_type> h, std::function<bool()> predicate,
                        bool waitWhile) {
    CoroutineRoot* root = h.promise().root;
    if (!root) return;
    root->leaf = h;
    root->wait = WaitKind::Predicate;
    root->predicate = std::move(predicate);
    root->waitWhile = waitWhile;
    Engine::Get().SuspendCurrent(*root);
}
}  // namespace detail
