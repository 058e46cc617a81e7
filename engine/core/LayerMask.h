#pragma once

#include <cstdint>
#include <initializer_list>

namespace engine {

// A set of the 32 object layers, one bit per layer.
struct LayerMask {
    // Objects on this layer are skipped by queries that use the default mask.
    static constexpr int IgnoreQueriesLayer = 2;
    static constexpr int MaxLayer = 31;

    uint32_t value = 0;

    static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Empty() { return {0u}; }
    static constexpr LayerMask DefaultQueries() { return {~(1u << IgnoreQueriesLayer)}; }
    // Layers outside 0..31 are ignored.
    static constexpr LayerMask FromLayers(std::initializer_list<int> layers) {
        LayerMask m;
        for (int layer : layers) {
            if (IsValidLayer(layer)) m.value |= 1u << layer;
        }
        return m;
    }
    static constexpr bool IsValidLayer(int layer) { return layer >= 0 && layer <= MaxLayer; }

    constexpr bool Contains(int layer) const { return IsValidLayer(layer) && (value & (1u << layer)) != 0; }

    constexpr LayerMask operator|(LayerMask o) const { return {value | o.value}; }
    constexpr LayerMask operator&(LayerMask o) const { return {value & o.value}; }
    constexpr LayerMask operator~() const { return {~value}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
