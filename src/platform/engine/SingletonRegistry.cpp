/*
 * Keeps one list of reset callbacks, created on first use so static initialisers can register, and
 * runs them in order.
 */
#include "platform/engine/SingletonRegistry.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

namespace SingletonRegistry {
void AddReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }
void ResetAll() {
    for (auto& r : Resets()) r();
}
}  // namespace SingletonRegistry
