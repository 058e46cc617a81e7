#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/Delegate.h"
#include "engine/core/Time.h"
#include "framework/events/Activity.h"

namespace Varkon {

// A one-off action that a single approver may refuse (use, reload, drop an item) and that is
// announced to listeners when allowed.
//
// Spelling: `Attempt<>` takes no argument, `Attempt<T>` one and `Attempt<T, V>` two; all are
// forms of one variadic template, so the plain one is written `Attempt<>`.
//
// The plain attempt is allowed when no approver is installed; the typed ones are refused then,
// since nobody is there to judge the argument. An approver bound to a destroyed object counts as
// none. LastExecutionTime() is the game time of the last allowed Try that reached a listener,
// written after the listeners ran; 0 until then.
//
//     m_UseItem.SetTryer({this, &Inventory::Try_UseItem});
//     m_UseItem.AddListener({this, &ItemHud::OnItemUsed});
template <class... A>
class Attempt {
    static_assert(sizeof...(A) <= 2, "an attempt carries at most two arguments");

public:
    using GenericTryerDelegate = engine::Delegate<bool(const A&...)>;
    using Listener = engine::Delegate<void(const A&...)>;

    // One approver at most: this replaces the previous one; an empty delegate removes it.
    void SetTryer(const GenericTryerDelegate& tryer) { m_Tryer = tryer; }
    void AddListener(const Listener& listener) { m_Listeners.Add(listener); }
    // Takes out the most recent registration of `listener`.
    void RemoveListener(const Listener& listener) { m_Listeners.Remove(listener); }

    bool Try(const A&... args) {
        if (!HasTryer() || !m_Tryer(args...)) return false;
        if (m_Listeners.Invoke(args...) > 0) m_LastExecutionTime = engine::Time::time();
        return true;
    }

    float LastExecutionTime() const { return m_LastExecutionTime; }

private:
    bool HasTryer() const { return m_Tryer && m_Tryer.IsOwnerAlive(); }

    GenericTryerDelegate m_Tryer;
    engine::CallbackList<void(const A&...)> m_Listeners;
    float m_LastExecutionTime = 0.0f;
};

template <>
class Attempt<> {
public:
    using Listener = engine::Delegate<void()>;

    void SetTryer(const TryerDelegate& tryer) { m_Tryer = tryer; }
    void AddListener(const Listener& listener) { m_Listeners.Add(listener); }
    void RemoveListener(const Listener& listener) { m_Listeners.Remove(listener); }

    bool Try() {
        if (HasTryer() && !m_Tryer()) return false;
        if (m_Listeners.Invoke() > 0) m_LastExecutionTime = engine::Time::time();
        return true;
    }

    float LastExecutionTime() const { return m_LastExecutionTime; }

private:
    bool HasTryer() const { return m_Tryer && m_Tryer.IsOwnerAlive(); }

    TryerDelegate m_Tryer;
    engine::CallbackList<void()> m_Listeners;
    float m_LastExecutionTime = 0.0f;
};

}  // namespace Varkon
