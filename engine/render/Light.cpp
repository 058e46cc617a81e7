/*
 * Keeps a light's settings within usable limits and lists the enabled lights of the current
 * context. Loading writes the fields directly, then OnLoaded repairs them through the same setters
 * that code uses. Enabling adds the light to the list that All returns and disabling takes it out.
 */
#include "engine/render/Light.h"

#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {

// One per engine::Context.
struct LightList {
    detail::RenderRegistry<Light> items;
};

detail::RenderRegistry<Light>& Lights() { return Context::Current().Get<LightList>().items; }

// Needed beside the limits below, because std::max alone would let infinity through.
float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace

void Light::Reflect(Fields<Light>& f) {
    f.Field("m_Type", &Light::m_Type)
        .Field("m_Color", &Light::m_Color)
        .Field("m_Intensity", &Light::m_Intensity)
        .Field("m_Range", &Light::m_Range).Min(0)
        .Field("m_SpotAngle", &Light::m_SpotAngle).Range(0, 180, "degrees")
        .Field("m_Shadows", &Light::m_Shadows)
        .AfterLoad(&Light::OnLoaded);
}

// The enums are checked as integers, since loaded data can hold a number that names no enumerator.
void Light::OnLoaded() {
    const int type = static_cast<int>(m_Type);
    if (type < 0 || type > 2) {
        Log::Warning(this, "Light type {0} is unknown; the light becomes a point light.", type);
        m_Type = LightType::Point;
    }
    const int shadows = static_cast<int>(m_Shadows);
    if (shadows < 0 || shadows > 2) {
        Log::Warning(this, "Light shadow kind {0} is unknown; the light casts none.", shadows);
        m_Shadows = LightShadows::None;
    }
    SetIntensity(m_Intensity);
    SetRange(m_Range);
    SetSpotAngle(m_SpotAngle);
}

void Light::SetIntensity(float intensity) { m_Intensity = std::max(0.0f, Finite(intensity, 1.0f)); }
// The floor is above the 0 that the field accepts, so a loaded range of 0 becomes 0.01.
void Light::SetRange(float range) { m_Range = std::max(0.01f, Finite(range, 10.0f)); }
// Likewise a loaded angle of 180 becomes 179, and 0 becomes 1.
void Light::SetSpotAngle(float degrees) { m_SpotAngle = Mathf::Clamp(Finite(degrees, 30.0f), 1.0f, 179.0f); }

std::span<Light* const> Light::All() { return Lights().Items(); }

void Light::OnEnable() { Lights().Add(this); }
void Light::OnDisable() { Lights().Remove(this); }

}  // namespace engine
