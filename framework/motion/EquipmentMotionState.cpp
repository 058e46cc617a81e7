/*
 * Registers the tunable fields of the four motion modules with the reflection system, one Reflect
 * per module. Each call pairs a name string with a member pointer, so renaming a member leaves the
 * registered name as it was. Default values are not set here; they come from the member
 * initialisers in the header.
 */
#include "framework/motion/EquipmentMotionState.h"

#include "engine/content/Reflection.h"
#include "framework/springs/SpringReflection.h"

namespace Varkon::Equipment {

void EquipmentMotionState::OffsetModule::Reflect(engine::Fields<OffsetModule>& f) {
    f.Field("Enabled", &OffsetModule::Enabled)
        .Field("PositionOffset", &OffsetModule::PositionOffset)
        .Field("RotationOffset", &OffsetModule::RotationOffset);
}

// Offset is a whole OffsetModule held by value, so its own Enabled flag (true by default) is
// separate from this module's (false by default).
void EquipmentMotionState::EntryOffsetModule::Reflect(engine::Fields<EntryOffsetModule>& f) {
    f.Field("Enabled", &EntryOffsetModule::Enabled)
        .Field("EntryOffsetDuration", &EntryOffsetModule::EntryOffsetDuration).Min(0, "seconds")
        .Field("LerpToOffsetSpeed", &EntryOffsetModule::LerpToOffsetSpeed)
        .Field("Offset", &EntryOffsetModule::Offset);
}

void EquipmentMotionState::BobModule::Reflect(engine::Fields<BobModule>& f) {
    f.Field("Enabled", &BobModule::Enabled)
        .Field("BobSpeed", &BobModule::BobSpeed)
        .Field("PositionAmplitude", &BobModule::PositionAmplitude)
        .Field("RotationAmplitude", &BobModule::RotationAmplitude);
}

void EquipmentMotionState::NoiseModule::Reflect(engine::Fields<NoiseModule>& f) {
    f.Field("Enabled", &NoiseModule::Enabled)
        .Field("MaxJitter", &NoiseModule::MaxJitter)
        .Field("NoiseSpeed", &NoiseModule::NoiseSpeed)
        .Field("PosNoiseAmplitude", &NoiseModule::PosNoiseAmplitude)
        .Field("RotNoiseAmplitude", &NoiseModule::RotNoiseAmplitude);
}

}  // namespace Varkon::Equipment
