#pragma once

namespace engine {
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

// Designer tuning of the player's stamina.
struct StaminaSettings {
    static void Reflect(engine::Fields<StaminaSettings>& f);

    float InitialValue = 100.0f;
    // Drained per second of running.
    float DepletionSpeed = 12.0f;
    // Taken by each jump.
    float JumpStaminaTake = 10.0f;
    // Seconds after the last drop before stamina regenerates.
    float RegenPause = 3.0f;
    // Regained per second.
    float RegenSpeed = 25.0f;
};

}  // namespace Varkon
