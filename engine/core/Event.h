#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "engine/core/CallbackList.h"

namespace engine {

// An engine notification ("scene loaded", "application paused") that anyone may listen to.
// Listeners run in registration order; changes made while it is being raised apply from the
// next time; listeners bound to a destroyed object are skipped.
template <class... A>
class Event {
public:
    using Listener = Delegate<void(A...)>;

    void Add(const Listener& listener) { m_Listeners.Add(listener); }
    // Builds the listener in place: Add(this, &C::OnSceneLoaded), Add(owner, lambda), Add(lambda).
    template <class... B>
        requires(sizeof...(B) > 1 && std::is_constructible_v<Listener, B...>)
    void Add(B&&... args) {
        m_Listeners.Add(Listener(std::forward<B>(args)...));
    }

    bool Remove(const Listener& listener) { return m_Listeners.Remove(listener); }
    template <class... B>
        requires(sizeof...(B) > 1 && std::is_constructible_v<Listener, B...>)
    bool Remove(B&&... args) {
        return m_Listeners.Remove(Listener(std::forward<B>(args)...));
    }

    void Clear() { m_Listeners.Clear(); }
    size_t Count() const { return m_Listeners.Count(); }

    void Invoke(A... args) { m_Listeners.Invoke(std::forward<A>(args)...); }

private:
    CallbackList<void(A...)> m_Listeners;
};

}  // namespace engine
