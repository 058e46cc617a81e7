/*
 * Matches textures to a surface and hands out the effects for a contact. Lookups read a hashed
 * set, not the editable list, so the set has to be rebuilt after the list changes; loading and
 * copying both do that.
 */
#include "world/SurfaceInfo.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"

namespace Varkon::Surfaces {

void SurfaceInfo::EffectPair::Reflect(engine::Fields<EffectPair>& f) {
    f.Field("AudioEffect", &EffectPair::AudioEffect).Field("VisualEffect", &EffectPair::VisualEffect);
}

void SurfaceInfo::Reflect(engine::Fields<SurfaceInfo>& f) {
    f.Field("RegisteredTextures", &SurfaceInfo::RegisteredTextures)
        .Field("SoftFootstepEffect", &SurfaceInfo::SoftFootstepEffect)
        .Field("HardFootstepEffect", &SurfaceInfo::HardFootstepEffect)
        .Field("FallImpactEffect", &SurfaceInfo::FallImpactEffect)
        .Field("BulletHitEffect", &SurfaceInfo::BulletHitEffect)
        .Field("SlashEffect", &SurfaceInfo::SlashEffect)
        .Field("StabEffect", &SurfaceInfo::StabEffect)
        .AfterLoad(&SurfaceInfo::CacheTextures);
}

std::unique_ptr<SurfaceInfo> SurfaceInfo::CreateRuntimeCopy() const {
    // The name carries over because SurfaceManager matches copies to loaded assets by name.
    auto copy = std::make_unique<SurfaceInfo>(GetName());
    copy->RegisteredTextures = RegisteredTextures;
    copy->SoftFootstepEffect = SoftFootstepEffect;
    copy->HardFootstepEffect = HardFootstepEffect;
    copy->FallImpactEffect = FallImpactEffect;
    copy->BulletHitEffect = BulletHitEffect;
    copy->SlashEffect = SlashEffect;
    copy->StabEffect = StabEffect;
    // The set is not copied but rebuilt, so it agrees with the copied list even if the source's
    // set was out of date.
    copy->CacheTextures();
    return copy;
}

void SurfaceInfo::CacheTextures() {
    // Clearing first lets this run repeatedly without keeping textures that have left the list.
    // Duplicates collapse in the set.
    m_CachedTextures.clear();
    for (const std::string& texture : RegisteredTextures) {
        // An empty entry names no texture and must not become a match.
        if (!texture.empty()) m_CachedTextures.insert(texture);
    }
}

bool SurfaceInfo::HasTexture(std::string_view texture) const {
    // The transparent hash and comparison let the view be looked up without building a temporary
    // string.
    return m_CachedTextures.find(texture) != m_CachedTextures.end();
}

const SurfaceInfo::EffectPair* SurfaceInfo::GetEffectPair(SurfaceEffects effect) const {
    switch (effect) {
        case SurfaceEffects::SoftFootstep: return &SoftFootstepEffect;
        case SurfaceEffects::HardFootstep: return &HardFootstepEffect;
        case SurfaceEffects::FallImpact: return &FallImpactEffect;
        case SurfaceEffects::BulletHit: return &BulletHitEffect;
        case SurfaceEffects::Slash: return &SlashEffect;
        case SurfaceEffects::Stab: return &StabEffect;
        // Leaving the switch without a default lets compilers warn when a new kind is not handled.
        case SurfaceEffects::Hit: break;
    }
    return nullptr;
}

}  // namespace Varkon::Surfaces
