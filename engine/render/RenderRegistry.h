#pragma once

#include <algorithm>
#include <span>
#include <vector>

namespace engine::detail {

// The enabled components of one kind, in the order they were enabled. Changes only from enabled
// and disabled hooks, so the frame reads it without allocating.
template <class T>
class RenderRegistry {
public:
    void Add(T* item) {
        if (std::find(m_Items.begin(), m_Items.end(), item) == m_Items.end()) m_Items.push_back(item);
    }
    void Remove(T* item) {
        auto it = std::find(m_Items.begin(), m_Items.end(), item);
        if (it != m_Items.end()) m_Items.erase(it);
    }
    std::span<T* const> Items() const { return {m_Items.data(), m_Items.size()}; }

private:
    std::vector<T*> m_Items;
};

}  // namespace engine::detail
