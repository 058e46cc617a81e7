/*
 * Checks that keyframed clips pose a small tree of transforms while an animator plays them. SetUp
 * builds the tree in a headless world; a test then attaches an animator, changes parameters, runs
 * a number of frames and compares local poses. Frames last 1/8 s, so the expected values are exact
 * points on the curves. A state reached through a trigger is entered at time 0 in its first frame,
 * so n frames after the trigger show n - 1 frames of its clip. Warnings and errors are counted
 * through the captured log.
 */
#include <gtest/gtest.h>

#include <string>

#include "EffectsWorld.h"
#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "tests/support/ScratchFolder.h"

using engine::Animator;
using engine::GameObject;
using engine::LogLevel;
using engine::Quat;
using engine::RuntimeAnimatorController;
using engine::Transform;
using engine::Vec3;
using effectstest::EffectsWorld;

namespace {

// The rig of the fixture folder (animators/Rig.json), on frames of 1/8 s. Idle loops "Body" up by
// 1 m a second; Fire turns "Body" to -10 degrees about x and pulls "Body/Slide" back 0.5 m over
// half a second, then fades into Idle over 0.25 s; Aim holds "Body" at x 0.5, y 0 and is faded into
// and out of over half a second; Hide lowers "Body" to -1 over half a second and stays there.
class AnimationClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = w.world.CreateObject("Rig");
        body = w.world.CreateObject("Body")->GetTransform();
        body->SetParent(root->GetTransform(), false);
        body->SetLocalPosition(kBodyRest);
        slide = w.world.CreateObject("Slide")->GetTransform();
        slide->SetParent(body, false);
        slide->SetLocalPosition(kSlideRest);
        other = w.world.CreateObject("Other")->GetTransform();
        other->SetParent(root->GetTransform(), false);
        other->SetLocalPosition({7.0f, 7.0f, 7.0f});
    }
    // Attaches to the finished tree, so a test that wants a child renamed or gone changes it
    // before calling this. The log is already capturing by then, which is why warnings about the
    // controller and its children can be counted.
    Animator* MakeAnimator(const char* controller = "animators/Rig.json") {
        auto* a = root->AddComponent<Animator>();
        a->SetRuntimeAnimatorController(engine::Content::LoadAsset<RuntimeAnimatorController>(controller));
        return a;
    }
    static void ExpectNear(Vec3 actual, Vec3 expected, const char* why = "") {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f) << why;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f) << why;
        EXPECT_NEAR(actual.z, expected.z, 1e-4f) << why;
    }
    // Compares by the angle between the rotations, in degrees, so expected values can be written
    // as Euler angles; 0.05 is small against the 2.5 degrees that one frame of Fire turns.
    static void ExpectTurn(Quat actual, Quat expected) {
        EXPECT_LT(Quat::Angle(actual, expected), 0.05f) << actual.ToString() << " vs " << expected.ToString();
    }

    // A curve's value replaces the rest value and is not added to it, so the rest lies away from
    // the poses the clips set and a mix-up of the two shows.
    static constexpr Vec3 kBodyRest{1.0f, 2.0f, 3.0f};
    static constexpr Vec3 kSlideRest{0.0f, 0.1f, 0.2f};
    // The order of these members matters: content is set up in the world's context, and
    // destruction in reverse order shuts content down before the world goes.
    EffectsWorld w;
    effectstest::FixtureContent content;
    engine::LogCapture log;
    GameObject* root = nullptr;
    Transform* body = nullptr;
    Transform* slide = nullptr;
    Transform* other = nullptr;
};

}  // namespace

TEST_F(AnimationClipTest, ClipsPoseTheNamedChildrenOverTheirRestPose) {
    Animator* a = MakeAnimator();
    // The message is only built when the assertion fails, and then the log has an entry, so
    // Entries()[0] is not read from an empty log.
    ASSERT_EQ(log.Count(LogLevel::Warning), 0u) << log.Entries()[0].message;
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 1.0f) << "the clip's length, not the state's";

    // Four frames are 0.5 s of Idle at 1 m a second: y is 0.5, not the rest's 2 plus 0.5.
    w.world.Step(4);
    ExpectNear(body->GetLocalPosition(), {1.0f, 0.5f, 3.0f});  // x and z have no curve: the rest's
    ExpectNear(slide->GetLocalPosition(), kSlideRest);
    // Twelve frames in all are 1.5 s, which a clip of 1 s wraps to 0.5 s, the pose seen before.
    w.world.Step(8);
    ExpectNear(body->GetLocalPosition(), {1.0f, 0.5f, 3.0f}, "a looping state wraps its clip");

    a->SetTrigger("Fire");
    w.world.Step(3);  // entered at 0, then a quarter of a second in
    ExpectNear(body->GetLocalPosition(), kBodyRest, "what the current clip leaves alone is at rest");
    // Halfway through Fire: half of -10 degrees is -5, and half of the 0.5 m pull puts z at -0.25,
    // whatever the rest z of 0.2 was.
    ExpectTurn(body->GetLocalRotation(), Quat::Euler(-5.0f, 0.0f, 0.0f));
    ExpectNear(slide->GetLocalPosition(), {0.0f, 0.1f, -0.25f});
    ExpectNear(other->GetLocalPosition(), {7.0f, 7.0f, 7.0f});

    a->SetTrigger("Hide");
    // One frame enters Hide and seven more make 0.875 s, past its half second. The turn and the
    // pull that Fire left must be gone too, since Hide has no curves for them.
    w.world.Step(8);
    ExpectNear(body->GetLocalPosition(), {1.0f, -1.0f, 3.0f}, "a state that does not loop holds its last pose");
    ExpectTurn(body->GetLocalRotation(), Quat::Identity());
    ExpectNear(slide->GetLocalPosition(), kSlideRest);
}

TEST_F(AnimationClipTest, ATransitionWithADurationFadesFromThePoseShown) {
    Animator* a = MakeAnimator();
    w.world.Step(2);
    const Vec3 shown = body->GetLocalPosition();
    ASSERT_NEAR(shown.y, 0.25f, 1e-4f);

    a->SetBool("Aiming", true);
    w.world.Step(2);  // a quarter, then half of the half second
    EXPECT_EQ(a->GetCurrentStateName(0), "Aim") << "the state machine switched at once";
    EXPECT_TRUE(a->IsInTransition(0));
    // Halfway from the pose shown to Aim's: x from 1 to 0.5 gives 0.75, y from 0.25 to 0 gives
    // 0.125. The fade already advances in the frame that starts it, unlike the time of a state
    // just entered.
    ExpectNear(body->GetLocalPosition(), {0.75f, 0.125f, 3.0f});
    w.world.Step(2);
    EXPECT_FALSE(a->IsInTransition(0));
    ExpectNear(body->GetLocalPosition(), {0.5f, 0.0f, 3.0f});

    // A fade taken during a fade starts from the blended pose, without a jump.
    a->SetBool("Aiming", false);
    // A quarter of the way from Aim's x of 0.5 to the rest's 1 is 0.625. Turning back from there
    // gives about 0.594 one frame later, a move of 0.03; a fade starting from Idle's own pose
    // would land on 0.875 and break the 0.1 limit.
    w.world.Step(1);
    const Vec3 leaving = body->GetLocalPosition();
    a->SetBool("Aiming", true);
    w.world.Step(1);
    EXPECT_LT((body->GetLocalPosition() - leaving).Magnitude(), 0.1f);

    // Without a duration the pose switches in the frame of the transition.
    a->SetTrigger("Fire");
    // Entered at 0, then one frame, a quarter of Fire: -2.5 degrees. Body at rest shows that the
    // fade still running was dropped.
    w.world.Step(2);
    EXPECT_FALSE(a->IsInTransition(0));
    ExpectNear(body->GetLocalPosition(), kBodyRest);
    ExpectTurn(body->GetLocalRotation(), Quat::Euler(-2.5f, 0.0f, 0.0f));
}

TEST_F(AnimationClipTest, AnotherControllerKeepsTheRestPoseAndOverridesPlayTheirOwnKeys) {
    Animator* a = MakeAnimator();
    a->SetTrigger("Fire");
    // Body is turned by 7.5 degrees when the controller is replaced, so a rest pose read again
    // from the transforms at that moment would fail the checks below.
    w.world.Step(4);
    ASSERT_GT(Quat::Angle(body->GetLocalRotation(), Quat::Identity()), 5.0f);

    a->SetRuntimeAnimatorController(
        engine::Content::LoadAsset<RuntimeAnimatorController>("animators/RigOverride.json"));
    // Read before another frame has run: the new controller is in effect at once.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 2.0f);
    w.world.Step(1);
    ExpectNear(body->GetLocalPosition(), {1.0f, -3.0f, 3.0f});
    ExpectTurn(body->GetLocalRotation(), Quat::Identity());
    ExpectNear(slide->GetLocalPosition(), kSlideRest, "the rest found first, not the pose left by Fire");

    a->SetTrigger("Fire");
    w.world.Step(3);
    ExpectNear(slide->GetLocalPosition(), {0.0f, 0.1f, -0.25f}, "clips of the base still play");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(AnimationClipTest, MissingOrDestroyedChildrenAreSkipped) {
    // Slide is missing because it is destroyed, Body because of its name. Body is therefore not
    // posed and keeps its rest for the second half of the test.
    engine::Object::Destroy(slide->GetGameObject());
    body->GetGameObject()->SetName("Renamed");
    Animator* a = MakeAnimator();
    a->SetTrigger("Fire");
    // Ten frames run Fire to its end, the fade and some of Idle, so both clips meet the missing
    // children, yet each path is named once.
    w.world.Step(10);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no child 'Body'"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no child 'Body/Slide'"), 1u);

    // Found again when the animator is enabled again; a part destroyed later is left out.
    body->GetGameObject()->SetName("Body");
    // Turning the animator off and on makes it look up its children and start over in Idle. Slide
    // is still gone, but the final count of 2 shows that it is not warned about again.
    a->SetEnabled(false);
    a->SetEnabled(true);
    w.world.Step(4);
    ExpectNear(body->GetLocalPosition(), {1.0f, 0.5f, 3.0f});
    engine::Object::Destroy(body->GetGameObject());
    w.world.Step(3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(AnimationClipTest, BadClipsAndControllersAreNamedWhenLoaded) {
    testsupport::ScratchFolder folder;
    folder.Write("animations/Odd.json", R"({"kind": "asset", "type": "AnimationClip", "fields": {"m_Length": 0,
        "m_Curves": [{"m_Path": "A", "m_PositionX": [[0, 1]]}, {"m_Path": "A", "m_PositionX": [[0, 2]]}]}})");
    // Clip "Typo" is not listed in m_Clips and the duration is negative. The first is only a
    // warning; the second is an error that leaves the field at 0, and the controller still loads.
    folder.Write("animators/Odd.json", R"({"kind": "asset", "type": "RuntimeAnimatorController", "fields": {
        "m_Parameters": [{"m_Name": "Go", "m_Type": 3}],
        "m_Layers": [{"m_States": [{"m_Name": "A", "m_Clip": "Odd"}, {"m_Name": "B", "m_Clip": "Typo"}],
            "m_Transitions": [{"m_From": "A", "m_To": "B", "m_Duration": -1, "m_Conditions": [{"m_Parameter": "Go"}]}]}],
        "m_Clips": [{"asset": "animations/Odd.json"}]}})");
    // Moves content from the fixture folder to the scratch folder, so the loads below find the
    // files just written.
    engine::Content::Initialize(folder.Path());
    auto* clip = engine::Content::LoadAsset<engine::AnimationClip>("animations/Odd.json");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->m_Length, 1.0f);
    auto* controller = engine::Content::LoadAsset<RuntimeAnimatorController>("animators/Odd.json");
    ASSERT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(controller->m_Layers[0].m_Transitions[0].m_Duration, 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "length 0"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "animates 'A' twice"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip 'Typo'"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "m_Transitions[0].m_Duration: expected a number of at least 0, found number -1"));

    // The first curves of a path are the ones played.
    GameObject* go = w.world.CreateObject("Odd");
    Transform* part = w.world.CreateObject("A")->GetTransform();
    part->SetParent(go->GetTransform(), false);
    go->AddComponent<Animator>()->SetRuntimeAnimatorController(controller);
    // The animator starts in state A, whose clip has two curves for the same child, one holding 1
    // and one holding 2.
    w.world.Step(1);
    EXPECT_FLOAT_EQ(part->GetLocalPosition().x, 1.0f);
}
