#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "world/IDamageable.h"

namespace Varkon {

class Entity;

// One damageable part of an actor: it scales incoming damage and passes it to its actor.
class Hitbox : public engine::Behaviour, public IDamageable {
public:
    float m_DamageMultiplier = 1.0f;

    void TakeDamage(DamageInfo damageData) override;
    Entity* ParentEntity() const;

protected:
    void OnCreate() override;

private:
    engine::Ref<Entity> m_ParentEntity;
};

}  // namespace Varkon
