/*
 * Reads the persistent calls of an event field from a JSON array. Read hands each element to
 * ReadCall, which resolves the target, reads the optional fixed argument and binds the method by
 * target, payload type and kind of argument. A call that fails a step is reported and left out,
 * and those that pass replace the field's list in file order.
 */
#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/content/EventBinding.h"
#include "engine/content/Reflection.h"
#include "engine/content/detail/EventReader.h"
#include "engine/content/detail/ReadContext.h"
#include "engine/content/detail/ReferenceReader.h"
#include "engine/content/detail/ValueReader.h"
#include "engine/core/Format.h"

namespace engine::detail {

using nlohmann::json;

namespace {

// Unsigned values are compared as unsigned, since one above the int64_t range would turn negative
// when read as int64_t. 2147483647 passes and 2147483648 does not.
bool IsInt(const json& a) {
    if (!a.is_number_integer()) return false;
    if (a.is_number_unsigned()) return a.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
    return a.get<int64_t>() >= std::numeric_limits<int>::min() && a.get<int64_t>() <= std::numeric_limits<int>::max();
}

}  // namespace

void EventReader::Read(const FieldType& t, void* address, const json& v) {
    if (!v.is_array()) {
        m_Context.Mismatch("event (array of {\"target\", \"method\", \"arg\"})", v);
        return;
    }
    // Collected apart from the field: a value that is no array leaves the field alone, while []
    // empties its list.
    std::vector<PersistentCall> calls;
    for (size_t i = 0; i < v.size(); ++i) {
        ReadContext::Scope s(m_Context, i);
        PersistentCall call;
        if (ReadCall(v[i], t.payload, call)) calls.push_back(std::move(call));
    }
    t.event(address)->PersistentCalls() = std::move(calls);
}

bool EventReader::ReadCall(const json& c, const std::type_info* payload, PersistentCall& call) {
    if (!c.is_object()) {
        m_Context.Mismatch("a call {\"target\", \"method\", \"arg\"}", c);
        return false;
    }
    m_Context.CheckKeys(c, {"target", "method", "arg"});
    if (!c.contains("target") || !c.contains("method") || !c["method"].is_string()) {
        m_Context.Mismatch("a call with a \"target\" reference and a \"method\" name", c);
        return false;
    }
    Object* target = nullptr;
    {
        ReadContext::Scope st(m_Context, "target");
        if (!m_References.Resolve(c["target"], target)) return false;
    }
    // Stays None when the file gives no "arg", which tells the binding that no fixed argument is
    // on offer.
    EventArgument given = EventArgument::None;
    if (c.contains("arg")) {
        ReadContext::Scope sa(m_Context, "arg");
        if (!ReadFixedArgument(c["arg"], call, given)) return false;
    }
    std::string problem;
    ReadContext::Scope sm(m_Context, "method");
    EventBinding binding = BindEventMethod(target, c["method"].get<std::string>(), payload, given, problem);
    if (!binding.method) {
        m_Context.Problem(Format("expected a method that fits: {0}", problem));
        return false;
    }
    // The target comes from the binding, which may differ from the object the file named.
    call.target = Ref<Object>(binding.target);
    call.method = binding.method;
    call.argument = binding.argument;
    ConvertFixedArgument(call, given);
    return true;
}

// A bool, int, float or string fixed in the file, stored in the field of its kind.
bool EventReader::ReadFixedArgument(const json& a, PersistentCall& call, EventArgument& given) {
    if (a.is_boolean()) {
        given = EventArgument::Bool;
        call.boolArgument = a.get<bool>();
    } else if (IsInt(a)) {
        // 3 is taken as an int and 3.0 as a float. 2147483648 is an integer too large for this
        // branch and not a float for the next, so it is refused.
        given = EventArgument::Int;
        call.intArgument = a.get<int>();
    } else if (a.is_number_float() && IsFloat(a)) {
        given = EventArgument::Float;
        call.floatArgument = a.get<float>();
    } else if (a.is_string()) {
        given = EventArgument::String;
        call.stringArgument = std::make_shared<const std::string>(a.get<std::string>());
    } else {
        m_Context.Mismatch("a bool, int, float or string argument", a);
        return false;
    }
    return true;
}

}  // namespace engine::detail
