/*
 * Checks the animator's state machine: parameters, triggers, transitions, playback time, override
 * controllers and life cycle. A test builds an animator on a controller from the fixture folder or
 * one made in code, sets parameters or calls Play, steps the world and reads the state back.
 * Setters only record a value; transitions are taken when a frame runs, while Play and a change of
 * controller show at once. A state entered by a transition starts at time 0 in that frame, whereas
 * one entered by Play advances in the very next frame. The frame counts and normalised times below
 * rest on that difference.
 */
#include <gtest/gtest.h>

#include <string>

#include "EffectsWorld.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/AnimatorOverrideController.h"
#include "tests/support/ScratchFolder.h"

using engine::Animator;
using engine::AnimatorOverrideController;
using engine::GameObject;
using engine::LogLevel;
using engine::RuntimeAnimatorController;
using effectstest::EffectsWorld;

namespace {

// The weapon controller of the fixture folder (animators/Weapon.json): Idle by default, Fire from
// any state on the "Fire" trigger and back to Idle at its end, Reload from Idle on "Reload",
// Aim while "Aiming"; Fire lasts half a second, four frames of 1/8 s.
class AnimatorTest : public ::testing::Test {
protected:
    // The controller may be null, which gives an animator without states. The name only tells
    // objects apart when a test makes several.
    Animator* MakeAnimator(RuntimeAnimatorController* controller, const char* name = "Weapon") {
        GameObject* go = w.world.CreateObject(name);
        auto* a = go->AddComponent<Animator>();
        a->SetRuntimeAnimatorController(controller);
        return a;
    }
    // Loading the same path again yields the same object, so the tests compare controllers by
    // pointer against a fresh call.
    RuntimeAnimatorController* Weapon() const {
        return engine::Content::LoadAsset<RuntimeAnimatorController>("animators/Weapon.json");
    }
    // Copies the name of the current state on layer 0 into a string of its own, so it does not
    // depend on what the animator does later.
    static std::string State(const Animator* a) { return std::string(a->GetCurrentStateName(0)); }

    EffectsWorld w;
    effectstest::FixtureContent content;
    engine::LogCapture log;
};

}  // namespace

TEST(AnimatorHash, IsThe32BitFnv1aOfTheName) {
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
    // The hash is unsigned but parameter ids are int: this value is above the largest int and
    // becomes negative, so the sign of an id says nothing about whether it is valid.
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
    EXPECT_NE(Animator::StringToHash("Fire"), Animator::StringToHash("fire"));
}

TEST_F(AnimatorTest, ParametersReadAndWriteByNameOrByHashFromTheirDefaults) {
    Animator* a = MakeAnimator(Weapon());
    ASSERT_EQ(log.Count(LogLevel::Warning), 0u) << log.Entries()[0].message;
    EXPECT_EQ(a->GetParameterCount(), 5);
    // The controller's default values are readable before the first frame.
    EXPECT_EQ(a->GetInteger("AmmoCount"), 7);
    EXPECT_FLOAT_EQ(a->GetFloat("ReloadSpeed"), 1.0f);
    EXPECT_FALSE(a->GetBool("Aiming"));

    a->SetInteger("AmmoCount", 3);
    // Name and hash must reach the same parameter, so each value is written one way and read the
    // other.
    EXPECT_EQ(a->GetInteger(Animator::StringToHash("AmmoCount")), 3);
    a->SetInteger(Animator::StringToHash("AmmoCount"), 9);
    EXPECT_EQ(a->GetInteger("AmmoCount"), 9);
    a->SetFloat(Animator::StringToHash("ReloadSpeed"), 1.5f);
    EXPECT_FLOAT_EQ(a->GetFloat("ReloadSpeed"), 1.5f);
    a->SetBool("Aiming", true);
    EXPECT_TRUE(a->GetBool(Animator::StringToHash("Aiming")));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(AnimatorTest, MissingOrMistypedParametersAreHarmlessAndWarnOncePerName) {
    Animator* a = MakeAnimator(Weapon());
    // Four bad calls a frame for 30 frames leave three warnings: reading "Nope" shares the one
    // from writing it, and the name known only by its hash has its own. A failed read returns 0,
    // and the float written to the int is dropped, so AmmoCount stays 7.
    for (int frame = 0; frame < 30; ++frame) {
        a->SetFloat("Nope", 1.0f);
        a->SetTrigger(Animator::StringToHash("AlsoMissing"));
        a->SetFloat("AmmoCount", 2.0f);  // an int
        EXPECT_FLOAT_EQ(a->GetFloat("Nope"), 0.0f);
        w.world.Step(1);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Nope'"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'AmmoCount' is of type int, not float"), 1u);
    EXPECT_EQ(a->GetInteger("AmmoCount"), 7);

    // Without a controller, disabled or inactive: nothing happens.
    Animator* bare = MakeAnimator(nullptr, "Bare");
    bare->SetTrigger("Fire");
    bare->Play("Idle");
    EXPECT_EQ(State(bare), "");
    // Without a controller there is still an info to read, and its hash is 0.
    EXPECT_EQ(bare->GetCurrentAnimatorStateInfo(0).nameHash, 0);
    // Setting parameters on a disabled component or an inactive object must not log an error;
    // whether the values stick is not checked here.
    a->SetEnabled(false);
    a->SetBool("Aiming", true);
    a->GetGameObject()->SetActive(false);
    a->SetTrigger("Fire");
    w.world.Step(2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(AnimatorTest, ATransitionConsumesTheTriggerItTakes) {
    Animator* a = MakeAnimator(Weapon());
    EXPECT_EQ(State(a), "Idle");
    a->SetTrigger("Fire");
    w.world.Step(1);
    EXPECT_EQ(State(a), "Fire");
    // Entered at 0 and three frames on, Fire is at 0.375 of its 0.5 s. The fourth frame reaches
    // the end and takes the way back to Idle.
    w.world.Step(3);
    EXPECT_EQ(State(a), "Fire");
    w.world.Step(1);
    EXPECT_EQ(State(a), "Idle") << "Fire ends at its exit time";
    // Fire can be entered from any state, so a trigger left set would start it again within these
    // frames.
    w.world.Step(4);
    EXPECT_EQ(State(a), "Idle") << "the trigger was used up";

    // A reset trigger is never taken.
    a->SetTrigger("Fire");
    a->ResetTrigger("Fire");
    w.world.Step(1);
    EXPECT_EQ(State(a), "Idle");

    // A trigger no transition can take yet stays set until one can.
    a->SetBool("Aiming", true);
    w.world.Step(1);
    EXPECT_EQ(State(a), "Aim");
    a->SetTrigger("Reload");
    // Reload can only be entered from Idle, so the trigger has to wait while Aim is held.
    w.world.Step(2);
    EXPECT_EQ(State(a), "Aim");
    a->SetBool("Aiming", false);
    // One transition is taken per frame: this one goes from Aim to Idle although the Reload
    // trigger is already set, and the next frame takes that.
    w.world.Step(1);
    EXPECT_EQ(State(a), "Idle");
    w.world.Step(1);
    EXPECT_EQ(State(a), "Reload");
}

TEST_F(AnimatorTest, NormalisedTimeFollowsLengthSpeedAndTheSpeedParameter) {
    Animator* a = MakeAnimator(Weapon());
    a->Play("Reload", 0, 0.0f);  // two seconds long, speed from "ReloadSpeed"
    // Play enters the state before the frames run, so all four count: 0.5 s of 2 s is 0.25.
    w.world.Step(4);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    a->SetFloat("ReloadSpeed", 2.0f);
    // Two frames at speed 2 are 0.5 s of the state, another 0.25. The change applies from here on
    // and does not rescale the time already played.
    w.world.Step(2);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).speed, 2.0f);
    a->SetSpeed(0.5f);
    // The animator's speed multiplies the state's: 0.5 s times 2 times 0.5 is 0.5 s, again 0.25.
    // The length reported stays 2 s, as speed is not worked into it.
    w.world.Step(4);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 2.0f);

    // A looping state counts its loops in the whole part.
    a->SetSpeed(1.0f);
    a->Play("Idle");
    w.world.Step(12);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).loop);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, PlayEntersAStateAtANormalisedTime) {
    Animator* a = MakeAnimator(Weapon());
    a->Play("Hide", 0, 1.0f);
    EXPECT_EQ(State(a), "Hide");
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    w.world.Step(3);
    EXPECT_EQ(State(a), "Hide") << "no way out of Hide: it holds its end pose";
    EXPECT_GE(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);

    // At its end, an exit-time transition is taken on the next step.
    a->Play(Animator::StringToHash("Fire"), -1, 1.0f);
    w.world.Step(1);
    EXPECT_EQ(State(a), "Idle");

    // An unknown state or layer changes nothing (one warning each).
    a->Play("Missing");
    a->Play("Missing");
    a->Play("Fire", 3);
    EXPECT_EQ(State(a), "Idle");
    EXPECT_EQ(log.Count(LogLevel::Warning, "Missing"), 1u);
}

TEST_F(AnimatorTest, OverridesApplyInOrderOverTheBaseMachine) {
    auto* pistol = engine::Content::LoadAsset<AnimatorOverrideController>("animators/PistolOverride.json");
    ASSERT_NE(pistol, nullptr);
    EXPECT_EQ(pistol->GetRuntimeAnimatorController(), Weapon());
    // Fire has more than one pair in the file. A clip without a pair, such as Idle, comes back
    // under its own name.
    EXPECT_EQ(pistol->GetOverride("Fire"), "PistolFireQuick") << "the later pair wins";
    EXPECT_EQ(pistol->GetOverride("Idle"), "Idle");

    Animator* a = MakeAnimator(pistol);
    EXPECT_EQ(a->GetRuntimeAnimatorController(), pistol);
    EXPECT_EQ(a->GetParameterCount(), 5) << "the base's parameters";
    EXPECT_EQ(a->GetCurrentClipName(0), "Idle");
    // Parameters and transitions come from the base controller; the override changes only the clip
    // and, if it gives one, the length.
    a->SetTrigger("Fire");
    w.world.Step(1);
    EXPECT_EQ(State(a), "Fire");
    EXPECT_EQ(a->GetCurrentClipName(0), "PistolFireQuick") << "an override clip is not overridden again";
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 0.25f);
    // One frame enters Fire and two more make 0.25 s, the override's length, where the base's half
    // second would need four.
    w.world.Step(2);
    EXPECT_EQ(State(a), "Idle") << "the override's length times the state";

    // Pairs added in code go after those from the file.
    AnimatorOverrideController local("Local");
    local.SetRuntimeAnimatorController(Weapon());
    // Each entry is the clip replaced, its replacement and a length. Reload appears twice to show
    // that the last entry wins here as well.
    local.ApplyOverrides({{"Reload", "RifleReload", 0.0f}, {"Idle", "RifleIdle", 2.0f}, {"Reload", "RifleReloadFast", 0.0f}});
    a->SetRuntimeAnimatorController(&local);
    EXPECT_EQ(State(a), "Idle") << "a new controller starts from its default state";
    EXPECT_EQ(a->GetCurrentClipName(0), "RifleIdle");
    a->Play("Reload");
    EXPECT_EQ(a->GetCurrentClipName(0), "RifleReloadFast");
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 2.0f) << "length 0 keeps the state's";
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunAtTimeScaleZero) {
    Animator* scaled = MakeAnimator(Weapon(), "Scaled");
    Animator* unscaled = MakeAnimator(Weapon(), "Unscaled");
    // Each frame hands animators both the scaled and the real frame time, and this mode picks the
    // real one.
    unscaled->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    engine::Time::SetTimeScale(0.0f);
    scaled->SetTrigger("Fire");
    unscaled->SetTrigger("Fire");
    // At time scale 0 the scaled animator does not even take transitions, so its trigger stays
    // set. The other enters Fire and plays one frame, 0.125 s of 0.5 s or 0.25.
    w.world.Step(2);
    EXPECT_EQ(State(scaled), "Idle");
    EXPECT_FLOAT_EQ(scaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_EQ(State(unscaled), "Fire");
    EXPECT_FLOAT_EQ(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);

    engine::Time::SetTimeScale(1.0f);
    w.world.Step(1);
    EXPECT_EQ(State(scaled), "Fire") << "the trigger waited";
}

TEST_F(AnimatorTest, EnabledAgainItStartsOverUnlessToldToKeepItsState) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        Animator* a = MakeAnimator(Weapon());
        // Set before the object is switched off, since it decides what happens to state and
        // parameters across the switch: with false, AmmoCount goes back from 1 to its default of
        // 7.
        a->SetKeepAnimatorStateOnDisable(keep);
        a->SetInteger("AmmoCount", 1);
        a->Play("Hide", 0, 1.0f);
        a->GetGameObject()->SetActive(false);
        // No frame runs before the checks, so the reset is complete once the object is active
        // again.
        a->GetGameObject()->SetActive(true);
        EXPECT_EQ(State(a), keep ? "Hide" : "Idle");
        EXPECT_EQ(a->GetInteger("AmmoCount"), keep ? 1 : 7);
    }
}

TEST_F(AnimatorTest, AnAnimatorCanBeDestroyedOrCloned) {
    Animator* a = MakeAnimator(Weapon());
    a->SetTrigger("Fire");
    // The source has a pending Fire trigger when it is cloned. The clone shares the controller but
    // not the trigger: it is still in Idle after the frame below.
    Animator* clone = engine::Instantiate(a);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetRuntimeAnimatorController(), Weapon());
    EXPECT_EQ(State(clone), "Idle");

    engine::Object::Destroy(a);
    w.world.Step(1);
    // Read only after a frame has followed Destroy. The old pointer is just compared with the
    // entries and not followed; the clone is the one left.
    const auto active = Animator::Active();
    EXPECT_EQ(std::find(active.begin(), active.end(), a), active.end());
    EXPECT_EQ(active.size(), 1u);
    EXPECT_EQ(State(clone), "Idle") << "parameters are per animator";

    // A controller destroyed under a live animator leaves it without states.
    RuntimeAnimatorController temporary("Temporary");
    temporary.m_Layers.push_back({});
    temporary.m_Layers[0].m_States.push_back({"Only", "Only", 1.0f, true, 1.0f, ""});
    // Made with new so that it can be deleted while the clone still uses it; the clone has to
    // notice by the next frame.
    auto* owned = new RuntimeAnimatorController("Owned");
    owned->m_Layers = temporary.m_Layers;
    clone->SetRuntimeAnimatorController(owned);
    EXPECT_EQ(State(clone), "Only");
    delete owned;
    w.world.Step(1);
    EXPECT_EQ(State(clone), "");
}

TEST_F(AnimatorTest, AControllerFromAFileNamesItsBrokenLinksOnce) {
    testsupport::ScratchFolder folder;
    // The first three transitions each have one mistake: an unknown target, an unknown parameter,
    // and neither a condition nor an exit time. The working one comes last, so the bad ones from A
    // must be passed over rather than stop the search.
    folder.Write("animators/Broken.json", R"({"kind": "asset", "type": "RuntimeAnimatorController", "fields": {
        "m_Parameters": [{"m_Name": "Go", "m_Type": 3}],
        "m_Layers": [{"m_States": [{"m_Name": "A"}, {"m_Name": "B"}], "m_Transitions": [
            {"m_From": "A", "m_To": "Nowhere", "m_Conditions": [{"m_Parameter": "Go"}]},
            {"m_From": "A", "m_To": "B", "m_Conditions": [{"m_Parameter": "Missing"}]},
            {"m_From": "B", "m_To": "A"},
            {"m_From": "A", "m_To": "B", "m_Conditions": [{"m_Parameter": "Go"}]}]}]}})");
    engine::Content::Initialize(folder.Path());
    auto* broken = engine::Content::LoadAsset<RuntimeAnimatorController>("animators/Broken.json");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Nowhere'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Missing'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "B -> A has neither"));

    // The mistakes were reported at loading. Clearing the log lets the last check show that using
    // the controller does not repeat them.
    log.Clear();
    Animator* a = MakeAnimator(broken);
    a->SetTrigger("Go");
    w.world.Step(1);
    EXPECT_EQ(State(a), "B") << "the sound transition still works";
    // The way from B back to A has no condition and no exit time, so it is not taken and B stays.
    w.world.Step(3);
    EXPECT_EQ(State(a), "B");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}
