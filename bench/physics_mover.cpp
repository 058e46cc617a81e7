// Cost of one character-mover step on a shooting-range-sized course: a 20k-triangle floor with
// stairs, ramps (one too steep), low steps and walls to slide along. A scripted 60-second walk at
// 60 Hz is replayed over and over, each frame one Move with the player's downward push or
// gravity. Baselines in the same run: one public sphere sweep of the mover's swept radius along
// the floor (the unit the mover is made of; a move costs a few of them), and a Move in empty
// space (the fixed overhead). The ratios are printed after the table.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Quat.h"
#include "engine/core/Context.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"

namespace {

using namespace engine;

constexpr float Dt = 1.0f / 60.0f;
constexpr int WalkFrames = 60 * 60;
constexpr float Speed = 3.0f;
constexpr float Gravity = 20.0f;

struct Course {
    std::unique_ptr<Mesh> floorMesh;
    CharacterController* mover = nullptr;
    CharacterController* loneMover = nullptr;  // far from everything
    std::vector<Vec3> waypoints;
};

Course& TheCourse() {
    static Course course;
    return course;
}

void Box(Vec3 center, Vec3 size, Quat rotation = Quat::Identity()) {
    GameObject* go = GameObject::Create("Box");
    go->GetTransform()->SetPositionAndRotation(center, rotation);
    go->AddComponent<BoxCollider>()->SetSize(size);
}

// A slab whose top face starts at `start` and runs along +z, tilted down by `pitch` degrees.
void Ramp(float pitch, Vec3 start, float length, float width) {
    const Quat rotation = Quat::Euler(pitch, 0.0f, 0.0f);
    Box(start - rotation * Vec3{0.0f, 0.5f, -length * 0.5f}, {width, 1.0f, length}, rotation);
}

// 100 x 100 m of gentle waves: 100 x 100 quads, 20,000 triangles.
std::unique_ptr<Mesh> WavyFloor() {
    constexpr int N = 100;
    constexpr float Size = 100.0f;
    auto mesh = std::make_unique<Mesh>("Floor");
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    for (int j = 0; j <= N; ++j) {
        for (int i = 0; i <= N; ++i) {
            const float x = -Size * 0.5f + Size * static_cast<float>(i) / N;
            const float z = -Size * 0.5f + Size * static_cast<float>(j) / N;
            vertices.push_back({x, 0.08f * std::sin(x * 0.4f) * std::sin(z * 0.3f), z});
        }
    }
    for (int j = 0; j < N; ++j) {
        for (int i = 0; i < N; ++i) {
            const uint32_t a = static_cast<uint32_t>(j * (N + 1) + i), b = a + 1, c = a + N + 1, d = c + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(indices));
    return mesh;
}

void BuildCourse(Scene&) {
    Course& course = TheCourse();
    course.floorMesh = WavyFloor();
    GameObject::Create("Floor")->AddComponent<MeshCollider>()->SetSharedMesh(course.floorMesh.get());

    // Stairs up along +z (eight 0.2 m steps), a landing, and a 20 degree ramp back down.
    for (int i = 0; i < 8; ++i) {
        const float top = 0.2f * static_cast<float>(i + 1);
        Box({0.0f, top * 0.5f - 0.25f, 4.2f + 0.4f * static_cast<float>(i)}, {4.0f, top + 0.5f, 0.4f});
    }
    Box({0.0f, 0.55f, 9.0f}, {4.0f, 2.1f, 2.0f});  // landing, top at 1.6, z 8 .. 10
    Ramp(20.0f, {0.0f, 1.6f, 10.0f}, 5.0f, 4.0f);
    // Ramps to walk up: 15 and 25 degrees climbable, 50 degrees not.
    Ramp(-15.0f, {15.0f, 0.0f, -8.0f}, 8.0f, 4.0f);
    Ramp(-25.0f, {-15.0f, 0.0f, -8.0f}, 6.0f, 4.0f);
    Ramp(-50.0f, {15.0f, 0.0f, 16.0f}, 4.0f, 4.0f);
    // Low steps the walker climbs and pillars it slides around.
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 0.5236f;
        Box({9.0f * std::cos(a), 0.07f, 9.0f * std::sin(a) - 4.0f}, {1.5f, 0.15f, 1.5f});
    }
    for (int i = 0; i < 40; ++i) {
        const float a = static_cast<float>(i) * 0.157f;
        Box({20.0f * std::cos(a), 0.75f, 20.0f * std::sin(a)}, {1.0f, 1.5f, 1.0f});
    }

    GameObject* player = GameObject::Create("Player");
    course.mover = player->AddComponent<CharacterController>();
    course.mover->SetCenter({0.0f, 1.0f, 0.0f});
    GameObject* lone = GameObject::Create("Lone");
    lone->GetTransform()->SetPosition({0.0f, 500.0f, 0.0f});
    course.loneMover = lone->AddComponent<CharacterController>();

    course.waypoints = {{0.0f, 0.0f, 2.0f},   {0.0f, 0.0f, 16.0f}, {11.0f, 0.0f, 12.0f}, {15.0f, 0.0f, -10.0f},
                        {15.0f, 0.0f, 2.0f},  {9.0f, 0.0f, -4.0f}, {-9.0f, 0.0f, -4.0f}, {-15.0f, 0.0f, -10.0f},
                        {-15.0f, 0.0f, 2.0f}, {-19.0f, 0.0f, 6.0f}, {-5.0f, 0.0f, 0.0f}};
}

// The walker: steers towards the next waypoint, with the player's downward push while grounded
// and gravity in the air, and replays the same 60 s from the start.
struct Walker {
    CharacterController* mover;
    const std::vector<Vec3>* waypoints;
    int frame = 0;
    size_t target = 0;
    float fall = 0.0f;
    long reached = 0;  // waypoints reached over every walk, so the bench shows the walk goes round

    void Restart() {
        mover->GetTransform()->SetPosition({0.0f, 0.1f, 0.0f});
        frame = 0;
        target = 0;
        fall = 0.0f;
    }

    CollisionFlags Step() {
        if (frame++ == WalkFrames) Restart();
        const Vec3 at = mover->GetTransform()->GetPosition();
        Vec3 to = (*waypoints)[target] - at;
        to.y = 0.0f;
        if (to.SqrMagnitude() < 1.0f) {
            target = (target + 1) % waypoints->size();
            ++reached;
        }
        Vec3 motion = to.Normalized() * (Speed * Dt);
        if (mover->isGrounded()) {
            fall = 0.0f;
            motion.y = -1.0f;
        } else {
            fall -= Gravity * Dt;
            motion.y = fall * Dt;
        }
        return mover->Move(motion);
    }
};

void MoverWalk(benchmark::State& state) {
    Course& course = TheCourse();
    Walker walker{course.mover, &course.waypoints};
    walker.Restart();
    int grounded = 0, moves = 0;
    for (auto _ : state) {
        const CollisionFlags flags = walker.Step();
        grounded += flags.Has(CollisionFlags::Below) ? 1 : 0;
        ++moves;
        benchmark::DoNotOptimize(flags);
    }
    state.counters["grounded"] = moves ? static_cast<double>(grounded) / moves : 0.0;
    state.counters["waypoints_per_walk"] = moves ? static_cast<double>(walker.reached) * WalkFrames / moves : 0.0;
}

// One sweep of the mover's swept sphere along the floor, where the walker goes.
void SphereSweep(benchmark::State& state) {
    Course& course = TheCourse();
    CharacterController& m = *course.mover;
    const float radius = m.GetRadius() + m.GetSkinWidth();
    int i = 0;
    RaycastHit hit;
    for (auto _ : state) {
        const Vec3 origin{std::sin(i * 0.01f) * 12.0f, radius + 0.3f, std::cos(i * 0.013f) * 12.0f};
        ++i;
        benchmark::DoNotOptimize(Physics::SphereCast(origin, radius, Vec3::Forward(), hit, Speed * Dt));
    }
}

void MoveInEmptySpace(benchmark::State& state) {
    CharacterController& m = *TheCourse().loneMover;
    float sign = 1.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.Move({Speed * Dt * sign, -0.01f * sign, 0.0f}));
        sign = -sign;
    }
}

// Keeps each benchmark's time per iteration so the ratios can be printed after the table.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.iterations > 0) perIteration[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations);
        }
    }
    std::map<std::string, double> perIteration;
};

}  // namespace

BENCHMARK(MoverWalk);
BENCHMARK(SphereSweep);
BENCHMARK(MoveInEmptySpace);

int main(int argc, char** argv) {
    auto context = std::make_unique<engine::Context>();
    PhysicsSystem::Install();
    SceneManager::RegisterBuilder("Course", BuildCourse);
    SceneManager::LoadScene("Course");

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.perIteration;
    if (t.count("MoverWalk") && t.count("SphereSweep") && t.count("MoveInEmptySpace")) {
        const double walk = t.at("MoverWalk");
        std::printf("mover step: %.2f us; %.1f x one sphere sweep; %.1f x a move in empty space\n", walk * 1e6,
                    walk / t.at("SphereSweep"), walk / t.at("MoveInEmptySpace"));
    }
    benchmark::Shutdown();

    context.reset();
    return 0;
}
