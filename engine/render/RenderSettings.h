#pragma once

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// What the renderer reads of the scene's settings.
struct RenderEnvironment {
    Color skyColor{0.32f, 0.52f, 0.86f, 1.0f};
    Color horizonColor{0.78f, 0.85f, 0.93f, 1.0f};
    Color groundColor{0.42f, 0.4f, 0.37f, 1.0f};
    Color ambientColor{0.4f, 0.42f, 0.46f, 1.0f};
    bool fogEnabled = false;
    Color fogColor{0.78f, 0.85f, 0.93f, 1.0f};
    float fogDensity = 0.01f;
};

// The scene's sky, ambient light and fog. One per scene; the most recently enabled one wins, and
// with none the defaults below apply.
class RenderSettings : public Behaviour {
public:
    static void Reflect(Fields<RenderSettings>& f);

    // The settings in effect: the most recently enabled component's, or the defaults.
    static RenderEnvironment Current();

    Color m_SkyColor{0.32f, 0.52f, 0.86f, 1.0f};      // straight up
    Color m_HorizonColor{0.78f, 0.85f, 0.93f, 1.0f};  // at the horizon
    Color m_GroundColor{0.42f, 0.4f, 0.37f, 1.0f};    // below the horizon
    Color m_AmbientColor{0.4f, 0.42f, 0.46f, 1.0f};
    bool m_FogEnabled = false;
    Color m_FogColor{0.78f, 0.85f, 0.93f, 1.0f};
    float m_FogDensity = 0.01f;  // exponential squared fog: exp(-(density * distance)^2)

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
