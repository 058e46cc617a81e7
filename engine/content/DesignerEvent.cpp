/*
 * Stores an event's wired calls and runs them. The AddPersistentCall overloads pack their argument
 * into a PersistentCall, and AddCall binds it to a declared method before appending it to m_Calls.
 * InvokePersistent later walks that list in order and gives each method the event's payload, the
 * call's own fixed value or nothing.
 */
#include "engine/content/DesignerEvent.h"

#include "engine/content/EventBinding.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"

namespace engine {

// `payload` is untyped; it must point to a value of the type PayloadType() names, since calls were
// bound against that type. The size is read again on every pass, so calls added by a running
// method still run in this same pass.
void DesignerEventBase::InvokePersistent(const void* payload) const {
    // By index: a called method may wire more calls on this very event.
    for (size_t i = 0; i < m_Calls.size(); ++i) {
        const PersistentCall& call = m_Calls[i];
        if (!call.method) continue;
        Object* target = call.target.Get();
        if (!target) continue;  // destroyed since it was wired
        const MethodInfo& method = *call.method;
        switch (call.argument) {
            case EventArgument::None: method.invoke(method, target, nullptr, false); break;
            case EventArgument::Dynamic:
                // An event without payload passes null, and a method that expects one is then
                // skipped rather than called with nothing.
                if (payload) method.invoke(method, target, payload, false);
                break;
            // The last argument is true for a value fixed in the call and false for the event's
            // payload or no argument.
            case EventArgument::Bool: method.invoke(method, target, &call.boolArgument, true); break;
            case EventArgument::Int: method.invoke(method, target, &call.intArgument, true); break;
            case EventArgument::Float: method.invoke(method, target, &call.floatArgument, true); break;
            case EventArgument::String: {
                // Held for the call: the method may change this event's calls.
                const std::shared_ptr<const std::string> text = call.stringArgument;
                if (text) method.invoke(method, target, text.get(), true);
                break;
            }
        }
    }
}

// Returns false with m_Calls unchanged when the method cannot be bound.
bool DesignerEventBase::AddCall(Object* target, std::string_view methodName, PersistentCall call) {
    std::string problem;
    // Saved because call.argument is overwritten below with the kind the binding chose, while
    // ConvertFixedArgument needs both kinds to convert the stored value.
    const EventArgument given = call.argument;
    EventBinding binding = BindEventMethod(target, methodName, PayloadType(), given, problem);
    if (!binding.method) {
        Log::Error("An event call cannot be wired: {0}.", problem);
        return false;
    }
    // The target comes from the binding, not from the parameter, so the stored object and method
    // belong together.
    call.target = Ref<Object>(binding.target);
    call.method = binding.method;
    call.argument = binding.argument;
    ConvertFixedArgument(call, given);
    m_Calls.push_back(std::move(call));
    return true;
}

bool DesignerEventBase::AddPersistentCall(Object* target, std::string_view method) {
    // The call goes in with the argument kind None; the binding sets the final kind.
    return AddCall(target, method, PersistentCall{});
}

bool DesignerEventBase::AddPersistentCall(Object* target, std::string_view method, bool argument) {
    PersistentCall call;
    call.argument = EventArgument::Bool;
    call.boolArgument = argument;
    return AddCall(target, method, std::move(call));
}

bool DesignerEventBase::AddPersistentCall(Object* target, std::string_view method, int argument) {
    PersistentCall call;
    call.argument = EventArgument::Int;
    call.intArgument = argument;
    return AddCall(target, method, std::move(call));
}

bool DesignerEventBase::AddPersistentCall(Object* target, std::string_view method, float argument) {
    PersistentCall call;
    call.argument = EventArgument::Float;
    call.floatArgument = argument;
    return AddCall(target, method, std::move(call));
}

bool DesignerEventBase::AddPersistentCall(Object* target, std::string_view method, std::string argument) {
    PersistentCall call;
    call.argument = EventArgument::String;
    // Copies of the event copy the pointer, so they share this one constant string.
    call.stringArgument = std::make_shared<const std::string>(std::move(argument));
    return AddCall(target, method, std::move(call));
}

}  // namespace engine
