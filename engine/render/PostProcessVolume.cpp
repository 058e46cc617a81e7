/*
 * Keeps a per-context list of the enabled post-process volumes and picks the profile that applies
 * to a layer mask. OnEnable appends to the list and OnDisable takes out, so its order is the
 * enabling order that Resolve relies on for ties. A volume answers with its private copy once
 * GetProfile has made one, and with the shared asset until then.
 */
#include "engine/render/PostProcessVolume.h"

#include <algorithm>
#include <vector>

#include "engine/content/Reflection.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

// One per engine::Context.
struct ActiveVolumes {
    std::vector<PostProcessVolume*> items;
};

std::vector<PostProcessVolume*>& ActiveList() { return Context::Current().Get<ActiveVolumes>().items; }

}  // namespace

void PostProcessVolume::Reflect(Fields<PostProcessVolume>& f) {
    f.Field("m_SharedProfile", &PostProcessVolume::m_SharedProfile).Field("m_Priority", &PostProcessVolume::m_Priority);
}

PostProcessProfile* PostProcessVolume::GetSharedProfile() const { return m_SharedProfile.Get(); }

// The private copy goes even when the same profile is set again, so a pointer GetProfile returned
// earlier is dead after this call.
void PostProcessVolume::SetSharedProfile(PostProcessProfile* profile) {
    m_SharedProfile = profile;
    m_Instance.reset();
}

PostProcessProfile* PostProcessVolume::GetProfile() {
    if (!m_Instance) {
        const PostProcessProfile* shared = m_SharedProfile.Get();
        m_Instance = std::make_unique<PostProcessProfile>((shared ? shared->GetName() : GetName()) + " (Instance)");
        if (shared) m_Instance->CopySettingsFrom(*shared);
    }
    return m_Instance.get();
}

const PostProcessProfile* PostProcessVolume::GetEffectiveProfile() const {
    if (m_Instance) return m_Instance.get();
    return m_SharedProfile.Get();
}

float PostProcessVolume::GetPriority() const { return m_Priority; }

void PostProcessVolume::OnEnable() { ActiveList().push_back(this); }

void PostProcessVolume::OnDisable() {
    auto& list = ActiveList();
    // std::remove keeps the remaining volumes in their order, which Resolve needs to break ties.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void PostProcessVolume::OnDestroy() { m_Instance.reset(); }

std::span<PostProcessVolume* const> PostProcessVolume::Active() { return ActiveList(); }

const PostProcessProfile* PostProcessVolume::Resolve(LayerMask volumeMask) {
    const PostProcessVolume* best = nullptr;
    const PostProcessProfile* bestProfile = nullptr;
    for (const PostProcessVolume* v : ActiveList()) {
        if (!volumeMask.Contains(v->GetGameObject()->GetLayer())) continue;
        const PostProcessProfile* profile = v->GetEffectiveProfile();
        // Skipped before priorities are compared, so a volume without a profile can't shut out a
        // lower one that has one.
        if (!profile) continue;
        // Later in the list means enabled later: it wins a tie.
        if (!best || v->m_Priority >= best->m_Priority) {
            best = v;
            bestProfile = profile;
        }
    }
    return bestProfile;
}

}  // namespace engine
