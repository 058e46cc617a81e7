#pragma once

namespace Varkon {

struct DamageInfo;

// Anything that can take damage or healing: hitboxes of actors and destructible props.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void TakeDamage(DamageInfo damageInfo) = 0;
};

}  // namespace Varkon
