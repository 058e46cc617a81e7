/*
 * Checks how look input turns the body and the view, how the field of view follows the player's
 * activities, and how the view root sinks and rises with the stance. ViewRig builds the chain of
 * player, view and camera, and the other two rigs add one component each to it. A test sets values
 * or forces activities on the player, steps a world with a fixed frame time and compares the
 * result with numbers worked out by hand. Turning, easing and smoothing advance per frame, so the
 * frame time and the number of steps are part of each expectation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quat.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/testing/World.h"
#include "framework/actors/Player.h"
#include "player/CameraFOVHandler.h"
#include "player/PlayerCamera.h"
#include "player/RootHeightHandler.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::testing::World;
using Varkon::PlayerCamera;

namespace {

// Player (body, yaws) > View (look root, pitches, holds the look) > Camera.
struct ViewRig {
    // These point into the World passed to the constructor, so a test declares its World before
    // the rig and it is destroyed after it.
    Varkon::Player* player = nullptr;
    GameObject* body = nullptr;
    GameObject* view = nullptr;
    PlayerCamera* look = nullptr;
    engine::Camera* camera = nullptr;

    explicit ViewRig(World& world, float startPitch = 0.0f, bool wireLookRoot = true) {
        body = world.CreateObject("Player");
        player = body->AddComponent<Varkon::Player>();
        view = world.CreateObject("View", body);
        // The pitch is set before the first step, so the look component finds it as its starting
        // angle.
        view->GetTransform()->SetLocalEulerAngles({startPitch, 0.0f, 0.0f});
        GameObject* cameraObject = world.CreateObject("Camera", view);
        camera = cameraObject->AddComponent<engine::Camera>();
        look = view->AddComponent<PlayerCamera>();
        // Without a look root the component reports an error and disables itself, which one test
        // below asks for through wireLookRoot.
        look->SetRig(wireLookRoot ? view->GetTransform() : nullptr, body->GetTransform(), camera, nullptr);
        player->SetCamera(look);
    }

    // Lets the sensitivity settle at its grounded value with no input.
    void Settle(World& world, int frames = 240) {
        // Zero input keeps the angles where they are while the sensitivity eases, so a test still
        // begins at its starting pitch and yaw.
        player->LookInput.Set(Vec2::Zero());
        world.Step(frames);
    }

    float BodyYaw() const { return body->GetTransform()->GetLocalEulerAngles().y; }
    // Euler angles read back from 0 to 360, so a pitch of -10 comes back as 350 and is folded into
    // -180 to 180 before comparing.
    float ViewPitch() const { return engine::Mathf::NormalizeAngle180(view->GetTransform()->GetLocalEulerAngles().x); }
};

bool StartAllowed() { return true; }

}  // namespace

// A 120-pixel drag at 0.1 per pixel is a look input of 12; at the grounded sensitivity 5 it turns
// 60 degrees in one frame. Pitch stays within -60 ... 90 whatever is asked.
TEST(PlayerCamera, LookInputTurnsBodyAndViewWithinThePitchLimits) {
    struct Case {
        const char* name;
        Vec2 input;
        int frames;
        Vec2 expectedAngles;  // pitch, yaw after the frames
    };
    // The rows build on each other, so their order matters. Yaw goes 0, 60, then two turns of -60
    // down to -60. Pitch goes up 60 a frame and stops at -60, then passes 0 and 60 on the way down
    // and stops at 90 instead of 120.
    const Case cases[] = {
        {"drag right turns the body", {12.0f, 0.0f}, 1, {0.0f, 60.0f}},
        {"drag left turns it back past zero", {-12.0f, 0.0f}, 2, {0.0f, -60.0f}},
        {"drag up looks up (negative pitch) to the lower limit", {0.0f, 12.0f}, 3, {-60.0f, -60.0f}},
        {"drag down looks down to the upper limit", {0.0f, -12.0f}, 5, {90.0f, -60.0f}},
    };
    World world;
    ViewRig rig(world);
    // Raw look bypasses the smoothing, so the whole input acts in the frame it is given.
    rig.look->SetRaw(true);
    rig.Settle(world);
    // The expected angles assume exactly this sensitivity, so the test stops here if it has not
    // settled.
    ASSERT_NEAR(rig.look->CurrentSensitivity(), 5.0f, 1e-4f);

    for (const Case& c : cases) {
        rig.player->LookInput.Set(c.input);
        world.Step(c.frames);
        EXPECT_NEAR(rig.look->LookAngles().x, c.expectedAngles.x, 1e-2f) << c.name;
        EXPECT_NEAR(rig.look->LookAngles().y, c.expectedAngles.y, 1e-2f) << c.name;
        EXPECT_NEAR(rig.ViewPitch(), c.expectedAngles.x, 1e-2f) << c.name;
        // A yaw of -60 reads back as 300; the shortest angle between the two is what counts.
        EXPECT_NEAR(engine::Mathf::DeltaAngle(rig.BodyYaw(), c.expectedAngles.y), 0.0f, 1e-2f) << c.name;
        const Vec3 forward = rig.view->GetTransform()->Forward();
        // The player's look direction must follow the view's forward in the same frame.
        EXPECT_TRUE((rig.player->LookDirection.Get() - forward).SqrMagnitude() < 1e-8f) << c.name;
    }
}

TEST(PlayerCamera, PitchNearTheUpperLimitCannotPassIt) {
    World world;
    ViewRig rig(world);
    rig.look->SetRaw(true);
    rig.Settle(world);
    rig.look->SetLookAngles({89.0f, 0.0f});
    rig.player->LookInput.Set({0.0f, -0.5f});  // 2.5 degrees further down
    world.Step();
    EXPECT_FLOAT_EQ(rig.look->LookAngles().x, 90.0f);
    // LastMovement reports what was really applied: from 89 to the limit is 1 degree, not the 2.5
    // asked for.
    EXPECT_NEAR(rig.look->LastMovement().x, 1.0f, 1e-4f);

    // The input of -0.5 is still set, so inverted it takes 2.5 degrees off 90.
    rig.look->SetInvert(true);  // the same drag now looks up
    world.Step();
    EXPECT_NEAR(rig.look->LookAngles().x, 87.5f, 1e-3f);
}

TEST(PlayerCamera, SensitivityEasesTowardsTheAirborneValueAndBack) {
    World world;
    ViewRig rig(world);
    rig.Settle(world);
    const float dt = world.FrameTime();

    rig.player->IsGrounded.Set(false);
    world.Step();
    // Each frame closes a share of 8 x dt of the remaining gap. With a frame of 1/60 second, for
    // example, the 3.5 gap shrinks by 0.467 and leaves 4.533.
    EXPECT_NEAR(rig.look->CurrentSensitivity(), 5.0f + (1.5f - 5.0f) * 8.0f * dt, 1e-4f);
    world.Step(120);
    // Such an ease only approaches its goal, hence the wider tolerance.
    EXPECT_NEAR(rig.look->CurrentSensitivity(), 1.5f, 1e-3f);

    rig.player->IsGrounded.Set(true);
    world.Step();
    EXPECT_NEAR(rig.look->CurrentSensitivity(), 1.5f + (5.0f - 1.5f) * 8.0f * dt, 1e-4f);

    // The modifier scales the goal, here 5 x 2 = 10, and the value eases there like any other
    // change.
    rig.look->SetSensitivityMod(2.0f);
    world.Step(240);
    EXPECT_NEAR(rig.look->CurrentSensitivity(), 10.0f, 1e-3f);
}

TEST(PlayerCamera, PauseHoldsTheViewButRecoilStillShowsInLastMovement) {
    World world;
    ViewRig rig(world);
    rig.look->SetRaw(true);
    rig.Settle(world);
    // TryStart asks the start tryer, so Pause needs one before it can begin.
    rig.player->Pause.SetStartTryer({&StartAllowed});
    ASSERT_TRUE(rig.player->Pause.TryStart());

    rig.player->LookInput.Set({12.0f, 12.0f});
    world.Step(3);
    EXPECT_EQ(rig.look->LookAngles(), Vec2::Zero());
    EXPECT_EQ(rig.look->LastMovement(), Vec2::Zero());

    // The kick acts on the angles directly, pause or not: pitch -2 is upward and yaw 1 to the
    // right, and both remain after the next frame.
    rig.look->MoveCamera(-2.0f, 1.0f);  // a recoil kick between two frames
    world.Step();
    EXPECT_EQ(rig.look->LastMovement(), Vec2::Zero()) << "the kick happened before this frame began";
    EXPECT_EQ(rig.look->LookAngles(), Vec2(-2.0f, 1.0f));
}

// At 30 frames per second with weight 0.4 each older sample weighs 0.2 of the one after it; the
// oldest in the buffer is not used, so the first smoothed frame turns nothing.
TEST(PlayerCamera, SmoothingWeighsOlderSamplesByFrameRate) {
    World world(1.0f / 30.0f);
    ViewRig rig(world);
    rig.look->SetSmoothing(10, 0.4f);

    rig.player->LookInput.Set({10.0f, 0.0f});
    world.Step();
    // The buffer holds a single sample, which is also the oldest and so is left out.
    EXPECT_EQ(rig.look->CurrentMouseLook(), Vec2::Zero());
    EXPECT_EQ(rig.look->LookAngles(), Vec2::Zero()) << "the first smoothed frame produces no rotation";

    world.Step();  // buffer: 10, 10 -> only the newest counts
    // Angles keep pitch in x and yaw in y, so a horizontal input of 10 shows up in y.
    EXPECT_NEAR(rig.look->CurrentMouseLook().y, 10.0f, 1e-4f);

    rig.player->LookInput.Set({0.0f, 0.0f});
    world.Step();  // buffer: 10, 10, 0 -> (0 * 1 + 10 * 0.2) / max(1.2, 1)
    // This comes to about 1.67: the drag fades out over the following frames rather than stopping
    // dead.
    EXPECT_NEAR(rig.look->CurrentMouseLook().y, 10.0f * 0.2f / 1.2f, 1e-4f);

    // Out-of-range settings are brought back into range.
    rig.look->SetSmoothing(0, 7.0f);
    world.Step();  // one step, weight 1: buffer 0, 0 -> 0
    world.Step();
    EXPECT_EQ(rig.look->CurrentMouseLook(), Vec2::Zero());
}

TEST(PlayerCamera, StartPitchReadBackSlightlyUpwardKeepsItsSign) {
    World world;
    ViewRig rig(world, -10.0f);  // reads back as 350
    world.Step();
    // Taken as it reads, 350 would lie far beyond the upper limit of 90 and the view would start
    // looking down.
    EXPECT_NEAR(rig.look->LookAngles().x, -10.0f, 1e-3f);
    EXPECT_NEAR(rig.look->GetTransform()->GetLocalScale().x, 0.5f, 1e-6f);
}

TEST(PlayerCamera, MissingViewRootIsReportedOnceAndDisablesTheComponent) {
    // Capturing starts before the rig exists, so an error from its very first frame is counted.
    engine::LogCapture log;
    World world;
    ViewRig rig(world, 0.0f, false);
    rig.player->LookInput.Set({12.0f, 0.0f});
    // Three frames with input show that the error is not repeated and that the disabled component
    // turns nothing.
    world.Step(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Assign the view root in the inspector!"), 1u);
    EXPECT_FALSE(rig.look->IsEnabled());
    EXPECT_EQ(rig.look->LookAngles(), Vec2::Zero());
}

TEST(PlayerCamera, ClampAngleWrapsOneTurnThenClamps) {
    struct Case {
        float angle, expected;
    };
    // Beyond a full turn, 360 is taken off or added first: 370 becomes 10 and -370 becomes -10.
    // Then the limits apply, so 100 ends at 90 and -100 at -60.
    const Case cases[] = {{370.0f, 10.0f}, {-370.0f, -10.0f}, {100.0f, 90.0f}, {-100.0f, -60.0f}, {45.0f, 45.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(PlayerCamera::ClampAngle(c.angle, -60.0f, 90.0f), c.expected) << c.angle;
}

// ---- Field of view ----

namespace {

// Adds the field of view handler. Each state holds a speed in degrees per second and then a
// horizontal angle, and the angles all differ so a test can tell which state is in force.
struct FovRig : ViewRig {
    Varkon::CameraFOVHandler* fov = nullptr;
    explicit FovRig(World& world) : ViewRig(world) {
        fov = body->AddComponent<Varkon::CameraFOVHandler>();
        fov->IdleState() = {30.0f, 90.0f};
        fov->AimState() = {60.0f, 60.0f};
        fov->RunState() = {30.0f, 100.0f};
        fov->CrouchState() = {30.0f, 80.0f};
        fov->ProneState() = {30.0f, 70.0f};
    }
};

// States are given as horizontal angles while the camera stores a vertical one, so expectations
// are converted at 16:9.
float Vertical(float horizontal) { return engine::Camera::HorizontalToVerticalFieldOfView(horizontal, 16.0f / 9.0f); }

}  // namespace

TEST(CameraFOVHandler, EasesToTheIdleViewAtStartAtItsSpeed) {
    World world;
    // The size must match the 16:9 used in Vertical, or the expected angles no longer fit.
    engine::Screen::SetSize(1920, 1080);
    FovRig rig(world);
    rig.camera->SetFieldOfView(60.0f);
    world.Step();
    EXPECT_NEAR(Vertical(90.0f), 58.7f, 0.05f);
    EXPECT_EQ(rig.fov->CurrentFOVState(), &rig.fov->IdleState());
    // From 60 to about 58.7 at 30 degrees per second takes roughly 0.04 seconds, so a second is
    // ample.
    world.StepSeconds(1.0f);
    EXPECT_NEAR(rig.camera->GetFieldOfView(), Vertical(90.0f), 1e-4f);
}

TEST(CameraFOVHandler, EachStartSwitchesItsStateAndEachStopReturnsToIdle) {
    World world;
    engine::Screen::SetSize(1920, 1080);
    FovRig rig(world);
    world.StepSeconds(1.0f);
    Varkon::Player& p = *rig.player;

    // ForceStart needs no tryer, so the activities can be switched without any gameplay approving
    // them.
    p.Crouch.ForceStart();
    world.StepSeconds(2.0f);
    EXPECT_NEAR(rig.camera->GetFieldOfView(), Vertical(80.0f), 1e-3f);

    p.Aim.ForceStart();
    // Read after the start, yet still the crouch view: with a positive speed, only the next step
    // moves the camera. The speed applies to the vertical angle, so one frame takes off 60 x dt.
    const float before = rig.camera->GetFieldOfView();
    world.Step();
    EXPECT_NEAR(rig.camera->GetFieldOfView(), before - 60.0f * world.FrameTime(), 1e-3f)
        << "a new change starts from where the camera is, at the new state's speed";
    world.StepSeconds(2.0f);
    EXPECT_NEAR(rig.camera->GetFieldOfView(), Vertical(60.0f), 1e-3f);

    p.Aim.ForceStop();  // still crouched, but every stop returns to idle
    world.StepSeconds(2.0f);
    EXPECT_EQ(rig.fov->CurrentFOVState(), &rig.fov->IdleState());
    EXPECT_NEAR(rig.camera->GetFieldOfView(), Vertical(90.0f), 1e-3f);

    p.Run.ForceStart();
    world.StepSeconds(2.0f);
    EXPECT_NEAR(rig.camera->GetFieldOfView(), Vertical(100.0f), 1e-3f);
    // No frame runs between this stop and the prone start, so the return to idle is replaced
    // before it can move the camera.
    p.Run.ForceStop();
    p.Prone.ForceStart();
    world.StepSeconds(2.0f);
    EXPECT_NEAR(rig.camera->GetFieldOfView(), Vertical(70.0f), 1e-3f);
}

TEST(CameraFOVHandler, ANonPositiveSpeedArrivesAtOnce) {
    World world;
    engine::Screen::SetSize(1920, 1080);
    FovRig rig(world);
    rig.fov->AimState().FOVSetSpeed = 0.0f;
    world.StepSeconds(1.0f);
    rig.player->Aim.ForceStart();
    // No step is made after the start, so the angle must have been set while Aim was starting.
    EXPECT_NEAR(rig.camera->GetFieldOfView(), Vertical(60.0f), 1e-4f);
}

// ---- View root height ----

namespace {

// Adds the height handler to a view standing at 1.6. The offsets are relative to that height,
// giving 1.0 crouched and 0.4 prone. Linear curves make half the time half the way, which keeps
// the values easy to work out.
struct HeightRig : ViewRig {
    Varkon::RootHeightHandler* height = nullptr;
    explicit HeightRig(World& world) : ViewRig(world) {
        view->GetTransform()->SetLocalPosition({0.0f, 1.6f, 0.0f});
        height = view->AddComponent<Varkon::RootHeightHandler>();
        height->CrouchState().CameraOffset = -0.6f;
        height->CrouchState().Easing = {Easings::Function::Linear, 0.5f};
        height->ProneState().CameraOffset = -1.2f;
        height->ProneState().Easing = {Easings::Function::Linear, 0.5f};
    }
    float Y() const { return view->GetTransform()->GetLocalPosition().y; }
};

}  // namespace

TEST(RootHeightHandler, CrouchLowersAlongTheCurveAndStandingRaisesBack) {
    // With frames of 0.05 seconds the 0.5 second ease takes ten frames, a tenth of the way each.
    World world(0.05f);
    HeightRig rig(world);
    world.Step();
    rig.player->Crouch.ForceStart();  // the first tenth of the ease runs at once
    world.Step(4);                    // half way
    // The tenth done at the start and four steps make five tenths of -0.6, so -0.3.
    EXPECT_NEAR(rig.Y(), 1.6f - 0.3f, 1e-4f);
    world.Step(10);
    EXPECT_NEAR(rig.Y(), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(rig.height->CurrentOffsetOnY(), -0.6f);

    rig.player->Crouch.ForceStop();  // standing reuses the crouch easer
    // Again a tenth at once plus four steps: half of the way up from 1.0 to 1.6 is 1.3.
    world.Step(4);
    EXPECT_NEAR(rig.Y(), 1.3f, 1e-4f);
    world.Step(10);
    EXPECT_NEAR(rig.Y(), 1.6f, 1e-5f);
    EXPECT_EQ(rig.height->CurrentState(), nullptr);
}

TEST(RootHeightHandler, CrouchToProneWithEqualDurationsSwitchesInOneFrame) {
    World world(0.05f);
    HeightRig rig(world);
    world.Step();
    rig.player->Crouch.ForceStart();
    // One second is twice the ease, so the view rests at 1.0 before prone begins.
    world.StepSeconds(1.0f);
    rig.player->Prone.ForceStart();
    // Checked without a step: the start itself has already brought the view from 1.0 to 0.4.
    EXPECT_NEAR(rig.Y(), 1.6f - 1.2f, 1e-5f);
}

TEST(RootHeightHandler, EveryCurveEndsOnTheTarget) {
    World world(0.05f);
    HeightRig rig(world);
    world.Step();
    // Counts through the functions by value, which needs them numbered from 0 without gaps. Each
    // round ends standing at 1.6, so the next curve starts from the same height.
    for (int f = 0; f < Easings::FunctionCount; ++f) {
        rig.height->CrouchState().Easing = {static_cast<Easings::Function>(f), 0.3f};
        rig.player->Crouch.ForceStart();
        // The ease lasts 0.3 seconds, so 0.5 reaches its end, where even a curve that overshoots
        // must sit on the target. The stop uses the same curve for the way up.
        world.StepSeconds(0.5f);
        EXPECT_NEAR(rig.Y(), 1.0f, 1e-5f) << "curve " << f;
        rig.player->Crouch.ForceStop();
        world.StepSeconds(0.5f);
        EXPECT_NEAR(rig.Y(), 1.6f, 1e-5f) << "curve " << f;
    }
}
