#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/content/Reflection.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"

namespace engine {

// The listener has nothing for a file to set.
void AudioListener::Reflect(Fields<AudioListener>&) {}

namespace {

struct ListenerState {
    std::vector<AudioListener*> enabled;  // in enable order; the last one is heard through
    float volume = 1.0f;
};

// One per engine::Context.
ListenerState& State() { return Context::Current().Get<ListenerState>(); }

}  // namespace

// Infinity and NaN both give silence; clamp alone would let NaN through.
void AudioListener::SetVolume(float volume) { State().volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }
float AudioListener::GetVolume() { return State().volume; }

AudioListener* AudioListener::Current() {
    const auto& enabled = State().enabled;
    return enabled.empty() ? nullptr : enabled.back();
}

void AudioListener::OnEnable() {
    auto& enabled = State().enabled;
    if (!enabled.empty()) {
        Log::Warning(this, "Audio: {0} audio listeners are enabled; sounds are heard through '{1}', the newest.",
                     enabled.size() + 1, GetName());
    }
    enabled.push_back(this);
}

// Disabling the newest hands hearing back to the one enabled before it; disabling an older one
// changes nothing audible.
void AudioListener::OnDisable() { std::erase(State().enabled, this); }

}  // namespace engine
