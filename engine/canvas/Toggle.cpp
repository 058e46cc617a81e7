/*
 * Switches toggles on and off and keeps their group in step. Clicks and setters go through Set,
 * which may refuse; otherwise it stores the value, updates the graphic, has the group switch the
 * others off and last invokes the event. Membership follows enabling: OnEnable and SetGroup
 * register, OnDisable removes.
 */
#include "engine/canvas/Toggle.h"

#include <algorithm>

#include "engine/canvas/Graphic.h"
#include "engine/canvas/ToggleGroup.h"
#include "engine/content/Reflection.h"

namespace engine {

void Toggle::Reflect(Fields<Toggle>& f) {
    f.Base<Selectable>()
        .Field("m_IsOn", &Toggle::m_IsOn)
        .Field("m_Group", &Toggle::m_Group)
        .Field("m_Graphic", &Toggle::m_Graphic)
        .Field("m_OnValueChanged", &Toggle::m_OnValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
}

ToggleGroup* Toggle::GetGroup() const { return m_Group.Get(); }

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_Group.Get()) old->Unregister(this);
    m_Group = group;
    // A toggle that is not active only stores the group; OnEnable registers it later.
    if (group && IsActiveAndEnabled()) {
        group->Register(this);
        if (m_IsOn) group->NotifyOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = m_Group.Get()) {
        group->Register(this);
        if (m_IsOn) group->NotifyOn(this);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* group = m_Group.Get()) group->Unregister(this);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
// Silences this toggle only: those the group switches off in turn still invoke their events.
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (on == m_IsOn) return;
    ToggleGroup* group = IsActiveAndEnabled() ? m_Group.Get() : nullptr;
    if (!on && group && !group->m_AllowSwitchOff) {
        // The last one on stays on, unless another one of the group is on too.
        const auto& toggles = group->Toggles();
        const bool another = std::any_of(toggles.begin(), toggles.end(), [&](Toggle* t) { return t != this && t->m_IsOn; });
        if (!another) return;
    }
    // Stored before NotifyOn runs: a group that forbids switching off lets the others go only
    // because this one already counts as on.
    m_IsOn = on;
    ShowGraphic();
    if (on && group) group->NotifyOn(this);
    if (notify) m_OnValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() const {
    if (Graphic* g = m_Graphic.Get()) g->SetEnabled(m_IsOn);
}

void Toggle::OnPointerClick(const PointerEventData& data) {
    if (data.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

void ToggleGroup::Reflect(Fields<ToggleGroup>& f) { f.Field("m_AllowSwitchOff", &ToggleGroup::m_AllowSwitchOff); }

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_Toggles.begin(), m_Toggles.end(), [](Toggle* t) { return t->GetIsOn(); });
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allow = m_AllowSwitchOff;
    // Set would refuse to turn off the last one on, so the permission is lifted for the loop.
    m_AllowSwitchOff = true;
    for (size_t i = 0; i < m_Toggles.size(); ++i) m_Toggles[i]->SetIsOn(false);
    m_AllowSwitchOff = allow;
}

void ToggleGroup::Register(Toggle* toggle) {
    if (std::find(m_Toggles.begin(), m_Toggles.end(), toggle) == m_Toggles.end()) m_Toggles.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) { std::erase(m_Toggles, toggle); }

void ToggleGroup::NotifyOn(Toggle* on) {
    // Walks by index, since an event handler may change m_Toggles during the loop.
    for (size_t i = 0; i < m_Toggles.size(); ++i) {
        Toggle* t = m_Toggles[i];
        if (t != on && t->GetIsOn()) t->SetIsOn(false);
    }
}

}  // namespace engine
