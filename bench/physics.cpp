// Closest-hit rays through the physics layer against a shooting-range-sized scene: 500 boxes of
// assorted sizes and turns standing on a 20,000-triangle floor mesh, 100 m on a side. Baselines
// in the same run: the same rays against an empty world (the fixed cost of a query: sync check,
// conversion, callback) and a brute-force slab test of each ray against the 500 boxes' world
// bounding boxes (no floor, no turns: less work than the real query, but no acceleration
// structure). The run ends with the ratios and the rays per second of the real scene.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Noise.h"
#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/core/Context.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "bench/RateReporter.h"

namespace {

using engine::Vec3;

// Each benchmark builds its own Scene, which starts the engine, fills the world as asked and
// prepares a list of rays, then times one ray per iteration and tears everything down on return.
// The engine is reached through static calls, so one Scene must be gone before the next is built.
// Fixed seeds give every Scene the same rays, which is what makes the ratios meaningful. Each ray
// counts as one item, so the rates main divides are rays per second.
constexpr int BoxCount = 500;
constexpr int FloorCells = 100;  // 100 x 100 cells of 1 m, two triangles each
// Must stay a power of two: the loops wrap with & (RayCount - 1), so query 4096 maps back to ray
// 0.
constexpr int RayCount = 4096;
// Longer than the floor's diagonal of about 141 m, so a level ray from one corner can still reach
// the opposite one.
constexpr float RayLength = 150.0f;

// The direction is of unit length, so a ray parameter is a distance in metres and can be compared
// with RayLength.
struct Ray {
    Vec3 origin, direction;
};

// One headless engine with physics, for the duration of a benchmark.
class Scene {
public:
    enum class Content { Empty, Boxes, BoxesAndFloor };

    explicit Scene(Content content) {
        engine::PhysicsSystem::Install();
        engine::SceneManager::RegisterBuilder("Bench", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Bench");
        engine::Random::InitState(1234);
        if (content != Content::Empty) Populate(content == Content::BoxesAndFloor);
        engine::Runtime::Frame(1.0 / 60.0);
        engine::Random::InitState(99);
        for (int i = 0; i < RayCount; ++i) {
            Vec3 origin{engine::Random::Range(-50.0f, 50.0f), engine::Random::Range(0.5f, 8.0f),
                        engine::Random::Range(-50.0f, 50.0f)};
            // Mostly level shots with some downward ones, as the game's hitscan and probes fire.
            Vec3 d = engine::Random::OnUnitSphere();
            d.y = -std::fabs(d.y) * 0.5f;
            m_Rays.push_back({origin, d.Normalized()});
        }
    }
    const std::vector<Ray>& Rays() const { return m_Rays; }
    const std::vector<engine::Bounds>& BoxBounds() const { return m_Bounds; }

private:
    engine::Context m_Context;  // made first and ended last: what the members below hold is its

    void Populate(bool floor) {
        if (floor) AddFloor();
        AddBoxes();
    }

    void AddFloor() {
        m_Floor = std::make_unique<engine::Mesh>("Floor");
        std::vector<Vec3> vertices;
        for (int z = 0; z <= FloorCells; ++z) {
            for (int x = 0; x <= FloorCells; ++x) {
                const float fx = static_cast<float>(x) - FloorCells * 0.5f, fz = static_cast<float>(z) - FloorCells * 0.5f;
                vertices.push_back({fx, 0.3f * engine::Noise::Perlin(fx * 0.1f, fz * 0.1f), fz});
            }
        }
        std::vector<uint32_t> indices;
        // A row has one more vertex than cells, 101, which makes 10,201 vertices in all.
        const uint32_t row = FloorCells + 1;
        for (uint32_t z = 0; z < FloorCells; ++z) {
            for (uint32_t x = 0; x < FloorCells; ++x) {
                // The cell at x = 0, z = 0 has a = 0, b = 101, c = 102, d = 1, giving triangles
                // (0, 101, 102) and (0, 102, 1). Both wind the same way, with the cross product of
                // their edges pointing up.
                const uint32_t a = z * row + x, b = a + row, c = b + 1, d = a + 1;
                indices.insert(indices.end(), {a, b, c, a, c, d});
            }
        }
        m_Floor->SetVertices(std::move(vertices));
        m_Floor->SetTriangles(std::move(indices));
        engine::GameObject::Create("Floor")->AddComponent<engine::MeshCollider>()->SetSharedMesh(m_Floor.get());
    }

    void AddBoxes() {
        for (int i = 0; i < BoxCount; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Box");
            Vec3 size{engine::Random::Range(0.5f, 3.0f), engine::Random::Range(0.5f, 3.0f), engine::Random::Range(0.5f, 3.0f)};
            // Half the height as y puts the base at y = 0, the level the floor waves around.
            go->GetTransform()->SetPositionAndRotation(
                {engine::Random::Range(-48.0f, 48.0f), size.y * 0.5f, engine::Random::Range(-48.0f, 48.0f)},
                engine::Quat::Euler({0, engine::Random::Range(0.0f, 360.0f), 0}));
            auto* box = go->AddComponent<engine::BoxCollider>();
            box->SetSize(size);
            // Taken after the pose and the size are set, because these are world bounds. They
            // enclose the turned box: a 2 x 2 m footprint at 45 degrees gives bounds about 2.83 m
            // wide.
            m_Bounds.push_back(box->GetBounds());
        }
    }

    std::unique_ptr<engine::Mesh> m_Floor;
    std::vector<engine::Bounds> m_Bounds;
    std::vector<Ray> m_Rays;
};

void RunRays(benchmark::State& state, const Scene& scene) {
    const std::vector<Ray>& rays = scene.Rays();
    size_t i = 0, hits = 0;
    engine::RaycastHit hit;
    for (auto _ : state) {
        const Ray& r = rays[i++ & (RayCount - 1)];
        const bool found = engine::Physics::Raycast(r.origin, r.direction, hit, RayLength,
                                                    engine::LayerMask::DefaultQueries(),
                                                    engine::QueryTriggerInteraction::Ignore);
        hits += found;
        benchmark::DoNotOptimize(hit.distance);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    // i equals the number of rays fired; the max guards the division when none were.
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(std::max<size_t>(1, i));
}

// The Scene is built before the timed loop and destroyed after it, so neither cost is measured.
// The same holds for the benchmarks below.
void RaysEmptyWorld(benchmark::State& state) {
    Scene scene(Scene::Content::Empty);
    RunRays(state, scene);
}

void RaysBoxesOnly(benchmark::State& state) {
    Scene scene(Scene::Content::Boxes);
    RunRays(state, scene);
}

void RaysBoxesAndFloor(benchmark::State& state) {
    Scene scene(Scene::Content::BoxesAndFloor);
    RunRays(state, scene);
}

// Slab test of a ray against each box's world bounding box; keeps the nearest entry.
void RaysBruteForceBounds(benchmark::State& state) {
    // The engine only supplies rays and bounds here; the timed loop makes no physics query.
    Scene scene(Scene::Content::Boxes);
    const std::vector<Ray>& rays = scene.Rays();
    std::vector<Vec3> lo, hi;
    for (const engine::Bounds& b : scene.BoxBounds()) {
        lo.push_back(b.Min());
        hi.push_back(b.Max());
    }
    size_t i = 0;
    for (auto _ : state) {
        const Ray& r = rays[i++ & (RayCount - 1)];
        // Inverting once turns the six divisions per box into multiplications. A zero component
        // gives infinity: that axis then accepts an origin strictly between the two faces and
        // rejects one strictly outside.
        const Vec3 inv{1.0f / r.direction.x, 1.0f / r.direction.y, 1.0f / r.direction.z};
        float best = RayLength;
        for (size_t k = 0; k < lo.size(); ++k) {
            // A negative direction meets the high face first, so the two distances are sorted by
            // the min and max below.
            float t0x = (lo[k].x - r.origin.x) * inv.x, t1x = (hi[k].x - r.origin.x) * inv.x;
            float t0y = (lo[k].y - r.origin.y) * inv.y, t1y = (hi[k].y - r.origin.y) * inv.y;
            float t0z = (lo[k].z - r.origin.z) * inv.z, t1z = (hi[k].z - r.origin.z) * inv.z;
            // Starting tmin at 0 rejects boxes behind the origin, and starting tmax at best
            // rejects farther ones. With best = 40, a box spanning 10 to 12 m lowers best to 10;
            // one spanning 25 to 27 m then has tmax = 10 < 25 and fails. An origin inside a box
            // gives 0.
            const float tmin = std::max({std::min(t0x, t1x), std::min(t0y, t1y), std::min(t0z, t1z), 0.0f});
            const float tmax = std::min({std::max(t0x, t1x), std::max(t0y, t1y), std::max(t0z, t1z), best});
            if (tmin <= tmax) best = tmin;
        }
        benchmark::DoNotOptimize(best);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

}  // namespace

BENCHMARK(RaysEmptyWorld);
BENCHMARK(RaysBruteForceBounds);
BENCHMARK(RaysBoxesOnly);
BENCHMARK(RaysBoxesAndFloor);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double scene = reporter.rate["RaysBoxesAndFloor"];
    const double empty = reporter.rate["RaysEmptyWorld"];
    const double brute = reporter.rate["RaysBruteForceBounds"];
    const double boxes = reporter.rate["RaysBoxesOnly"];
    // The full scene is the reference for the report, so nothing is printed if it was filtered
    // out.
    if (scene > 0.0) {
        std::printf("\nclosest-hit rays, 500 boxes + 20k-triangle floor: %.0f rays/s (target 500000)\n", scene);
        // Cost is the inverse of rate, hence empty over scene: 2,000,000 against 500,000 rays/s is
        // 4x. The next line compares speeds, so the full scene goes on top.
        if (empty > 0.0) std::printf("  cost relative to an empty world:          %.2fx\n", empty / scene);
        if (brute > 0.0) std::printf("  speed relative to brute-force box bounds: %.2fx\n", scene / brute);
        if (boxes > 0.0) std::printf("  the 500 boxes alone: %.0f rays/s, %.2fx brute force\n", boxes, boxes / brute);
    }
    benchmark::Shutdown();
    return 0;
}
