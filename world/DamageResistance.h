#pragma once

#include "world/DamageInfo.h"
#include "world/DamageType.h"

namespace engine {
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

// The fraction of damage of each kind an actor shrugs off (0 takes it all, 1 takes none).
// Explosions and fire have no entry: nothing resists them.
struct DamageResistance {
    static void Reflect(engine::Fields<DamageResistance>& f);

    float m_GenericResistance = 0.1f;
    float m_CutResistance = 0.1f;
    float m_HitResistance = 0.1f;
    float m_StabResistance = 0.1f;
    float m_BulletResistance = 0.1f;

    float GetDamageResistance(const DamageInfo& damageData) const { return ResistanceOf(damageData.DamageType); }

    float ResistanceOf(Varkon::DamageType type) const {
        switch (type) {
            case Varkon::DamageType::Generic: return m_GenericResistance;
            case Varkon::DamageType::Cut: return m_CutResistance;
            case Varkon::DamageType::Hit: return m_HitResistance;
            case Varkon::DamageType::Stab: return m_StabResistance;
            case Varkon::DamageType::Bullet: return m_BulletResistance;
            default: return 0.0f;
        }
    }
};

}  // namespace Varkon
