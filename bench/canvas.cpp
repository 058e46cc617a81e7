// Layout and batching of a canvas per frame: a busy 300-element screen (panels, icons, labels,
// a joystick) against a 30-element one and against layout alone, in the same run. The icon is a
// real content PNG, so it is packed onto the interface atlas like any sprite.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasBatcher.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Joystick.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/UiDrawList.h"
#include "engine/testing/World.h"

namespace {

using namespace engine;

GameObject* Element(testing::World& world, GameObject* parent, Vec2 position, Vec2 size) {
    GameObject* go = world.CreateObject("Element", parent);
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return go;
}

struct ContentRoot {
    ContentRoot() { Content::Initialize(RANGE_CONTENT_DIR); }
    ~ContentRoot() { Content::Shutdown(); }
};

// `panels` panels of three elements each (a plain panel, an icon, a label).
void Build(testing::World& world, int panels) {
    Screen::SetSize(1280, 720);
    GameObject* root = world.CreateObject("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    for (int i = 0; i < panels; ++i) {
        const float x = static_cast<float>((i % 10) * 120), y = static_cast<float>((i / 10) * 70);
        GameObject* panel = Element(world, root, {x, y}, {110, 60});
        panel->AddComponent<Image>()->SetColor(Color(0.1f, 0.1f, 0.1f, 0.8f));
        Element(world, panel, {4, 4}, {30, 30})->AddComponent<Image>()->SetSprite("textures/TargetRings.png");
        Element(world, panel, {40, 4}, {70, 50})->AddComponent<Text>()->SetText("Score " + std::to_string(i));
    }
    GameObject* stick = Element(world, root, {20, 20}, {200, 200});
    stick->AddComponent<Image>();
    stick->AddComponent<Joystick>();
}

void LayoutAndBatch(benchmark::State& state) {
    const ContentRoot content;
    testing::World world;
    Build(world, static_cast<int>(state.range(0)));
    UiDrawList list;
    CanvasBatcher batcher;
    Canvas::BuildDrawList(list, batcher);
    for (auto _ : state) {
        Canvas::BuildDrawList(list, batcher);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
    state.counters["textures"] = static_cast<double>(list.textureCount);
}
BENCHMARK(LayoutAndBatch)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void LayoutOnly(benchmark::State& state) {
    testing::World world;
    Build(world, static_cast<int>(state.range(0)));
    for (auto _ : state) Canvas::LayoutAll();
}
BENCHMARK(LayoutOnly)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
