#include "engine/content/ProjectSettings.h"

#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/LayerNames.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void ProjectSettings::LayerName::Reflect(Fields<LayerName>& f) {
    f.Field("m_Layer", &LayerName::m_Layer).Field("m_Name", &LayerName::m_Name);
}

void ProjectSettings::LayerPair::Reflect(Fields<LayerPair>& f) { f.Field("m_A", &LayerPair::m_A).Field("m_B", &LayerPair::m_B); }

void ProjectSettings::Reflect(Fields<ProjectSettings>& f) {
    f.Field("m_FixedTimestep", &ProjectSettings::m_FixedTimestep)
        .Field("m_MaximumDeltaTime", &ProjectSettings::m_MaximumDeltaTime)
        .Field("m_TimeScale", &ProjectSettings::m_TimeScale)
        .Field("m_FrameRateCap", &ProjectSettings::m_FrameRateCap)
        .Field("m_LayerNames", &ProjectSettings::m_LayerNames)
        .Field("m_Gravity", &ProjectSettings::m_Gravity)
        .Field("m_QueriesHitTriggers", &ProjectSettings::m_QueriesHitTriggers)
        .Field("m_IgnoredLayerCollisions", &ProjectSettings::m_IgnoredLayerCollisions)
        .AfterLoad(&ProjectSettings::OnLoaded);
}

void ProjectSettings::OnLoaded() {
    const ProjectSettings defaults;
    auto positive = [](float& value, float fallback, const char* name) {
        if (value > 0.0f) return;
        Log::Warning("{0}: {1} must be above 0, not {2}; it stays {3}.", Path, name, value, fallback);
        value = fallback;
    };
    positive(m_FixedTimestep, defaults.m_FixedTimestep, "m_FixedTimestep");
    positive(m_MaximumDeltaTime, defaults.m_MaximumDeltaTime, "m_MaximumDeltaTime");
    if (m_TimeScale < 0.0f) {
        Log::Warning("{0}: m_TimeScale must not be negative, not {1}; it stays 1.", Path, m_TimeScale);
        m_TimeScale = 1.0f;
    }
    if (m_FrameRateCap < 1 || m_FrameRateCap > 1000) {
        Log::Warning("{0}: m_FrameRateCap must be 1 to 1000 frames per second, not {1}; it stays {2}.", Path,
                     m_FrameRateCap, defaults.m_FrameRateCap);
        m_FrameRateCap = defaults.m_FrameRateCap;
    }
    for (const LayerPair& p : m_IgnoredLayerCollisions) {
        if (!LayerMask::IsValidLayer(p.m_A) || !LayerMask::IsValidLayer(p.m_B)) {
            Log::Warning("{0}: m_IgnoredLayerCollisions names layers {1} and {2}; layers are 0 to 31.", Path, p.m_A,
                         p.m_B);
        }
    }
}

void ProjectSettings::ApplyTimeAndLayers() const {
    Time::SetFixedDeltaTime(m_FixedTimestep);
    Time::SetMaximumDeltaTime(m_MaximumDeltaTime);
    Time::SetTimeScale(m_TimeScale);
    LayerNames::Reset();
    for (const LayerName& l : m_LayerNames) LayerNames::Set(l.m_Layer, l.m_Name);
}

}  // namespace engine
