#pragma once

#include <typeinfo>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/DesignerEvent.h"

namespace engine {
struct FieldType;
}  // namespace engine

namespace engine::detail {

class ReadContext;
class ReferenceReader;

// Reads a designer event's wired calls, [{"target": reference, "method": name, "arg": value}]:
// each target is resolved as a reference and its method bound to the event's payload type and
// to the fixed argument the file gives. A call with a problem is left out; the rest are kept.
class EventReader {
public:
    EventReader(ReadContext& context, ReferenceReader& references) : m_Context(context), m_References(references) {}

    void Read(const FieldType& t, void* address, const nlohmann::json& v);

private:
    bool ReadCall(const nlohmann::json& c, const std::type_info* payload, PersistentCall& call);
    bool ReadFixedArgument(const nlohmann::json& a, PersistentCall& call, EventArgument& given);

    ReadContext& m_Context;
    ReferenceReader& m_References;
};

}  // namespace engine::detail
