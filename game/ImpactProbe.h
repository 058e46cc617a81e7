#pragma once

#include "engine/core/Component.h"

namespace engine {
template <class C>
class Fields;
}

// Stands in for the weapons until they exist: each time the virtual button "Fire" goes down it
// casts a ray from the middle of the main camera's view (100 m, triggers ignored) and spawns the
// bullet-hit effect of the surface it meets, so impacts can be tried in the range.
class ImpactProbe final : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<ImpactProbe>& f);

    // One shot, as if "Fire" went down this frame. True when the ray met something.
    bool Fire();

    float m_Range = 100.0f;
    float m_AudioVolume = 1.0f;

protected:
    void OnUpdate() override;
};
