/*
 * Creates a run-time property from its definition and funnels the typed setters through
 * SetInternalValue, which stores the float and tells the listeners.
 */
#include "items/ItemProperty.h"

#include <algorithm>

namespace Varkon::Items {

ItemProperty::ItemProperty(const ItemPropertyInfo& propertyInfo)
    : m_Changed(std::make_shared<Message<ItemProperty>>()),
      m_Name(propertyInfo.Name()),
      m_Type(propertyInfo.Type()),
      m_Value(propertyInfo.GetInternalValue()) {}

void ItemProperty::SetBoolean(bool value) {
    if (m_Type == ItemPropertyType::Boolean) SetInternalValue(value ? 1.0f : 0.0f);
}

void ItemProperty::SetInteger(int value) {
    // A float holds whole numbers exactly only up to 16,777,216, so 16,777,217 is stored as
    // 16,777,216.
    if (m_Type == ItemPropertyType::Integer) SetInternalValue(static_cast<float>(value));
}

void ItemProperty::SetFloat(float value) {
    if (m_Type == ItemPropertyType::Float) SetInternalValue(value);
}

void ItemProperty::SetItemId(int value) {
    if (m_Type == ItemPropertyType::ItemId) SetInternalValue(static_cast<float>(std::clamp(value, -MaxItemId, MaxItemId)));
}

void ItemProperty::SetInternalValue(float value) {
    const float old = m_Value;
    m_Value = value;
    // Sent after the store, so listeners read the new value.
    if (old != value) m_Changed->Send(*this);
}

}  // namespace Varkon::Items
