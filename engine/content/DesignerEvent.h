#pragma once

// Designer-wired events: an ordered list of (target, method, argument) set in content files, plus
// listeners added by code.
//
//   class OnCollisionBehaviour : public engine::Behaviour {
//   public:
//       static void Reflect(engine::Fields<OnCollisionBehaviour>& f) {
//           f.Field("m_OnCollision", &OnCollisionBehaviour::m_OnCollision);
//       }
//   private:
//       void OnCollisionEnter(const engine::CollisionInfo&) override { m_OnCollision.Invoke(); }
//       engine::DesignerEvent<> m_OnCollision;          // no payload
//   };
//
//   engine::DesignerEvent<bool>  onInteract;            // Invoke(true)
//   engine::DesignerEvent<float> m_OnDamage;            // Invoke(12.5f)
//   engine::DesignerEvent<DamageInfo> m_OnDamageInfo;   // any payload type
//
// In a file, an event is an array of calls, run in file order:
//   "m_OnCollision": [
//     {"target": {"object": "Door", "component": "DoorSwitch"}, "method": "Open"},
//     {"target": {"object": "Lamp"}, "method": "SetActive", "arg": false},
//     {"target": {"object": "Hud", "component": "PauseMenu"}, "method": "LoadScene", "arg": 2}
//   ]
// Without "arg" the method either takes no argument or takes the event's payload (dynamic);
// with "arg" the file's value (bool, int, float or string) is passed every time (fixed).
// Methods are the ones a class declares with Fields<C>::Method (engine/content/Reflection.h);
// every object offers "SetActive". A call whose target has been destroyed is skipped.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"

namespace engine {

struct MethodInfo;

// How a wired call gets its argument.
enum class EventArgument : uint8_t {
    None,     // the method takes no argument
    Dynamic,  // the method takes the event's payload
    Bool,     // fixed in the file
    Int,
    Float,
    String,
};

// One call wired by a designer (or by code through AddPersistentCall).
struct PersistentCall {
    Ref<Object> target;
    const MethodInfo* method = nullptr;  // nullptr: the call could not be bound and does nothing
    EventArgument argument = EventArgument::None;
    bool boolArgument = false;
    int intArgument = 0;
    float floatArgument = 0.0f;
    // Shared and never changed, so that a running call keeps its text while the list changes.
    std::shared_ptr<const std::string> stringArgument;
};

// The payload-independent part of every DesignerEvent: the wired calls. Loading, cloning and
// validation work on this part only.
class DesignerEventBase {
public:
    size_t GetPersistentEventCount() const { return m_Calls.size(); }
    const std::vector<PersistentCall>& PersistentCalls() const { return m_Calls; }
    std::vector<PersistentCall>& PersistentCalls() { return m_Calls; }

    // Wires a call from code (builders, tests). `target` is a component or a GameObject and
    // `method` one of its declared methods. Returns false (with an error line) when the method is
    // unknown or its parameter does not fit.
    bool AddPersistentCall(Object* target, std::string_view method);
    bool AddPersistentCall(Object* target, std::string_view method, bool argument);
    bool AddPersistentCall(Object* target, std::string_view method, int argument);
    bool AddPersistentCall(Object* target, std::string_view method, float argument);
    bool AddPersistentCall(Object* target, std::string_view method, std::string argument);
    void RemoveAllPersistentCalls() { m_Calls.clear(); }

    // The payload type of the event, nullptr for an event without payload.
    virtual const std::type_info* PayloadType() const = 0;

protected:
    DesignerEventBase() = default;
    DesignerEventBase(const DesignerEventBase&) = default;
    DesignerEventBase& operator=(const DesignerEventBase&) = default;
    ~DesignerEventBase() = default;

    void InvokePersistent(const void* payload) const;

private:
    bool AddCall(Object* target, std::string_view method, PersistentCall call);

    std::vector<PersistentCall> m_Calls;
};

template <class... P>
class DesignerEvent;

// An event without payload.
template <>
class DesignerEvent<> final : public DesignerEventBase {
public:
    using Listener = Delegate<void()>;

    // Wired calls first, in file order, then the code listeners in registration order.
    void Invoke() const {
        InvokePersistent(nullptr);
        m_Listeners.Invoke();
    }
    void AddListener(const Listener& listener) { m_Listeners.Add(listener); }
    void RemoveListener(const Listener& listener) { m_Listeners.Remove(listener); }
    void RemoveAllListeners() { m_Listeners.Clear(); }

    const std::type_info* PayloadType() const override { return nullptr; }
    static const std::type_info* StaticPayloadType() { return nullptr; }

private:
    mutable CallbackList<void()> m_Listeners;
};

// An event whose wired methods may receive a payload of type P (bool, float, a record...).
template <class P>
class DesignerEvent<P> final : public DesignerEventBase {
public:
    using Listener = Delegate<void(const P&)>;

    void Invoke(const P& payload) const {
        InvokePersistent(&payload);
        m_Listeners.Invoke(payload);
    }
    void AddListener(const Listener& listener) { m_Listeners.Add(listener); }
    void RemoveListener(const Listener& listener) { m_Listeners.Remove(listener); }
    void RemoveAllListeners() { m_Listeners.Clear(); }

    const std::type_info* PayloadType() const override { return &typeid(P); }
    static const std::type_info* StaticPayloadType() { return &typeid(P); }

private:
    mutable CallbackList<void(const P&)> m_Listeners;
};

}  // namespace engine
