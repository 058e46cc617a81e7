#pragma once

#include <cstring>
#include <functional>
#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

namespace engine {

template <class Signature>
class Delegate;

// A callback with an identity: a bound member function, a small function object or a plain
// function. It never allocates and is trivially copyable, so listener lists can copy it freely
// and compare it for removal.
//
// Identity: two delegates are equal when they call the same function (member pointer, function
// pointer, or function-object type and bytes) on the same target with the same owner. Copies
// compare equal; the same capture-less lambda expression evaluated twice compares equal too.
//
// Owner: a delegate bound to an engine::Object records that object's handle; a function object
// can be given an owner explicitly. Lists skip (and drop) delegates whose owner has died, so a
// component that forgets to unsubscribe is never called after its destruction.
template <class R, class... A>
class Delegate<R(A...)> {
    static constexpr size_t StorageSize = 16;
    static constexpr size_t StorageAlign = 8;

    template <class F>
    static constexpr bool IsCallable =
        !std::is_same_v<std::decay_t<F>, Delegate> && !std::is_member_pointer_v<std::decay_t<F>> &&
        std::is_invocable_r_v<R, const std::decay_t<F>&, A...>;

public:
    Delegate() = default;

    // A function object or plain function, with no owner. Implicit so that listeners can be
    // passed as lambdas where a delegate is expected.
    template <class F>
        requires IsCallable<F>
    Delegate(F function) {
        Store(std::move(function));
    }

    // A function object whose life is tied to `owner`: once the owner is destroyed, lists skip it.
    template <class F>
        requires IsCallable<F>
    Delegate(const Object* owner, F function) {
        Store(std::move(function));
        if (owner) m_Owner = owner->GetHandle();
    }

    // A member function bound to an object (const or non-const method). The method's parameters
    // may take the arguments by value or by const reference. A null object gives an empty delegate.
    template <class C, class M>
        requires std::is_member_function_pointer_v<M> && std::is_invocable_r_v<R, M, C*, A...>
    Delegate(C* object, M method) {
        static_assert(sizeof(M) <= StorageSize && alignof(M) <= StorageAlign,
                      "member function pointer does not fit the delegate's storage");
        if (!object) return;
        std::memcpy(m_Storage, &method, sizeof(M));
        m_Target = const_cast<std::remove_cv_t<C>*>(object);
        m_Thunk = &CallMember<C, M>;
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<C>>) {
            m_Owner = static_cast<const Object*>(object)->GetHandle();
        }
    }

    R operator()(A... args) const {
        RANGE_ASSERT(m_Thunk, "an empty delegate was invoked");
        return m_Thunk(*this, std::forward<A>(args)...);
    }

    explicit operator bool() const { return m_Thunk != nullptr; }
    bool IsEmpty() const { return m_Thunk == nullptr; }

    // True when no owner was recorded or the owner is still alive.
    bool IsOwnerAlive() const { return !m_Owner.IsSet() || m_Owner.IsAlive(); }
    ObjectHandle Owner() const { return m_Owner; }
    // The object a member function is bound to; null for function objects.
    const void* Target() const { return m_Target; }

    bool operator==(const Delegate& other) const {
        return m_Thunk == other.m_Thunk && m_Target == other.m_Target && m_Owner == other.m_Owner &&
               std::memcmp(m_Storage, other.m_Storage, StorageSize) == 0;
    }

private:
    using Thunk = R (*)(const Delegate&, A...);

    template <class F>
    void Store(F function) {
        using Fn = std::decay_t<F>;
        static_assert(std::is_trivially_copyable_v<Fn> && std::is_trivially_destructible_v<Fn>,
                      "a delegate holds only trivially copyable function objects; bind a member "
                      "function or capture a pointer instead");
        static_assert(sizeof(Fn) <= StorageSize && alignof(Fn) <= StorageAlign,
                      "a delegate's function object is limited to 16 bytes; bind a member function "
                      "or capture a pointer instead");
        // Copying the bytes (not constructing) keeps the storage comparable byte for byte.
        std::memcpy(m_Storage, &function, sizeof(Fn));
        m_Thunk = &CallFunction<Fn>;
    }

    template <class F>
    static R CallFunction(const Delegate& self, A... args) {
        const F& function = *std::launder(reinterpret_cast<const F*>(self.m_Storage));
        if constexpr (std::is_void_v<R>) {
            std::invoke(function, std::forward<A>(args)...);
        } else {
            return std::invoke(function, std::forward<A>(args)...);
        }
    }

    template <class C, class M>
    static R CallMember(const Delegate& self, A... args) {
        M method;
        std::memcpy(&method, self.m_Storage, sizeof(M));
        C* object = static_cast<C*>(self.m_Target);
        if constexpr (std::is_void_v<R>) {
            std::invoke(method, object, std::forward<A>(args)...);
        } else {
            return std::invoke(method, object, std::forward<A>(args)...);
        }
    }

    alignas(StorageAlign) unsigned char m_Storage[StorageSize] = {};
    void* m_Target = nullptr;
    Thunk m_Thunk = nullptr;
    ObjectHandle m_Owner;
};

}  // namespace engine
