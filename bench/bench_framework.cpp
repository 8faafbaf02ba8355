// Cost of building objects from a template: a 200-object form-sized template per call.
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/Template/ObjectTemplate.h"

#include <benchmark/benchmark.h>

using namespace Platform::Framework;

namespace {

// Attached to the 179 items but not to the root or the panels, so a call also pays for creating
// components and applying their properties.
class Marker : public Platform::Engine::Component
{
public:
    int Value = 0;
};

// The root, 20 panels and 179 items under them: 200 objects.
std::string twoHundredObjects()
{
    nlohmann::json root = {{"name", "Form"}, {"children", nlohmann::json::array()}};
    int made = 1;
    for (int p = 0; p < 20; ++p) {
        nlohmann::json panel = {{"name", "Panel" + std::to_string(p)},
                                {"rect", {{"sizeDelta", {200, 100}}}},
                                {"children", nlohmann::json::array()}};
        ++made;
        // The last panel takes one item fewer to land on the total: 1 root + 20 panels + 19 * 9 +
        // 8 items = 200.
        const int items = p == 19 ? 8 : 9;
        for (int i = 0; i < items; ++i, ++made) {
            panel["children"].push_back(
                {{"name", "Item" + std::to_string(i)},
                 {"components", {{{"type", "Bench.Marker"}, {"properties", {{"value", i}}}}}}});
        }
        root["children"].push_back(panel);
    }
    (void)made;
    return root.dump();
}

void BM_InstantiateTemplate(benchmark::State& state)
{
    // The library may call this function several times while it settles the iteration count, so
    // each call restarts the engine.
    Platform::Engine::Engine::Shutdown();
    Platform::Engine::Engine::Start();
    ComponentFactory factory;
    factory.Register<Marker>("Bench.Marker", [](Marker& m, const nlohmann::json& p) {
        m.Value = TemplateProperties::ReadInt(p, "value", 0);
    });
    // Parsed once, ahead of the loop: the timings cover Instantiate, not the reading of the JSON.
    auto tpl = ObjectTemplate::Parse("Form.prefab", twoHundredObjects(), "Form.prefab.json", factory);
    // Keeps the fixed objects_per_call figure below true if the template's shape is edited.
    if (tpl->ObjectCount() != 200) {
        state.SkipWithError("template does not hold 200 objects");
        return;
    }
    for (auto _ : state) {
        auto root = tpl->Instantiate(nullptr, factory);
        benchmark::DoNotOptimize(root);
        // Destroying the tree in each iteration keeps objects from piling up in the scene, and the
        // pause leaves that call out of the timing.
        state.PauseTiming();
        Platform::Engine::GameObject::DestroyImmediate(root);
        state.ResumeTiming();
    }
    state.counters["objects_per_call"] = 200;
    Platform::Engine::Engine::Shutdown();
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
