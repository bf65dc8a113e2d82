// What one run of the game keeps outside its scenes: the configuration, the
// language table, the preferences, the scene singletons and whatever else a
// run fills as it goes. A new engine starts a new run: each value is made
// on first use, and they all go together when an engine is created and when
// it goes, so the next run (each test) starts clean without anyone
// resetting them one by one.
//
// Registries that code fills once at start-up (component types, scene
// providers, engine modules, automation commands, mesh builders) and caches
// of files that do not change (fonts, atlases, scene sources) are not run
// state and stay where they are.
#pragma once
#include <functional>
#include <memory>

namespace EngineContext {
namespace detail {
void AddSlot(std::function<void()> clear);
}  // namespace detail

// The run's T, made on first use.
template <typename T>
T& Get() {
    static std::unique_ptr<T>* const slot = [] {
        static std::unique_ptr<T> value;
        detail::AddSlot([] { value.reset(); });
        return &value;
    }();
    if (!*slot) *slot = std::make_unique<T>();
    return **slot;
}

// Ends the run's values, the last kind made first.
void Reset();
}  // namespace EngineContext
