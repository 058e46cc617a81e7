/*
 * Yields a designed property's number, either the fixed value or a fresh random draw, which the
 * header's typed getters then convert.
 */
#include "items/ItemPropertyInfo.h"

#include "engine/content/Reflection.h"
#include "engine/core/Random.h"

namespace Varkon::Items {

void ItemPropertyInfo::Reflect(engine::Fields<ItemPropertyInfo>& f) {
    f.Field("m_Name", &ItemPropertyInfo::m_Name)
        .Field("m_Type", &ItemPropertyInfo::m_Type)
        .Field("m_FixedValue", &ItemPropertyInfo::m_FixedValue)
        .Field("m_UseRandomValue", &ItemPropertyInfo::m_UseRandomValue)
        .Field("m_RandomValueRange", &ItemPropertyInfo::m_RandomValueRange);
}

float ItemPropertyInfo::GetInternalValue() const {
    switch (m_Type) {
        // The random switch is ignored for these two types.
        case ItemPropertyType::Boolean:
        case ItemPropertyType::ItemId:
            return m_FixedValue;
        case ItemPropertyType::Integer:
            // Bounds are truncated first, so 1.9 to 4.2 draws 1, 2 or 3.
            if (!m_UseRandomValue) return m_FixedValue;
            // Upper bound excluded, as with every integer draw of the engine.
            return static_cast<float>(
                engine::Random::Range(TruncateToInt(m_RandomValueRange.x), TruncateToInt(m_RandomValueRange.y)));
        case ItemPropertyType::Float:
            if (!m_UseRandomValue) return m_FixedValue;
            return engine::Random::Range(m_RandomValueRange.x, m_RandomValueRange.y);
    }
    // Reached only when the stored type is none of the enumerators.
    return 0.0f;
}

}  // namespace Varkon::Items
