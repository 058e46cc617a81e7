#pragma once

namespace Varkon::Equipment {

class EquipmentItem;

// A helper that sits on the same object as an equipment item (recoil, effects, moving parts,
// motion, animation overrides). The host calls it; it is found with GetComponents.
class IEquipmentComponent {
public:
    virtual ~IEquipmentComponent() = default;

    // Once, when the host registers the item.
    virtual void Initialize(EquipmentItem& equipmentItem) = 0;
    // Each time the item is attached.
    virtual void OnSelected() = 0;
};

}  // namespace Varkon::Equipment
