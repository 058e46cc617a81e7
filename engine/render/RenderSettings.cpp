/*
 * Supplies the sky, ambient and fog values in effect for the current context. Enabled components
 * sit in a registry in enabling order, and Current copies the last one's fields into a plain
 * struct. Disabling that one hands control back to the one enabled before it.
 */
#include "engine/render/RenderSettings.h"

#include "engine/content/Reflection.h"
#include "engine/core/Context.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {

// One per engine::Context.
struct EnabledSettings {
    detail::RenderRegistry<RenderSettings> items;
};

detail::RenderRegistry<RenderSettings>& Enabled() { return Context::Current().Get<EnabledSettings>().items; }

}  // namespace

void RenderSettings::Reflect(Fields<RenderSettings>& f) {
    f.Field("m_SkyColor", &RenderSettings::m_SkyColor)
        .Field("m_HorizonColor", &RenderSettings::m_HorizonColor)
        .Field("m_GroundColor", &RenderSettings::m_GroundColor)
        .Field("m_AmbientColor", &RenderSettings::m_AmbientColor)
        .Field("m_FogEnabled", &RenderSettings::m_FogEnabled)
        .Field("m_FogColor", &RenderSettings::m_FogColor)
        .Field("m_FogDensity", &RenderSettings::m_FogDensity);
}

RenderEnvironment RenderSettings::Current() {
    const auto items = Enabled().Items();
    if (items.empty()) return {};
    const RenderSettings& s = *items.back();
    // Filled by position: the order must match RenderEnvironment's members, since two swapped
    // colours would still compile.
    return {s.m_SkyColor, s.m_HorizonColor, s.m_GroundColor, s.m_AmbientColor, s.m_FogEnabled, s.m_FogColor,
            s.m_FogDensity};
}

void RenderSettings::OnEnable() { Enabled().Add(this); }
void RenderSettings::OnDisable() { Enabled().Remove(this); }

}  // namespace engine
