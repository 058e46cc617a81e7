// Surface-matched impacts through the pools: frames of 1/60 s with 17 ray hits each (about 1,000
// impacts a second) on a mix of surfaces (the three sub-meshes of a non-convex mesh, an object
// tagged with a surface, a box with a material), each frame stepped whole: pools taking effects
// back after 5 s, particles simulated, the null renderer planning the frame, the null sound
// backend. Baselines in the same run: the surface lookup alone for the same hits, and the same
// frame without impacts. The run ends with the cost per impact and the allocations per frame in
// steady state.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/RateReporter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Material.h"
#include "engine/content/Primitives.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Context.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/testing/PanelMesh.h"
#include "framework/FrameworkTypes.h"
#include "tests/support/AllocationCounter.h"
#include "world/SurfaceIdentity.h"
#include "world/SurfaceManager.h"
#include "world/WorldTypes.h"

namespace {

using engine::Vec3;
using Varkon::Surfaces::SurfaceEffects;
using Varkon::Surfaces::SurfaceManager;

// One Range, built in main, starts the engine, lays out the targets and casts the rays once; the
// benchmarks reach it through g_Range and replay the stored hits, so raycasts are left out of the
// timings. All of them share that single engine, and FrameWithImpacts is registered last, so the
// quiet frame is measured before its effects fill the pools. Each benchmark counts hits as its
// items, even where none is spawned, which lets main subtract one rate's time per hit from
// another's. Allocation figures travel separately, through two globals.
constexpr int HitsPerFrame = 17;

// The shipped content, next to this file's folder.
std::string ContentRoot() {
    // The last "/bench/" counts, so /src/bench/impacts.cpp gives /src/content. This relies on
    // __FILE__ holding forward slashes and a folder in front of bench.
    std::string here = __FILE__;
    return here.substr(0, here.rfind("/bench/")) + "/content";
}
constexpr double FrameTime = 1.0 / 60.0;

// The engine with the shipped surfaces, a few targets and the hits on them.
class Range {
    engine::Context m_Context;  // made first and ended last: what the members below hold is its

public:
    Range() {
        engine::PhysicsSystem::Install();
        engine::RegisterRenderTypes();
        engine::RegisterAudioTypes();
        Varkon::RegisterFrameworkTypes();
        Varkon::RegisterWorldTypes();
        engine::Content::Initialize(ContentRoot());
        engine::AudioConfig audio;
        audio.backend = engine::AudioBackendKind::Null;
        audio.voices = 256;
        engine::AudioSystem::Install(audio);
        engine::RenderConfig render;
        render.backend = engine::RenderBackendKind::Null;
        engine::RenderSystem::Install(render);
        engine::SceneManager::RegisterBuilder("Bench", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Bench");

        const auto material = [](const char* path) { return engine::Content::LoadAsset<engine::Material>(path); };
        engine::GameObject* eye = engine::GameObject::Create("Camera");
        eye->AddComponent<engine::Camera>();
        m_Mesh = engine::testing::ThreePanelMesh();
        engine::GameObject* panels = engine::GameObject::Create("Panels");
        panels->GetTransform()->SetPosition({0, 0, 5});
        panels->AddComponent<engine::MeshFilter>()->SetSharedMesh(m_Mesh.get());
        panels->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(
            {material("materials/Metal.json"), material("materials/Wood.json"), material("materials/ConcreteWall.json")});
        panels->AddComponent<engine::MeshCollider>()->SetSharedMesh(m_Mesh.get());
        engine::GameObject* tagged = Box({2.5f, 0, 5}, material("materials/Metal.json"));
        tagged->AddComponent<Varkon::Surfaces::SurfaceIdentity>()->SetSurface(
            engine::Content::LoadAsset<Varkon::Surfaces::SurfaceInfo>("surfaces/Flesh.json"));
        Box({-2.5f, 0, 5}, material("materials/Wood.json"));
        engine::Instantiate(engine::Content::LoadPrefab("prefabs/SurfaceManager.json"));
        engine::Runtime::Frame(FrameTime);

        const float xs[] = {-1.0f, 0.0f, 1.0f, 2.5f, -2.5f};
        for (int i = 0; i < HitsPerFrame; ++i) {
            engine::RaycastHit hit;
            const Vec3 origin{xs[i % 5] + 0.05f * static_cast<float>(i % 3), -0.3f + 0.04f * static_cast<float>(i), 0};
            if (engine::Physics::Raycast(origin, {0, 0, 1}, hit, 20.0f)) m_Hits.push_back(hit);
        }
    }
    engine::GameObject* Box(Vec3 at, engine::Material* material) {
        engine::GameObject* go = engine::GameObject::Create("Box");
        go->GetTransform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>();
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Get(engine::PrimitiveType::Cube));
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        return go;
    }

    void Impacts() {
        for (const engine::RaycastHit& hit : m_Hits) SurfaceManager::SpawnEffect(hit, SurfaceEffects::BulletHit, 1.0f);
    }
    void Frame() { engine::Runtime::Frame(FrameTime); }

    std::vector<engine::RaycastHit> m_Hits;

private:
    std::unique_ptr<engine::Mesh> m_Mesh;
};

Range* g_Range = nullptr;
// Holds the total over the timed loop; main divides it by g_SteadyFrames. The -1 means
// FrameWithImpacts did not run, since 0 is a valid result.
long g_AllocationsPerFrame = -1;
double g_SteadyFrames = 0;

// One iteration looks up the whole set of hits. Adding up the results and handing the sum to
// DoNotOptimize keeps the lookups from being removed.
void Lookup(benchmark::State& state) {
    int found = 0;
    for (auto _ : state) {
        for (const engine::RaycastHit& hit : g_Range->m_Hits) found += SurfaceManager::GetSurfaceInfo(hit) != nullptr;
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(g_Range->m_Hits.size()));
}

// No impact happens here, yet the hits are counted as items to match FrameWithImpacts: a 170 us
// frame with 17 hits reports as 10 us per hit.
void FrameWithoutImpacts(benchmark::State& state) {
    for (auto _ : state) g_Range->Frame();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(g_Range->m_Hits.size()));
}

// The 400 warm-up frames cover 400 / 60 = 6.7 s. The library may call this function several times
// with growing iteration counts; each call warms up again, and the last one's figures remain in
// the globals.
void FrameWithImpacts(benchmark::State& state) {
    // Past the first 5 s every pool is taking effects back as fast as they go out.
    for (int i = 0; i < 400; ++i) {
        g_Range->Impacts();
        g_Range->Frame();
    }
    // Read after the warm-up, so allocations made while the pools fill are not counted.
    const long before = testsupport::Allocations();
    for (auto _ : state) {
        g_Range->Impacts();
        g_Range->Frame();
    }
    g_SteadyFrames = static_cast<double>(state.iterations());
    g_AllocationsPerFrame = testsupport::Allocations() - before;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(g_Range->m_Hits.size()));
}

BENCHMARK(Lookup);
BENCHMARK(FrameWithoutImpacts);
BENCHMARK(FrameWithImpacts);

}  // namespace

// range lives until main returns, so the engine is torn down after the benchmark library has shut
// down.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Range range;
    g_Range = &range;
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double lookup = reporter.rate["Lookup"];
    const double quiet = reporter.rate["FrameWithoutImpacts"];
    const double busy = reporter.rate["FrameWithImpacts"];
    const double hits = static_cast<double>(range.m_Hits.size());
    // All three rates are divisors below, so one missing benchmark suppresses the whole
    // comparison.
    if (lookup > 0 && quiet > 0 && busy > 0) {
        const double lookupUs = 1e6 / lookup;
        // At 50,000 hits/s busy and 100,000 quiet, this is 20 - 10 = 10 us per impact. The whole
        // busy frame further down is 20 us times the hits, 340 us for 17.
        const double impactUs = (1e6 / busy - 1e6 / quiet);  // per hit: both rates count hits
        std::printf("\n%.0f hits per frame of 1/60 s (%.0f impacts per second)\n", hits, hits * 60.0);
        std::printf("  lookup alone: %.3f us per hit\n", lookupUs);
        std::printf("  impact (lookup, hand-out, play, and its share of releases and particles): %.3f us per hit,"
                    " %.1fx the lookup\n", impactUs, impactUs / lookupUs);
        std::printf("  whole frame with impacts: %.1f us\n", 1e6 / busy * hits);
    }
    if (g_AllocationsPerFrame >= 0 && g_SteadyFrames > 0) {
        std::printf("  allocations per frame in steady state: %.2f (%ld over %.0f frames)\n",
                    static_cast<double>(g_AllocationsPerFrame) / g_SteadyFrames, g_AllocationsPerFrame, g_SteadyFrames);
    }
    benchmark::Shutdown();
    return 0;
}
