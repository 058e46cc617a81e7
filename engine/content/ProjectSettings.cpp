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
    auto within = [](float& value, float low, float high, float fallback, const char* name, const char* unit) {
        if (value >= low && value <= high) return;  // false for NaN
        Log::Error("{0}: {1} must be {2} to {3}{4}, not {5}; it stays {6}.", Path, name, low, high, unit, value,
                   fallback);
        value = fallback;
    };
    within(m_FixedTimestep, kMinFixedTimestep, kMaxFixedTimestep, defaults.m_FixedTimestep, "m_FixedTimestep",
           " seconds");
    within(m_MaximumDeltaTime, kMinMaximumDeltaTime, kMaxMaximumDeltaTime, defaults.m_MaximumDeltaTime,
           "m_MaximumDeltaTime", " seconds");
    within(m_TimeScale, 0.0f, kMaxTimeScale, defaults.m_TimeScale, "m_TimeScale", "");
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
