// Feeds arbitrary command lines to the automation interface over a small
// scene of real components. Every line must get one answer that prints as
// JSON; no line may crash the game or make it loop without end. Loading
// other scenes and quitting are left out (they are covered elsewhere and
// would end the run).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzEngine.h"
#include "platform/automation/Automation.h"
#include "platform/engine/SceneLoader.h"

namespace {
// A handful of frames per input is enough to run what a line changed; more
// would only make the fuzzer slow, so further frames do nothing.
constexpr int kFramesPerInput = 30;
int framesLeft = 0;

const bool kRoom = [] {
    SceneLibrary::AddProvider([](std::string_view name) -> std::optional<Result<SceneSource>> {
        if (name != "fuzz-room") return std::nullopt;
        Result<Json> doc = ParseJsonText(R"({"objects": [
            {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
            {"name": "Crate", "position": [0, 2, 0], "components": ["Rigidbody", "BoxCollider"],
             "children": [{"name": "Label", "tag": "Paleta"}]}
        ]})", "fuzz-room");
        if (!doc.ok()) std::abort();
        return Result<SceneSource>(SceneSource{std::move(*doc), "fuzz-room"});
    });
    return true;
}();

bool LeftOut(std::string_view line) {
    CommandArgs args(line);
    const std::optional<std::string> command = args.OptionalWord();
    return command && (*command == "load" || *command == "quit");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine& engine = fuzz::TheEngine();
    if (!engine.LoadSceneNow("fuzz-room", LoadSceneMode::Single).ok()) std::abort();
    framesLeft = kFramesPerInput;
    Automation automation(engine, 1.0 / 60.0, [&engine] {
        if (framesLeft-- > 0) engine.Frame(1.0 / 60.0);
    });
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty() || LeftOut(line)) continue;
        const Json answer = automation.Execute(line);
        // What the runner prints; it must never throw.
        if (answer.dump().empty() || !answer.contains("ok")) std::abort();
    }
    fuzz::ForgetLog();
    return 0;
}
