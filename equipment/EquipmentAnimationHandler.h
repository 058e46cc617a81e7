#pragma once

#include <memory>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "equipment/AnimationOverrideClips.h"
#include "equipment/IEquipmentComponent.h"

namespace Varkon::Equipment {

class EquipmentItem;

// Animation overrides kept beside an item instead of in its animation asset: the item's own on
// registration, the arms' each time the item is attached.
class EquipmentAnimationHandler : public engine::Behaviour, public IEquipmentComponent {
public:
    static void Reflect(engine::Fields<EquipmentAnimationHandler>& f);

    EquipmentAnimationHandler();
    ~EquipmentAnimationHandler() override;

    void Initialize(EquipmentItem& equipmentItem) override;
    void OnSelected() override;

    AnimationOverrideClips m_EquipmentClips;
    AnimationOverrideClips m_FPArmsClips;

private:
    engine::Ref<EquipmentItem> m_EItem;
    std::unique_ptr<engine::AnimatorOverrideController> m_EquipmentOverride;
    std::unique_ptr<engine::AnimatorOverrideController> m_FPArmsOverride;
};

}  // namespace Varkon::Equipment
