#pragma once

#include "framework/actors/EntityComponent.h"
#include "player/GenericStatData.h"
#include "world/DamageResistance.h"

namespace engine {
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

struct DamageInfo;

// The judge of every health change of its actor: it approves the actor's ChangeHealth attempt,
// refusing changes to a dead or (for healing) full actor, scaling damage by the resistance of its
// kind and clamping health to 0 ... 100; after a pause it regenerates health.
class GenericVitals : public EntityComponent {
public:
    static constexpr float MaxHealth = 100.0f;

    static void Reflect(engine::Fields<GenericVitals>& f);

    // Refused (false) at health 0, for healing at exactly 100, and for a Delta that is not a
    // finite number. Damage (negative Delta) is scaled by (1 - resistance) and pauses
    // regeneration.
    virtual bool Try_ChangeHealth(const DamageInfo& healthEventData);

    GenericStatData m_HealthStat;
    DamageResistance m_DamageResistance;

protected:
    // Installs the approver and sets the starting health.
    void OnCreate() override;
    // Health regeneration.
    void OnUpdate() override;

    // One line naming the component when it sits outside any actor; false then.
    bool CheckActor(const Varkon::Entity* entity);

private:
    bool m_ReportedMissingActor = false;
};

}  // namespace Varkon
