// The renderer's automation commands:
//   render ui on|off   draws the interface over the 3D views or leaves it
//                      out (the 3D views' own cost, for the benchmarks)
//   render probe       starts choosing the quality from the frames to come
//   render quality [N] the engine's quality level (set to N first) and
//                      whether the choice runs
//   render stats       what the last frame drew (cameras, items, draws, shadows,
//                      render-texture pictures kept because nothing changed)
#include "platform/automation/Automation.h"
#include "platform/graphics/RenderSystem.h"

namespace {
Json StatsJson(const RenderStats& s) {
    return Json{{"cameras", s.cameras},         {"itemsSubmitted", s.itemsSubmitted},
                {"itemsVisible", s.itemsVisible}, {"drawCalls", s.drawCalls},
                {"shadowCasters", s.shadowCasters}, {"shadowPasses", s.shadowPasses},
                {"uiCommands", s.uiCommands},     {"uiTriangles", s.uiTriangles}};
}

Result<Json> Render(Automation&, CommandArgs& args) {
    RenderSystem* rs = RenderSystem::Get();
    if (!rs || !rs->renderer()) return MakeError("the render system is not running");
    Result<std::string> what = args.Word("what: ui or stats");
    if (!what.ok()) return MakeError(what.error());
    if (*what == "stats") {
        Json stats = StatsJson(rs->renderer()->stats());
        stats["keptPictures"] = rs->keptPictures();
        return stats;
    }
    if (*what == "probe") {
        rs->ProbeQuality(nullptr);
        return Json(rs->probingQuality());
    }
    if (*what == "quality") {
        if (!args.empty()) {
            Result<double> level = args.Number("quality level 0 to 3");
            if (!level.ok()) return MakeError(level.error());
            Engine::Get().SetQualityLevel(static_cast<int>(*level));
        }
        return Json{{"level", Engine::Get().qualityLevel()}, {"probing", rs->probingQuality()}};
    }
    if (*what != "ui") return MakeError("render: unknown '" + *what + "' (ui on|off, probe, quality, stats)");
    Result<std::string> state = args.Word("on or off");
    if (!state.ok()) return MakeError(state.error());
    if (*state != "on" && *state != "off") return MakeError("render ui: '" + *state + "' is neither on nor off");
    rs->SetDrawUI(*state == "on");
    return Json(*state == "on");
}

const bool registered = [] {
    Automation::RegisterCommand("render", Render);
    return true;
}();
}  // namespace
