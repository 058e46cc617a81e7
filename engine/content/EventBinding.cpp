/*
 * Resolves a wired call by name: the search tries the target and, for a GameObject, its components
 * in order, then tests the first method of that name against the payload type and the kind of
 * fixed argument. The outcome is a bound method, or a binding without one plus a text that says
 * why. An int given for a float parameter is bound as Float, so the caller has to run the
 * conversion afterwards for the value to reach the field the call reads.
 */
#include "engine/content/EventBinding.h"

#include "engine/content/Reflection.h"
#include "engine/core/Format.h"

namespace engine {

// The words are shaped to fit the problem sentences, as in "needs a float, but a string is given".
const char* EventArgumentName(EventArgument kind) {
    switch (kind) {
        case EventArgument::None: return "no argument";
        case EventArgument::Dynamic: return "the event's payload";
        case EventArgument::Bool: return "a bool";
        case EventArgument::Int: return "an int";
        case EventArgument::Float: return "a float";
        case EventArgument::String: return "a string";
    }
    return "?";
}

namespace {

// Decides how a call passes its argument, or says why it cannot.
bool ChooseArgument(const MethodInfo& method, const std::type_info* payload, EventArgument fixed,
                    EventArgument& chosen, std::string& problem) {
    if (!method.parameter) {
        if (fixed != EventArgument::None) {
            problem = Format("method '{0}' takes no argument, but {1} is given", method.name, EventArgumentName(fixed));
            return false;
        }
        chosen = EventArgument::None;
        return true;
    }
    // Here `None` means that no argument was given, so the payload type must match exactly: an int
    // payload does not bind to a float parameter, although a fixed int does.
    if (fixed == EventArgument::None) {
        if (payload && *payload == *method.parameter) {
            chosen = EventArgument::Dynamic;
            return true;
        }
        if (method.fixedKind != EventArgument::None) {
            problem = Format("method '{0}' needs {1} \"arg\" (the event passes {2})", method.name,
                             EventArgumentName(method.fixedKind), payload ? "another payload type" : "no payload");
        } else {
            problem = Format("method '{0}' takes a payload this event does not carry", method.name);
        }
        return false;
    }
    const bool fits = fixed == method.fixedKind ||
                      (fixed == EventArgument::Int && method.fixedKind == EventArgument::Float);
    if (!fits) {
        if (method.fixedKind == EventArgument::None) {
            problem = Format("method '{0}' takes a payload that cannot be fixed in a file", method.name);
        } else {
            problem = Format("method '{0}' needs {1}, but {2} is given", method.name,
                             EventArgumentName(method.fixedKind), EventArgumentName(fixed));
        }
        return false;
    }
    // Takes the method's kind rather than the given one, so a fixed int for a float parameter
    // comes out as Float.
    chosen = method.fixedKind;
    return true;
}

}  // namespace

EventBinding BindEventMethod(Object* target, std::string_view methodName, const std::type_info* payload,
                             EventArgument fixed, std::string& problem) {
    EventBinding binding;
    if (!target || !target->IsAlive()) {
        problem = "the target is none";
        return binding;
    }
    auto tryOn = [&](Object* candidate) -> bool {
        const ClassInfo* info = ClassOfObject(candidate);
        const MethodInfo* method = info ? info->FindMethod(methodName) : nullptr;
        if (!method) return false;
        binding.target = candidate;
        // A name match with an unsuitable argument still ends the search: the target is filled in,
        // the method stays null, and `problem` keeps this precise reason instead of the general
        // one below.
        if (ChooseArgument(*method, payload, fixed, binding.argument, problem)) binding.method = method;
        return true;
    };
    if (tryOn(target)) return binding;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        for (const auto& c : go->GetComponentList()) {
            if (tryOn(c.get())) return binding;
        }
    }
    problem = Format("'{0}' has no event method '{1}'", target->GetName(), methodName);
    return binding;
}

void ConvertFixedArgument(PersistentCall& call, EventArgument given) {
    if (given == EventArgument::Int && call.argument == EventArgument::Float) {
        // An int of 2 becomes 2.0f; beyond 2^24 a float cannot hold every int, so 16777217 arrives
        // as 16777216.
        call.floatArgument = static_cast<float>(call.intArgument);
    }
}

}  // namespace engine
