// Every scene-singleton type registers a reset of its shared values here;
// a new engine (a new run, as in each test) starts them afresh.
#pragma once
#include <functional>

namespace SingletonRegistry {
void AddReset(std::function<void()> reset);
void ResetAll();
}  // namespace SingletonRegistry
