#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Varkon {

// An approver: asked before something may happen; true allows it.
using TryerDelegate = engine::Delegate<bool()>;

// A state of an actor that is either running or not (running, crouching, aiming, reloading).
//
// Spelling: `Activity<>` is the plain activity, `Activity<T>` one that starts with a parameter of
// type T. Both are forms of one variadic template, so `Activity<>` must be written with the
// empty brackets.
//
// Starting and stopping are asked of the approvers, in registration order, stopping at the first
// refusal; an activity without a start approver never starts (and says so in the log, once until
// an approver is installed, since callers retry every frame), one without a stop approver never
// stops through TryStop. Force* skip the approvers. Listeners run
// after Active() already reads the new state. LastStartTime()/LastEndTime() are the game time of
// the last start/stop that reached at least one listener; they stay 0 until then and are
// written after the listeners ran. Approvers and listeners bound to a destroyed object are
// skipped; changes made while a list runs apply from its next run.
//
// Installing from a component:
//     m_Run.SetStartTryer({this, &PlayerMovement::Try_StartRun});
//     m_Run.AddStartListener({this, &PlayerMovement::OnRunStart});
//
// Starting or stopping with listeners does not allocate.
template <class... T>
class Activity;

namespace detail {

inline void WarnActivityWithoutTryer() {
    engine::Log::Warning(
        "[Activity] - You tried to start an activity which has no tryer (if no one checks if the activity can "
        "start, it won't start).");
}

// The state, listeners and stamps both forms share; the forms add their approvers.
class ActivityState {
public:
    using Listener = engine::Delegate<void()>;

    bool Active() const { return m_Active; }
    float LastStartTime() const { return m_LastStartTime; }
    float LastEndTime() const { return m_LastEndTime; }

    void AddStartListener(const Listener& listener) { m_StartCallbacks.Add(listener); }
    void AddStopListener(const Listener& listener) { m_StopCallbacks.Add(listener); }
    // Each takes out the most recent registration of `listener`.
    void RemoveStartListener(const Listener& listener) { m_StartCallbacks.Remove(listener); }
    void RemoveStopListener(const Listener& listener) { m_StopCallbacks.Remove(listener); }

    void ForceStop() {
        if (m_Active) Stop();
    }

protected:
    void Start() {
        m_Active = true;
        if (m_StartCallbacks.Invoke() > 0) m_LastStartTime = engine::Time::time();
    }

    void Stop() {
        m_Active = false;
        if (m_StopCallbacks.Invoke() > 0) m_LastEndTime = engine::Time::time();
    }

    // Replaces every approver of `list` with `tryer` (none when `tryer` is empty).
    template <class List, class D>
    static void Replace(List& list, const D& tryer) {
        list.Clear();
        list.Add(tryer);
    }

    // The missing-approver warning, once until an approver is installed.
    void WarnWithoutTryer() {
        if (m_WarnedWithoutTryer) return;
        m_WarnedWithoutTryer = true;
        WarnActivityWithoutTryer();
    }

    float m_LastStartTime = 0.0f;
    float m_LastEndTime = 0.0f;
    engine::CallbackList<void()> m_StartCallbacks;
    engine::CallbackList<void()> m_StopCallbacks;
    bool m_Active = false;
    bool m_WarnedWithoutTryer = false;
};

}  // namespace detail

template <>
class Activity<> : public detail::ActivityState {
public:
    // Each activity has at most one start and one stop approver; installing one replaces all.
    void SetStartTryer(const TryerDelegate& tryer) {
        Replace(m_StartTryers, tryer);
        m_WarnedWithoutTryer = false;
    }
    void SetStopTryer(const TryerDelegate& tryer) { Replace(m_StopTryers, tryer); }

    // With `bypassState` an active activity is started again: asked again, announced again.
    bool TryStart(bool bypassState = false) {
        if (m_Active && !bypassState) return false;
        if (m_StartTryers.Empty()) {
            WarnWithoutTryer();
            return false;
        }
        if (!CallStartApprovers()) return false;
        Start();
        return true;
    }

    bool TryStop() {
        if (!m_Active || m_StopTryers.Empty() || !CallStopApprovers()) return false;
        Stop();
        return true;
    }

    void ForceStart() {
        if (!m_Active) Start();
    }

    bool CallStartApprovers() { return m_StartTryers.Poll(); }
    bool CallStopApprovers() { return m_StopTryers.Poll(); }

private:
    engine::CallbackList<bool()> m_StartTryers;
    engine::CallbackList<bool()> m_StopTryers;
};

// Started with a parameter that the listeners read through Parameter(). There is no bypass: an
// active one refuses to start again. Its stop approvers are asked with the parameter of the
// current start.
template <class T>
class Activity<T> : public detail::ActivityState {
public:
    using ActivityTryerDelegate = engine::Delegate<bool(const T&)>;

    void SetStartTryer(const ActivityTryerDelegate& tryer) {
        Replace(m_StartTryers, tryer);
        m_WarnedWithoutTryer = false;
    }
    void SetStopTryer(const ActivityTryerDelegate& tryer) { Replace(m_StopTryers, tryer); }

    // The parameter of the current or last start; T's default before the first.
    const T& Parameter() const { return m_Parameter; }

    bool TryStart(const T& parameter) {
        if (m_Active) return false;
        if (m_StartTryers.Empty()) {
            WarnWithoutTryer();
            return false;
        }
        if (!CallStartApprovers(parameter)) return false;
        StartWith(parameter);
        return true;
    }

    bool TryStop() {
        if (!m_Active || m_StopTryers.Empty() || !CallStopApprovers(m_Parameter)) return false;
        Stop();
        return true;
    }

    void ForceStart(const T& parameter) {
        if (!m_Active) StartWith(parameter);
    }

    bool CallStartApprovers(const T& parameter) { return m_StartTryers.Poll(parameter); }
    bool CallStopApprovers(const T& parameter) { return m_StopTryers.Poll(parameter); }

private:
    void StartWith(const T& parameter) {
        m_Parameter = parameter;
        Start();
    }

    engine::CallbackList<bool(const T&)> m_StartTryers;
    engine::CallbackList<bool(const T&)> m_StopTryers;
    T m_Parameter{};
};

}  // namespace Varkon
