// Loading a generated 2,000-object scene from JSON text, and instantiating a template of it object by
// object. Goal: at most 5 microseconds per instantiated object.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/reflect/registry.h"
#include "platform/scene/scene.h"

namespace {

struct Spin : core::Component {
    float speed = 90;
    int coins = 1;
    std::string label = "coin";
    core::Ref<core::Object> target;
    static void describe(reflect::Type<Spin>& t)
    {
        t.field("speed", &Spin::speed)
            .field("coins", &Spin::coins)
            .field("label", &Spin::label)
            .field("target", &Spin::target);
    }
};

// 200 groups of 10: a parent with nine children, each with a component whose reference points at the
// group's parent.
std::string generatedScene(int groups)
{
    nlohmann::json objects = nlohmann::json::array();
    for (int g = 0; g < groups; ++g) {
        // (std::string("G") + ..., not "G" + ...: GCC 12 -O3 warns falsely about the latter.)
        std::string name = std::string("G").append(std::to_string(g));
        nlohmann::json children = nlohmann::json::array();
        for (int c = 0; c < 9; ++c)
            children.push_back(
                {{"name", std::string("C").append(std::to_string(c))},
                 {"position", {0, c}},
                 {"components",
                  {{{"type", "Spin"}, {"speed", 45.5}, {"coins", 2}, {"label", "x"}, {"target", name}}}}});
        objects.push_back({{"name", name}, {"position", {g, 0}}, {"tag", "group"}, {"children", children}});
    }
    return nlohmann::json{{"objects", objects}}.dump();
}

void BM_LoadScene2000(benchmark::State& state)
{
    core::Engine engine;
    reflect::registerType<Spin>("Spin");
    const std::string text = generatedScene(200);
    for (auto _ : state) {
        scene::loadText(engine.world(), text, "generated.json");
        state.PauseTiming();
        engine.world().clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_LoadScene2000)->Unit(benchmark::kMillisecond);

void BM_Instantiate2000(benchmark::State& state)
{
    core::Engine engine;
    reflect::registerType<Spin>("Spin");
    core::World library(false);
    library.beginBatch();
    scene::loadText(library, generatedScene(1), "group.json"); // one group of ten objects as the template
    core::Object& group = *library.roots().front();
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i)
            scene::instantiate(group, {static_cast<float>(i), 0, 0}, core::Quat::identity());
        state.PauseTiming();
        engine.world().clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_Instantiate2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
