/*
 * Registers the tuning values as fields and m_NextRegenTime, which Pause moves forward during
 * play, as state, keeping designer data apart from run-time data.
 */
#include "player/GenericStatData.h"

#include "engine/content/Reflection.h"

namespace Varkon {

void GenericStatData::Reflect(engine::Fields<GenericStatData>& f) {
    f.Field("m_InitialValue", &GenericStatData::m_InitialValue)
        .Field("m_RegenEnabled", &GenericStatData::m_RegenEnabled)
        .Field("m_RegenPause", &GenericStatData::m_RegenPause)
        .Field("m_RegenSpeed", &GenericStatData::m_RegenSpeed)
        .State("m_NextRegenTime", &GenericStatData::m_NextRegenTime);
}

}  // namespace Varkon
