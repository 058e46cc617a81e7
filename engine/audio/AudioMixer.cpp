/*
 * Lets code reach group volumes by name: SetFloat and GetFloat both go through GroupFor, and the
 * decibel value is kept in the group itself, so two parameters naming one group read and write the
 * same volume.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"

namespace engine {

void ExposedAudioParameter::Reflect(Fields<ExposedAudioParameter>& f) {
    f.Field("m_Name", &ExposedAudioParameter::m_Name).Field("m_Group", &ExposedAudioParameter::m_Group);
}

void AudioMixer::Reflect(Fields<AudioMixer>& f) {
    f.Field("m_Groups", &AudioMixer::m_Groups)
        .Field("m_ExposedParameters", &AudioMixer::m_ExposedParameters)
        .AfterLoad(&AudioMixer::OnLoaded);
}

void AudioMixer::OnLoaded() {
    // An entry without a group is reported but kept, so SetFloat and GetFloat return false for it.
    for (const ExposedAudioParameter& p : m_ExposedParameters) {
        if (!p.m_Group) Log::Error(this, "Audio mixer '{0}': the parameter '{1}' names no group.", GetName(), p.m_Name);
    }
}

// The first entry with the name decides: if its group is null the result is nullptr, even when a
// later duplicate has one.
AudioMixerGroup* AudioMixer::GroupFor(std::string_view parameter) const {
    for (const ExposedAudioParameter& p : m_ExposedParameters) {
        if (p.m_Name == parameter) return p.m_Group.Get();
    }
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float db) {
    AudioMixerGroup* group = GroupFor(name);
    if (!group) return false;
    group->SetVolume(db);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& db) const {
    const AudioMixerGroup* group = GroupFor(name);
    if (!group) return false;
    db = group->GetVolume();
    return true;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const Ref<AudioMixerGroup>& group : m_Groups) {
        if (group && group->GetName() == name) return group.Get();
    }
    return nullptr;
}

}  // namespace engine
