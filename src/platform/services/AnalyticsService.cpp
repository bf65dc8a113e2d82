/*
 * Notes in one shared state that analytics started and for which environment; beyond that it only
 * writes a log line. Initialize calls `done` before it returns, and a refusal leaves the state as
 * it was.
 */
#include "platform/services/AnalyticsService.h"

#include "platform/core/Config.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace {
struct State {
    bool started = false;
    std::string environment;
};
State& S() {
    static State s;
    return s;
}
// Puts the state back to its defaults when the engine runs the module, so started() is false until
// the next Initialize.
const bool kReset = [] {
    Engine::RegisterModule(7, [](Engine&) { S() = State{}; });
    return true;
}();
}  // namespace

namespace Analytics {
void Initialize(const Options& options, std::function<void(const std::string& error)> done) {
    if (!Config::GetBool("analytics.enabled", true)) {
        if (done) done("analytics is switched off in the configuration");
        return;
    }
    if (options.environment.empty()) {
        if (done) done("no analytics environment given");
        return;
    }
    S().started = true;
    S().environment = options.environment;
    Debug::Log("Analytics started (environment " + options.environment + ")");
    if (done) done("");
}
bool started() { return S().started; }
const std::string& environment() { return S().environment; }
}  // namespace Analytics
