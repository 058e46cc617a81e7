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
struct FieldRange;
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
    // `range`: the field's declared bounds, or nullptr.
    void ReadValue(const FieldType& t, void* address, const nlohmann::json& v, const FieldRange* range = nullptr);

private:
    // Whether `value` lies in `range` (always, without one); else one error line.
    bool InRange(const FieldRange* range, double value, bool integer, bool asFloat, const nlohmann::json& v);
    // Whether an enum may hold `value`; else one error line naming the enum's values.
    bool IsEnumValue(const FieldType& t, int64_t value, const nlohmann::json& v);
    void ReadFloat(const FieldType& t, void* address, const nlohmann::json& v, const FieldRange* range);
    // Vec2 and Vec3: each component within `range`.
    bool ComponentsInRange(const FieldRange* range, const float* f, size_t count, const nlohmann::json& v);
    // A file path field: "" or a path inside the content root.
    void ReadPath(void* address, const nlohmann::json& v);
    void ReadInt(const FieldType& t, void* address, const nlohmann::json& v, const FieldRange* range);
    void ReadLayerMask(const FieldType& t, void* address, const nlohmann::json& v);
    void ReadCurve(void* address, const nlohmann::json& v);
    void ReadGradient(void* address, const nlohmann::json& v);
    bool ReadColorKeys(const nlohmann::json& v, std::vector<GradientColorKey>& colors);
    bool ReadAlphaKeys(const nlohmann::json& v, std::vector<GradientAlphaKey>& alphas);
    void ReadArray(const FieldType& t, void* address, const nlohmann::json& v, const FieldRange* range);

    ReadContext& m_Context;
    ReferenceReader m_References;
    EventReader m_Events;
};

}  // namespace engine::detail
