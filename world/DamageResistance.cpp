/*
 * Registers the five resistance fractions under their member names. Explosion and Fire have no
 * field here, so ResistanceOf returns 0 for them whatever content sets.
 */
#include "world/DamageResistance.h"

#include "engine/content/Reflection.h"

namespace Varkon {

void DamageResistance::Reflect(engine::Fields<DamageResistance>& f) {
    f.Field("m_GenericResistance", &DamageResistance::m_GenericResistance)
        .Field("m_CutResistance", &DamageResistance::m_CutResistance)
        .Field("m_HitResistance", &DamageResistance::m_HitResistance)
        .Field("m_StabResistance", &DamageResistance::m_StabResistance)
        .Field("m_BulletResistance", &DamageResistance::m_BulletResistance);
}

}  // namespace Varkon
