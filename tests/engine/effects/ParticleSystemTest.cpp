/*
 * Runs ParticleSystem in small worlds whose frames last 1/8 s, so that particle counts, ages and
 * times come out as exact numbers. Tests that build a system in code go through MakeSystem, which
 * sets it up on an inactive object and then switches the object on. From there either world steps
 * drive timed emission, or Emit adds particles directly when a test is about motion, shape or
 * random draws. The last three tests take their system from a prefab file instead, so content has
 * to be set up before the load, and a log capture checks what the load reported.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EffectsWorld.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Material.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/ScratchFolder.h"

using engine::GameObject;
using engine::ParticleBurst;
using engine::ParticleShape;
using engine::ParticleShapeType;
using engine::ParticleStopAction;
using engine::ParticleSystem;
using engine::Vec3;
using effectstest::EffectsWorld;

namespace {

// A system that counts cleanly: still particles that live long, no rate, one second, not looping.
// Built on an inactive object so that play-on-awake starts with these settings.
template <class Setup>
ParticleSystem* MakeSystem(EffectsWorld& w, Setup&& setup, const char* name = "Effect") {
    // The order matters: the object goes inactive before the component is added, the defaults come
    // before setup so that setup can override them, and activation comes last. Setting the
    // duration after activation would be refused, because a playing system keeps its duration.
    GameObject* go = w.world.CreateObject(name);
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->SetStartLifetime(100.0f, 100.0f);
    ps->SetStartSpeed(0.0f, 0.0f);
    ps->SetRateOverTime(0.0f);
    ps->SetLooping(false);
    ps->SetDuration(1.0f);
    // A fixed seed makes each run draw the same particles, unless setup chooses another one.
    ps->SetRandomSeed(1);
    setup(*ps);
    go->SetActive(true);
    return ps;
}

// One row of the emission table. Particles live 100 s here, so the live count after the given
// frames equals the number emitted, and expected can be read as the total emission. A burst is
// written as its time in seconds and its particle count.
struct EmissionCase {
    const char* name;
    float rate;
    std::vector<ParticleBurst> bursts;
    float duration;
    bool looping;
    // Seconds before emission begins; burst times count from the end of this delay. With 0.5 s and
    // a burst at 0, three frames (0.375 s) give nothing and six (0.75 s) give the whole burst.
    float delay;
    // Upper limit on live particles. A burst of 30 against a limit of 5 leaves 5, and what doesn't
    // fit is dropped rather than emitted later.
    int maxParticles;
    int frames;  // of 1/8 s
    int expected;
};

}  // namespace

TEST(ParticleSystem, EmitsItsRateAndBurstsOverItsCycles) {
    // Expected counts follow from frames / 8 seconds. Twenty frames are 2.5 s, so a looping
    // one-second system starts cycles at 0, 1 and 2 s: a burst of 3 gives 9, and a rate of 8 gives
    // 2.5 * 8 = 20. Without looping, the same rate stops after one second at 8, however many
    // frames follow.
    const EmissionCase cases[] = {
        {"one burst at the start", 0, {{0.0f, 30}}, 1, false, 0, 1000, 4, 30},
        {"bursts at their times, the first", 0, {{0.0f, 5}, {0.5f, 7}}, 1, false, 0, 1000, 2, 5},
        {"bursts at their times, both", 0, {{0.0f, 5}, {0.5f, 7}}, 1, false, 0, 1000, 6, 12},
        {"rate over time", 8, {}, 2, false, 0, 1000, 8, 8},
        {"a non-looping system stops at its duration", 8, {}, 1, false, 0, 1000, 24, 8},
        {"a looping system repeats its bursts every cycle", 0, {{0.0f, 3}}, 1, true, 0, 1000, 20, 9},
        {"a looping system keeps its rate across cycles", 8, {}, 1, true, 0, 1000, 20, 20},
        {"the start delay holds emission back", 0, {{0.0f, 4}}, 1, false, 0.5f, 1000, 3, 0},
        {"emission begins after the start delay", 0, {{0.0f, 4}}, 1, false, 0.5f, 1000, 6, 4},
        {"a burst at the very end of a non-looping system", 0, {{1.0f, 2}}, 1, false, 0, 1000, 12, 2},
        {"max particles caps bursts", 0, {{0.0f, 30}}, 1, false, 0, 5, 4, 5},
        {"max particles caps the rate", 8, {}, 4, false, 0, 3, 16, 3},
    };
    for (const EmissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a world of its own, so no particles or elapsed time carry over from the
        // row before.
        EffectsWorld w;
        ParticleSystem* ps = MakeSystem(w, [&](ParticleSystem& p) {
            p.SetRateOverTime(c.rate);
            p.SetBursts(c.bursts);
            p.SetDuration(c.duration);
            p.SetLooping(c.looping);
            p.SetStartDelay(c.delay);
            p.SetMaxParticles(c.maxParticles);
        });
        w.world.Step(c.frames);
        EXPECT_EQ(ps->GetParticleCount(), c.expected);
    }
}

TEST(ParticleSystem, ParticlesDieAtTheEndOfTheirLifetimeAndAFinishedSystemStopsPlaying) {
    EffectsWorld w;
    // The burst comes at time 0 and emission is over after 0.5 s, yet the particles last a full
    // second. The system therefore has to outlive its own duration.
    ParticleSystem* ps = MakeSystem(w, [](ParticleSystem& p) {
        p.SetBursts({{0.0f, 10}});
        p.SetDuration(0.5f);
        p.SetStartLifetime(1.0f, 1.0f);
    });
    // Born in the first frame at age 0, a particle is one second old eight frames later.
    w.world.Step(8);
    // After eight steps the particles are 7/8 s old. The duration passed several frames ago, but
    // the system still counts as playing while particles remain; the ninth step brings them to 1 s
    // and ends both.
    EXPECT_EQ(ps->GetParticleCount(), 10);
    EXPECT_TRUE(ps->IsPlaying());
    w.world.Step(1);
    EXPECT_EQ(ps->GetParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());

    // Play restarts a finished system.
    ps->Play();
    w.world.Step(1);
    // The burst sits at time 0, so getting ten particles again shows that Play rewound the
    // system's clock instead of continuing past the end.
    EXPECT_EQ(ps->GetParticleCount(), 10);
    EXPECT_TRUE(ps->IsPlaying());
}

TEST(ParticleSystem, StopEndsEmissionAndLetsLiveParticlesFinish) {
    EffectsWorld w;
    // Eight particles a second at 1/8 s frames is one birth per frame, and each lives eight
    // frames. After 16 frames the count has settled, with one death for every birth.
    ParticleSystem* ps = MakeSystem(w, [](ParticleSystem& p) {
        p.SetLooping(true);
        p.SetRateOverTime(8.0f);
        p.SetStartLifetime(1.0f, 1.0f);
    });
    w.world.Step(16);
    // The settled count is read rather than written down, since the checks below only need the
    // difference from it.
    const int live = ps->GetParticleCount();
    ASSERT_GT(live, 0);

    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    // Stop separates the two states: emission has ended, so it is no longer playing, but it stays
    // alive until its last particle dies.
    EXPECT_TRUE(ps->IsAlive());
    w.world.Step(1);
    EXPECT_EQ(ps->GetParticleCount(), live - 1) << "no new particle, the oldest one died";
    // Eight more frames cover a whole lifetime, so even the particle born just before Stop is
    // gone.
    w.world.Step(8);
    EXPECT_EQ(ps->GetParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());

    // Clear removes live particles at once and leaves emission alone.
    ps->Play();
    // Emission has to run for a few frames first, otherwise Clear would have nothing to remove and
    // the zero count would prove nothing.
    w.world.Step(4);
    ps->Clear();
    EXPECT_EQ(ps->GetParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying());
}

TEST(ParticleSystem, PlayStopAndClearReachTheSystemsBelowUnlessAskedNotTo) {
    EffectsWorld w;
    // Play-on-awake is off for both systems; otherwise they would already be playing, and the
    // checks on Play could not tell who started them.
    ParticleSystem* parent = MakeSystem(w, [](ParticleSystem& p) { p.SetPlayOnAwake(false); }, "Parent");
    ParticleSystem* child = MakeSystem(w, [](ParticleSystem& p) { p.SetPlayOnAwake(false); }, "Child");
    child->GetTransform()->SetParent(parent->GetTransform(), false);

    parent->Play(false);
    EXPECT_TRUE(parent->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
    // The parent is already playing at this point. Play must still pass down to the child, so it
    // can't return early for a system that is running.
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());

    // MakeSystem leaves the rate at zero and sets no bursts, so these particles are the only ones,
    // and the counts after Clear are exact.
    parent->Emit(3);
    child->Emit(2);
    parent->Clear(false);
    EXPECT_EQ(parent->GetParticleCount(), 0);
    EXPECT_EQ(child->GetParticleCount(), 2);

    parent->Stop();
    EXPECT_FALSE(parent->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
}

TEST(ParticleSystem, DurationChangesOnlyWhileStopped) {
    EffectsWorld w;
    // An empty setup keeps play-on-awake, so the system is running from the moment it is
    // activated, which is the state that locks the duration.
    ParticleSystem* ps = MakeSystem(w, [](ParticleSystem&) {});
    ASSERT_TRUE(ps->IsPlaying());
    {
        // The capture is limited to this block, so the single warning counted is the one from
        // changing the duration during play.
        engine::LogCapture log;
        ps->SetDuration(3.0f);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    }
    EXPECT_FLOAT_EQ(ps->GetDuration(), 1.0f);

    ps->Stop();
    ps->SetDuration(3.0f);
    EXPECT_FLOAT_EQ(ps->GetDuration(), 3.0f);
    // Zero is raised to the minimum instead of being stored, so a stopped system can't end up with
    // a cycle of no length.
    ps->SetDuration(0.0f);
    EXPECT_FLOAT_EQ(ps->GetDuration(), ParticleSystem::MinimumDuration);
}

TEST(ParticleSystem, StartSpeedMultiplierScalesNewParticlesOnly) {
    EffectsWorld w;
    ParticleSystem* ps = MakeSystem(w, [](ParticleSystem& p) {
        p.SetPlayOnAwake(false);
        p.SetStartSpeed(2.0f, 2.0f);
        // With no radius and no angle the cone gives one fixed direction, which leaves the
        // velocity's length equal to the start speed.
        p.SetShape({ParticleShapeType::Cone, 0.0f, 0.0f});
    });
    ps->Emit(1);
    // The multiplier is applied when a particle is born. The first keeps its speed of 2, the
    // second starts at 2 * 3 = 6.
    ps->SetStartSpeedMultiplier(3.0f);
    ps->Emit(1);
    ASSERT_EQ(ps->GetParticleCount(), 2);
    EXPECT_NEAR(ps->GetParticles()[0].velocity.Magnitude(), 2.0f, 1e-5f);
    EXPECT_NEAR(ps->GetParticles()[1].velocity.Magnitude(), 6.0f, 1e-5f);
}

TEST(ParticleSystem, ACloneCopiesEveryDesignerField) {
    EffectsWorld w;
    engine::Material material("Spark");
    // Alpha runs from 1 at birth to 0 at the end of life, so evaluating the clone's gradient at 1
    // shows whether the alpha keys were copied too.
    engine::Gradient fade({{engine::Color::Red(), 0.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    // A new designer field needs a line here with a value unlike its default, and a matching check
    // on the clone below. With a default value, a field that was not copied would go unnoticed.
    ParticleSystem* original = MakeSystem(w, [&](ParticleSystem& p) {
        p.SetPlayOnAwake(false);
        p.SetDuration(2.5f);
        p.SetLooping(true);
        p.SetStartDelay(0.25f);
        p.SetStartLifetime(0.5f, 1.5f);
        p.SetStartSpeed(3.0f, 4.0f);
        p.SetStartSize(0.1f, 0.2f);
        p.SetStartColor(engine::Color::Yellow());
        p.SetColorOverLifetime(fade);
        p.SetSizeOverLifetime(engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
        p.SetGravityModifier(0.5f);
        p.SetRateOverTime(12.0f);
        p.SetBursts({{0.0f, 4}, {0.5f, 6}});
        p.SetMaxParticles(77);
        p.SetShape({ParticleShapeType::Sphere, 0.75f, 15.0f});
        p.SetSimulationSpace(engine::ParticleSimulationSpace::World);
        p.SetMaterial(&material);
        p.SetUseUnscaledTime(true);
        p.SetStopAction(ParticleStopAction::Destroy);
        p.SetRandomSeed(99);
        p.SetStartSpeedMultiplier(1.5f);
    });
    // Instantiating a component copies its whole object and returns the matching component on the
    // copy.
    ParticleSystem* clone = engine::Instantiate(original, Vec3(1, 2, 3), engine::Quat::Identity());
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone, original);

    EXPECT_FLOAT_EQ(clone->GetDuration(), 2.5f);
    EXPECT_TRUE(clone->IsLooping());
    EXPECT_FALSE(clone->GetPlayOnAwake());
    EXPECT_FLOAT_EQ(clone->GetStartDelay(), 0.25f);
    EXPECT_FLOAT_EQ(clone->GetStartLifetime().m_Min, 0.5f);
    EXPECT_FLOAT_EQ(clone->GetStartLifetime().m_Max, 1.5f);
    EXPECT_FLOAT_EQ(clone->GetStartSpeed().m_Max, 4.0f);
    EXPECT_FLOAT_EQ(clone->GetStartSize().m_Min, 0.1f);
    EXPECT_EQ(clone->GetStartColor(), engine::Color::Yellow());
    EXPECT_FLOAT_EQ(clone->GetColorOverLifetime().Evaluate(1.0f).a, 0.0f);
    EXPECT_FLOAT_EQ(clone->GetSizeOverLifetime().Evaluate(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(clone->GetGravityModifier(), 0.5f);
    EXPECT_FLOAT_EQ(clone->GetRateOverTime(), 12.0f);
    ASSERT_EQ(clone->GetBursts().size(), 2u);
    EXPECT_EQ(clone->GetBursts()[1].m_Count, 6);
    EXPECT_EQ(clone->GetMaxParticles(), 77);
    EXPECT_EQ(clone->GetShape().m_ShapeType, ParticleShapeType::Sphere);
    EXPECT_FLOAT_EQ(clone->GetShape().m_Radius, 0.75f);
    EXPECT_EQ(clone->GetSimulationSpace(), engine::ParticleSimulationSpace::World);
    // The clone refers to the same material object; it does not get a copy of it.
    EXPECT_EQ(clone->GetMaterial(), &material);
    EXPECT_TRUE(clone->GetUseUnscaledTime());
    EXPECT_EQ(clone->GetStopAction(), ParticleStopAction::Destroy);
    EXPECT_EQ(clone->GetRandomSeed(), 99u);
    EXPECT_FLOAT_EQ(clone->GetStartSpeedMultiplier(), 1.5f);
    // Live particles are the original's own.
    original->Emit(5);
    EXPECT_EQ(clone->GetParticleCount(), 0);
}

// With a burst at 0, a duration of 0.25 s and a lifetime of 0.5 s, emission ends after two frames
// and the particles die in the fifth. Looking after three frames and again after six falls on
// either side of the stop action.
TEST(ParticleSystem, StopActionRunsOnceTheLastParticleHasDied) {
    struct Case {
        ParticleStopAction action;
        bool objectAlive;
        bool objectActive;
    };
    const Case cases[] = {
        {ParticleStopAction::None, true, true},
        {ParticleStopAction::Disable, true, false},
        {ParticleStopAction::Destroy, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        EffectsWorld w;
        ParticleSystem* ps = MakeSystem(w, [&](ParticleSystem& p) {
            p.SetBursts({{0.0f, 3}});
            p.SetDuration(0.25f);
            p.SetStartLifetime(0.5f, 0.5f);
            p.SetStopAction(c.action);
        });
        // A Ref can still be asked whether its object lives after Destroy has run, which a plain
        // pointer could not answer.
        engine::Ref<GameObject> go = ps->GetGameObject();
        w.world.Step(3);
        ASSERT_TRUE(go.IsAlive());
        EXPECT_TRUE(go->IsActiveSelf()) << "particles still live";
        w.world.Step(3);
        EXPECT_EQ(go.IsAlive(), c.objectAlive);
        if (go.IsAlive()) {
            EXPECT_EQ(go->IsActiveSelf(), c.objectActive);
        }
        // In the Destroy case ps may point at a component that no longer exists, so it is only
        // compared with the list and never dereferenced. A finished system whose action is None
        // stays listed.
        const auto active = ParticleSystem::Active();
        EXPECT_EQ(std::find(active.begin(), active.end(), ps) != active.end(), c.objectActive);

        if (c.action == ParticleStopAction::Disable) {
            // A pooled effect switched on again plays from the start, also when it was taken back
            // into its pool before it had finished.
            go->SetActive(true);
            w.world.Step(1);
            EXPECT_EQ(ps->GetParticleCount(), 3);
            // Deactivating drops live particles at once, without waiting for a step, so a pooled
            // object carries none into its next use.
            go->SetActive(false);
            EXPECT_EQ(ps->GetParticleCount(), 0);
            go->SetActive(true);
            w.world.Step(1);
            EXPECT_EQ(ps->GetParticleCount(), 3);
            // One frame after the second activation the clock reads 1/8 s. Had it continued from
            // the interrupted run, it would read 0.25 s.
            EXPECT_FLOAT_EQ(ps->GetTime(), 0.125f);
        }
    }
}

TEST(ParticleSystem, GameTimeSystemsFreezeAtTimeScaleZeroAndRealTimeOnesDoNot) {
    EffectsWorld w;
    ParticleSystem* scaled = MakeSystem(w, [](ParticleSystem& p) {
        p.SetRateOverTime(8.0f);
        p.SetStartLifetime(0.5f, 0.5f);
        p.SetLooping(true);
    });
    ParticleSystem* unscaled = MakeSystem(w, [](ParticleSystem& p) {
        p.SetRateOverTime(8.0f);
        p.SetStartLifetime(0.5f, 0.5f);
        p.SetLooping(true);
        p.SetUseUnscaledTime(true);
    });
    w.world.Step(2);
    ASSERT_EQ(scaled->GetParticleCount(), 2);
    // Age is kept as well as the count, because a frozen system must neither add or remove
    // particles nor make them older.
    const float age = scaled->GetParticles()[0].age;

    engine::Time::SetTimeScale(0.0f);
    w.world.Step(8);
    EXPECT_EQ(scaled->GetParticleCount(), 2);
    EXPECT_FLOAT_EQ(scaled->GetParticles()[0].age, age);
    EXPECT_FLOAT_EQ(scaled->GetTime(), 0.25f);
    // Two frames before the freeze and eight during it make 10 / 8 = 1.25 s. This also shows that
    // GetTime runs on past the one-second duration of a looping system instead of wrapping.
    EXPECT_FLOAT_EQ(unscaled->GetTime(), 1.25f);
    EXPECT_EQ(unscaled->GetParticleCount(), 4) << "half a second of particles at 8 a second";
}

TEST(ParticleSystem, LocalParticlesFollowTheObjectAndWorldParticlesStayBehind) {
    for (auto space : {engine::ParticleSimulationSpace::Local, engine::ParticleSimulationSpace::World}) {
        SCOPED_TRACE(static_cast<int>(space));
        EffectsWorld w;
        // MakeSystem's zero start speed matters here: the particles don't move by themselves, so
        // any change in position comes from moving the object.
        ParticleSystem* ps = MakeSystem(w, [&](ParticleSystem& p) {
            p.SetPlayOnAwake(false);
            p.SetSimulationSpace(space);
            p.SetShape({ParticleShapeType::Sphere, 1.0f, 0.0f});
        });
        engine::Transform* t = ps->GetTransform();
        ps->Emit(4);
        std::vector<Vec3> world, local;
        // Particle positions are read as world positions in either simulation space. Each is
        // stored twice, as it is and relative to the object, so that each mode has its own
        // reference after the move.
        for (const engine::Particle& p : ps->GetParticles()) {
            world.push_back(p.position);
            local.push_back(t->InverseTransformPoint(p.position));
        }
        t->SetPositionAndRotation(Vec3(5, 0, -2), engine::Quat::Euler(0, 90, 0));
        w.world.Step(1);
        ASSERT_EQ(ps->GetParticleCount(), 4);
        // Comparing by index relies on the particles keeping their order, which holds here because
        // none of them dies or is born in between.
        for (size_t i = 0; i < 4; ++i) {
            const Vec3 p = ps->GetParticles()[i].position;
            if (space == engine::ParticleSimulationSpace::Local) {
                EXPECT_LT(Vec3::Distance(t->InverseTransformPoint(p), local[i]), 1e-4f);
            } else {
                EXPECT_EQ(p, world[i]);
            }
        }
    }
}

TEST(ParticleSystem, ShapesAndGravityShapeTheParticles) {
    EffectsWorld w;
    // A cone emits along the object's forward, inside its angle; here forward is world +X.
    ParticleSystem* cone = MakeSystem(w, [](ParticleSystem& p) {
        p.SetPlayOnAwake(false);
        p.SetStartSpeed(1.0f, 1.0f);
        p.SetShape({ParticleShapeType::Cone, 0.5f, 20.0f});
    });
    cone->GetTransform()->SetRotation(engine::Quat::Euler(0, 90, 0));
    cone->Emit(200);
    float widest = 0.0f;
    // The widest angle is collected over 200 particles and checked from both sides: the upper
    // limit has a little room for rounding, and the lower one fails if the particles all leave
    // close to the axis.
    for (const engine::Particle& p : cone->GetParticles()) {
        widest = std::max(widest, Vec3::Angle(p.velocity, Vec3::Right()));
        EXPECT_NEAR(p.position.x, 0.0f, 1e-5f) << "the cone's base faces its forward";
    }
    EXPECT_LE(widest, 20.01f);
    EXPECT_GT(widest, 10.0f) << "the spread uses the angle";

    // A sphere emits from inside its radius, outwards.
    ParticleSystem* sphere = MakeSystem(w, [](ParticleSystem& p) {
        p.SetPlayOnAwake(false);
        p.SetStartSpeed(1.0f, 1.0f);
        p.SetShape({ParticleShapeType::Sphere, 2.0f, 0.0f});
    });
    sphere->Emit(200);
    // A position and velocity whose dot product is not negative point the same way from the
    // centre, which is what outwards means here; the small tolerance covers rounding.
    for (const engine::Particle& p : sphere->GetParticles()) {
        EXPECT_LE(p.position.Magnitude(), 2.0f + 1e-4f);
        EXPECT_GT(Vec3::Dot(p.position, p.velocity), -1e-5f);
    }

    // Gravity: a fixed 9.81 m/s² down, times the modifier.
    ParticleSystem* falling = MakeSystem(w, [](ParticleSystem& p) {
        p.SetPlayOnAwake(false);
        p.SetGravityModifier(2.0f);
    });
    falling->Emit(1);
    w.world.Step(4);
    // Four frames are 0.5 s, so the speed is 9.81 * 2 * 0.5 = 9.81 downwards. Emit placed the
    // particle before the first step, so all four frames accelerate it.
    EXPECT_NEAR(falling->GetParticles()[0].velocity.y, -9.81f * 2.0f * 0.5f, 1e-4f);
}

TEST(ParticleSystem, DrawsFromItsOwnSeededStream) {
    EffectsWorld w;
    // Speed is a range and the shape is a sphere, so both velocity and position depend on random
    // draws; with fixed values different seeds would look alike.
    auto make = [&](uint32_t seed) {
        return MakeSystem(w, [&](ParticleSystem& p) {
            p.SetPlayOnAwake(false);
            p.SetRandomSeed(seed);
            p.SetStartSpeed(1.0f, 5.0f);
            p.SetShape({ParticleShapeType::Sphere, 1.0f, 0.0f});
        });
    };
    ParticleSystem* a = make(7);
    ParticleSystem* b = make(7);
    ParticleSystem* c = make(8);

    // The global generator is seeded, its first value noted, and then seeded the same way again.
    // If an Emit drew from it, the next value would no longer match.
    engine::Random::InitState(1234);
    const float expected = engine::Random::Value();
    engine::Random::InitState(1234);
    a->Emit(20);
    b->Emit(20);
    c->Emit(20);
    EXPECT_EQ(engine::Random::Value(), expected) << "effects never shift gameplay draws";

    int differing = 0;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(a->GetParticles()[i].position, b->GetParticles()[i].position);
        EXPECT_EQ(a->GetParticles()[i].velocity, b->GetParticles()[i].velocity);
        if (!(a->GetParticles()[i].position == c->GetParticles()[i].position)) ++differing;
    }
    // Different seeds may still agree now and then, so the test asks for most of the 20 positions
    // to differ, not all of them.
    EXPECT_GT(differing, 15);
}

TEST(ParticleSystem, ATemplateFromAFilePlaysAsAPooledImpact) {
    EffectsWorld w;
    effectstest::FixtureContent content;
    // The capture has to exist before the prefab loads, since problems in the file are logged
    // during the load.
    engine::LogCapture log;
    GameObject* prefab = engine::Content::LoadPrefab("prefabs/Impact.json");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << (log.Entries().empty() ? "" : log.Entries()[0].message);

    GameObject* impact = engine::Instantiate(prefab, Vec3(0, 1, 0), engine::Quat::Identity());
    auto* ps = impact->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    ASSERT_NE(ps->GetMaterial(), nullptr);
    EXPECT_EQ(ps->GetMaterial()->Shader(), "Particles/Additive");
    EXPECT_EQ(ps->GetShape().m_ShapeType, ParticleShapeType::Cone);
    EXPECT_EQ(ps->GetSimulationSpace(), engine::ParticleSimulationSpace::World);
    std::vector<ParticleSystem*> all;
    impact->GetComponentsInChildren(all);
    EXPECT_EQ(all.size(), 2u);

    // One step is enough for the opening burst of 12. The ranges checked below are the ones the
    // template gives, so they show that the file's values reach individual particles.
    w.world.Step(1);
    ASSERT_EQ(ps->GetParticleCount(), 12);
    for (const engine::Particle& p : ps->GetParticles()) {
        EXPECT_GE(p.lifetime, 0.2f);
        EXPECT_LE(p.lifetime, 0.4f);
        EXPECT_GE(p.startSize, 0.05f);
        EXPECT_LE(p.startSize, 0.1f);
        EXPECT_EQ(p.startColor.ToHex(), "FFCC66");
    }
    // A second is well beyond the longest lifetime of 0.4 s, so the last particle has died and the
    // stop action has run.
    w.world.StepSeconds(1.0f);
    EXPECT_FALSE(impact->IsActiveSelf()) << "its stop action returns it to the pool";
}

TEST(ParticleSystem, BadSettingsInAFileFallBackWithAWarningOrAnError) {
    testsupport::ScratchFolder folder;
    // The two bad values take different paths: a zero duration is raised to the minimum with a
    // warning, while a limit below zero is an error and leaves the field at its default.
    folder.Write("prefabs/Bad.json", R"({"kind": "prefab", "root": {"name": "Bad", "components": [
        {"type": "ParticleSystem", "fields": {"m_Duration": 0, "m_MaxParticles": -4}}]}})");
    // The effect types are registered before the load, because the file refers to ParticleSystem
    // by its type name.
    engine::RegisterEffectTypes();
    EffectsWorld w;
    engine::Content::Initialize(folder.Path());
    engine::LogCapture log;
    GameObject* prefab = engine::Content::LoadPrefab("prefabs/Bad.json");
    ASSERT_NE(prefab, nullptr);
    auto* ps = prefab->GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(ps->GetDuration(), ParticleSystem::MinimumDuration);
    EXPECT_EQ(ps->GetMaxParticles(), 1000) << "out of its declared range: the default stays";
    // One warning and one error, each matched to its field, also show that neither problem is
    // reported twice.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "prefabs/Bad.json: $.root.components[0].fields.m_MaxParticles: expected an int from 0 to "
                        "100000, found number -4"),
              1u);
    engine::Content::Shutdown();
}

// Found through the content fuzz target with the shipped smoke prefab's numbers made huge: a
// limit of 2e9 particles reserved its whole buffer (gigabytes) when the system was enabled, and a
// rate of 1e30 overflowed the count of particles owed in a frame. Both lie outside their declared
// ranges: each is an error naming the range, keeps its default, and the system plays.
TEST(ParticleSystem, HugeLimitAndRateInAFileAreRefusedAndPlay) {
    testsupport::ScratchFolder folder;
    folder.Write("prefabs/Huge.json", R"({"kind": "prefab", "root": {"name": "Huge", "components": [
        {"type": "ParticleSystem", "fields": {"m_MaxParticles": 2000000000, "m_RateOverTime": 1e30,
                                              "m_StartLifetime": {"m_Min": 0.1, "m_Max": 0.1}}}]}})");
    engine::RegisterEffectTypes();
    EffectsWorld w;
    engine::Content::Initialize(folder.Path());
    engine::LogCapture log;
    GameObject* prefab = engine::Content::LoadPrefab("prefabs/Huge.json");
    ASSERT_NE(prefab, nullptr);
    // A freshly constructed system supplies the defaults to compare with, so this test keeps
    // working if those defaults change.
    const ParticleSystem defaults;
    const auto* loaded = prefab->GetComponent<ParticleSystem>();
    EXPECT_EQ(loaded->GetMaxParticles(), defaults.GetMaxParticles());
    EXPECT_FLOAT_EQ(loaded->GetRateOverTime(), defaults.GetRateOverTime());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "m_MaxParticles: expected an int from 0 to 100000"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "m_RateOverTime"));

    // Loading alone does not run anything, so an instance is made and stepped. Its particles live
    // 0.1 s, less than one frame.
    auto* ps = engine::Instantiate(prefab)->GetComponent<ParticleSystem>();
    w.world.Step(3);
    EXPECT_LE(ps->GetParticleCount(), defaults.GetMaxParticles());
    engine::Content::Shutdown();
}
