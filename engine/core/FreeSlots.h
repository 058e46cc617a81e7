#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A slot in `entries` for a new entry: the most recently freed one, or a new one at the end.
// Callers overwrite every field of the entry they get.
template <class Entry>
uint32_t TakeSlot(std::vector<Entry>& entries, std::vector<uint32_t>& freeSlots) {
    if (!freeSlots.empty()) {
        const uint32_t index = freeSlots.back();
        freeSlots.pop_back();
        return index;
    }
    entries.emplace_back();
    return static_cast<uint32_t>(entries.size() - 1);
}

}  // namespace engine
