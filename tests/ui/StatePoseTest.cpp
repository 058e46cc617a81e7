/*
 * Plays the panel's animator controller with a UI_StatePose beside it and follows the alpha and
 * scale that the pose writes. Each listed state moves from its start values to its end values over
 * one play and keeps the end values afterwards. The test waits past a state's length to read an
 * exact end value, and stops within it to catch a value on the way.
 */
#include <gtest/gtest.h>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/RenderTypes.h"
#include "engine/testing/World.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/UI_StatePose.h"

using Varkon::UserInterface::UI_StatePose;

namespace {

TEST(StatePose, RunsEachListedStatesPoseOverOnePlayAndLeavesOtherStatesAlone) {
    engine::testing::World world;
    uitest::AnimationStep animation;
    engine::RegisterRenderTypes();
    engine::Content::Initialize(RANGE_CONTENT_DIR);
    engine::GameObject* go = world.CreateObject("Panel");
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* animator = go->AddComponent<engine::Animator>();
    // Hide (the default), Show and Refresh last 0.25, 0.25 and 0.2 s; Shown loops.
    animator->SetRuntimeAnimatorController(
        engine::Content::LoadAsset<engine::RuntimeAnimatorController>("animators/Panel.json"));
    auto* pose = go->AddComponent<UI_StatePose>();
    pose->SetAnimator(animator);
    pose->SetCanvasGroup(group);
    pose->SetScaleTarget(go->AddComponent<engine::RectTransform>());
    // After the name come the alpha at the start and end of the state, then the scale at its start
    // and end. "Hide" thus fades from 1 to 0 at a constant scale.
    pose->AddState({"Hide", 1.0f, 0.0f, 1.0f, 1.0f});
    pose->AddState({"Show", 0.0f, 1.0f, 1.0f, 1.0f});
    pose->AddState({"Refresh", 1.0f, 1.0f, 1.5f, 1.0f});

    world.StepSeconds(0.3f);
    EXPECT_EQ(group->m_Alpha, 0.0f);
    animator->SetTrigger("Show");
    // 0.125 s is half of the 0.25 s that "Show" lasts, so the alpha is about 0.5; the tolerance
    // allows for whole frames.
    world.StepSeconds(0.125f);
    EXPECT_NEAR(group->m_Alpha, 0.5f, 0.05f);
    // "Shown" is not listed: the alpha stays where "Show" ended.
    world.StepSeconds(0.3f);
    ASSERT_EQ(animator->GetCurrentStateName(0), "Shown");
    EXPECT_EQ(group->m_Alpha, 1.0f);

    animator->SetTrigger("Refresh");
    // One frame into "Refresh" the scale has barely begun to fall from 1.5 to 1, and z is left at
    // 1.
    world.Step();
    EXPECT_GT(go->GetTransform()->GetLocalScale().x, 1.4f);
    EXPECT_EQ(go->GetTransform()->GetLocalScale().z, 1.0f);
    world.StepSeconds(0.3f);
    EXPECT_EQ(go->GetTransform()->GetLocalScale().x, 1.0f);
    engine::Content::Shutdown();
}

}  // namespace
