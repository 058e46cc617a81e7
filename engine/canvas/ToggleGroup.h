#pragma once

#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Component.h"

namespace engine {

class Toggle;

// At most one of its toggles is on. Without m_AllowSwitchOff one always stays on once any is.
class ToggleGroup final : public Behaviour {
public:
    static void Reflect(Fields<ToggleGroup>& f);

    bool AnyTogglesOn() const;
    void SetAllTogglesOff();
    const std::vector<Toggle*>& Toggles() const { return m_Toggles; }

    bool m_AllowSwitchOff = false;

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    // `on` was switched on: every other toggle goes off (and says so).
    void NotifyOn(Toggle* on);

    std::vector<Toggle*> m_Toggles;
};

}  // namespace engine
