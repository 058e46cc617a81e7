/*
 * Checks how a post-process profile is chosen by layer mask and priority, how a volume's private
 * copy is kept apart from the shared profile, and how profile values are clamped and loaded. The
 * volume tests create objects through MakeVolume in an EffectsWorld, then ask the static Resolve
 * for the winner under a mask or ask one volume for its effective profile. Resolve receives
 * nothing but the mask, so it finds the volumes through shared engine state. The profile tests
 * need no volume: one writes to a local profile, the other loads one from the fixture content.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "EffectsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessVolume.h"

using engine::GameObject;
using engine::LayerMask;
using engine::PostProcessProfile;
using engine::PostProcessVolume;
using effectstest::EffectsWorld;

namespace {

constexpr int WorldLayer = 8;
constexpr int ViewLayer = 9;

// The layer is set before the component is added, while priority and profile are set on a
// component already attached, so the tests depend on Resolve using the later values. The profile
// stays owned by the caller and may be null.
PostProcessVolume* MakeVolume(EffectsWorld& w, int layer, float priority, PostProcessProfile* profile) {
    GameObject* go = w.world.CreateObject("Volume");
    go->SetLayer(layer);
    auto* v = go->AddComponent<PostProcessVolume>();
    v->SetPriority(priority);
    v->SetSharedProfile(profile);
    return v;
}

}  // namespace

TEST(PostProcessVolume, ResolvePicksTheHighestPriorityAmongTheMaskedLayers) {
    EffectsWorld w;
    PostProcessProfile low("Low"), high("High"), view("View"), tie("Tie");
    MakeVolume(w, WorldLayer, 0.0f, &low);
    PostProcessVolume* highVolume = MakeVolume(w, WorldLayer, 5.0f, &high);
    MakeVolume(w, ViewLayer, 1.0f, &view);
    // Same layer and priority as the volume before it, so nothing but the order of enabling can
    // separate the two.
    MakeVolume(w, ViewLayer, 1.0f, &tie);
    // Its 9 is the highest priority here, so the world layer cases would not give High if a volume
    // without a profile could win.
    MakeVolume(w, WorldLayer, 9.0f, nullptr);  // no profile: never chosen

    struct Case {
        const char* name;
        LayerMask mask;
        const PostProcessProfile* expected;
    };
    const Case cases[] = {
        {"world layer only", LayerMask::FromLayers({WorldLayer}), &high},
        {"view layer only: equal priorities go to the one enabled last", LayerMask::FromLayers({ViewLayer}), &tie},
        {"both layers", LayerMask::FromLayers({WorldLayer, ViewLayer}), &high},
        {"no layer with a volume", LayerMask::FromLayers({3}), nullptr},
        {"empty mask", LayerMask::Empty(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PostProcessVolume::Resolve(c.mask), c.expected);
    }

    // A disabled volume, or one on an inactive object, takes no part.
    highVolume->SetEnabled(false);
    EXPECT_EQ(PostProcessVolume::Resolve(LayerMask::FromLayers({WorldLayer})), &low);
    // Enabled again first, so that the next check depends on the inactive object alone.
    highVolume->SetEnabled(true);
    highVolume->GetGameObject()->SetActive(false);
    EXPECT_EQ(PostProcessVolume::Resolve(LayerMask::FromLayers({WorldLayer})), &low);
}

TEST(PostProcessVolume, APrivateCopyLeavesTheSharedProfileAloneAndGoesWithTheVolume) {
    EffectsWorld w;
    auto shared = std::make_unique<PostProcessProfile>("Shared");
    shared->m_ColorGrading.m_Saturation = 20.0f;
    shared->m_DepthOfField.m_FocusDistance = 3.0f;
    PostProcessVolume* mine = MakeVolume(w, WorldLayer, 1.0f, shared.get());
    PostProcessVolume* other = MakeVolume(w, ViewLayer, 1.0f, shared.get());

    // GetProfile is the call that makes the private copy. Until then the volume reports the shared
    // profile itself, by pointer.
    EXPECT_FALSE(mine->HasInstantiatedProfile());
    EXPECT_EQ(mine->GetEffectiveProfile(), shared.get());
    PostProcessProfile* copy = mine->GetProfile();
    // The test stops here if both pointers are the same, because the writes below would then
    // change the shared profile.
    ASSERT_NE(copy, shared.get());
    EXPECT_EQ(mine->GetProfile(), copy) << "made once";
    EXPECT_FLOAT_EQ(copy->m_ColorGrading.m_Saturation, 20.0f);
    EXPECT_FLOAT_EQ(copy->m_DepthOfField.m_FocusDistance, 3.0f);

    copy->m_ColorGrading.SetSaturation(-60.0f);
    copy->m_DepthOfField.m_Enabled = true;
    EXPECT_FLOAT_EQ(shared->m_ColorGrading.m_Saturation, 20.0f);
    EXPECT_FALSE(shared->m_DepthOfField.m_Enabled);
    EXPECT_EQ(mine->GetEffectiveProfile(), copy);
    EXPECT_EQ(other->GetEffectiveProfile(), shared.get());
    EXPECT_EQ(PostProcessVolume::Resolve(LayerMask::FromLayers({WorldLayer})), copy);

    // The raw pointer must not be followed once the volume is gone, so a Ref is kept to ask
    // whether the copy is still alive.
    engine::Ref<PostProcessProfile> copyRef = copy;
    engine::Object::Destroy(mine->GetGameObject());
    // The destroy is given one frame to take effect before its results are checked.
    w.world.Step(1);
    EXPECT_FALSE(copyRef.IsAlive()) << "the copy is dropped with its volume";
    EXPECT_FLOAT_EQ(shared->m_ColorGrading.m_Saturation, 20.0f);
    // The other volume still exists, but it is on ViewLayer, so this mask has nothing left to
    // match.
    EXPECT_EQ(PostProcessVolume::Resolve(LayerMask::FromLayers({WorldLayer})), nullptr);

    // Replacing the profile drops a private copy made from the old one.
    PostProcessProfile replacement("Replacement");
    // This call gives the volume a private copy; without it the next line would have no copy to
    // drop.
    other->GetProfile()->m_ColorGrading.SetSaturation(50.0f);
    other->SetSharedProfile(&replacement);
    EXPECT_FALSE(other->HasInstantiatedProfile());
    EXPECT_EQ(other->GetEffectiveProfile(), &replacement);
}

TEST(PostProcessVolume, AVolumeWithoutProfileCopiesTheDefaults) {
    EffectsWorld w;
    PostProcessVolume* v = MakeVolume(w, WorldLayer, 0.0f, nullptr);
    PostProcessProfile* copy = v->GetProfile();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->m_DepthOfField.m_Enabled);
    EXPECT_FLOAT_EQ(copy->m_ColorGrading.m_Saturation, 0.0f);
}

TEST(PostProcessProfile, SaturationIsClampedOnWrite) {
    struct Case {
        float written;
        float read;
    };
    // The order of the rows matters, because one profile is used for all of them. NaN is expected
    // to read -100 only because the row before it clamped -1000 to -100.
    const Case cases[] = {{-100.0f, -100.0f}, {35.5f, 35.5f}, {140.0f, 100.0f}, {-1000.0f, -100.0f},
                          {std::nanf(""), -100.0f}};  // ignored: the last value stays
    PostProcessProfile profile;
    for (const Case& c : cases) {
        profile.m_ColorGrading.SetSaturation(c.written);
        EXPECT_FLOAT_EQ(profile.m_ColorGrading.GetSaturation(), c.read) << c.written;
    }
}

TEST(PostProcessProfile, LoadsFromAFile) {
    effectstest::FixtureContent content;
    // Capturing starts before the load so that errors raised while the file is read are counted.
    engine::LogCapture log;
    auto* profile = engine::Content::LoadAsset<PostProcessProfile>("post/WorldProfile.json");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_FALSE(profile->m_DepthOfField.m_Enabled);
    EXPECT_FLOAT_EQ(profile->m_DepthOfField.m_FocalLength, 70.0f);
    EXPECT_FLOAT_EQ(profile->m_ColorGrading.m_Saturation, 15.0f);
    EXPECT_TRUE(profile->m_ColorGrading.m_Enabled) << "a default the file leaves alone";
}
