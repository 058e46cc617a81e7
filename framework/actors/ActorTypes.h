#pragma once

// Forward declarations of the types the actors carry on their bus. Each is defined by the
// subsystem that owns it; the actor only holds references to them.
namespace engine {
class Collider;
}

namespace Varkon {
struct DamageInfo;
class IDamageable;
class Hitbox;
class Inventory;
class PlayerCamera;
class RaycastInfo;

namespace Items {
class Item;
}  // namespace Items

namespace Equipment {
class EquipmentItem;
}  // namespace Equipment
}  // namespace Varkon
