#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// A list whose order the designer sets (sound lists, property lists, generator lists). It is a
// thin wrapper over std::vector so that the order is part of the data: content files store it as
// a plain JSON array, in order.
template <class T>
class ReorderableArray {
public:
    ReorderableArray() = default;
    ReorderableArray(std::vector<T> list) : m_List(std::move(list)) {}
    ReorderableArray(std::initializer_list<T> list) : m_List(list) {}

    std::vector<T>& List() { return m_List; }
    const std::vector<T>& List() const { return m_List; }

    size_t Count() const { return m_List.size(); }
    bool Empty() const { return m_List.empty(); }
    T& operator[](size_t index) { return m_List[index]; }
    const T& operator[](size_t index) const { return m_List[index]; }

    void Add(T value) { m_List.push_back(std::move(value)); }
    void Clear() { m_List.clear(); }

    auto begin() { return m_List.begin(); }
    auto end() { return m_List.end(); }
    auto begin() const { return m_List.begin(); }
    auto end() const { return m_List.end(); }

    bool operator==(const ReorderableArray&) const = default;

    std::vector<T> m_List;
};

}  // namespace engine
