/*
 * Checks that particles and animators do not allocate memory once they are running. Driver
 * components change parameters from inside the frames, as game code would, so that parameter
 * lookup, transitions and fades are part of what is measured. The two long tests first run 120
 * frames in which buffers may grow and warnings may be logged, then take the allocation count and
 * require it to be unchanged 300 frames later. Each also checks that something really moved or was
 * alive, since an idle scene would pass trivially.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EffectsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"

// Has to stay above the include, or the header is read without it.
#define RANGE_COUNT_C_HEAP 1
#include "tests/support/AllocationCounter.h"

namespace {

using engine::Animator;
using engine::ParticleSystem;

// Moves its object in a circle and drives an animator the way a weapon script does: parameters by
// name and by hash every frame, a trigger now and then.
class Driver final : public engine::Behaviour {
public:
    // Read without a null check in OnUpdate, so it must be set before the first frame runs.
    Animator* animator = nullptr;
    int frame = 0;

protected:
    void OnUpdate() override {
        // The counter goes up here, so the tests on frame below see 1 in the first frame while the
        // angle starts at 0. At 0.1 a frame, a full circle takes about 63 frames.
        const float a = static_cast<float>(frame++) * 0.1f;
        GetTransform()->SetPositionAndRotation({std::cos(a), 0.0f, std::sin(a)}, engine::Quat::Euler(0, a * 30.0f, 0));
        // Stays between 0.5 and 1.5, so a reload keeps moving forward.
        animator->SetFloat("ReloadSpeed", 1.0f + 0.5f * std::sin(a));
        animator->SetBool(Animator::StringToHash("Aiming"), frame % 40 < 10);
        animator->SetFloat("NotAParameter", a);  // warned about once, during warm-up
        if (frame % 7 == 0) animator->SetTrigger("Fire");
        if (frame % 23 == 0) animator->SetTrigger("Reload");
    }
};

// Aims in and out and fires into the fades, as a player does.
class RigDriver final : public engine::Behaviour {
public:
    Animator* animator = nullptr;
    int frame = 0;

protected:
    void OnUpdate() override {
        ++frame;
        // Aiming lasts at most 20 frames in a row, but the half-second fade needs 30 at 1/60 s, so
        // fades are cut short by others.
        animator->SetBool("Aiming", frame % 50 < 20);
        if (frame % 9 == 0) animator->SetTrigger("Fire");
    }
};

}  // namespace

TEST(EffectsAllocation, KeyframedPosesAndTheirFadesAllocateNothing) {
    effectstest::EffectsWorld w(1.0f / 60.0f);
    effectstest::FixtureContent content;
    auto* controller = engine::Content::LoadAsset<engine::RuntimeAnimatorController>("animators/Rig.json");
    ASSERT_NE(controller, nullptr);
    engine::Transform* slides[3] = {};
    for (engine::Transform*& slide : slides) {
        engine::GameObject* rig = w.world.CreateObject("Rig");
        engine::GameObject* body = w.world.CreateObject("Body");
        body->GetTransform()->SetParent(rig->GetTransform(), false);
        slide = w.world.CreateObject("Slide")->GetTransform();
        slide->SetParent(body->GetTransform(), false);
        auto* animator = rig->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
        rig->AddComponent<RigDriver>()->animator = animator;
    }

    // Two seconds, more than two of the driver's 50-frame cycles, so fades and shots have happened
    // before counting starts.
    w.world.Step(120);
    const long before = testsupport::Allocations();
    float travel = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        w.world.Step(1);
        // Fire pulls the slide towards negative z; keeping the largest pull avoids depending on
        // where the last frame falls.
        travel = std::max(travel, -slides[0]->GetLocalPosition().z);
    }
    EXPECT_EQ(testsupport::Allocations() - before, 0);
    EXPECT_GT(travel, 0.1f) << "the rigs were posed";
}

TEST(EffectsAllocation, RunningParticlesAndAnimatorsAllocateNothing) {
    effectstest::EffectsWorld w(1.0f / 60.0f);
    effectstest::FixtureContent content;
    engine::LogCapture log;
    auto* controller = engine::Content::LoadAsset<engine::RuntimeAnimatorController>("animators/Weapon.json");
    ASSERT_NE(controller, nullptr);

    for (int i = 0; i < 4; ++i) {
        engine::GameObject* go = w.world.CreateObject("Emitter");
        // Kept inactive while it is put together, so that the particle system is enabled with its
        // final settings and the driver has its animator.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->SetRateOverTime(150.0f);
        ps->SetBursts({{0.0f, 20}, {0.4f, 30}});
        ps->SetDuration(0.8f);
        ps->SetStartLifetime(0.3f, 0.9f);
        ps->SetStartSpeed(1.0f, 4.0f);
        ps->SetGravityModifier(0.5f);
        ps->SetColorOverLifetime(engine::Gradient({{engine::Color::Yellow(), 0.0f}, {engine::Color::Red(), 1.0f}},
                                                  {{1.0f, 0.0f}, {0.0f, 1.0f}}));
        ps->SetSizeOverLifetime(engine::Curve::EaseInOut(0.0f, 1.0f, 1.0f, 0.2f));
        // Odd emitters use world space and a sphere, even ones local space and a cone; the last
        // also runs on unscaled time.
        ps->SetSimulationSpace(i % 2 ? engine::ParticleSimulationSpace::World : engine::ParticleSimulationSpace::Local);
        ps->SetShape({i % 2 ? engine::ParticleShapeType::Sphere : engine::ParticleShapeType::Cone, 0.3f, 25.0f});
        ps->SetMaxParticles(300);
        ps->SetUseUnscaledTime(i == 3);
        auto* animator = go->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
        go->AddComponent<Driver>()->animator = animator;
        go->SetActive(true);
    }

    // Covers three of the driver's 40-frame aiming cycles, 17 Fire and 5 Reload triggers, and the
    // one warning for the unknown name.
    w.world.Step(120);
    ASSERT_GT(ParticleSystem::Active()[0]->GetParticleCount(), 50);
    const long before = testsupport::Allocations();
    const long heapBefore = testsupport::HeapAllocations();
    w.world.Step(300);
    EXPECT_EQ(testsupport::Allocations() - before, 0);
    EXPECT_EQ(testsupport::HeapAllocations() - heapBefore, 0);
    EXPECT_GT(ParticleSystem::Active()[0]->GetParticleCount(), 50);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4u) << "one per animator for the missing name";
}

TEST(EffectsAllocation, AnEnabledSystemHasRoomForAllItsParticles) {
    effectstest::EffectsWorld w;
    engine::GameObject* go = w.world.CreateObject("Pooled");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->SetPlayOnAwake(false);
    // The limit is set before the object is activated, because the room for particles is sized by
    // it when the system is enabled.
    ps->SetMaxParticles(500);
    go->SetActive(true);

    w.world.Step(1);
    const long before = testsupport::Allocations();
    // More than the limit on purpose: 800 are asked for, 500 are kept, and the pool must not grow
    // to fit the rest.
    ps->Emit(800);
    ps->Play();
    // Called directly instead of through a world step, so only the particle code runs between the
    // two counts.
    ParticleSystem::SimulateAll(0.1f, 0.1f);
    EXPECT_EQ(testsupport::Allocations() - before, 0);
    EXPECT_EQ(ps->GetParticleCount(), 500);
}
