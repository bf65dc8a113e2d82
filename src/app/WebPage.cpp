#include "app/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "autopilot/AutopilotRun.h"
#include "platform/automation/Automation.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/UI.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIWidget.h"

namespace {
Automation* g_automation = nullptr;
std::function<void()> g_runFrame;
bool g_running = true;
bool* g_fixedTime = nullptr;
std::optional<AutopilotRun::Request> g_autoplay;

void OneFrame() {
    if (!g_running) return;
    g_runFrame();
    if (g_automation->engine().quitRequested()) emscripten_cancel_main_loop();
}

// "autoplay start LEVEL[:DIFFICULTY]" puts the autopilot into the level;
// "autoplay result" says whether it is over and, once it is, how it went.
// Frames in between come from "frames N" or the page's own loop.
// Screen pixels (origin bottom left) to the page's CSS pixels on the canvas.
Json PagePoint(Vector2 pixels) {
    double cssWidth = 1, cssHeight = 1;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const double sx = cssWidth / std::max(1, Screen::width()), sy = cssHeight / std::max(1, Screen::height());
    return {{"x", pixels.x * sx}, {"y", (Screen::height() - pixels.y) * sy}};
}

// The on-screen driving controls first, then any other widget a finger may press.
int ControlRank(GameObject& go) {
    static const char* kControls[] = {"PedalTravel", "SteeringWheel", "ForwardButton"};
    for (const char* type : kControls)
        if (Automation::FindComponent(go, type).ok()) return 0;
    return 1;
}

// "touch-targets": the widgets a finger would press, found by touching the
// screen on a grid of points, each with the middle of the points that press
// it (in page coordinates), driving controls first.
Result<Json> TouchTargets(Automation&, CommandArgs&) {
    UISystem* ui = UI::System();
    if (!ui) return MakeError("the interface system is not running");
    ui->Layout();
    constexpr float kStep = 12;
    std::vector<std::pair<UIWidget*, std::pair<Vector2, int>>> hits;
    for (float y = kStep / 2; y < Screen::height(); y += kStep) {
        for (float x = kStep / 2; x < Screen::width(); x += kStep) {
            UIWidget* pressed = ui->HitTest({x, y});
            if (!pressed) continue;
            auto it = std::find_if(hits.begin(), hits.end(), [&](const auto& h) { return h.first == pressed; });
            if (it == hits.end()) it = hits.insert(hits.end(), {pressed, {Vector2(), 0}});
            it->second.first = it->second.first + Vector2(x, y);
            ++it->second.second;
        }
    }
    std::vector<std::pair<int, Json>> found;
    for (const auto& [pressed, sum] : hits) {
        Json target = PagePoint(sum.first * (1.0f / sum.second));
        target["path"] = pressed->gameObject()->Path();
        int rank = 1;
        for (Transform* t = pressed->gameObject()->transform(); t && rank; t = t->parent())
            rank = std::min(rank, ControlRank(*t->gameObject()));
        found.emplace_back(rank, target);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Json out = Json::array();
    for (auto& [rank, target] : found) out.push_back(target);
    return out;
}

// "held": the widget under each finger on the screen now (null: none).
Result<Json> Held(Automation&, CommandArgs&) {
    UISystem* ui = UI::System();
    if (!ui) return MakeError("the interface system is not running");
    Json out = Json::array();
    for (const Touch& touch : Input::touches()) {
        if (touch.fromMouse) continue;
        UIWidget* widget = ui->HitTest(touch.position);
        out.push_back(widget ? Json(widget->gameObject()->Path()) : Json(nullptr));
    }
    return out;
}

const bool kRegistered = [] {
    Automation::RegisterCommand("touch-targets", TouchTargets);
    Automation::RegisterCommand("held", Held);
    Automation::RegisterCommand("autoplay", [](Automation& automation, CommandArgs& args) -> Result<Json> {
        Result<std::string> what = args.Word("start or result");
        if (!what.ok()) return MakeError(what.error());
        if (*what == "start") {
            Result<std::string> level = args.Word("level");
            if (!level.ok()) return MakeError(level.error());
            Result<AutopilotRun::Request> request = AutopilotRun::Parse(*level);
            if (!request.ok()) return MakeError(request.error());
            request->showLabel = true;
            Status begun = AutopilotRun::Begin(automation.engine(), *request);
            if (!begun.ok()) return MakeError(begun.error());
            g_autoplay = *request;
            return Json(true);
        }
        if (*what == "result") {
            if (!g_autoplay) return MakeError("no autoplay was started");
            Json answer = {{"over", AutopilotRun::Over()}};
            if (AutopilotRun::Over()) answer["result"] = AutopilotRun::Read(*g_autoplay).ToJson();
            return answer;
        }
        return MakeError("autoplay takes start or result, got '" + *what + "'");
    });
    return true;
}();
}  // namespace

extern "C" {
// One automation command; the answer is JSON text, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* forklift_command(const char* line) {
    static std::string answer;
    if (!g_automation) return "{\"ok\":false,\"error\":\"the game has not started\"}";
    answer = g_automation->Execute(line).dump();
    return answer.c_str();
}

// Stops or restarts the frames of the animation frame: tests stop them and
// step the game with "frames N" at the fixed frame time instead.
EMSCRIPTEN_KEEPALIVE void forklift_set_running(int running) {
    g_running = running != 0;
    if (g_fixedTime) *g_fixedTime = !g_running;
}
}

namespace WebPage {
void Run(Automation& automation, std::function<void()> runFrame, bool& fixedTime) {
    g_automation = &automation;
    g_fixedTime = &fixedTime;
    g_runFrame = std::move(runFrame);
    EM_ASM({
        if (Module.onGameStarted) Module.onGameStarted();
    });
    emscripten_set_main_loop(OneFrame, 0, 1);
    std::abort();  // not reached: the browser owns the loop
}
}  // namespace WebPage
