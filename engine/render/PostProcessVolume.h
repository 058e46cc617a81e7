#pragma once

#include <memory>
#include <span>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/render/PostProcessProfile.h"

namespace engine {

// Applies a profile to the cameras whose volume mask holds this object's layer. Global volumes
// only (no blending by distance): the enabled volume with the highest priority wins; between
// equal priorities the one enabled last.
class PostProcessVolume : public Behaviour {
public:
    static void Reflect(Fields<PostProcessVolume>& f);

    PostProcessProfile* GetSharedProfile() const;
    // Replaces the profile; a private copy made from the previous one is dropped.
    void SetSharedProfile(PostProcessProfile* profile);
    // A private copy of the shared profile, made on first use and dropped with the volume, so
    // gameplay can change it without touching the asset other volumes share. Without a shared
    // profile the copy starts from the defaults.
    PostProcessProfile* GetProfile();
    bool HasInstantiatedProfile() const { return m_Instance != nullptr; }
    // The profile in effect: the private copy when one exists, else the shared one.
    const PostProcessProfile* GetEffectiveProfile() const;
    float GetPriority() const;
    void SetPriority(float priority) { m_Priority = priority; }

    // Every enabled volume on an active object.
    static std::span<PostProcessVolume* const> Active();
    // The winning volume's effective profile among those on a layer in `volumeMask`; nullptr when
    // none applies.
    static const PostProcessProfile* Resolve(LayerMask volumeMask);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Ref<PostProcessProfile> m_SharedProfile;
    float m_Priority = 0.0f;
    std::unique_ptr<PostProcessProfile> m_Instance;
};

}  // namespace engine
