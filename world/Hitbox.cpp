#include "world/Hitbox.h"

#include "engine/core/GameObject.h"
#include "framework/Entity.h"
#include "world/DamageInfo.h"

namespace Varkon {

Entity* Hitbox::ParentEntity() const { return m_ParentEntity.Get(); }

void Hitbox::OnCreate() { m_ParentEntity = GetGameObject()->GetComponentInParent<Entity>(true); }

void Hitbox::TakeDamage(DamageInfo damageData) {
    if (!IsEnabled()) return;
    Entity* parent = m_ParentEntity.Get();
    if (!parent) return;
    if (parent->Health.Get() > 0.0f) {
        damageData.Delta *= m_DamageMultiplier;
        parent->ChangeHealth.Try(damageData);
    }
}

}  // namespace Varkon
