#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/Delegate.h"
#include "engine/core/Time.h"

namespace Varkon {

// A broadcast with no approval (landed, took damage, item changed).
//
// Spelling: `Message<>` carries nothing, `Message<T>`, `Message<T, V>` and `Message<T, V, K>`
// carry one to three arguments; all are forms of one variadic template, so the plain one is
// written `Message<>`. Only the plain one keeps LastCallTime(): the game time of the last Send
// that had listeners, written before they run.
//
// Listeners run in registration order, duplicates run twice, listeners bound to a destroyed
// object are skipped, and a listener that adds or removes listeners changes the next Send.
// Sending to listeners does not allocate.
//
//     m_Landed.AddListener({this, &PlayerAudio::OnLanded});
template <class... A>
class Message {
    static_assert(sizeof...(A) <= 3, "a message carries at most three arguments");

public:
    using Listener = engine::Delegate<void(const A&...)>;

    void AddListener(const Listener& callback) { m_Callbacks.Add(callback); }
    // Takes out the most recent registration of `callback`.
    void RemoveListener(const Listener& callback) { m_Callbacks.Remove(callback); }

    void Send(const A&... args) { m_Callbacks.Invoke(args...); }

private:
    engine::CallbackList<void(const A&...)> m_Callbacks;
};

template <>
class Message<> {
public:
    using Listener = engine::Delegate<void()>;

    void AddListener(const Listener& callback) { m_Callbacks.Add(callback); }
    void RemoveListener(const Listener& callback) { m_Callbacks.Remove(callback); }

    void Send() {
        if (m_Callbacks.Empty()) return;
        m_CallTime = engine::Time::time();
        m_Callbacks.Invoke();
    }

    float LastCallTime() const { return m_CallTime; }

private:
    engine::CallbackList<void()> m_Callbacks;
    float m_CallTime = 0.0f;
};

}  // namespace Varkon
