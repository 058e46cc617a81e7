#pragma once

#include <span>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Component.h"

namespace engine {

// The ears of the scene: 3D sources are heard from its transform (position and facing, read
// every frame). One listener is used at a time: the one enabled most recently. Without any,
// sounds are heard from the world origin facing +Z.
class AudioListener final : public Behaviour {
public:
    static void Reflect(Fields<AudioListener>& f);

    // The global output volume, 1 full (0 ... 1; reset to 1 when the audio system installs).
    static void SetVolume(float volume);
    static float GetVolume();

    // The listener sounds are heard through, or nullptr.
    static AudioListener* Current();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
