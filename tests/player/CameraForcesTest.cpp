/*
 * Drives CameraPhysicsHandler through the player's messages and activities, through shake events
 * and through direct calls, then checks spring velocities, the force queue and the camera's local
 * pose. ForcesRig builds the player and camera, and StillPreset gives settings that cause no
 * motion of their own. Tests of single forces step the world once before acting; a velocity can be
 * read right after a force is applied, while the pose needs further steps to follow. The world and
 * preset are declared before the rig, so they outlive the raw pointers taken from them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include "framework/actors/Player.h"
#include "player/CameraPhysicsHandler.h"
#include "player/CameraPhysicsPreset.h"
#include "player/ShakeManager.h"
#include "tests/support/AllocationCount.h"
#include "world/DamageInfo.h"

using engine::GameObject;
using engine::Vec3;
using engine::testing::World;
using Varkon::CameraPhysicsHandler;
using Varkon::CameraPhysicsPreset;

namespace {

// Approves any change of health, so ChangeHealth.Try succeeds for damage and healing alike and the
// hit test can look at the camera's reaction alone.
bool AllowDamage(const Varkon::DamageInfo&) { return true; }

// A preset that moves nothing by itself: no bob, noise, offset or sway, so any motion comes from
// the force under test.
std::unique_ptr<CameraPhysicsPreset> StillPreset() {
    auto preset = std::make_unique<CameraPhysicsPreset>();
    // The list holds pointers so that the loop changes the preset's own states. AimState is not
    // among them; the aim bob test sets up that state's bob itself.
    for (Varkon::CameraMotionState* s : {&preset->IdleState, &preset->WalkState, &preset->RunState,
                                         &preset->CrouchState, &preset->ProneState}) {
        s->Bob.Enabled = false;
        s->Noise.Enabled = false;
        s->Offset.Enabled = false;
    }
    // The lower bound is the impact speed that has no effect yet, the upper one the speed that
    // gives the full force.
    preset->FallImpact.FallImpactRange = {3.0f, 12.0f};
    preset->FallImpact.PosForce = {{0.0f, -0.08f, 0.0f}, 1};
    preset->FallImpact.RotForce = {{6.0f, 0.0f, 0.0f}, 1};
    // The hit test expects the first number as the position kick, scaled by damage, and the second
    // as the size of the rotation kick.
    preset->GetHitForce = {0.05f, 3.0f, 1};
    preset->CameraShakes.ExplosionShake.PositionAmplitude = {0.004f, 0.006f, 0.002f};
    preset->CameraShakes.ExplosionShake.RotationAmplitude = {1.5f, 1.0f, 1.2f};
    preset->CameraShakes.ExplosionShake.Duration = 1.0f;
    preset->CameraShakes.ExplosionShake.Speed = 30.0f;
    return preset;
}

struct ForcesRig {
    Varkon::Player* player = nullptr;
    GameObject* camera = nullptr;
    CameraPhysicsHandler* physics = nullptr;

    ForcesRig(World& world, CameraPhysicsPreset* preset) {
        GameObject* body = world.CreateObject("Player");
        player = body->AddComponent<Varkon::Player>();
        GameObject* view = world.CreateObject("View", body);
        view->GetTransform()->SetLocalPosition({0.0f, 1.6f, 0.0f});
        camera = world.CreateObject("Camera", view);
        physics = camera->AddComponent<CameraPhysicsHandler>();
        physics->SetPreset(preset);
        player->ChangeHealth.SetTryer({&AllowDamage});
    }

    Vec3 Pose() const { return camera->GetTransform()->GetLocalPosition(); }
    Vec3 Euler() const { return camera->GetTransform()->GetLocalEulerAngles(); }
    // A spring passing through its rest position still has velocity, so both values must be zero
    // for it to count as at rest.
    bool AllSpringsAtRest() const {
        for (int i = 0; i < CameraPhysicsHandler::SpringCount; ++i) {
            const Varkon::Spring& s = physics->GetSpring(i);
            if (s.SimulatedPosition() != Vec3::Zero() || s.Velocity() != Vec3::Zero()) return false;
        }
        return true;
    }
};

}  // namespace

// The movement publishes a landing as the impact speed; 5 m of fall is about 9.9 m/s.
TEST(CameraPhysicsHandler, LandingKicksTheForceSpringsScaledWithinTheImpactRange) {
    // The scale is the speed divided by the upper bound, not a blend between the bounds. A fall
    // from 5 m gives sqrt(98.1), about 9.9, and 9.9 / 12 is about 0.83, so the pitch velocity is
    // about 4.95 and the drop about -0.066. A speed of 24 would give 2 but is capped at 1, and a
    // speed equal to the minimum gives 0, not 3 / 12.
    struct Case {
        const char* name;
        float impact;
        float rangeMax;
        float expectedScale;
    };
    const float fiveMetres = std::sqrt(2.0f * 9.81f * 5.0f);
    const Case cases[] = {
        {"at the minimum speed nothing happens", 3.0f, 12.0f, 0.0f},
        {"a fall from 5 m", fiveMetres, 12.0f, fiveMetres / 12.0f},
        {"the sign of the speed does not matter", -fiveMetres, 12.0f, fiveMetres / 12.0f},
        {"twice the full-effect speed gives the full force", 24.0f, 12.0f, 1.0f},
        {"a range ending at 0 gives no force", 24.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        World world;
        auto preset = StillPreset();
        // Changes the upper bound only. With 0 there, a plain division would be infinite, which is
        // why the finite check follows below.
        preset->FallImpact.FallImpactRange.y = c.rangeMax;
        ForcesRig rig(world, preset.get());
        world.Step();
        rig.player->FallImpact.Send(c.impact);
        // Read without a step in between, so this is the kick as applied, before the spring has
        // begun to slow it.
        const Vec3 rot = rig.physics->RotationForceSpring().Velocity();
        const Vec3 pos = rig.physics->PositionForceSpring().Velocity();
        EXPECT_NEAR(rot.x, 6.0f * c.expectedScale, 1e-5f) << c.name;
        EXPECT_NEAR(pos.y, -0.08f * c.expectedScale, 1e-6f) << c.name;
        EXPECT_TRUE(std::isfinite(rot.x) && std::isfinite(pos.y)) << c.name;
        if (c.expectedScale > 0.0f) {
            // The force changes velocity first; a few steps turn it into a visible displacement.
            world.Step(3);
            EXPECT_GT(std::fabs(engine::Mathf::NormalizeAngle180(rig.Euler().x)), 0.1f) << c.name << ": the camera pitches";
            EXPECT_LT(rig.Pose().y, 0.0f) << c.name << ": the camera dips";
        }
    }
}

// The limit is exclusive: a loss of exactly 8 gives no kick. The sign counts too, so healing by 20
// does nothing although it is the larger number.
TEST(CameraPhysicsHandler, HitsOfMoreThanEightPointsKickTheCameraEvenWithoutADirection) {
    struct Case {
        const char* name;
        float delta;
        Vec3 direction;
        bool kicks;
    };
    const Case cases[] = {
        {"exactly 8 points", -8.0f, {1.0f, 0.0f, 0.0f}, false},
        {"healing", 20.0f, {1.0f, 0.0f, 0.0f}, false},
        {"8.5 points", -8.5f, {1.0f, 0.0f, 0.0f}, true},
        {"no direction", -40.0f, Vec3::Zero(), true},
    };
    for (const Case& c : cases) {
        World world;
        auto preset = StillPreset();
        ForcesRig rig(world, preset.get());
        world.Step();
        Varkon::DamageInfo hit;
        hit.Delta = c.delta;
        hit.HitDirection = c.direction;
        ASSERT_TRUE(rig.player->ChangeHealth.Try(hit));
        const Vec3 pos = rig.physics->PositionForceSpring().Velocity();
        const Vec3 rot = rig.physics->RotationForceSpring().Velocity();
        EXPECT_EQ(!pos.IsZero(), c.kicks) << c.name;
        EXPECT_EQ(!rot.IsZero(), c.kicks) << c.name;
        if (c.kicks) {
            // The position kick grows with damage: 40 points give 40 / 80 x 0.05 = 0.025, and 8.5
            // points about 0.0053. The rotation kick is 3 for both. Sizes are compared instead of
            // directions, so the case without a hit direction can share the check.
            EXPECT_NEAR(pos.Magnitude(), std::fabs(c.delta / 80.0f) * 0.05f, 1e-6f) << c.name;
            EXPECT_NEAR(rot.Magnitude(), 3.0f, 1e-4f) << c.name;
        }
    }
}

TEST(CameraPhysicsHandler, DelayedForcesLandWhenDueInQueueOrderOnTheRotationSpring) {
    World world;
    auto preset = StillPreset();
    ForcesRig rig(world, preset.get());
    world.Step();
    std::vector<Varkon::Equipment::DelayedCameraForce> forces(3);
    forces[0].Delay = 0.1f;
    forces[0].Force = {{1.0f, 0.0f, 0.0f}, 1};
    forces[1].Delay = 0.1f;
    forces[1].Force = {{0.0f, 2.0f, 0.0f}, 1};
    forces[2].Delay = 0.5f;
    forces[2].Force = {{0.0f, 0.0f, 4.0f}, 1};
    rig.physics->PlayDelayedCameraForces(&forces);
    // A null list is accepted and adds nothing, so the count stays at 3.
    rig.physics->PlayDelayedCameraForces(nullptr);
    forces.clear();  // the queue keeps its own entries
    EXPECT_EQ(rig.physics->QueuedCamForceCount(), 3u);

    world.StepSeconds(0.05f);
    EXPECT_EQ(rig.physics->QueuedCamForceCount(), 3u);
    EXPECT_TRUE(rig.physics->RotationForceSpring().Velocity().IsZero());

    // At 0.15 s in total the two forces with a delay of 0.1 are due, and the one at 0.5 is still
    // waiting.
    world.StepSeconds(0.1f);
    EXPECT_EQ(rig.physics->QueuedCamForceCount(), 1u) << "both forces due in the same frame land in it";
    EXPECT_TRUE(rig.physics->PositionForceSpring().Velocity().IsZero());
    const Vec3 v = rig.physics->RotationForceSpring().Velocity();
    // Movement on x and y but not on z shows that exactly the first two forces landed.
    EXPECT_TRUE(v.x != 0.0f && v.y != 0.0f && v.z == 0.0f);

    // The steps after clearing go past the 0.5 s mark, so a third force left in the queue would
    // show up on z.
    rig.physics->ClearQueuedCamForces();
    world.StepSeconds(1.0f);
    EXPECT_EQ(rig.physics->RotationForceSpring().Velocity().z, 0.0f);
}

// The falloff is 1 - (distance / radius)^2. Half the radius away gives 1 - 0.25 = 0.75, times the
// event's scale of 2 makes 1.5. At the radius it reaches 0 and no shake is added, and a radius of
// 0 adds none even at the centre.
TEST(CameraPhysicsHandler, ExplosionsShakeByTheSquaredDistanceFalloff) {
    struct Case {
        const char* name;
        float distance;
        float radius;
        int shakes;
        float scale;
    };
    const Case cases[] = {
        {"exactly at the radius", 10.0f, 10.0f, 0, 0.0f},
        {"half the radius away", 5.0f, 10.0f, 1, 0.75f * 2.0f},
        {"at the centre", 0.0f, 10.0f, 1, 2.0f},
        {"no radius", 0.0f, 0.0f, 0, 0.0f},
    };
    for (const Case& c : cases) {
        World world;
        auto preset = StillPreset();
        ForcesRig rig(world, preset.get());
        world.Step();
        // Offset from the camera's world position, so the distance in the table is the distance to
        // the camera, not to the player's feet.
        const Vec3 at = rig.camera->GetTransform()->GetPosition() + Vec3{c.distance, 0.0f, 0.0f};
        Varkon::ShakeManager::ShakeEvent.Send({at, c.radius, 2.0f, Varkon::ShakeType::Explosion});
        // Stops the test on a wrong count, so the first shake is read only when there is one.
        ASSERT_EQ(static_cast<int>(rig.physics->Shakes().size()), c.shakes) << c.name;
        if (c.shakes) {
            EXPECT_NEAR(rig.physics->Shakes()[0].Scale(), c.scale, 1e-5f) << c.name;
        }
    }
}

TEST(CameraPhysicsHandler, AShakeRunsItsDurationThenTheCameraSettlesAtRest) {
    World world;
    auto preset = StillPreset();
    ForcesRig rig(world, preset.get());
    world.Step();
    rig.physics->AddExplosionShake(1.0f);
    world.StepSeconds(0.3f);
    EXPECT_GT(rig.physics->RotationShakeSpring().Velocity().SqrMagnitude(), 0.0f);
    // Pitch and yaw are added up because either one may be close to zero at the moment of
    // sampling. Normalising makes an angle such as 359 count as 1 degree.
    EXPECT_GT(std::fabs(engine::Mathf::NormalizeAngle180(rig.Euler().x)) +
                  std::fabs(engine::Mathf::NormalizeAngle180(rig.Euler().y)),
              0.01f);
    // This brings the time to 1.1 s, past the shake's duration of 1 s. The shake is gone by then,
    // but its spring still needs time to settle.
    world.StepSeconds(0.8f);
    EXPECT_TRUE(rig.physics->Shakes().empty());
    world.StepSeconds(10.0f);
    EXPECT_LT(rig.physics->RotationShakeSpring().SimulatedPosition().Magnitude(), 1e-4f);
    EXPECT_LT(rig.Pose().Magnitude(), 1e-6f);

    Varkon::CameraShakeSettings instant;
    instant.RotationAmplitude = {1.0f, 1.0f, 1.0f};
    // NaN compares false with every number, so a test such as duration <= 0 would not catch it by
    // itself.
    for (float duration : {0.0f, -1.0f, NAN}) {
        instant.Duration = duration;
        rig.physics->DoShake(instant, 1.0f);
    }
    EXPECT_TRUE(rig.physics->Shakes().empty()) << "a shake of no length is no shake";
}

TEST(CameraPhysicsHandler, DeathFreezesThePoseAndRespawnStartsFromRest) {
    World world;
    auto preset = StillPreset();
    ForcesRig rig(world, preset.get());
    world.Step();
    // Gives the camera a pose away from rest, so that freezing it can be told apart from having
    // nothing to move.
    rig.physics->AddRotationForce({5.0f, 0.0f, 0.0f}, 1);
    world.Step(2);
    rig.player->Death.Send();
    EXPECT_FALSE(rig.physics->PhysicsEnabled());
    const Vec3 frozen = rig.Euler();
    world.Step(30);
    EXPECT_EQ(rig.Euler(), frozen);

    rig.player->Respawn.Send();
    EXPECT_TRUE(rig.physics->PhysicsEnabled());
    // Checked without a step after the respawn: the springs are reset at once and do not settle
    // over time.
    EXPECT_TRUE(rig.AllSpringsAtRest());
}

TEST(CameraPhysicsHandler, StateFollowsTheActivitiesAndSpeed) {
    struct Case {
        const char* name;
        bool run, crouch, prone, walk;
        Vec3 velocity;
        // A pointer to member names the expected state without needing a preset; it is applied to
        // each case's own preset below.
        const Varkon::CameraMotionState CameraPhysicsPreset::*state;
    };
    // Running counts only above a squared speed of 0.2. Below that, crouch or prone decides if
    // active; otherwise the state is idle, even with Walk active, as the fifth case shows.
    const Vec3 slow{0.4f, 0.0f, 0.0f};  // squared 0.16, under 0.2
    const Vec3 fast{3.0f, 0.0f, 0.0f};
    const Case cases[] = {
        {"standing still", false, false, false, false, Vec3::Zero(), &CameraPhysicsPreset::IdleState},
        {"running", true, false, false, true, fast, &CameraPhysicsPreset::RunState},
        {"running too slowly while crouched", true, true, false, false, slow, &CameraPhysicsPreset::CrouchState},
        {"running too slowly while prone", true, false, true, false, slow, &CameraPhysicsPreset::ProneState},
        {"running too slowly while walking", true, false, false, true, slow, &CameraPhysicsPreset::IdleState},
        {"walking", false, false, false, true, fast, &CameraPhysicsPreset::WalkState},
    };
    for (const Case& c : cases) {
        World world;
        auto preset = StillPreset();
        ForcesRig rig(world, preset.get());
        Varkon::Player& p = *rig.player;
        if (c.run) p.Run.ForceStart();
        if (c.crouch) p.Crouch.ForceStart();
        if (c.prone) p.Prone.ForceStart();
        if (c.walk) p.Walk.ForceStart();
        p.Velocity.Set(c.velocity);
        world.Step(3);
        // Compares addresses, so the handler must point into the preset it was given.
        EXPECT_EQ(rig.physics->CurrentState(), &(preset.get()->*c.state)) << c.name;
    }
}

TEST(CameraPhysicsHandler, StateChangesQueueExitThenEnterForces) {
    World world;
    auto preset = StillPreset();
    preset->IdleState.ExitForces.push_back({});
    preset->WalkState.EnterForces.resize(2);
    ForcesRig rig(world, preset.get());
    world.Step(2);
    EXPECT_EQ(rig.physics->QueuedCamForceCount(), 0u) << "entering the first state queued nothing here";
    rig.player->Walk.ForceStart();
    rig.player->Velocity.Set({2.0f, 0.0f, 0.0f});
    // The long delays keep the forces in the queue while they are counted. They are set after the
    // preset was handed over and before the change of state, so the handler has to read the
    // preset's current values.
    preset->IdleState.ExitForces[0].Delay = 10.0f;
    preset->WalkState.EnterForces[0].Delay = 10.0f;
    preset->WalkState.EnterForces[1].Delay = 10.0f;
    world.Step();
    // One exit force of the idle state plus two enter forces of the walk state.
    EXPECT_EQ(rig.physics->QueuedCamForceCount(), 3u);
}

// The same aim state runs with both values: a mod of 0 must leave the camera at its origin, and a
// mod of 1 must let the bob move it.
TEST(CameraPhysicsHandler, AimBobNeedsTheItemsHeadbobMod) {
    for (float mod : {0.0f, 1.0f}) {
        World world;
        auto preset = StillPreset();
        preset->AimState.Bob = {};
        preset->AimState.Bob.BobSpeed = 6.0f;
        preset->AimState.Bob.PositionAmplitude = {20.0f, 20.0f, 0.0f};
        ForcesRig rig(world, preset.get());
        rig.physics->SetAimHeadbobMod(mod);
        rig.player->Aim.ForceStart();
        world.StepSeconds(0.5f);
        EXPECT_EQ(rig.Pose() != Vec3::Zero(), mod > 0.0f) << "mod " << mod;
    }
}

// Without input every spring stays exactly at rest, with and without a preset, over 10 000 fixed
// steps; and steady frames allocate nothing.
TEST(CameraPhysicsHandler, SpringsAtRestStayAtRestWithoutAllocating) {
    // Frame and fixed step are both 1/50 s, so a frame makes one fixed step and the 10000 steps
    // below cover 200 s.
    World world(1.0f / 50.0f, 1.0f / 50.0f);
    auto preset = StillPreset();
    ForcesRig withPreset(world, preset.get());
    ForcesRig bare(world, nullptr);
    // Lets one-time allocations of the first frames happen before the count is taken.
    world.Step(10);
    const long before = testsupport::Allocations();
    world.Step(10000);
    EXPECT_EQ(testsupport::Allocations(), before);
    for (const ForcesRig* rig : {&withPreset, &bare}) {
        EXPECT_TRUE(rig->AllSpringsAtRest());
        EXPECT_EQ(rig->Pose(), Vec3::Zero());
        EXPECT_EQ(rig->camera->GetTransform()->GetLocalRotation(), engine::Quat::Identity());
    }
}

// A walking, looking, aiming player with a shake running keeps allocating nothing per frame.
TEST(CameraPhysicsHandler, AMovingCameraAllocatesNothingPerFrame) {
    World world;
    auto preset = StillPreset();
    // Turns bob and noise back on for the two states used here, since StillPreset disables them.
    for (Varkon::CameraMotionState* s : {&preset->IdleState, &preset->WalkState}) {
        s->Bob.Enabled = true;
        s->Noise.Enabled = true;
        s->Noise.PosNoiseAmplitude = {1.0f, 1.0f, 1.0f};
    }
    preset->Sway.LookRotationSway = {1.0f, 1.0f, 1.0f};
    // Long enough to keep the shake active throughout the measured frames, so its cost is
    // included.
    preset->CameraShakes.ExplosionShake.Duration = 100.0f;
    ForcesRig rig(world, preset.get());
    rig.physics->SetAimHeadbobMod(1.0f);
    rig.player->Walk.ForceStart();
    rig.player->Aim.ForceStart();
    rig.player->Velocity.Set({2.0f, 0.0f, 1.0f});
    rig.player->LookInput.Set({3.0f, 1.0f});
    rig.physics->AddExplosionShake(1.0f);
    world.Step(10);
    const long before = testsupport::Allocations();
    for (int i = 0; i < 600; ++i) {
        // The cycle rises from 0 to 29/30 and starts over every 30 frames; the end message goes
        // out on each restart, 20 times in 600 frames.
        rig.player->MoveCycle.Set(static_cast<float>(i % 30) / 30.0f);
        if (i % 30 == 0) rig.player->MoveCycleEnded.Send();
        world.Step();
    }
    EXPECT_EQ(testsupport::Allocations(), before);
    // Shows that the camera really moved, so the unchanged allocation count does not come from a
    // handler that did nothing.
    EXPECT_NE(rig.Pose(), Vec3::Zero());
    const Vec3 p = rig.Pose();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}
