#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

namespace engine {

// A weak, generation-checked reference to an object (or to an interface an object implements).
// It reads as none once its target is destroyed. T may be incomplete where a Ref<T> is declared;
// it must be complete where the Ref is made from a pointer or dereferenced.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Assign(target); }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_Object(other.ObjectPtr()), m_Handle(other.Handle()) {}

    // Rebuilds a reference from an object already known to be a T (used where T is incomplete).
    static Ref FromObject(Object* object) {
        Ref r;
        if (object) {
            r.m_Object = object;
            r.m_Handle = object->GetHandle();
        }
        return r;
    }

    T* Get() const {
        if (!m_Handle.IsAlive()) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(m_Object);
        } else {
            return dynamic_cast<T*>(m_Object);
        }
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return m_Handle.IsAlive(); }
    bool IsAlive() const { return m_Handle.IsAlive(); }

    void Reset() {
        m_Object = nullptr;
        m_Handle = {};
    }

    // Two references are equal when both read as none or both reach the same live object.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        bool a = IsAlive(), b = other.IsAlive();
        if (!a || !b) return a == b;
        return m_Handle == other.Handle();
    }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }

    Object* ObjectPtr() const { return m_Object; }
    ObjectHandle Handle() const { return m_Handle; }

private:
    void Assign(T* target) {
        if (!target) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            m_Object = static_cast<Object*>(target);
        } else {
            m_Object = dynamic_cast<Object*>(target);
            RANGE_ASSERT(m_Object, "a Ref was made to an interface of something that is not an engine::Object");
        }
        if (m_Object) m_Handle = m_Object->GetHandle();
    }

    Object* m_Object = nullptr;
    ObjectHandle m_Handle;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const {
        auto h = r.Handle();
        return r.IsAlive() ? (static_cast<size_t>(h.index) << 32) ^ h.generation : 0;
    }
};
