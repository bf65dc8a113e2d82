// One interface frame for a screen of 1,000 widgets (labels and sprites
// mixed, a tenth of them tweening): tweens, layout and the draw list as a
// window draws it; the same frame headless (no draw list); and a screen that
// stands still.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UISystem.h"

namespace {
void BuildScreen(int widgets, bool tweens) {
    GameObject* root = GameObject::Create("UI Root");
    root->AddComponent<UIRoot>();
    for (int i = 0; i < widgets; ++i) {
        GameObject* go = GameObject::Create("W" + std::to_string(i));
        go->transform()->SetParent(root->transform(), false);
        go->transform()->SetLocalPosition({static_cast<float>(i % 40) * 45 - 900, static_cast<float>(i / 40) * 40 - 500, 0});
        if (i % 2 == 0) {
            auto* label = go->AddComponent<UILabel>();
            label->width = 160;
            label->height = 36;
            label->fontSize = 28;
            label->text = "Pallets " + std::to_string(i % 17) + "/17";
        } else {
            auto* sprite = go->AddComponent<UISprite>();
            sprite->spriteName = i % 3 ? "button" : "star_filled";
            sprite->type = i % 3 ? UISprite::Type::Sliced : UISprite::Type::Simple;
            sprite->width = 120;
            sprite->height = 60;
        }
        if (tweens && i % 10 == 0) {
            TweenPosition* t = TweenPosition::Begin(*go, 1000, {0, 0, 0});
            t->style = UITweener::Style::PingPong;
        }
    }
}

// `drawn`: the renderer asks for the list every frame, as in a window.
void InterfaceFrame(benchmark::State& state, bool tweens, bool drawn) {
    LogCapture::SetEcho(false);
    Screen::SetSize(1920, 1080);
    EngineOptions options;
    options.headless = true;
    Engine engine(options);
    BuildScreen(1000, tweens);
    UISystem* ui = engine.GetSystem<UISystem>();
    engine.Frame(1.0 / 60);  // glyphs rasterised, atlas loaded
    ui->drawList();
    for (auto _ : state) {
        ui->OnAfterLateUpdate();
        if (drawn) benchmark::DoNotOptimize(ui->drawList().vertices.data());
    }
    state.counters["quads"] = static_cast<double>(ui->drawList().vertices.size() / 4);
}

void BM_InterfaceFrame1000Widgets(benchmark::State& state) { InterfaceFrame(state, true, true); }
void BM_InterfaceFrame1000WidgetsHeadless(benchmark::State& state) { InterfaceFrame(state, true, false); }
void BM_InterfaceFrame1000WidgetsStill(benchmark::State& state) { InterfaceFrame(state, false, true); }
BENCHMARK(BM_InterfaceFrame1000Widgets)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InterfaceFrame1000WidgetsHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InterfaceFrame1000WidgetsStill)->Unit(benchmark::kMicrosecond);
}  // namespace
