/*
 * Ties members of small scene utilities to string keys and makes the scene components among them
 * known to the engine. Each Reflect function receives the Fields object of its own type and chains
 * one call per member, pairing a key with a pointer to that member. RegisterUtilityTypes then
 * hands the component types to the engine, each under a string name. The two steps are separate: a
 * Reflect function here does not by itself register its type.
 */
#include "framework/UtilityTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Reflection.h"
#include "framework/AudioUtils.h"
#include "framework/DestroyWithDelay.h"
#include "framework/DisableAtStartBehaviour.h"
#include "framework/EasingOptions.h"
#include "framework/LightEffect.h"
#include "framework/MoveLoop.h"
#include "framework/OnCollisionBehaviour.h"
#include "framework/PivotDisplayer.h"
#include "framework/SoundPlayer.h"

// The designer fields of the utilities, in one place: these names are the keys content files use.

void DestroyWithDelay::Reflect(engine::Fields<DestroyWithDelay>& f) { f.Field("m_Delay", &DestroyWithDelay::m_Delay); }

// MoveLoop, like DestroyWithDelay, is a global class, so its member function has to be defined
// outside the Varkon block below. The compiler does not check the key strings against the member
// names: renaming a member leaves content valid as long as its string stays, while a changed
// string needs the content changed with it.
void MoveLoop::Reflect(engine::Fields<MoveLoop>& f) {
    f.Field("speed", &MoveLoop::speed).Field("EndNode", &MoveLoop::EndNode).Field("bia", &MoveLoop::bia);
}

namespace Varkon {

void EasingOptions::Reflect(engine::Fields<EasingOptions>& f) {
    f.Field("Function", &EasingOptions::Function).Field("Duration", &EasingOptions::Duration);
}

// The two members bound with State are kept apart from the designer fields bound with Field, so a
// new member has to join the right group.
void OnCollisionBehaviour::Reflect(engine::Fields<OnCollisionBehaviour>& f) {
    f.Field("m_ListenForCollisions", &OnCollisionBehaviour::m_ListenForCollisions)
        .Field("m_LayerMask", &OnCollisionBehaviour::m_LayerMask)
        .Field("m_AudioSource", &OnCollisionBehaviour::m_AudioSource, "AudioSource")
        .Field("m_MaxCollisionsAmount", &OnCollisionBehaviour::m_MaxCollisionsAmount)
        .Field("m_CollisionTimeThreshold", &OnCollisionBehaviour::m_CollisionTimeThreshold)
        .Field("m_CollisionVelocityThreshold", &OnCollisionBehaviour::m_CollisionVelocityThreshold)
        .Field("m_OnCollisionEvent", &OnCollisionBehaviour::m_OnCollisionEvent)
        .Field("m_OnCollisionAudio", &OnCollisionBehaviour::m_OnCollisionAudio)
        .State("m_CurrentCollisionsAmount", &OnCollisionBehaviour::m_CurrentCollisionsAmount)
        .State("m_NextTimeStartCollisionEvent", &OnCollisionBehaviour::m_NextTimeStartCollisionEvent);
}

void DisableAtStartBehaviour::Reflect(engine::Fields<DisableAtStartBehaviour>& f) {
    f.Field("m_Objects", &DisableAtStartBehaviour::m_Objects);
}

void PivotDisplayer::Reflect(engine::Fields<PivotDisplayer>& f) {
    f.Field("m_Color", &PivotDisplayer::m_Color)
        .Field("m_Radius", &PivotDisplayer::m_Radius)
        .Field("m_AlwaysDraw", &PivotDisplayer::m_AlwaysDraw);
}

void SoundPlayer::Reflect(engine::Fields<SoundPlayer>& f) {
    f.Field("m_Clips", &SoundPlayer::m_Clips)
        .Field("m_VolumeRange", &SoundPlayer::m_VolumeRange)
        .Field("m_PitchRange", &SoundPlayer::m_PitchRange)
        .Field("m_VolumeMultiplier", &SoundPlayer::m_VolumeMultiplier)
        .State("m_LastClipPlayed", &SoundPlayer::m_LastClipPlayed);
}

void AudioUtils::Reflect(engine::Fields<AudioUtils>& f) { f.Field("m_2DAudioSource", &AudioUtils::m_2DAudioSource); }

// The settings records are nested in LightEffect but fill their own Fields objects, so the key
// Enabled can appear here and again in NoiseSettings without a clash.
void LightEffect::PulseSettings::Reflect(engine::Fields<PulseSettings>& f) {
    f.Field("Enabled", &PulseSettings::Enabled)
        .Field("Mode", &PulseSettings::Mode)
        .Field("Duration", &PulseSettings::Duration)
        .Field("Color", &PulseSettings::Color)
        .Field("IntensityAmplitude", &PulseSettings::IntensityAmplitude)
        .Field("RangeAmplitude", &PulseSettings::RangeAmplitude)
        .Field("ColorWeight", &PulseSettings::ColorWeight);
}

void LightEffect::NoiseSettings::Reflect(engine::Fields<NoiseSettings>& f) {
    f.Field("Enabled", &NoiseSettings::Enabled)
        .Field("Intensity", &NoiseSettings::Intensity)
        .Field("Speed", &NoiseSettings::Speed);
}

void LightEffect::Reflect(engine::Fields<LightEffect>& f) {
    f.Field("m_PlayOnAwake", &LightEffect::m_PlayOnAwake)
        .Field("m_Intensity", &LightEffect::m_Intensity)
        .Field("m_Range", &LightEffect::m_Range)
        .Field("m_Color", &LightEffect::m_Color)
        .Field("m_FadeInTime", &LightEffect::m_FadeInTime)
        .Field("m_FadeOutTime", &LightEffect::m_FadeOutTime)
        .Field("m_Pulse", &LightEffect::m_Pulse)
        .Field("m_Noise", &LightEffect::m_Noise)
        .Method("Play", &LightEffect::Play)
        .Method("Stop", &LightEffect::Stop);
}

// EasingOptions, SoundPlayer and the two LightEffect settings records have Reflect functions above
// but are not registered here. A new component needs a line here as well as its Reflect. MoveLoop
// and DestroyWithDelay need no qualifier, because name lookup goes on from Varkon to the global
// namespace.
void RegisterUtilityTypes() {
    engine::RegisterType<OnCollisionBehaviour>("OnCollisionBehaviour");
    engine::RegisterType<DestroyWithDelay>("DestroyWithDelay");
    engine::RegisterType<DisableAtStartBehaviour>("DisableAtStartBehaviour");
    engine::RegisterType<MoveLoop>("MoveLoop");
    engine::RegisterType<PivotDisplayer>("PivotDisplayer");
    engine::RegisterType<LightEffect>("LightEffect");
    engine::RegisterType<AudioUtils>("AudioUtils");
}

}  // namespace Varkon
