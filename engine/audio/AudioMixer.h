#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"

namespace engine {

// A name code may set ("Music", "Sound") standing for one group's volume.
struct ExposedAudioParameter {
    std::string m_Name;
    Ref<AudioMixerGroup> m_Group;

    static void Reflect(Fields<ExposedAudioParameter>& f);
};

// A mixer: its groups (assets of their own, so sources can name them) and the parameters it
// exposes. Setting a parameter sets its group's volume for every source playing through it.
class AudioMixer final : public Asset {
public:
    static void Reflect(Fields<AudioMixer>& f);

    // False when no parameter has that name (or its group is gone); nothing changes then.
    bool SetFloat(std::string_view name, float db);
    bool GetFloat(std::string_view name, float& db) const;

    const std::vector<Ref<AudioMixerGroup>>& GetGroups() const { return m_Groups; }
    // The first group of that name, or nullptr.
    AudioMixerGroup* FindGroup(std::string_view name) const;

private:
    AudioMixerGroup* GroupFor(std::string_view parameter) const;
    void OnLoaded();

    std::vector<Ref<AudioMixerGroup>> m_Groups;
    std::vector<ExposedAudioParameter> m_ExposedParameters;
};

}  // namespace engine
