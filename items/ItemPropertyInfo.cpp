/*
 * Resolves a designer's property setting to one float, either fixed or drawn from the range.
 */
#include "items/ItemPropertyInfo.h"

#include "engine/core/Random.h"

namespace Varkon::Items {

float ItemPropertyInfo::GetInternalValue() const {
    switch (m_Type) {
        case ItemPropertyType::Boolean:
        case ItemPropertyType::ItemId:
            return m_FixedValue;
        // The bounds are truncated before the draw: a range of 1.9 to 4.9 gives 1, 2 or 3.
        case ItemPropertyType::Integer:
            if (!m_UseRandomValue) return m_FixedValue;
            // Upper bound excluded, as with every integer draw of the engine.
            return static_cast<float>(
                engine::Random::Range(TruncateToInt(m_RandomValueRange.x), TruncateToInt(m_RandomValueRange.y)));
        case ItemPropertyType::Float:
            if (!m_UseRandomValue) return m_FixedValue;
            return engine::Random::Range(m_RandomValueRange.x, m_RandomValueRange.y);
    }
    // Reached only when m_Type holds a number outside the enum.
    return 0.0f;
}

}  // namespace Varkon::Items
