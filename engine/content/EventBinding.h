#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/content/DesignerEvent.h"

namespace engine {

class Object;
struct MethodInfo;

// The method a wired call will run, found on its target.
struct EventBinding {
    Object* target = nullptr;  // the object whose method runs (a component, or the GameObject)
    const MethodInfo* method = nullptr;  // nullptr: not bound, `problem` says why
    EventArgument argument = EventArgument::None;
};

// Finds `methodName` on `target`: on a component, among its class's methods; on a GameObject,
// among the object's own methods ("SetActive"), then its components' in component order.
// `payload` is the event's payload type (nullptr: none); `fixed` the kind of the argument the
// file or code gives (None: no argument). An int given to a float parameter is accepted (the
// caller converts, see ConvertFixedArgument).
EventBinding BindEventMethod(Object* target, std::string_view methodName, const std::type_info* payload,
                             EventArgument fixed, std::string& problem);

// Moves a fixed argument given as `given` into the field the bound kind reads.
void ConvertFixedArgument(PersistentCall& call, EventArgument given);

const char* EventArgumentName(EventArgument kind);

}  // namespace engine
