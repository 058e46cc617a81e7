#pragma once

#include <memory>
#include <string>

#include "framework/events/Message.h"
#include "items/ItemPropertyInfo.h"

namespace Varkon::Items {

// One run-time property of an item: a name, a type and one float holding the value.
//
// The getters read any type; a setter acts only when it matches the property's type and
// otherwise does nothing. Changed is sent, with the property, when a set changes the value.
//
// Copies are memberwise: a copy shares the source's Changed message, so listeners of either
// hear changes of both. (Assignment is refused: it would swap the message under an item that
// listens on it.)
class ItemProperty {
public:
    // Takes the definition's value; a random draw happens here, once per instance.
    explicit ItemProperty(const ItemPropertyInfo& propertyInfo);
    ItemProperty(const ItemProperty&) = default;
    ItemProperty& operator=(const ItemProperty&) = delete;

    Message<ItemProperty>& Changed() const { return *m_Changed; }

    const std::string& Name() const { return m_Name; }
    ItemPropertyType Type() const { return m_Type; }

    bool Boolean() const { return m_Value > 0.0f; }
    void SetBoolean(bool value);
    int Integer() const { return TruncateToInt(m_Value); }
    void SetInteger(int value);
    float Float() const { return m_Value; }
    void SetFloat(float value);
    int ItemId() const { return TruncateToInt(m_Value); }
    // Clamped to +-9,999,999 first, the range a float holds exactly.
    void SetItemId(int value);

    ItemProperty GetMemberwiseClone() const { return *this; }

    static constexpr int MaxItemId = 9999999;

private:
    void SetInternalValue(float value);

    std::shared_ptr<Message<ItemProperty>> m_Changed;
    std::string m_Name;
    ItemPropertyType m_Type;
    float m_Value;
};

}  // namespace Varkon::Items
