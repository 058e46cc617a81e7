#pragma once

#include "engine/canvas/Selectable.h"
#include "engine/content/DesignerEvent.h"

namespace engine {

class ToggleGroup;

// An on/off control. A click flips it; m_OnValueChanged hears the new value only when the value
// really changes. In a ToggleGroup, switching one on switches the others off, and (unless the
// group allows it) the one that is on cannot be switched off by a click. The graphic m_Graphic
// (the check mark) shows while it is on.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    static void Reflect(Fields<Toggle>& f);

    bool GetIsOn() const { return m_IsOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* GetGroup() const;
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& data) override;

    DesignerEvent<bool> m_OnValueChanged;
    Ref<Graphic> m_Graphic;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic() const;

    bool m_IsOn = false;
    Ref<ToggleGroup> m_Group;
};

}  // namespace engine
