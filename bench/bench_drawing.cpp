// Drawing: one frame of the demo template (a 1,000-row list with 40 rows of Chinese text on
// screen, a button, a text field, a rich-text paragraph) through the software renderer: as the
// loop runs it (nothing changed, so the frame shown is kept), drawn in full every frame (the
// reference of the first, measured in the same run), and with the glyph cache disabled (every
// text run rendered again each frame); the same frame without a renderer (layout and the draw
// list alone); one mouse move over it (the pointer routing's hit test). And the virtualised
// list: building and scrolling through 100,000 items, with the rows alive and the resident memory
// before and after. Goal: a frame under 4 ms.
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Render/SoftwareRenderer.h"
#include "Platform/Engine/Screen.h"
#include "Platform/Framework/Template/ObjectTemplate.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Controls/ScrollRect.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/Text/FontLibrary.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Text/TextLayout.h"
#include "Platform/UI/UIComponentTypes.h"
#include "Platform/UI/UIRuntime.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace Platform::Engine;
using namespace Platform::UI;

namespace {

// Measured on the development machine (release build, the fastest of 8 runs) before the UI kept its
// layout and draw list between frames and hit-tested the last drawn list; the benchmarks below
// print their ratio to these. Microseconds.
constexpr double kBeforeFrameUs = 5400.0;
constexpr double kBeforeFrameWithoutGlyphCacheUs = 11700.0;
constexpr double kBeforeFrameWithoutRendererUs = 42.5;
constexpr double kBeforeMouseMoveUs = 40.5;
// A frame of the demo, drawn or kept, in milliseconds.
constexpr double kFrameGoalMs = 4.0;

// The frame drawn in full (the reference) and as the loop runs it, microseconds, from the last run
// of their benchmarks.
double g_FullFrameUs = 0.0;
double g_KeptFrameUs = 0.0;

double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::shared_ptr<GameObject> startDemo()
{
    Engine::Shutdown();
    Engine::Start();
    UIComponentTypes::Register();
    UIRuntime::SetRenderer(std::make_shared<SoftwareRenderer>(Screen::width(), Screen::height()));
    const std::string file = std::string(QUORVALE_SOURCE_DIR) + "/Content/UI/Demo/UIDemo.prefab.json";
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    auto root = Platform::Framework::ObjectTemplate::Parse("UI/Demo/UIDemo.prefab", text.str(), file)->Instantiate();
    Engine::Run(3);
    return root;
}

// Microseconds per iteration of the loop timed by `run`, and its ratio to `before` (the figure the
// same benchmark gave before the UI kept its layout and draw list between frames).
template <typename Body> double timed(benchmark::State& state, double beforeMicroseconds, Body run)
{
    int64_t iterations = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        run();
        ++iterations;
    }
    const double elapsed = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    const double each = iterations > 0 ? elapsed / static_cast<double>(iterations) : 0.0;
    state.counters["us_each"] = each;
    state.counters["before_us"] = beforeMicroseconds;
    state.counters["ratio_to_before"] = beforeMicroseconds > 0.0 ? each / beforeMicroseconds : 0.0;
    return each;
}

enum class Redraw
{
    WhenChanged, // as the frame loop draws
    Always,      // the renderer forgets the frame it shows before each frame
};

double demoFrame(benchmark::State& state, bool glyphCache, double beforeMicroseconds, Redraw redraw)
{
    if (!FontLibrary::Instance().Available()) {
        state.SkipWithError("no CJK font installed");
        return 0.0;
    }
    auto root = startDemo();
    GlyphCache::Instance().SetEnabled(glyphCache);
    const uint64_t rendered = GlyphCache::Instance().renderCount();
    auto* renderer = static_cast<SoftwareRenderer*>(UIRuntime::renderer().get());
    const uint64_t reusedBefore = renderer->stats().FramesReused;
    int64_t frames = 0;
    const double each = timed(state, beforeMicroseconds, [&] {
        if (redraw == Redraw::Always) {
            renderer->ForgetShownFrame();
        }
        Engine::StepFrame();
        ++frames;
    });
    auto list = root->FindChild("List")->GetComponent<LoopListView>();
    state.counters["rows_shown"] = list->ShownItemCount();
    state.counters["runs_rendered_per_frame"] =
        static_cast<double>(GlyphCache::Instance().renderCount() - rendered) / static_cast<double>(frames);
    state.counters["draw_calls"] = static_cast<double>(renderer->stats().DrawCalls);
    state.counters["frames_kept"] =
        static_cast<double>(renderer->stats().FramesReused - reusedBefore) / static_cast<double>(frames);
    state.counters["goal_ms"] = kFrameGoalMs;
    GlyphCache::Instance().SetEnabled(true);
    Engine::Shutdown();
    UIRuntime::SetRenderer(nullptr);
    return each;
}

// The reference of BM_DemoFrame: the same frame, drawn in full every time.
void BM_DemoFrameDrawnInFull(benchmark::State& state)
{
    g_FullFrameUs = demoFrame(state, true, kBeforeFrameUs, Redraw::Always);
}
BENCHMARK(BM_DemoFrameDrawnInFull)->Unit(benchmark::kMillisecond);

void BM_DemoFrame(benchmark::State& state)
{
    g_KeptFrameUs = demoFrame(state, true, kBeforeFrameUs, Redraw::WhenChanged);
}
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMillisecond);

void BM_DemoFrameWithoutGlyphCache(benchmark::State& state)
{
    demoFrame(state, false, kBeforeFrameWithoutGlyphCacheUs, Redraw::WhenChanged);
}
BENCHMARK(BM_DemoFrameWithoutGlyphCache)->Unit(benchmark::kMillisecond);

// The demo frame with no renderer: the UI's late work without the drawing itself.
void BM_DemoFrameWithoutRenderer(benchmark::State& state)
{
    startDemo();
    UIRuntime::SetRenderer(nullptr);
    timed(state, kBeforeFrameWithoutRendererUs, [] { Engine::StepFrame(); });
    Engine::Shutdown();
}
BENCHMARK(BM_DemoFrameWithoutRenderer)->Unit(benchmark::kMicrosecond);

// One mouse move over the list, as the input stage routes it (hover and drag checks, each with a
// hit test), alternating between two rows.
void BM_DemoMouseMove(benchmark::State& state)
{
    auto root = startDemo();
    UIRuntime* runtime = UIRuntime::Current();
    auto* list = dynamic_cast<RectTransform*>(root->FindChild("List")->transform().get());
    const Rect area = WorldRectOf(*list);
    std::vector<InputEvent> events(1);
    events[0].Type = InputEventType::MouseMove;
    bool upper = false;
    timed(state, kBeforeMouseMoveUs, [&] {
        upper = !upper;
        events[0].Position = {area.center().x, area.y + area.height * (upper ? 0.6f : 0.4f)};
        runtime->eventSystem().Process(*runtime, events);
    });
    Engine::Shutdown();
    UIRuntime::SetRenderer(nullptr);
}
BENCHMARK(BM_DemoMouseMove)->Unit(benchmark::kMicrosecond);

// Scrolls a 100,000-item list from the first row to the last, one screen a frame (no drawing).
void BM_LoopListScroll100k(benchmark::State& state)
{
    const double before = residentMegabytes();
    double after = before;
    size_t created = 0;
    int shown = 0;
    for (auto _ : state) {
        Engine::Shutdown();
        Engine::Start();
        auto canvas = GameObject::Create("C", nullptr, TransformKind::Rect);
        canvas->AddComponent<Canvas>();
        auto listObject = GameObject::Create("List", canvas, TransformKind::Rect);
        auto rt = std::static_pointer_cast<RectTransform>(listObject->transform());
        rt->SetSizeDelta({600, 640});
        listObject->AddComponent<Image>();
        auto scroll = listObject->AddComponent<ScrollRect>();
        auto content = GameObject::Create("Content", listObject, TransformKind::Rect);
        scroll->SetContent(std::static_pointer_cast<RectTransform>(content->transform()));
        auto row = GameObject::Create("Row", content, TransformKind::Rect);
        std::static_pointer_cast<RectTransform>(row->transform())->SetSizeDelta({600, 16});
        auto label = GameObject::Create("Label", row, TransformKind::Rect);
        label->AddComponent<Text>();
        auto list = listObject->AddComponent<LoopListView>();
        list->InitListView(100000, [](LoopListView& l, int index) {
            auto item = l.NewListViewItem("Row");
            item->gameObject()->GetComponentInChildren<Text>(true)->SetText("第" + std::to_string(index + 1) + "行");
            return item;
        });
        for (int index = 0; index < 100000; index += 40) {
            list->MovePanelToItemIndex(index);
            Engine::StepFrame();
        }
        created = list->CreatedItemCount();
        shown = list->ShownItemCount();
        after = residentMegabytes();
    }
    Engine::Shutdown();
    state.counters["rows_created"] = static_cast<double>(created);
    state.counters["rows_shown"] = shown;
    state.counters["rss_before_MiB"] = before;
    state.counters["rss_after_MiB"] = after;
}
BENCHMARK(BM_LoopListScroll100k)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_FullFrameUs > 0.0) {
        std::printf("demo frame drawn in full: %.2f ms (goal < %.0f ms)\n", g_FullFrameUs / 1000.0, kFrameGoalMs);
    }
    if (g_FullFrameUs > 0.0 && g_KeptFrameUs > 0.0) {
        std::printf("demo frame as the loop runs it (nothing changed): %.3f ms, drawn in full %.2f ms: ratio %.3fx "
                    "(goal < %.0f ms)\n",
                    g_KeptFrameUs / 1000.0, g_FullFrameUs / 1000.0, g_KeptFrameUs / g_FullFrameUs, kFrameGoalMs);
    }
    return 0;
}
