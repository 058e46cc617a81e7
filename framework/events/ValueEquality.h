#pragma once

#include <cmath>
#include <concepts>
#include <memory>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace Varkon {

// How a Value<T> decides that a Set changed something, and whether its current value is an
// absent reference (which Is() never matches). Specialise it for a type whose own operator== is
// not the right notion of "changed".
//
// - Records: their operator==.
// - float and double: plain equality, except that NaN equals NaN (a NaN set twice is no change).
// - Vec2, Vec3: exact per component by the same rule; no tolerance, so a tiny move notifies.
// - References (engine::Ref, std::shared_ptr, raw pointers): two absent are equal, absent differs
//   from present, and two present compare by the referenced type's operator== when it has one,
//   else by identity.
template <class T, class Enable = void>
struct ValueEquality {
    static bool Equal(const T& a, const T& b) { return a == b; }
    static bool IsAbsent(const T&) { return false; }
};

namespace detail {

inline bool SameFloat(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

template <class T>
concept HasEquality = requires(const T& a, const T& b) {
    { a == b } -> std::convertible_to<bool>;
};

// Two present referents: their own equality, else identity.
template <class T>
bool SameReferent(const T* a, const T* b) {
    if constexpr (std::is_class_v<T> && HasEquality<T>) {
        return a == b || *a == *b;
    } else {
        return a == b;
    }
}

template <class P>
bool SameReference(const P& a, const P& b) {
    const bool absentA = ValueEquality<P>::IsAbsent(a);
    const bool absentB = ValueEquality<P>::IsAbsent(b);
    if (absentA || absentB) return absentA == absentB;
    return SameReferent(std::to_address(a), std::to_address(b));
}

}  // namespace detail

template <class T>
struct ValueEquality<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Equal(T a, T b) { return detail::SameFloat(a, b); }
    static bool IsAbsent(T) { return false; }
};

template <>
struct ValueEquality<engine::Vec2> {
    static bool Equal(const engine::Vec2& a, const engine::Vec2& b) {
        return detail::SameFloat(a.x, b.x) && detail::SameFloat(a.y, b.y);
    }
    static bool IsAbsent(const engine::Vec2&) { return false; }
};

template <>
struct ValueEquality<engine::Vec3> {
    static bool Equal(const engine::Vec3& a, const engine::Vec3& b) {
        return detail::SameFloat(a.x, b.x) && detail::SameFloat(a.y, b.y) && detail::SameFloat(a.z, b.z);
    }
    static bool IsAbsent(const engine::Vec3&) { return false; }
};

template <class T>
struct ValueEquality<T*> {
    static bool Equal(const T* a, const T* b) { return detail::SameReference<const T*>(a, b); }
    static bool IsAbsent(const T* p) { return p == nullptr; }
};

template <class T>
struct ValueEquality<std::shared_ptr<T>> {
    static bool Equal(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
        return detail::SameReference(a, b);
    }
    static bool IsAbsent(const std::shared_ptr<T>& p) { return p == nullptr; }
};

// A Ref is absent once its target has been destroyed, like a reference that was never set.
template <class T>
struct ValueEquality<engine::Ref<T>> {
    static bool Equal(const engine::Ref<T>& a, const engine::Ref<T>& b) {
        const bool absentA = !a.IsAlive();
        const bool absentB = !b.IsAlive();
        if (absentA || absentB) return absentA == absentB;
        if (a.Handle() == b.Handle()) return true;
        if constexpr (std::is_class_v<T> && detail::HasEquality<T>) {
            return *a.Get() == *b.Get();
        } else {
            return false;
        }
    }
    static bool IsAbsent(const engine::Ref<T>& r) { return !r.IsAlive(); }
};

}  // namespace Varkon
