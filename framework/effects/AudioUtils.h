#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "framework/singletons/Singleton.h"

namespace engine {
class AudioClip;
class AudioSource;
class Transform;
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

// The scene's audio helper: flat (non-positional) sounds through one designer-set source, new
// audio sources made from code, and volume fades on any source.
class AudioUtils : public Singleton<AudioUtils> {
public:
    static void Reflect(engine::Fields<AudioUtils>& f);

    // Plays `clip` once on the flat source, over anything it already plays; nothing without one.
    void Play2D(engine::AudioClip* clip, float volume);

    // A new object `name` under `parent` (the active scene's root when none) at `localPosition`,
    // carrying a source at `startVolume`: flat when `is2D`, else fully placed, with `minDistance`.
    static engine::AudioSource* CreateAudioSource(const std::string& name, engine::Transform* parent,
                                                  engine::Vec3 localPosition, bool is2D, float startVolume,
                                                  float minDistance);

    // Moves the source's volume towards `targetVolume` (clamped to 0 ... 1, the range a source
    // holds) by `speed` volume units per second, once per frame, replacing any fade already
    // running on that source. It ends within 0.01 of the target without snapping to it; a fade
    // that lands exactly on 0 stops the source. Like every timed sequence it runs on the scaled
    // game clock: it stands still while the game is paused. A speed of 0 or less sets the target
    // at once. A source destroyed mid-fade ends its fade.
    void LerpVolumeOverTime(engine::AudioSource* audioSource, float targetVolume, float speed);

    bool IsFading(const engine::AudioSource* audioSource) const;
    // Fades being tracked; finished ones leave at once.
    size_t FadeCount() const { return m_LevelSetters.size(); }

    engine::AudioSource* FlatAudioSource() const { return m_2DAudioSource.Get(); }
    void SetFlatAudioSource(engine::AudioSource* audioSource);

private:
    struct HandleHash {
        size_t operator()(const engine::ObjectHandle& h) const {
            return (static_cast<size_t>(h.index) << 32) ^ h.generation;
        }
    };

    engine::Coroutine C_LerpVolume(engine::Ref<engine::AudioSource> audioSource, engine::ObjectHandle key,
                                   float targetVolume, float speed);
    // Drops entries whose fade was stopped from outside (this object deactivated meanwhile).
    void ForgetStoppedFades();

    // One running fade per source, keyed by the source's handle.
    std::unordered_map<engine::ObjectHandle, engine::CoroutineHandle, HandleHash> m_LevelSetters;
    engine::Ref<engine::AudioSource> m_2DAudioSource;
};

}  // namespace Varkon
