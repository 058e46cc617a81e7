/*
 * Drives a panel through showing, hiding and refreshing, and checks what each request changes: the
 * panel's own flags, the canvas group, the reported messages, the animator state and the sounds.
 * PanelRig sets up all the panel's fields before its created hook runs, because the choice to show
 * on awake takes effect there. Flags and messages can be checked right after a call, while a
 * trigger shows in the animator only after a frame. SoundingFrames() steps the world too, so it
 * also moves the animation on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioTypes.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/RenderTypes.h"
#include "framework/effects/AudioUtils.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/Panel.h"

using engine::Animator;
using engine::GameObject;
using Varkon::UserInterface::Panel;

namespace {

// The frame length turns clip lengths into frame counts: 0.1 s is 10 frames and 0.5 s is 50.
constexpr float kFrame = 0.01f;

// A panel with the shipped panel controller, a canvas group, a flat audio helper and two sounds
// told apart by length: the sound player's clip lasts 0.1 s, the extra show clip 0.5 s.
struct PanelRig {
    explicit PanelRig(bool showOnAwake = false, bool withAnimator = true) {
        audio.World().SetFrameTime(kFrame);
        engine::RegisterRenderTypes();
        // The content must be open before the animator controller is loaded from it further down.
        engine::Content::Initialize(RANGE_CONTENT_DIR);
        auto* utils = audio.World().CreateObject("Audio")->AddComponent<Varkon::AudioUtils>();
        utils->SetFlatAudioSource(audio.Source(nullptr));
        shortClip = audiotest::Tone(0.1f);
        longClip = audiotest::Tone(0.5f);

        // Built in one batch, as a scene load does, so the panel's created hook sees its fields.
        engine::Lifecycle::Batch batch;
        go = audio.World().CreateObject("Panel");
        group = go->AddComponent<engine::CanvasGroup>();
        if (withAnimator) {
            animator = go->AddComponent<Animator>();
            animator->SetRuntimeAnimatorController(
                engine::Content::LoadAsset<engine::RuntimeAnimatorController>("animators/Panel.json"));
        }
        panel = go->AddComponent<Panel>();
        // Without an animator this passes null, the case one of the tests is about.
        panel->SetAnimator(animator);
        panel->SetCanvasGroup(group);
        panel->SetShowSound(longClip.get());
        panel->ShowAudio().m_Clips.Add(shortClip.get());
        panel->ShowAudio().m_VolumeRange = {1, 1};
        panel->SetShowOnAwake(showOnAwake);
        // The listener is added before the batch closes, so the message of a panel shown on awake
        // is recorded as well. It captures this, so the rig must stay where it was built.
        panel->VisibilityChanged.AddListener([this](const bool& visible) { messages.push_back(visible); });
        batch.AddRoot(go);
        batch.Close();
    }
    ~PanelRig() { engine::Content::Shutdown(); }

    // How long sound is heard, in frames of 0.01 s (0 when nothing plays).
    int SoundingFrames() {
        int frames = 0;
        // The limit of 200 frames, or 2 s, keeps a sound that never ends from hanging the test.
        // The result would then be 200, far from the 50 or 10 expected.
        while (audio.System().GetActiveVoiceCount() > 0 && frames < 200) {
            audio.World().Step();
            ++frames;
        }
        return frames;
    }
    // The state the animator is in after one more frame (a fired trigger shows there).
    std::string_view StateAfterAFrame() {
        audio.World().Step();
        return animator->GetCurrentStateName(0);
    }

    audiotest::AudioWorld audio{engine::AudioBackendKind::Null};
    uitest::AnimationStep animation;
    // The rig owns the clips; the panel and its sound player are given bare pointers to them.
    std::unique_ptr<engine::AudioClip> shortClip, longClip;
    GameObject* go = nullptr;
    engine::CanvasGroup* group = nullptr;
    // Stays null in a rig built without an animator, so StateAfterAFrame() must not be called on
    // one.
    Animator* animator = nullptr;
    Panel* panel = nullptr;
    std::vector<bool> messages;
};

TEST(Panel, StartsSilentlyAtTheEndOfHideUnlessShownOnAwake) {
    PanelRig rig;
    EXPECT_FALSE(rig.panel->IsVisible());
    EXPECT_FALSE(rig.panel->IsInteractable());
    EXPECT_FALSE(rig.group->m_BlocksRaycasts);
    EXPECT_EQ(rig.animator->GetCurrentStateName(0), "Hide");
    // A normalized time of 1 is the end of the state, so a panel that starts hidden does not play
    // its hide animation first.
    EXPECT_FLOAT_EQ(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    EXPECT_TRUE(rig.messages.empty());
    EXPECT_EQ(rig.SoundingFrames(), 0);

    PanelRig shown(true);
    EXPECT_TRUE(shown.panel->IsVisible());
    EXPECT_TRUE(shown.group->m_BlocksRaycasts);
    // Being shown on awake counts as a change and is reported, while starting hidden is not.
    EXPECT_EQ(shown.messages, std::vector<bool>{true});
    EXPECT_EQ(shown.StateAfterAFrame(), "Show");
}

TEST(Panel, ShowingAndHidingFireTheirTriggersReportAndSound) {
    PanelRig rig;
    rig.panel->TryShow(true);
    // No frame has passed yet: the flags, the canvas group and the message change within the call
    // itself.
    EXPECT_TRUE(rig.panel->IsInteractable());
    EXPECT_TRUE(rig.group->m_BlocksRaycasts);
    EXPECT_EQ(rig.messages, std::vector<bool>{true});
    EXPECT_EQ(rig.StateAfterAFrame(), "Show");
    // Both clips start together, so the longer one sets the count: 50 frames, not 10 or 60. The
    // tolerance of 3 covers the frame already spent in StateAfterAFrame().
    EXPECT_NEAR(rig.SoundingFrames(), 50, 3) << "showing plays the show clip as well";
    // About half a second has gone by while the sound ran out, enough for "Show" to finish.
    EXPECT_EQ(rig.animator->GetCurrentStateName(0), "Shown");

    rig.panel->TryShow(false);
    EXPECT_FALSE(rig.panel->IsVisible());
    EXPECT_FALSE(rig.panel->IsInteractable());
    EXPECT_FALSE(rig.group->m_BlocksRaycasts);
    EXPECT_EQ(rig.messages, (std::vector<bool>{true, false}));
    EXPECT_EQ(rig.StateAfterAFrame(), "Hide");
    EXPECT_NEAR(rig.SoundingFrames(), 10, 3) << "hiding plays only the sound player";
}

TEST(Panel, AskingForTheCurrentVisibilityDoesNothing) {
    for (bool visible : {false, true}) {
        SCOPED_TRACE(visible ? "visible" : "hidden");
        PanelRig rig(visible);
        rig.SoundingFrames();  // lets a shown panel settle in "Shown"
        // Copied into a string, because the returned view does not own its text and more frames
        // run before the comparison.
        const std::string settled(rig.StateAfterAFrame());
        // A panel shown on awake has already reported once, and that message must not count here.
        rig.messages.clear();
        rig.panel->TryShow(visible);
        EXPECT_EQ(rig.StateAfterAFrame(), settled) << "no trigger fired";
        EXPECT_TRUE(rig.messages.empty());
        EXPECT_EQ(rig.SoundingFrames(), 0);
    }
}

TEST(Panel, WithoutAnimatorStillChangesReportsAndSoundsButCannotRefresh) {
    PanelRig rig(false, false);
    EXPECT_FALSE(rig.panel->TryRefresh());
    rig.panel->TryShow(true);
    EXPECT_TRUE(rig.panel->IsVisible());
    EXPECT_EQ(rig.messages, std::vector<bool>{true});
    EXPECT_GT(rig.SoundingFrames(), 0);
    // Default mode hides the panel without reporting it: the count below is still the one message
    // from showing.
    EXPECT_TRUE(rig.panel->TryEnableDefaultMode());
    EXPECT_FALSE(rig.panel->IsVisible());
    EXPECT_EQ(rig.messages.size(), 1u);
}

TEST(Panel, RefreshFiresItsTrigger) {
    PanelRig rig;
    rig.panel->TryShow(true);
    // Running the sounds out also carries the animator through "Show", so the refresh starts from
    // "Shown".
    rig.SoundingFrames();
    EXPECT_EQ(rig.animator->GetCurrentStateName(0), "Shown");
    EXPECT_TRUE(rig.panel->TryRefresh());
    EXPECT_EQ(rig.StateAfterAFrame(), "Refresh");
}

}  // namespace
