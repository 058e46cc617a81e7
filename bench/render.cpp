// Frames per second at 1280x720 of the first map as the game runs it (FrameFirstMap: the player's
// two cameras, the touch panel, particles and the grading pass, a 1/60 s frame of game time per
// iteration), and of a shooting-range-sized scene: 500 props (cubes and cylinders
// of four textured materials) on a 100 m ground, eight point lights and a sun with shadows, all in
// view of one camera. Baselines in the same run: the same scene with instancing off (one draw per
// prop) and a frame with nothing but the sky; and the same scene with the view turning a little
// every frame, so the shadow map cannot be kept. Frames are paced as the game paces them, so the
// figure is what a player would see: offscreen each frame waits for the drawing (Finish); in a
// window the buffer swap does that, while the display server shows the last frame alongside.
// The counters issue_ms and wait_ms split a frame into setting it up (this thread) and waiting
// for the rasteriser afterwards; work_ms is the CPU time of every thread of the process (the
// rasteriser's threads too) per frame, steadier than wall time on a shared machine.
//
// Offscreen (EGL, no display) by default; `bench_render --window` (or RANGE_RENDER_BACKEND=window)
// draws into an SDL window instead, e.g. under Xvfb. RANGE_BENCH_SCREENSHOT=<file.png> saves the
// last frame of the full scene; RANGE_BENCH_NO_SHADOWS=1 turns the sun's shadows off (to see their cost);
// RANGE_BENCH_SHADERS=<folder> reads the shaders from another folder (to time a shader variant).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "app/GameSession.h"
#include "engine/content/Content.h"
#include "engine/content/Material.h"
#include "engine/content/Primitives.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/World.h"
#include "bench/RateReporter.h"

namespace {

using engine::Vec3;

engine::RenderBackendKind g_Backend = engine::RenderBackendKind::Offscreen;

constexpr int PropCount = 500;

class RangeScene {
public:
    enum class Content { SkyOnly, Props };

    explicit RangeScene(Content content) {
        engine::Content::Initialize(RANGE_CONTENT_DIR);
        engine::RenderConfig config;
        config.backend = g_Backend;
        config.width = 1280;
        config.height = 720;
        if (const char* shaders = std::getenv("RANGE_BENCH_SHADERS")) config.shaderFolder = shaders;
        m_Ok = engine::RenderSystem::Install(config);
        if (!m_Ok) return;
        AddCamera();
        if (content == Content::Props) Populate();
    }
    ~RangeScene() {
        m_World.reset();
        engine::RenderSystem::Uninstall();
        engine::Content::Shutdown();
    }

    bool Ok() const { return m_Ok; }
    engine::RenderSystem& Render() { return *engine::RenderSystem::Get(); }
    void Frame() {
        const auto start = std::chrono::steady_clock::now();
        m_World->Step();
        const auto issued = std::chrono::steady_clock::now();
        if (g_Backend == engine::RenderBackendKind::Offscreen) Render().Finish();
        const auto done = std::chrono::steady_clock::now();
        m_IssueSeconds += std::chrono::duration<double>(issued - start).count();
        m_WaitSeconds += std::chrono::duration<double>(done - issued).count();
    }
    double m_IssueSeconds = 0.0;
    double m_WaitSeconds = 0.0;
    // Swings the viewer's heading back and forth by up to 10 degrees, half a degree a frame, as a
    // player looking round does: the sun's shadow map then follows the view and is drawn anew.
    void TurnViewer() {
        m_Turn = m_Turn >= 40 ? -39 : m_Turn + 1;
        const float heading = 0.5f * static_cast<float>(m_Turn < 0 ? -m_Turn : m_Turn) - 10.0f;
        if (m_Viewer) m_Viewer->GetTransform()->SetEulerAngles({10, heading, 0});
    }

private:
    engine::GameObject* Add(const char* name, Vec3 position, Vec3 euler = {}, Vec3 scale = Vec3::One()) {
        engine::GameObject* go = m_World->CreateObject(name);
        go->GetTransform()->SetPosition(position);
        go->GetTransform()->SetEulerAngles(euler);
        go->GetTransform()->SetLocalScale(scale);
        return go;
    }

    void AddCamera() {
        m_Viewer = Add("Viewer", {0, 2.5f, -22}, {10, 0, 0});
        m_Viewer->AddComponent<engine::Camera>()->SetFarClipPlane(300.0f);
        auto* environment = m_World->CreateObject("Environment")->AddComponent<engine::RenderSettings>();
        environment->m_FogEnabled = true;
        environment->m_FogDensity = 0.006f;
    }

    void AddShape(engine::PrimitiveType type, engine::Material* material, Vec3 position, Vec3 euler, Vec3 scale) {
        engine::GameObject* go = Add("Prop", position, euler, scale);
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Get(type));
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    }

    void Populate() {
        const char* paths[] = {"materials/Wood.json", "materials/Metal.json", "materials/RedPaint.json",
                               "materials/BluePaint.json"};
        engine::Material* materials[4] = {};
        for (int i = 0; i < 4; ++i) materials[i] = engine::Content::LoadAsset<engine::Material>(paths[i]);
        AddShape(engine::PrimitiveType::Plane, engine::Content::LoadAsset<engine::Material>("materials/Concrete.json"),
                 {0, 0, 0}, {}, {10, 1, 10});
        // A block of 25 x 20 props, 1.2 m apart, from 4 m to 28 m in front of the camera.
        for (int i = 0; i < PropCount; ++i) {
            const int column = i % 25;
            const int row = i / 25;
            const bool cube = (i % 3) != 0;
            const Vec3 position{(static_cast<float>(column) - 12.0f) * 1.2f, cube ? 0.4f : 0.5f,
                                static_cast<float>(row) * 1.2f - 18.0f};
            const Vec3 scale = cube ? Vec3::One() * 0.8f : Vec3(0.6f, 0.5f, 0.6f);
            AddShape(cube ? engine::PrimitiveType::Cube : engine::PrimitiveType::Cylinder, materials[i % 4], position,
                     {0, static_cast<float>(i * 37 % 90), 0}, scale);
        }
        auto* sun = Add("Sun", {}, {50, 30, 0})->AddComponent<engine::Light>();
        sun->SetType(engine::LightType::Directional);
        sun->SetShadows(std::getenv("RANGE_BENCH_NO_SHADOWS") ? engine::LightShadows::None : engine::LightShadows::Hard);
        for (int i = 0; i < 8; ++i) {
            auto* lamp = Add("Lamp", {(static_cast<float>(i % 4) - 1.5f) * 8.0f, 2.0f, -14.0f + 8.0f * static_cast<float>(i / 4)})
                             ->AddComponent<engine::Light>();
            lamp->SetType(engine::LightType::Point);
            lamp->SetColor({1.0f, 0.8f, 0.5f, 1.0f});
            lamp->SetIntensity(1.5f);
            lamp->SetRange(8.0f);
        }
    }

    std::optional<engine::testing::World> m_World{std::in_place};
    engine::GameObject* m_Viewer = nullptr;
    int m_Turn = 0;
    bool m_Ok = false;
};

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// What the last frame drew, as counters.
void CountDrawing(benchmark::State& state, const engine::RenderStats& stats) {
    state.counters["draws"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["lights"] = stats.lights;
    state.counters["triangles"] = stats.triangles;
}

void RunFrames(benchmark::State& state, RangeScene::Content content, bool instancing, bool screenshot,
               bool turning = false) {
    RangeScene scene(content);
    if (!scene.Ok()) {
        state.SkipWithError("no GL context");
        return;
    }
    scene.Render().SetInstancingEnabled(instancing);
    for (int i = 0; i < 3; ++i) scene.Frame();
    scene.m_IssueSeconds = scene.m_WaitSeconds = 0.0;
    const double workBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        if (turning) scene.TurnViewer();
        scene.Frame();
    }
    const double work = ProcessCpuSeconds() - workBefore;
    CountDrawing(state, scene.Render().GetStats());
    const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["issue_ms"] = 1000.0 * scene.m_IssueSeconds / frames;
    state.counters["wait_ms"] = 1000.0 * scene.m_WaitSeconds / frames;
    state.counters["work_ms"] = 1000.0 * work / frames;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    const char* path = std::getenv("RANGE_BENCH_SCREENSHOT");
    if (screenshot && path && *path) scene.Render().SaveScreenshot(path);
}

void FrameFirstMap(benchmark::State& state) {
    GameOptions options;
    options.display = g_Backend == engine::RenderBackendKind::Window ? GameOptions::Display::Window
                                                                     : GameOptions::Display::Offscreen;
    options.fps = 0;  // no vsync: the benchmark measures the frame, not the display
    GameSession session;
    if (!session.Start(options)) {
        state.SkipWithError("the game did not start");
        return;
    }
    constexpr double kFrame = 1.0 / 60.0;
    // Past the first frames, which load textures and draw the first shadow map.
    for (int i = 0; i < 30; ++i) session.Frame(kFrame);
    for (auto _ : state) session.Frame(kFrame);
    CountDrawing(state, engine::RenderSystem::Get()->GetStats());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void FramePropsInstanced(benchmark::State& state) { RunFrames(state, RangeScene::Content::Props, true, true); }
void FramePropsInstancedTurning(benchmark::State& state) {
    RunFrames(state, RangeScene::Content::Props, true, false, true);
}
void FramePropsSeparateDraws(benchmark::State& state) { RunFrames(state, RangeScene::Content::Props, false, false); }
void FrameSkyOnly(benchmark::State& state) { RunFrames(state, RangeScene::Content::SkyOnly, true, false); }

}  // namespace

BENCHMARK(FrameSkyOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(FrameFirstMap)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(FramePropsSeparateDraws)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(FramePropsInstanced)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(FramePropsInstancedTurning)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

int main(int argc, char** argv) {
    const char* backend = std::getenv("RANGE_RENDER_BACKEND");
    if (backend && std::strcmp(backend, "window") == 0) g_Backend = engine::RenderBackendKind::Window;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0) g_Backend = engine::RenderBackendKind::Window;
    }
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double props = reporter.rate["FramePropsInstanced"];
    const double turning = reporter.rate["FramePropsInstancedTurning"];
    const double separate = reporter.rate["FramePropsSeparateDraws"];
    const double sky = reporter.rate["FrameSkyOnly"];
    const double firstMap = reporter.rate["FrameFirstMap"];
    const char* where = g_Backend == engine::RenderBackendKind::Window ? "window" : "offscreen";
    if (firstMap > 0.0) std::printf("\n1280x720, the first map (%s): %.1f fps (target 60)\n", where, firstMap);
    if (props > 0.0) {
        std::printf("\n1280x720, %d props, 8 lights, sun shadows (%s): %.1f fps (target 60)\n", PropCount, where,
                    props);
        if (turning > 0.0) std::printf("  with the view turning (the shadow map drawn every frame): %.1f fps\n", turning);
        if (separate > 0.0) std::printf("  instanced vs one draw per prop: %.2fx\n", props / separate);
        if (sky > 0.0) std::printf("  frame cost relative to a sky-only frame: %.2fx\n", sky / props);
    }
    benchmark::Shutdown();
    return 0;
}
