#pragma once

#include <memory>

#include "engine/core/Vec3.h"
#include "framework/utilities/CloneableObject.h"
#include "framework/springs/SpringForce.h"
#include "framework/springs/SpringSettings.h"

namespace engine {
template <class C>
class Fields;
}  // namespace engine

namespace Varkon::Equipment {

// One motion state of a view model or of the camera (idle, walking, running, aiming, ...): spring
// tuning, a static offset (optionally preceded by an entry offset), a walking bob, a noise jitter
// and the impulses given when the state is entered and left. What reads it decides how.
//
// The four modules are held by shared pointer: Clone() copies the record member by member, so a
// clone shares its modules with the source (tuning a clone's bob tunes the source's) while its
// spring settings and forces are its own. A new state holds default modules, never none.
class EquipmentMotionState {
public:
    class OffsetModule : public CloneableObject<OffsetModule> {
    public:
        static void Reflect(engine::Fields<OffsetModule>& f);

        bool Enabled = true;
        engine::Vec3 PositionOffset;
        engine::Vec3 RotationOffset;
    };

    class EntryOffsetModule : public CloneableObject<EntryOffsetModule> {
    public:
        static void Reflect(engine::Fields<EntryOffsetModule>& f);

        bool Enabled = false;
        float EntryOffsetDuration = 1.0f;
        float LerpToOffsetSpeed = 4.0f;
        // The offset held during the entry time.
        OffsetModule Offset;
    };

    class BobModule : public CloneableObject<BobModule> {
    public:
        static void Reflect(engine::Fields<BobModule>& f);

        bool Enabled = true;
        float BobSpeed = 1.0f;
        engine::Vec3 PositionAmplitude{0.35f, 0.5f, 0.0f};
        engine::Vec3 RotationAmplitude{0.35f, 0.5f, 0.0f};
    };

    class NoiseModule : public CloneableObject<NoiseModule> {
    public:
        static void Reflect(engine::Fields<NoiseModule>& f);

        bool Enabled = true;
        float MaxJitter = 0.0f;
        float NoiseSpeed = 1.0f;
        engine::Vec3 PosNoiseAmplitude;
        engine::Vec3 RotNoiseAmplitude;
    };

    EquipmentMotionState Clone() const { return *this; }

    Varkon::SpringSettings SpringSettings;
    std::shared_ptr<EntryOffsetModule> EntryOffset = std::make_shared<EntryOffsetModule>();
    std::shared_ptr<OffsetModule> Offset = std::make_shared<OffsetModule>();
    std::shared_ptr<BobModule> Bob = std::make_shared<BobModule>();
    std::shared_ptr<NoiseModule> Noise = std::make_shared<NoiseModule>();
    SpringForce PosEnterForce;
    SpringForce PosExitForce;
    SpringForce EnterForce;
    SpringForce ExitForce;
};

}  // namespace Varkon::Equipment
