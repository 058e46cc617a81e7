#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/detail/EventReader.h"
#include "engine/content/detail/ReferenceReader.h"

namespace engine {
class ClassInfo;
struct Color;
struct FieldType;
struct GradientAlphaKey;
struct GradientColorKey;
struct Vec3;
}  // namespace engine

namespace engine::detail {

class ObjectSpace;
class ReadContext;

// A number a float holds: finite and within the float range (1e39 would read as infinity).
bool IsFloat(const nlohmann::json& v, bool isDouble = false);
// [x, y, z].
bool ReadVec3(const nlohmann::json& v, Vec3& out);
// "RRGGBB[AA]" or [r, g, b(, a)].
bool ReadColor(const nlohmann::json& v, Color& out);

// Converts JSON values into reflected fields. A value that does not fit gives one error line
// and leaves the field as it was.
class ValueReader {
public:
    ValueReader(ReadContext& context, const ObjectSpace& objects)
        : m_Context(context), m_References(context, objects), m_Events(context, m_References) {}
    ValueReader(const ValueReader&) = delete;
    ValueReader& operator=(const ValueReader&) = delete;

    // The fields of `object` (described by `info`) that `node` holds; `owner` names the class in
    // error lines.
    void ReadRecord(const ClassInfo& info, void* object, const nlohmann::json& node, std::string_view owner);
    void ReadValue(const FieldType& t, void* address, const nlohmann::json& v);

private:
    // A file path field: "" or a path inside the content root.
    void ReadPath(void* address, const nlohmann::json& v);
    void ReadInt(const FieldType& t, void* address, const nlohmann::json& v);
    void ReadLayerMask(const FieldType& t, void* address, const nlohmann::json& v);
    void ReadCurve(void* address, const nlohmann::json& v);
    void ReadGradient(void* address, const nlohmann::json& v);
    bool ReadColorKeys(const nlohmann::json& v, std::vector<GradientColorKey>& colors);
    bool ReadAlphaKeys(const nlohmann::json& v, std::vector<GradientAlphaKey>& alphas);
    void ReadArray(const FieldType& t, void* address, const nlohmann::json& v);

    ReadContext& m_Context;
    ReferenceReader m_References;
    EventReader m_Events;
};

}  // namespace engine::detail
