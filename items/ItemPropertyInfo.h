#pragma once

#include <string>
#include <utility>

#include "engine/content/ReorderableArray.h"
#include "engine/core/Vec2.h"
#include "items/ItemPropertyType.h"

namespace engine {
template <class C>
class Fields;
}

namespace Varkon::Items {

class ItemProperty;

// One property of an item definition, as the designer set it: a fixed value, or a random one
// drawn per read from a range (Integer and Float only).
class ItemPropertyInfo {
public:
    ItemPropertyInfo() = default;
    ItemPropertyInfo(std::string name, ItemPropertyType type, float fixedValue)
        : m_Name(std::move(name)), m_Type(type), m_FixedValue(fixedValue) {}
    // A property whose value is drawn from `randomValueRange` (x = lower, y = upper bound).
    ItemPropertyInfo(std::string name, ItemPropertyType type, engine::Vec2 randomValueRange)
        : m_Name(std::move(name)), m_Type(type), m_UseRandomValue(true), m_RandomValueRange(randomValueRange) {}

    const std::string& Name() const { return m_Name; }
    ItemPropertyType Type() const { return m_Type; }
    float FixedValue() const { return m_FixedValue; }
    bool UseRandomValue() const { return m_UseRandomValue; }
    engine::Vec2 RandomValueRange() const { return m_RandomValueRange; }

    // Each read draws anew when random values are on. Boolean reads 0.5 as false: the value is
    // truncated before the comparison.
    bool GetAsBoolean() const { return TruncateToInt(GetInternalValue()) > 0; }
    int GetAsInteger() const { return TruncateToInt(GetInternalValue()); }
    float GetAsFloat() const { return GetInternalValue(); }

    static void Reflect(engine::Fields<ItemPropertyInfo>& f);

private:
    friend class ItemProperty;

    float GetInternalValue() const;

    std::string m_Name;
    ItemPropertyType m_Type = ItemPropertyType::Boolean;
    float m_FixedValue = 0.0f;
    bool m_UseRandomValue = false;
    engine::Vec2 m_RandomValueRange{0.0f, 0.0f};
};

// Designer-ordered list of property infos.
using ItemPropertyInfoList = engine::ReorderableArray<ItemPropertyInfo>;

}  // namespace Varkon::Items
