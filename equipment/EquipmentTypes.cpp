/*
 * Registers the equipment's components and data assets with the engine, each under a string equal
 * to its class name. The strings are separate from the C++ names, so renaming a class does not
 * rename its registered type. A new component or asset needs its header included above and a line
 * in this function. Records such as FPArmsInfo and EquipmentModelHandler have a Reflect of their
 * own but are not registered here.
 */
#include "equipment/EquipmentTypes.h"

#include "engine/content/Reflection.h"
#include "equipment/EquipmentAnimationHandler.h"
#include "equipment/EquipmentAnimationInfo.h"
#include "equipment/EquipmentFixer.h"
#include "equipment/EquipmentHandler.h"
#include "equipment/EquipmentItem.h"
#include "equipment/EquipmentItemInfo.h"
#include "equipment/EquipmentModelInfo.h"
#include "equipment/EquipmentPhysicsHandler.h"
#include "equipment/EquipmentPhysicsInfo.h"
#include "equipment/EquipmentSelection.h"
#include "equipment/FPArmsHandler.h"
#include "equipment/Gun.h"
#include "equipment/GunInfo.h"
#include "equipment/MeleeWeapon.h"
#include "equipment/MeleeWeaponInfo.h"
#include "equipment/PlayerEquipmentController.h"
#include "equipment/ProjectileWeapon.h"
#include "equipment/ProjectileWeaponInfo.h"
#include "equipment/Unarmed.h"

namespace Varkon::Equipment {

// The equipment's components and data assets; each class's designer fields are in its own .cpp.
void RegisterEquipmentTypes() {
    // Components come first: the items and weapons, and the parts that hold, select and animate
    // them.
    engine::RegisterType<EquipmentHandler>("EquipmentHandler");
    engine::RegisterType<EquipmentItem>("EquipmentItem");
    engine::RegisterType<MeleeWeapon>("MeleeWeapon");
    engine::RegisterType<Unarmed>("Unarmed");
    engine::RegisterType<ProjectileWeapon>("ProjectileWeapon");
    engine::RegisterType<Gun>("Gun");
    engine::RegisterType<PlayerEquipmentController>("PlayerEquipmentController");
    engine::RegisterType<EquipmentSelection>("EquipmentSelection");
    engine::RegisterType<EquipmentPhysicsHandler>("EquipmentPhysicsHandler");
    engine::RegisterType<FPArmsHandler>("FPArmsHandler");
    engine::RegisterType<EquipmentAnimationHandler>("EquipmentAnimationHandler");
    engine::RegisterType<EquipmentFixer>("EquipmentFixer");
    // From here on come the data assets, which carry settings and not behaviour; Gun, for example,
    // reads its ray settings from a GunInfo.
    engine::RegisterType<EquipmentItemInfo>("EquipmentItemInfo");
    engine::RegisterType<MeleeWeaponInfo>("MeleeWeaponInfo");
    engine::RegisterType<UnarmedInfo>("UnarmedInfo");
    engine::RegisterType<ProjectileWeaponInfo>("ProjectileWeaponInfo");
    engine::RegisterType<GunInfo>("GunInfo");
    engine::RegisterType<EquipmentModelInfo>("EquipmentModelInfo");
    engine::RegisterType<EquipmentAnimationInfo>("EquipmentAnimationInfo");
    engine::RegisterType<EquipmentPhysicsInfo>("EquipmentPhysicsInfo");
}

}  // namespace Varkon::Equipment
