/*
 * Plays one clip from a list through a given source, the scene's AudioUtils or a world position.
 * The three play methods share one path: leave early if nothing can play, let SelectClip choose,
 * draw a volume, then hand the clip over. The choice updates m_LastClipPlayed and can reorder
 * m_Clips, so each play affects the next.
 */
#include "framework/effects/SoundPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Reflection.h"
#include "engine/core/Random.h"
#include "framework/effects/AudioUtils.h"

namespace Varkon {

void SoundPlayer::Reflect(engine::Fields<SoundPlayer>& f) {
    f.Field("m_Clips", &SoundPlayer::m_Clips)
        .Field("m_VolumeRange", &SoundPlayer::m_VolumeRange).Range(0, 1)
        .Field("m_PitchRange", &SoundPlayer::m_PitchRange).Positive()
        .Field("m_VolumeMultiplier", &SoundPlayer::m_VolumeMultiplier).Min(0)
        .State("m_LastClipPlayed", &SoundPlayer::m_LastClipPlayed);
}

float SoundPlayer::GetVolume() const {
    return engine::Random::Range(m_VolumeRange.x, m_VolumeRange.y) * m_VolumeMultiplier;
}

engine::AudioClip* SoundPlayer::SelectClip(ItemSelection::Method selectionMethod) {
    const engine::Ref<engine::AudioClip>* chosen = ItemSelection::Select(m_Clips, m_LastClipPlayed, selectionMethod);
    // An entry that names no loadable clip was reported when its file was read; it plays nothing.
    return chosen ? chosen->Get() : nullptr;
}

void SoundPlayer::ApplyDefaultMixerGroup(engine::AudioSource& audioSource) {
    // A group already set on the source wins; the installed function is asked only when there is
    // none.
    if (audioSource.GetOutputAudioMixerGroup() || !s_DefaultMixerGroup) return;
    if (engine::AudioMixerGroup* group = s_DefaultMixerGroup()) audioSource.SetOutputAudioMixerGroup(group);
}

void SoundPlayer::Play(ItemSelection::Method selectionMethod, engine::AudioSource* audioSource, float volume) {
    if (!audioSource || m_Clips.Empty()) return;
    // Moves an unset or outdated index to the last clip, so Sequence begins at the front: with 3
    // clips, -1 becomes 2 and (2 + 1) % 3 gives 0.
    if (m_LastClipPlayed < 0 || m_LastClipPlayed >= ClipCount()) m_LastClipPlayed = ClipCount() - 1;
    engine::AudioClip* clip = SelectClip(selectionMethod);
    // Volume first, then pitch: the order of the draws is part of a seeded replay.
    const float baseVolume = GetVolume();
    audioSource->SetPitch(engine::Random::Range(m_PitchRange.x, m_PitchRange.y));
    ApplyDefaultMixerGroup(*audioSource);
    // Tested only after the draws, so an entry without a clip uses up as many random numbers as
    // one with a clip.
    if (clip) audioSource->PlayOneShot(clip, baseVolume * volume);
}

void SoundPlayer::Play2D(ItemSelection::Method selectionMethod, float volume) {
    if (m_Clips.Empty()) return;
    AudioUtils* utils = AudioUtils::Instance();
    // Leaves before SelectClip, so neither the selection nor the random stream moves.
    if (!utils) return;
    engine::AudioClip* clip = SelectClip(selectionMethod);
    const float baseVolume = GetVolume();
    if (clip) utils->Play2D(clip, baseVolume * volume);
}

// Takes no source, so m_PitchRange and the default mixer group are not applied here.
void SoundPlayer::PlayAtPosition(ItemSelection::Method selectionMethod, engine::Vec3 position, float volume) {
    if (m_Clips.Empty()) return;
    engine::AudioClip* clip = SelectClip(selectionMethod);
    const float baseVolume = GetVolume();
    if (clip) engine::AudioSource::PlayClipAtPoint(clip, position, baseVolume * volume);
}

}  // namespace Varkon
