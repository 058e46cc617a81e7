/*
 * Declares how the settings are read and checked, and copies the time and layer values into
 * engine-wide state. The Reflect functions run once per type, when its description is first asked
 * for. ApplyTimeAndLayers reads the fields as they stand at the call, so later edits need another
 * call.
 */
#include "engine/content/ProjectSettings.h"

#include "engine/content/Reflection.h"
#include "engine/core/LayerMask.h"
#include "engine/core/LayerNames.h"
#include "engine/core/Time.h"

namespace engine {

void ProjectSettings::LayerName::Reflect(Fields<LayerName>& f) {
    f.Field("m_Layer", &LayerName::m_Layer).Range(0, LayerMask::MaxLayer).Field("m_Name", &LayerName::m_Name);
}

void ProjectSettings::LayerPair::Reflect(Fields<LayerPair>& f) {
    // Each end is checked by itself, so a pair can load with one valid layer and the other still
    // -1.
    f.Field("m_A", &LayerPair::m_A).Range(0, LayerMask::MaxLayer);
    f.Field("m_B", &LayerPair::m_B).Range(0, LayerMask::MaxLayer);
}

void ProjectSettings::Reflect(Fields<ProjectSettings>& f) {
    // As a double, 0.001f is slightly above 0.001; FieldRange::Contains rounds both to float, so a
    // file's 0.001 passes.
    f.Field("m_FixedTimestep", &ProjectSettings::m_FixedTimestep)
        .Range(kMinFixedTimestep, kMaxFixedTimestep, "seconds")
        .Field("m_MaximumDeltaTime", &ProjectSettings::m_MaximumDeltaTime)
        .Range(kMinMaximumDeltaTime, kMaxMaximumDeltaTime, "seconds")
        .Field("m_TimeScale", &ProjectSettings::m_TimeScale)
        .Range(0.0, kMaxTimeScale)
        .Field("m_FrameRateCap", &ProjectSettings::m_FrameRateCap)
        .Range(kMinFrameRateCap, kMaxFrameRateCap, "frames per second")
        .Field("m_LayerNames", &ProjectSettings::m_LayerNames)
        .Field("m_Gravity", &ProjectSettings::m_Gravity)
        .Field("m_QueriesHitTriggers", &ProjectSettings::m_QueriesHitTriggers)
        .Field("m_IgnoredLayerCollisions", &ProjectSettings::m_IgnoredLayerCollisions);
}

void ProjectSettings::ApplyTimeAndLayers() const {
    Time::SetFixedDeltaTime(m_FixedTimestep);
    Time::SetMaximumDeltaTime(m_MaximumDeltaTime);
    Time::SetTimeScale(m_TimeScale);
    // Clears first, so names from an earlier call do not outlive their entries.
    LayerNames::Reset();
    for (const LayerName& l : m_LayerNames) {
        if (LayerMask::IsValidLayer(l.m_Layer)) LayerNames::Set(l.m_Layer, l.m_Name);  // else refused on load
    }
}

}  // namespace engine
