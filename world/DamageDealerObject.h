#pragma once

#include "engine/core/Component.h"

namespace engine {
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

class Entity;

// The base of scene objects that deal damage by themselves (explosions, fires). The base does
// nothing; derived objects start their damage when activated.
class DamageDealerObject : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<DamageDealerObject>& f);

    // `source` is the actor responsible for the damage, or none.
    virtual void ActivateDamage(Entity* source);
};

}  // namespace Varkon
