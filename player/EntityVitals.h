#pragma once

#include "player/GenericVitals.h"

namespace engine {
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

// Vitals of an actor that can fall: a landing faster than MinFallSpeed costs health in
// proportion to the landing speed (100 points at FatalFallSpeed, before resistance).
class EntityVitals : public GenericVitals {
public:
    struct FallImpactModule {
        static void Reflect(engine::Fields<FallImpactModule>& f);

        bool Enabled = true;
        // Landing speeds below this do no harm.
        float MinFallSpeed = 12.0f;
        // The landing speed worth 100 points of damage; 0 or less turns fall damage off.
        float FatalFallSpeed = 30.0f;
    };

    static void Reflect(engine::Fields<EntityVitals>& f);

    FallImpactModule m_FallDamage;

protected:
    void OnCreate() override;

private:
    void OnFallImpact(const float& impactSpeed);
};

}  // namespace Varkon
