// One engine frame of 1,000 idle behaviours that have Update and
// FixedUpdate, beside a bare loop calling the same virtual functions on the
// same objects. The frame time is 0.02 s, so every frame holds one fixed step.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {
class Idle : public Behaviour {
    COMPONENT(Idle)
public:
    int updates = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++updates; }
};
REGISTER_COMPONENT(Idle);
void Idle::Reflect(TypeBuilder<Idle>&) {}

constexpr int kBehaviours = 1000;

struct World {
    std::unique_ptr<Engine> engine;
    std::vector<Behaviour*> behaviours;
    World() {
        LogCapture::SetEcho(false);
        engine = std::make_unique<Engine>();
        for (int i = 0; i < kBehaviours; ++i) {
            behaviours.push_back(GameObject::Create("idle")->AddComponent<Idle>());
        }
        engine->Frame(0.02);  // every behaviour has started
    }
};

void BM_EngineFrame(benchmark::State& state) {
    World world;
    for (auto _ : state) world.engine->Frame(0.02);
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_EngineFrame);

void BM_BareVirtualLoop(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        for (Behaviour* b : world.behaviours) b->FixedUpdate();
        for (Behaviour* b : world.behaviours) b->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_BareVirtualLoop);
}  // namespace
