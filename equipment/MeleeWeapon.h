#pragma once

#include "engine/content/ReflectionFwd.h"
#include "equipment/EquipmentItem.h"

namespace Varkon::Equipment {

class MeleeWeaponInfo;

// Close-combat equipment: each use picks one of the designer's swings, sets its animation and
// cooldown and queues its swing sound. The swing does not hit anything yet.
class MeleeWeapon : public EquipmentItem {
public:
    static void Reflect(engine::Fields<MeleeWeapon>& f);

    static constexpr int SwingSpeedHash = engine::Animator::StringToHash("Swing Speed");
    static constexpr int SwingIndexHash = engine::Animator::StringToHash("Swing Index");
    static constexpr int SwingHash = engine::Animator::StringToHash("Swing");

    void Initialize(EquipmentHandler& eHandler) override;
    bool TryUseOnce(std::span<const engine::Ray> rays, int useType) override;
    bool TryUseContinuously(std::span<const engine::Ray> rays, int useType) override;

protected:
    // The settings as melee settings; none when the item's settings are of another kind.
    MeleeWeaponInfo* MeleeInfo() const { return m_MW; }
    // The first swing's cooldown, 0 without swings.
    float FirstSwingCooldown() const;

private:
    MeleeWeaponInfo* m_MW = nullptr;
    int m_LastFreeSwing = -1;
    float m_NextResetSwingSelectionTime = 0.0f;
};

}  // namespace Varkon::Equipment
