/*
 * Ties string keys to members of the surface types, then registers five of those types by name.
 * Each Reflect only adds entries to the Fields object it is given and keeps nothing itself. Key
 * and member are separate arguments, so a member can be renamed without touching content, while
 * changing a string cuts off files that still use the old key.
 */
#include "world/SurfaceTypes.h"

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Reflection.h"
#include "engine/render/ParticleSystem.h"
#include "world/EffectAudio.h"
#include "world/SurfaceEffect.h"
#include "world/SurfaceIdentity.h"
#include "world/SurfaceInfo.h"
#include "world/SurfaceManager.h"

// The designer fields of the surface types: these names are the keys content files use.

namespace Varkon::Surfaces {

// Unlike the other types described here, EffectPair has no registration by name in
// RegisterSurfaceTypes.
void SurfaceInfo::EffectPair::Reflect(engine::Fields<EffectPair>& f) {
    f.Field("AudioEffect", &EffectPair::AudioEffect).Field("VisualEffect", &EffectPair::VisualEffect);
}

void SurfaceInfo::Reflect(engine::Fields<SurfaceInfo>& f) {
    // CacheTextures is hooked in as the after-load step rather than called here, so it comes after
    // the fields above it have been filled.
    f.Field("RegisteredTextures", &SurfaceInfo::RegisteredTextures)
        .Field("SoftFootstepEffect", &SurfaceInfo::SoftFootstepEffect)
        .Field("HardFootstepEffect", &SurfaceInfo::HardFootstepEffect)
        .Field("FallImpactEffect", &SurfaceInfo::FallImpactEffect)
        .Field("BulletHitEffect", &SurfaceInfo::BulletHitEffect)
        .Field("SlashEffect", &SurfaceInfo::SlashEffect)
        .Field("StabEffect", &SurfaceInfo::StabEffect)
        .AfterLoad(&SurfaceInfo::CacheTextures);
}

void SurfaceIdentity::Reflect(engine::Fields<SurfaceIdentity>& f) { f.Field("m_Surface", &SurfaceIdentity::m_Surface); }

// Set up by code on the pool templates: run-time state the clones copy.
void SurfaceEffect::Reflect(engine::Fields<SurfaceEffect>& f) {
    // A new member set up on the templates needs its own State entry here, or the clones will not
    // receive it.
    f.State("m_Audio", &SurfaceEffect::m_Audio)
        .State("m_Particles", &SurfaceEffect::m_Particles)
        .State("m_AudioSource", &SurfaceEffect::m_AudioSource)
        .State("m_Initialized", &SurfaceEffect::m_Initialized);
}

void EffectAudio::Reflect(engine::Fields<EffectAudio>& f) {
    // The two play methods are entered by name beside the data, so these strings are also keys to
    // keep stable.
    f.Field("m_EffectName", &EffectAudio::m_EffectName)
        .Field("m_SoundPlayer", &EffectAudio::m_SoundPlayer)
        .Method("PlayAudio3D", &EffectAudio::PlayAudio3D)
        .Method("PlayAudio2D", &EffectAudio::PlayAudio2D);
}

void SurfaceManager::Reflect(engine::Fields<SurfaceManager>& f) {
    f.Field("m_SpatializeAudio", &SurfaceManager::m_SpatializeAudio)
        .Field("m_DefaultSurface", &SurfaceManager::m_DefaultSurface)
        .Field("m_SurfacesPath", &SurfaceManager::m_SurfacesPath)
        .Field("m_EffectsMixerGroup", &SurfaceManager::m_EffectsMixerGroup);
}

void RegisterSurfaceTypes() {
    engine::RegisterType<SurfaceInfo>("SurfaceInfo");
    engine::RegisterType<SurfaceIdentity>("SurfaceIdentity");
    engine::RegisterType<SurfaceEffect>("SurfaceEffect");
    engine::RegisterType<EffectAudio>("EffectAudio");
    engine::RegisterType<SurfaceManager>("SurfaceManager");
}

}  // namespace Varkon::Surfaces
