#pragma once

#include <type_traits>
#include <utility>

#include "engine/core/CallbackList.h"
#include "engine/core/Delegate.h"
#include "framework/events/ValueEquality.h"

namespace Varkon {

// An observable value: parts of an actor publish state through it and others react to changes.
//
// Set stores the new value (through the filter, if any) and tells the change listeners when the
// kept value differs from the one before, by ValueEquality<T>. The previous value is always
// overwritten, also by a Set that changes nothing, so PrevVal() reads what was held just before
// the latest Set.
//
// Listeners run in registration order, duplicates run twice, and listeners bound to a destroyed
// object are skipped. A listener that adds or removes listeners changes the next Set, not the
// running one. Listeners receive a copy of the kept value taken before the first one runs, so a
// listener that sets the value again does not change what the later listeners see.
//
// Registering from a component:
//     m_Health.AddChangeListener({this, &HealthBar::OnHealthChanged});
//     m_Health.SetFilter({this, &Vitals::ClampHealth});
//
// Setting a value with listeners does not allocate (for a T whose copy does not).
template <class T>
class Value {
public:
    using Listener = engine::Delegate<void(const T&)>;
    // Takes (previousValue, newValue) and returns the value to keep; returning previousValue
    // vetoes the change.
    using Filter = engine::Delegate<T(const T&, const T&)>;

    Value() : m_CurrentValue{}, m_PreviousValue{} {}
    explicit Value(const T& initialValue) : m_CurrentValue(initialValue), m_PreviousValue(initialValue) {}

    const T& Val() const { return m_CurrentValue; }
    const T& Get() const { return m_CurrentValue; }
    const T& PrevVal() const { return m_PreviousValue; }
    const T& GetPreviousValue() const { return m_PreviousValue; }

    void AddChangeListener(const Listener& callback) { m_Set.Add(callback); }
    // Takes out the most recent registration of `callback`.
    void RemoveChangeListener(const Listener& callback) { m_Set.Remove(callback); }

    // At most one filter: this replaces the previous one. An empty delegate removes it; a filter
    // bound to a destroyed object counts as none.
    void SetFilter(const Filter& filter) { m_Filter = filter; }

    // The setters take their argument by value so that Set(PrevVal()) and the like are safe.
    void Set(T value) {
        Store(value);
        if (!ValueEquality<T>::Equal(m_PreviousValue, m_CurrentValue)) Notify();
    }

    // Notifies the listeners even when the kept value did not change.
    void SetAndForceUpdate(T value) {
        Store(value);
        Notify();
    }

    // Stores without telling anyone (loading, resetting).
    void SetAndDontUpdate(T value) { Store(value); }

    // Whether the current value equals `value`. An absent reference never matches, so
    // Is(none) is false even while the value holds none.
    bool Is(const T& value) const {
        return !ValueEquality<T>::IsAbsent(m_CurrentValue) && ValueEquality<T>::Equal(m_CurrentValue, value);
    }

private:
    void Store(const T& value) {
        m_PreviousValue = m_CurrentValue;
        m_CurrentValue = value;
        if (m_Filter && m_Filter.IsOwnerAlive()) m_CurrentValue = m_Filter(m_PreviousValue, value);
    }

    void Notify() {
        if (m_Set.Empty()) return;
        const T value = m_CurrentValue;
        m_Set.Invoke(value);
    }

    engine::CallbackList<void(const T&)> m_Set;
    Filter m_Filter;
    T m_CurrentValue;
    T m_PreviousValue;
};

}  // namespace Varkon
