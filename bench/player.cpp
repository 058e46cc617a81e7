// Cost of the player's movement per frame on flat ground: a headless world steps frames while the
// stick sweeps round, so the player walks, turns and steps. The baseline in the same run is the
// same frame with a bare component that moves the same capsule by a fixed walk (one Move per
// frame, no movement logic), so the ratio is what PlayerMovement adds on top of its mover.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/testing/World.h"
#include "framework/actors/Player.h"
#include "player/PlayerMovement.h"
#include "engine/render/Camera.h"
#include "player/CameraFOVHandler.h"
#include "player/CameraPhysicsHandler.h"
#include "player/CameraPhysicsPreset.h"
#include "player/PlayerCamera.h"
#include "player/RootHeightHandler.h"

namespace {

// Builds a fresh world for each benchmark, lets it settle, then times whole world steps with a
// steady clock of its own. The four benchmarks form two pairs, bare mover against player movement
// and player alone against player with camera, and the two of a pair differ in components and the
// input that drives them. Record leaves each result in a shared map under a string key, and main
// compares the pairs once all runs are over.
constexpr float Dt = 1.0f / 60.0f;

// Nanoseconds per frame by key. The library may call a benchmark several times with growing
// iteration counts; each call overwrites its entry, so the last one stays.
std::map<std::string, double> g_NsPerFrame;

// The mover has to be set before the first step, because OnUpdate dereferences it unchecked.
struct BareWalk : engine::Behaviour {
    engine::CharacterController* mover = nullptr;
    float angle = 0.0f;
    void OnUpdate() override {
        // The heading turns 1 radian per simulated second at 2.5 m/s, so the path is a circle of
        // 2.5 m radius, closed about every 377 frames, and never nears the edge of the ground.
        angle += Dt;
        mover->Move({std::sin(angle) * 2.5f * Dt, -1.0f, std::cos(angle) * 2.5f * Dt});
    }
};

engine::CharacterController* MakeCourse(engine::testing::World& world, engine::GameObject*& playerObject) {
    engine::GameObject* ground = world.CreateObject("Ground");
    // Half the slab's 1 m thickness below zero, which puts its top face at y = 0.
    ground->GetTransform()->SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->SetSize({400.0f, 1.0f, 400.0f});
    playerObject = world.CreateObject("Player");
    auto* mover = playerObject->AddComponent<engine::CharacterController>();
    mover->SetCenter({0.0f, 1.0f, 0.0f});
    return mover;
}

using Clock = std::chrono::steady_clock;

// Call it right after the timing loop: everything since start is counted, and iterations() is then
// the number of frames stepped. 12 ms over 1,000 frames gives 12,000 ns.
void Record(benchmark::State& state, const char* name, Clock::time_point start) {
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    g_NsPerFrame[name] = ns / double(state.iterations());
}

void BM_FrameWithBareMover(benchmark::State& state) {
    engine::testing::World world(Dt);
    engine::GameObject* go = nullptr;
    engine::CharacterController* mover = MakeCourse(world, go);
    go->AddComponent<BareWalk>()->mover = mover;
    // One simulated second to settle on the ground, kept out of the measurement because the clock
    // starts afterwards.
    world.Step(60);
    const auto start = Clock::now();
    for (auto _ : state) world.Step();
    Record(state, "bare", start);
}

void BM_FrameWithPlayerMovement(benchmark::State& state) {
    engine::testing::World world(Dt);
    engine::GameObject* go = nullptr;
    engine::CharacterController* mover = MakeCourse(world, go);
    auto* player = go->AddComponent<Varkon::Player>();
    auto* movement = go->AddComponent<Varkon::PlayerMovement>();
    movement->SetController(engine::Ref<engine::CharacterController>(mover));
    world.Step(60);
    float angle = 0.0f;
    const auto start = Clock::now();
    for (auto _ : state) {
        angle += Dt;
        // Sine and cosine keep the stick at full length 1 while its direction turns, so only the
        // heading changes.
        player->MoveInput.Set({std::sin(angle), std::cos(angle)});
        world.Step();
    }
    Record(state, "movement", start);
}

// The view components on a walking, looking player: the same frame with only the player actor is
// the baseline, so the difference is what the camera, its forces, the field of view and the root
// height cost per frame.
void CameraFrames(benchmark::State& state, bool withCamera, const char* name) {
    engine::testing::World world(Dt);
    engine::GameObject* body = world.CreateObject("Player");
    auto* player = body->AddComponent<Varkon::Player>();
    Varkon::CameraPhysicsPreset preset;
    preset.WalkState.Noise.PosNoiseAmplitude = {1.0f, 1.0f, 1.0f};
    preset.WalkState.Noise.RotNoiseAmplitude = {1.0f, 1.0f, 1.0f};
    preset.Sway.LookRotationSway = {1.0f, 1.0f, 1.0f};
    preset.Sway.StrafePositionSway = {1.0f, 1.0f, 1.0f};
    // The preset is handed over only here. The view hangs under the body and the camera under the
    // view, and the rig is set before the player receives the camera.
    if (withCamera) {
        engine::GameObject* view = world.CreateObject("View", body);
        engine::GameObject* cameraObject = world.CreateObject("Camera", view);
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        auto* physics = cameraObject->AddComponent<Varkon::CameraPhysicsHandler>();
        physics->SetPreset(&preset);
        auto* look = view->AddComponent<Varkon::PlayerCamera>();
        look->SetRig(view->GetTransform(), body->GetTransform(), camera, physics);
        player->SetCamera(look);
        body->AddComponent<Varkon::CameraFOVHandler>();
        view->AddComponent<Varkon::RootHeightHandler>();
    }
    // No movement component exists in either variant, so the walk state and a velocity of about
    // 2.24 m/s are set by hand.
    player->Walk.ForceStart();
    player->Velocity.Set({2.0f, 0.0f, 1.0f});
    world.Step(60);
    float angle = 0.0f;
    int frame = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        angle += Dt;
        // Both axes swing evenly around zero, so the look input cancels out over a full turn
        // instead of drifting one way.
        player->LookInput.Set({std::sin(angle) * 3.0f, std::cos(angle)});
        player->MoveCycle.Set(static_cast<float>(frame % 30) / 30.0f);
        // A step cycle lasts 30 frames, half a second. At frame 29 the cycle is set to 29/30, the
        // counter becomes 30 and the end is sent before that step; the next frame starts again at
        // 0.
        if (++frame % 30 == 0) player->MoveCycleEnded.Send();
        world.Step();
    }
    Record(state, name, start);
}

// The names passed here are the keys main looks up, so they must match.
void BM_FrameWithPlayerOnly(benchmark::State& state) { CameraFrames(state, false, "player only"); }
void BM_FrameWithPlayerCamera(benchmark::State& state) { CameraFrames(state, true, "camera"); }

}  // namespace

BENCHMARK(BM_FrameWithBareMover)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithPlayerMovement)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithPlayerOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithPlayerCamera)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A command-line filter can leave benchmarks out. Without the count checks, operator[] would
    // insert a zero and the ratio would be meaningless.
    if (g_NsPerFrame.count("bare") && g_NsPerFrame.count("movement")) {
        std::printf("frame with PlayerMovement / frame with a bare mover: %.2f (%.0f ns vs %.0f ns)\n",
                    g_NsPerFrame["movement"] / g_NsPerFrame["bare"], g_NsPerFrame["movement"], g_NsPerFrame["bare"]);
    }
    // With 9,000 ns against 6,000 ns this prints 3,000 ns and 1.50x.
    if (g_NsPerFrame.count("player only") && g_NsPerFrame.count("camera")) {
        std::printf("camera components per frame: %.0f ns (frame %.2fx the player-only frame)\n",
                    g_NsPerFrame["camera"] - g_NsPerFrame["player only"],
                    g_NsPerFrame["camera"] / g_NsPerFrame["player only"]);
    }
    return 0;
}
