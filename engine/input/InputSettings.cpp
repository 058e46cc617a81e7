/*
 * Turns the names in the virtual input table into key codes and axis indices, so that reading
 * input needs no name lookup for keys. Resolve runs once the asset is loaded and marks each entry
 * usable or not; InputState::SetSettings then copies just the usable ones. A bad key name costs
 * only that key, while a missing entry name, an unknown axis or an unknown kind drops the whole
 * entry.
 */
#include "engine/input/InputSettings.h"

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"

namespace engine {

// The resolved members (the key codes, axisIndex and usable) are not listed, because Resolve works
// them out from the fields here.
void InputAxis::Reflect(Fields<InputAxis>& f) {
    f.Field("m_Name", &InputAxis::m_Name)
        .Field("m_Kind", &InputAxis::m_Kind)
        .Field("m_PositiveKey", &InputAxis::m_PositiveKey)
        .Field("m_NegativeKey", &InputAxis::m_NegativeKey)
        .Field("m_AltPositiveKey", &InputAxis::m_AltPositiveKey)
        .Field("m_AltNegativeKey", &InputAxis::m_AltNegativeKey)
        .Field("m_Axis", &InputAxis::m_Axis)
        .Field("m_Sensitivity", &InputAxis::m_Sensitivity)
        .Field("m_Gravity", &InputAxis::m_Gravity)
        .Field("m_DeadZone", &InputAxis::m_DeadZone)
        .Field("m_Snap", &InputAxis::m_Snap)
        .Field("m_Invert", &InputAxis::m_Invert);
}

void InputSettings::Reflect(Fields<InputSettings>& f) {
    f.Field("m_Axes", &InputSettings::m_Axes).AfterLoad(&InputSettings::OnLoaded);
}

namespace {

void ResolveKey(const InputSettings& settings, size_t index, const char* field, const std::string& name,
                KeyCode& out) {
    // Clearing first means an empty name simply unbinds the key, without a report, even if an
    // earlier Resolve had bound it.
    out = KeyCode::None;
    if (name.empty() || KeyCodeFromName(name, out)) return;
    Log::Error("Input settings '{0}': m_Axes[{1}] ('{2}'): {3}: expected a key name (W, Space, LeftShift, Mouse0, "
               "GamepadA, ...), found '{4}'; that key is left out.",
               settings.GetName(), index, settings.m_Axes[index].m_Name, field, name);
}

bool ResolveAxis(InputAxis& a) {
    if (a.m_Kind == InputAxisKind::MouseMovement) {
        // The order is a contract with InputState::RawTarget, which reads index 0 as mouse x, 1 as
        // mouse y and the rest as the wheel. "ScrollWheel" therefore gives 2.
        constexpr const char* names[] = {"X", "Y", "ScrollWheel"};
        for (int i = 0; i < 3; ++i) {
            if (a.m_Axis == names[i]) {
                a.axisIndex = i;
                return true;
            }
        }
        return false;
    }
    GamepadAxis axis;
    if (!GamepadAxisFromName(a.m_Axis, axis)) return false;
    // Used later as the index into the state's pad axis array.
    a.axisIndex = static_cast<int>(axis);
    return true;
}

}  // namespace

void InputSettings::Resolve() {
    for (size_t i = 0; i < m_Axes.size(); ++i) {
        InputAxis& a = m_Axes[i];
        // Set again on each run, so an entry that was dropped before can come back once its data
        // is corrected.
        a.usable = true;
        if (a.m_Name.empty()) {
            Log::Error("Input settings '{0}': m_Axes[{1}]: expected a name, found none; the entry is left out.", GetName(),
                       i);
            a.usable = false;
            continue;
        }
        switch (a.m_Kind) {
            // A key entry stays usable even when none of its keys resolve: its name is then known
            // and reads as 0 instead of being reported as unknown.
            case InputAxisKind::KeyOrButton:
                ResolveKey(*this, i, "m_PositiveKey", a.m_PositiveKey, a.positive);
                ResolveKey(*this, i, "m_NegativeKey", a.m_NegativeKey, a.negative);
                ResolveKey(*this, i, "m_AltPositiveKey", a.m_AltPositiveKey, a.altPositive);
                ResolveKey(*this, i, "m_AltNegativeKey", a.m_AltNegativeKey, a.altNegative);
                break;
            case InputAxisKind::MouseMovement:
            case InputAxisKind::GamepadAxis:
                if (!ResolveAxis(a)) {
                    Log::Error("Input settings '{0}': m_Axes[{1}] ('{2}'): m_Axis: expected {3}, found '{4}'; the "
                               "entry is left out.",
                               GetName(), i, a.m_Name,
                               a.m_Kind == InputAxisKind::MouseMovement
                                   ? "X, Y or ScrollWheel"
                                   : "LeftStickX, LeftStickY, RightStickX, RightStickY, LeftTrigger or RightTrigger",
                               a.m_Axis);
                    a.usable = false;
                }
                break;
            // The enum is read from data and may hold a number that matches no enumerator.
            default:
                Log::Error("Input settings '{0}': m_Axes[{1}] ('{2}'): m_Kind: expected 0 (keys or buttons), 1 (mouse "
                           "movement) or 2 (gamepad axis), found {3}; the entry is left out.",
                           GetName(), i, a.m_Name, static_cast<int>(a.m_Kind));
                a.usable = false;
                break;
        }
        // The dead zone has to stay below 1 because RawTarget divides by 1 minus the dead zone.
        if (a.m_Sensitivity < 0.0f || a.m_Gravity < 0.0f || a.m_DeadZone < 0.0f || a.m_DeadZone >= 1.0f) {
            Log::Warning("Input settings '{0}': m_Axes[{1}] ('{2}'): sensitivity and gravity must not be negative and "
                         "the dead zone lies in [0, 1); the defaults are used.",
                         GetName(), i, a.m_Name);
            // Only the offending values are replaced: sensitivity -1 with gravity 5 becomes 3 and
            // 5. Taking them from a fresh InputAxis keeps the defaults in one place.
            const InputAxis defaults;
            a.m_Sensitivity = a.m_Sensitivity < 0.0f ? defaults.m_Sensitivity : a.m_Sensitivity;
            a.m_Gravity = a.m_Gravity < 0.0f ? defaults.m_Gravity : a.m_Gravity;
            if (a.m_DeadZone < 0.0f || a.m_DeadZone >= 1.0f) a.m_DeadZone = defaults.m_DeadZone;
        }
    }
}

}  // namespace engine
