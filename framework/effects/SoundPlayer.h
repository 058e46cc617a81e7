#pragma once

#include "engine/content/ReorderableArray.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "framework/effects/ItemSelection.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

// The designer's ordered list of clips a sound chooses from.
using AudioClipList = engine::ReorderableArray<engine::Ref<engine::AudioClip>>;

// One sound of the game: a list of clips, a random volume range and a random pitch range. A play
// picks one clip (ItemSelection), draws the volume (then, through a source, the pitch) from the
// engine's random stream and plays the clip once, over anything already playing. Plain data,
// usable as a designer field of any component; copying it copies the selection state too.
//
// No clips, a missing source (or, for Play2D, no AudioUtils in the scene) plays nothing and
// changes nothing.
class SoundPlayer {
public:
    // Returns the sound-effects group of the sound options, or nullptr while there are none.
    using MixerGroupSource = engine::AudioMixerGroup* (*)();

    static void Reflect(engine::Fields<SoundPlayer>& f);

    int ClipCount() const { return static_cast<int>(m_Clips.Count()); }

    // Plays one clip once through `audioSource` at a random pitch, at GetVolume() * volume.
    void Play(ItemSelection::Method selectionMethod, engine::AudioSource* audioSource, float volume = 1.0f);
    void Play(engine::AudioSource* audioSource, float volume = 1.0f) {
        Play(ItemSelection::Method::RandomExcludeLast, audioSource, volume);
    }
    // Plays one clip as a flat sound through the scene's AudioUtils (no pitch change).
    void Play2D(ItemSelection::Method selectionMethod, float volume = 1.0f);
    // Plays one clip once at a world position, fire and forget (no pitch change).
    void PlayAtPosition(ItemSelection::Method selectionMethod, engine::Vec3 position, float volume = 1.0f);

    // A random volume in m_VolumeRange times m_VolumeMultiplier (one draw).
    float GetVolume() const;

    SoundPlayer Clone() const { return *this; }

    // The sound options manager installs its group source here while it exists; sources played
    // through a SoundPlayer without a group of their own are then routed to that group. Until
    // one is installed (nullptr, the default) sources keep their routing.
    static void SetDefaultMixerGroupSource(MixerGroupSource source) { s_DefaultMixerGroup = source; }
    static MixerGroupSource GetDefaultMixerGroupSource() { return s_DefaultMixerGroup; }

    AudioClipList m_Clips;
    engine::Vec2 m_VolumeRange{0.5f, 0.75f};
    engine::Vec2 m_PitchRange{0.9f, 1.1f};
    float m_VolumeMultiplier = 1.0f;
    // The index chosen last: the selection's memory between plays.
    int m_LastClipPlayed = -1;

private:
    // The chosen clip, or nullptr (with a warning for a missing entry in the list).
    engine::AudioClip* SelectClip(ItemSelection::Method selectionMethod);
    static void ApplyDefaultMixerGroup(engine::AudioSource& audioSource);

    static inline MixerGroupSource s_DefaultMixerGroup = nullptr;
};

}  // namespace Varkon
