/*
 * Drives LightEffect through a simulated world and checks what reaches its two lights: enabled
 * flag, intensity, range and colour. FlashRig builds the scene, the test sets the timings, calls
 * Play or Stop, then steps frames, because the lights are updated by frames and not by those
 * calls. Intensity is the product of the base value, the fade weight, the multiplier and the
 * pulse, so the expected numbers follow from counting frames of 0.125 s. The later tests cover
 * lengths of zero or less, calls that interrupt a fade, and a stopped clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/testing/World.h"
#include "framework/effects/LightEffect.h"

using engine::GameObject;
using engine::Light;
using engine::testing::World;
using Varkon::LightEffect;

namespace {

// A flash with two lights below its root, one of them on an inactive object. Frames of 1/8 s keep
// the timers exact.
struct FlashRig {
    // A plain function pointer is enough because the tests pass lambdas that capture nothing. It
    // runs after the rig's own intensity of 2 and range of 5 are set, so a test can override them
    // as well as the times.
    explicit FlashRig(void (*configure)(LightEffect&) = nullptr) : world(0.125f) {
        GameObject* root = world.CreateObject("Flash");
        near = world.CreateObject("Near", root)->AddComponent<Light>();
        GameObject* spare = world.CreateObject("Spare", root);
        far = spare->AddComponent<Light>();
        spare->SetActive(false);
        // Lights are found when the effect is created, so its settings go on an inactive root.
        root->SetActive(false);
        effect = root->AddComponent<LightEffect>();
        effect->m_Intensity = 2.0f;
        effect->m_Range = 5.0f;
        if (configure) configure(*effect);
        // Activation comes last: it creates the effect, which then finds its lights with the
        // settings already in place.
        root->SetActive(true);
    }

    std::vector<Light*> Lights() const { return {near, far}; }

    World world;
    // These pointers refer to components on objects made through the world, and the rig deletes
    // none of them.
    Light* near = nullptr;
    Light* far = nullptr;
    LightEffect* effect = nullptr;
};

// One colour channel stands for the whole colour. Plain equality would not do here, since the
// tests only care that no division by a zero length leaks out as NaN or infinity.
void ExpectFinite(const Light* light) {
    EXPECT_TRUE(std::isfinite(light->GetIntensity()));
    EXPECT_TRUE(std::isfinite(light->GetRange()));
    EXPECT_TRUE(std::isfinite(light->GetColor().r));
}

}  // namespace

// With frames of 0.125 s the fade-in takes four frames and the fade-out two.
TEST(LightEffect, StartsDarkThenFadesInAndOutOverItsTimes) {
    FlashRig rig([](LightEffect& e) {
        e.m_FadeInTime = 0.5f;
        e.m_FadeOutTime = 0.25f;
    });
    for (const Light* light : rig.Lights()) EXPECT_FALSE(light->IsEnabled()) << "inactive ones included";
    EXPECT_FLOAT_EQ(rig.effect->IntensityMultiplier(), 1.0f);

    rig.effect->Play(true);
    // Two frames are 0.25 s of the 0.5 s fade, so the weight is 0.5 and the intensity 2 * 0.5 = 1.
    // The range stays at 5 because the fade scales intensity alone.
    rig.world.Step(2);
    for (const Light* light : rig.Lights()) {
        EXPECT_TRUE(light->IsEnabled());
        EXPECT_FLOAT_EQ(light->GetIntensity(), 2.0f * 0.5f) << "half way in";
        EXPECT_FLOAT_EQ(light->GetRange(), 5.0f);
    }
    rig.world.Step(2);
    // The multiplier is applied on the next frame: 2 * 1.5 = 3 at full weight.
    rig.effect->SetIntensityMultiplier(1.5f);
    rig.world.Step(1);
    EXPECT_FLOAT_EQ(rig.near->GetIntensity(), 3.0f);

    // IsPlaying turns false at the call, while the lights still need two frames to go dark: 3,
    // then 1.5, then 0 with the lights disabled.
    rig.effect->Stop(true);
    EXPECT_FALSE(rig.effect->IsPlaying());
    rig.world.Step(1);
    EXPECT_FLOAT_EQ(rig.near->GetIntensity(), 1.5f);
    rig.world.Step(1);
    for (const Light* light : rig.Lights()) {
        EXPECT_FALSE(light->IsEnabled());
        EXPECT_EQ(light->GetIntensity(), 0.0f);
    }
}

TEST(LightEffect, AOncePulseEndsJustAfterItsDurationThenFadesOut) {
    FlashRig rig([](LightEffect& e) {
        e.m_FadeOutTime = 0.5f;
        e.m_Pulse = {true, LightEffect::PlayMode::Once, 1.0f, engine::Color(0, 0, 1, 1), 1.0f, 0.5f, 0.5f};
    });
    rig.effect->Play(false);
    rig.world.Step(5);  // the fifth frame reads the pulse at its middle
    // At its middle the pulse is at full strength, and an intensity setting of 1 adds the base
    // value once more: 2 * (1 + 1) = 4. The range grows by half, from 5 to 7.5.
    EXPECT_FLOAT_EQ(rig.near->GetIntensity(), 2.0f * 2.0f);
    EXPECT_FLOAT_EQ(rig.near->GetRange(), 5.0f * 1.5f);
    // The colour is blended half way from the effect's own channel value of 4/255 to the pulse's
    // 1.
    EXPECT_FLOAT_EQ(rig.near->GetColor().b, 0.5f * (4.0f / 255.0f) + 0.5f);

    rig.world.Step(3);  // the timer reaches exactly 1: not past it
    EXPECT_TRUE(rig.effect->IsPlaying());
    rig.world.Step(1);
    EXPECT_FALSE(rig.effect->IsPlaying());
    // The ninth frame takes the timer to 1.125, past the duration, and also runs the first step of
    // the fade: 1 - 0.125 / 0.5 = 0.75. Three more frames reach 0, so the light is still on after
    // two of them.
    EXPECT_FLOAT_EQ(rig.effect->Weight(), 0.75f) << "the fade-out starts in the same frame";
    rig.world.Step(2);
    EXPECT_TRUE(rig.near->IsEnabled());
    rig.world.Step(1);
    EXPECT_FALSE(rig.near->IsEnabled());
}

TEST(LightEffect, ALoopPulseRepeatsUntilStopped) {
    FlashRig rig([](LightEffect& e) {
        e.m_Pulse = {true, LightEffect::PlayMode::Loop, 0.5f, engine::Color(1, 1, 1, 1), 1.0f, 0.0f, 0.0f};
    });
    rig.effect->Play(false);
    std::vector<float> intensities;
    // Forty frames hold eight full pulses, enough to show drift if a restart carried over any
    // remainder.
    for (int i = 0; i < 40; ++i) {
        rig.world.Step(1);
        intensities.push_back(rig.near->GetIntensity());
    }
    EXPECT_TRUE(rig.effect->IsPlaying());
    // Five frames a pulse (the timer restarts once past 0.5 s): the same swell again and again.
    for (size_t i = 5; i < intensities.size(); ++i) EXPECT_FLOAT_EQ(intensities[i], intensities[i - 5]) << i;
    rig.effect->Stop(true);
    rig.world.Step(5);
    EXPECT_FALSE(rig.near->IsEnabled());
}

TEST(LightEffect, APulseOfNoLengthStaysFinite) {
    for (const auto mode : {LightEffect::PlayMode::Once, LightEffect::PlayMode::Loop}) {
        // The pulse is set after the effect was created, which works because only the lights are
        // looked up at that point.
        FlashRig rig;
        rig.effect->m_Pulse = {true, mode, 0.0f, engine::Color(1, 0, 0, 1), 1.0f, 1.0f, 1.0f};
        rig.effect->Play(false);
        rig.world.Step(1);
        ExpectFinite(rig.near);
        EXPECT_EQ(rig.effect->IsPlaying(), mode == LightEffect::PlayMode::Loop) << "a once pulse is over at once";
    }
}

TEST(LightEffect, StopWithoutFadeIsDarkAtOnceButLeavesTheLightsOn) {
    FlashRig rig;
    rig.effect->Play(true);
    rig.world.Step(1);
    rig.effect->Stop(false);  // while still fading in
    // Eight frames are a full second, so a fade-in still running after Stop would have raised the
    // intensity by now.
    rig.world.Step(8);
    for (const Light* light : rig.Lights()) {
        EXPECT_TRUE(light->IsEnabled());
        EXPECT_EQ(light->GetIntensity(), 0.0f) << "the fade-in does not bring it back";
    }
    rig.effect->Play(false);
    rig.world.Step(1);
    EXPECT_FLOAT_EQ(rig.near->GetIntensity(), 2.0f) << "lit again without a fade";
}

TEST(LightEffect, PlayDuringAFadeOutStaysLit) {
    FlashRig rig;
    rig.effect->Play(false);
    rig.world.Step(1);
    rig.effect->Stop(true);
    rig.world.Step(1);
    rig.effect->Play(true);
    // Twelve frames, 1.5 s, leave time for the interrupted fade-out to finish and switch the light
    // off if Play had not cancelled it.
    rig.world.Step(12);
    EXPECT_TRUE(rig.near->IsEnabled());
    EXPECT_FLOAT_EQ(rig.near->GetIntensity(), 2.0f);
}

TEST(LightEffect, FadesOfNoLengthJumpAndAPausedClockChangesNothing) {
    FlashRig rig([](LightEffect& e) {
        e.m_FadeInTime = 0.0f;
        e.m_FadeOutTime = -1.0f;
    });
    // With the clock stopped a frame lasts 0 s, so a fade computed as elapsed time over length
    // would be 0 / 0 here.
    engine::Time::SetTimeScale(0.0f);
    rig.effect->Play(true);
    rig.world.Step(1);
    EXPECT_FLOAT_EQ(rig.near->GetIntensity(), 2.0f) << "a zero fade-in jumps, paused or not";
    // The fade-out time of -1 acts like 0: one frame is enough to switch the light off.
    rig.effect->Stop(true);
    rig.world.Step(1);
    EXPECT_FALSE(rig.near->IsEnabled());

    // Positive fade times hold still while paused, with the pulse and noise running.
    rig.effect->m_FadeInTime = 0.5f;
    rig.effect->m_Pulse = {true, LightEffect::PlayMode::Once, 1.0f, engine::Color(1, 0, 0, 1), 1.0f, 1.0f, 1.0f};
    rig.effect->m_Noise.Enabled = true;
    engine::Time::SetTimeScale(1.0f);
    rig.effect->Play(true);
    // One running frame brings the weight to 0.125 / 0.5 = 0.25, a value that would visibly move
    // if the fade went on while paused.
    rig.world.Step(1);
    const float weight = rig.effect->Weight();
    engine::Time::SetTimeScale(0.0f);
    // A frame shows the pulse where the previous frame left its timer, so the first paused frame
    // still moves on to it.
    rig.world.Step(1);
    const float intensity = rig.near->GetIntensity();
    // Noise is on, so an unchanged intensity over twenty frames also shows that the noise follows
    // the stopped game clock.
    rig.world.Step(20);
    EXPECT_EQ(rig.effect->Weight(), weight);
    EXPECT_FLOAT_EQ(rig.near->GetIntensity(), intensity);
    EXPECT_TRUE(rig.effect->IsPlaying());
    ExpectFinite(rig.near);
}
