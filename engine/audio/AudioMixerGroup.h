#pragma once

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"

namespace engine {

// One bus of a mixer: a volume in decibels under an optional parent. Sources name the group they
// play through (AudioSource's m_OutputAudioMixerGroup); a group file is a data asset,
// {"kind": "asset", "type": "AudioMixerGroup", "name": "Music", "fields": {"m_Parent": ...}}.
class AudioMixerGroup final : public Asset {
public:
    // At or below this a group is silent.
    static constexpr float SilentDb = -80.0f;
    // A group chain deeper than this (a designer loop) stops there.
    static constexpr int MaxDepth = 16;

    static void Reflect(Fields<AudioMixerGroup>& f);

    // 10^(dB/20), 0 at or below SilentDb.
    static float DbToGain(float db);

    float GetVolume() const { return m_Volume; }
    void SetVolume(float db) { m_Volume = db; }
    AudioMixerGroup* GetParent() const { return m_Parent.Get(); }
    void SetParent(AudioMixerGroup* parent) { m_Parent = Ref<AudioMixerGroup>::FromObject(parent); }

    // This group's gain times its parent's, up to the root.
    float GetChainGain() const;

private:
    Ref<AudioMixerGroup> m_Parent;
    float m_Volume = 0.0f;  // dB
};

}  // namespace engine
