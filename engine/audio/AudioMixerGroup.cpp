/*
 * Turns decibel volumes into linear gain, walking the parents anew at each call, so no cached gain
 * needs refreshing.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/content/Reflection.h"

#include <cmath>

namespace engine {

void AudioMixerGroup::Reflect(Fields<AudioMixerGroup>& f) {
    f.Field("m_Parent", &AudioMixerGroup::m_Parent).Field("m_Volume", &AudioMixerGroup::m_Volume);
}

float AudioMixerGroup::DbToGain(float db) {
    if (!(db > SilentDb)) return 0.0f;  // NaN is silent too
    return std::pow(10.0f, db / 20.0f);
}

float AudioMixerGroup::GetChainGain() const {
    float gain = 1.0f;
    const AudioMixerGroup* group = this;
    for (int depth = 0; group && depth < MaxDepth; ++depth) {
        // Gains multiply as decibels add: -20 dB under -20 dB gives 0.1 * 0.1 = 0.01.
        gain *= DbToGain(group->m_Volume);
        group = group->m_Parent.Get();
    }
    return gain;
}

}  // namespace engine
