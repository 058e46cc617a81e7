/*
 * Reads parsed JSON values into the fields of reflected objects. ReadRecord looks up every key of
 * a JSON object in the class description and passes its value to ReadValue, which picks a reader
 * by the field's kind; records and arrays lead back into ReadValue, so nesting follows the data.
 * Problems go to the shared m_Context, whose scopes follow the key or index being read, and
 * reading then goes on with the next field. Scalar and compound readers test a value before
 * storing it, or put the old one back, so a refused value leaves the field as it was.
 */
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/content/Reflection.h"
#include "engine/content/detail/ContentChecks.h"
#include "engine/content/detail/ReadContext.h"
#include "engine/content/detail/ValueReader.h"
#include "engine/core/Format.h"

namespace engine::detail {

using nlohmann::json;

namespace {

// `out` needs room for maxCount floats. Entries past v.size() are not touched, so callers preset
// them: ReadColor sets alpha to 1 and ReadCurve sets the tangents to 0. After a false result the
// leading entries may already be overwritten, so callers must drop the whole buffer.
bool Numbers(const json& v, float* out, size_t minCount, size_t maxCount) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!IsFloat(v[i])) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

// A curve key {"time", "value", "inTangent", "outTangent"} with time and value present.
bool ReadKeyObject(const json& k, Keyframe& key) {
    if (!k.is_object() || !k.contains("time") || !k.contains("value")) return false;
    for (auto it = k.begin(); it != k.end(); ++it) {
        // An unknown key gives a null target and refuses the whole key object, so a misspelt
        // tangent is not silently ignored. Tangents left out keep the values the Keyframe was
        // built with.
        float* target = it.key() == "time"         ? &key.time
                        : it.key() == "value"      ? &key.value
                        : it.key() == "inTangent"  ? &key.inTangent
                        : it.key() == "outTangent" ? &key.outTangent
                                                   : nullptr;
        if (!target || !IsFloat(it.value())) return false;
        *target = it.value().get<float>();
    }
    return true;
}

}  // namespace

// Integers count as numbers here, so 3 is accepted for a float. The test is made in double, before
// narrowing: 1e39 is finite as a double but above the float maximum of about 3.4e38, so it passes
// only with isDouble.
bool IsFloat(const json& v, bool isDouble) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && (isDouble || std::fabs(d) <= std::numeric_limits<float>::max());
}

bool ReadVec3(const json& v, Vec3& out) {
    float f[3];
    if (!Numbers(v, f, 3, 3)) return false;
    out = {f[0], f[1], f[2]};
    return true;
}

// A string is parsed as hex. An array of three numbers keeps the preset alpha, so [1, 0, 0]
// becomes (1, 0, 0, 1).
bool ReadColor(const json& v, Color& out) {
    if (v.is_string()) return Color::FromHex(v.get<std::string>(), out);
    float f[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (!Numbers(v, f, 3, 4)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

// Members whose keys are missing from the node are not touched, so `object` must already hold its
// defaults. `owner` serves the messages alone.
void ValueReader::ReadRecord(const ClassInfo& info, void* object, const json& node, std::string_view owner) {
    if (!node.is_object()) {
        m_Context.Mismatch("an object of fields", node);
        return;
    }
    for (auto it = node.begin(); it != node.end(); ++it) {
        ReadContext::Scope s(m_Context, it.key());
        void* address = nullptr;
        const FieldInfo* field = info.FindField(it.key(), object, &address);
        if (!field) {
            m_Context.Problem(Format("expected a field of {0}, found '{1}'", owner, it.key()));
            continue;
        }
        if (!field->designer) {
            m_Context.Problem(Format("expected a designer field of {0}, found run-time state '{1}'", owner, it.key()));
            continue;
        }
        // A range reaches the readers only when declared; further down, a null range means no
        // limit.
        if (field->contentPath) ReadPath(address, it.value());
        else ReadValue(field->Type(), address, it.value(), field->range.Declared() ? &field->range : nullptr);
    }
}

void ValueReader::ReadPath(void* address, const json& v) {
    std::string& out = *static_cast<std::string*>(address);
    // An empty string is a valid value meaning no path: it clears the field and skips the path
    // checks.
    if (v.is_string() && v.get_ref<const std::string&>().empty()) {
        out.clear();
        return;
    }
    std::string path;
    if (!ReadContentPath(m_Context, v, path)) return;
    // This call only reports, and only while validating, so a path whose file is missing is still
    // stored.
    CheckPathTarget(m_Context, path);
    out = std::move(path);
}

// Reports the mismatch itself, so callers just skip the store, or undo it, when this returns
// false.
bool ValueReader::InRange(const FieldRange* range, double value, bool integer, bool asFloat, const json& v) {
    if (!range || range->Contains(value, asFloat)) return true;
    m_Context.Mismatch(range->Describe(integer), v);
    return false;
}

// Stops at the first component out of range, so a vector gives one report, which carries the whole
// array `v`.
bool ValueReader::ComponentsInRange(const FieldRange* range, const float* f, size_t count, const json& v) {
    for (size_t i = 0; i < count; ++i) {
        if (!InRange(range, f[i], false, true, v)) return false;
    }
    return true;
}

bool ValueReader::IsEnumValue(const FieldType& t, int64_t value, const json& v) {
    if (t.enumFlags) {
        int64_t mask = 0;
        for (int64_t bit : t.enumValues) mask |= bit;
        // The mask joins all declared bits. With flags 1, 2 and 4 it is 7, so 5 passes and 8 fails
        // because 8 & ~7 is not zero. Zero passes too, as the empty combination, and -1 needs its
        // own test since its high bits lie outside the mask.
        if (value == -1 || (value & ~mask) == 0) return true;
    } else {
        for (int64_t allowed : t.enumValues) {
            if (value == allowed) return true;
        }
    }
    // Runs of three or more as "0 to 30", so a long enum's line stays short.
    std::string list;
    const auto& values = t.enumValues;
    // A run needs neighbouring entries that rise by one in the order listed. Values 0, 1, 2, 5, 6
    // give "0 to 2, 5, 6": the first run ends at index 2 and is joined, while 5 and 6 are just a
    // pair, so i moves on by one and 6 gets its own turn.
    for (size_t i = 0; i < values.size();) {
        size_t end = i;
        while (end + 1 < values.size() && values[end + 1] == values[end] + 1) ++end;
        const std::string run = end >= i + 2 ? Format("{0} to {1}", values[i], values[end]) : ToText(values[i]);
        list += (list.empty() ? "" : ", ") + run;
        i = end >= i + 2 ? end + 1 : i + 1;
    }
    m_Context.Mismatch(t.enumFlags ? Format("a combination of the flags {0}, or -1 for all", list)
                                   : Format("one of the enum's values {0}", list),
                       v);
    return false;
}

void ValueReader::ReadFloat(const FieldType& t, void* address, const json& v, const FieldRange* range) {
    if (!IsFloat(v, t.isDouble)) {
        m_Context.Mismatch(range ? range->Describe(false) : std::string("float"), v);
        return;
    }
    const double value = v.get<double>();
    if (InRange(range, value, false, !t.isDouble, v)) t.setFloat(address, value);
}

// The casts below are unchecked, so `address` must point to an object of the type `t` describes.
// The range applies to ints, floats, Vec2, Vec3 and, through ReadArray, the elements of an array;
// the other kinds ignore it.
void ValueReader::ReadValue(const FieldType& t, void* address, const json& v, const FieldRange* range) {
    switch (t.kind) {
        case FieldKind::Bool:
            if (v.is_boolean()) *static_cast<bool*>(address) = v.get<bool>();
            else m_Context.Mismatch("bool", v);
            break;
        case FieldKind::Int: ReadInt(t, address, v, range); break;
        case FieldKind::Float: ReadFloat(t, address, v, range); break;
        case FieldKind::String:
            if (v.is_string()) {
                *t.text(address) = v.get<std::string>();
                // The text is already stored at this point. CheckName can report a name that does
                // not resolve but does not take it back.
                if (t.resolves) CheckName(m_Context, *t.text(address), t.resolves);
            } else {
                m_Context.Mismatch("string", v);
            }
            break;
        case FieldKind::Vec2: {
            float f[2];
            if (!Numbers(v, f, 2, 2)) m_Context.Mismatch(t.name, v);
            else if (ComponentsInRange(range, f, 2, v)) *static_cast<Vec2*>(address) = {f[0], f[1]};
            break;
        }
        case FieldKind::Vec3: {
            Vec3 value;
            if (!ReadVec3(v, value)) m_Context.Mismatch(t.name, v);
            else if (const float f[3] = {value.x, value.y, value.z}; ComponentsInRange(range, f, 3, v))
                *static_cast<Vec3*>(address) = value;
            break;
        }
        case FieldKind::Quat: {
            Vec3 euler;
            // The file gives a rotation as three Euler angles, so an array of four quaternion
            // components is refused.
            if (ReadVec3(v, euler)) *static_cast<Quat*>(address) = Quat::Euler(euler);
            else m_Context.Mismatch(t.name, v);
            break;
        }
        case FieldKind::Color: {
            Color c;
            if (ReadColor(v, c)) *static_cast<Color*>(address) = c;
            else m_Context.Mismatch(t.name, v);
            break;
        }
        case FieldKind::LayerMask: ReadLayerMask(t, address, v); break;
        case FieldKind::Curve: ReadCurve(address, v); break;
        case FieldKind::Gradient: ReadGradient(address, v); break;
        case FieldKind::Record: ReadRecord(t.record(), address, v, "the record"); break;
        case FieldKind::Array: ReadArray(t, address, v, range); break;
        case FieldKind::Reference: m_References.Read(t, address, v); break;
        case FieldKind::Event: m_Events.Read(t, address, v); break;
    }
}

void ValueReader::ReadInt(const FieldType& t, void* address, const json& v, const FieldRange* range) {
    // A number written with a fraction or exponent, such as 3.0, is parsed as a float and refused
    // here, even when its value is whole.
    if (!v.is_number_integer()) {
        m_Context.Mismatch(t.name, v);
        return;
    }
    // The parser can hold integers up to the uint64_t maximum. Without this test,
    // 9223372036854775808 would turn negative in the int64_t conversion below.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        m_Context.Mismatch("an int in range", v);
        return;
    }
    const int64_t value = v.get<int64_t>();
    // The field's own width decides what fits: the value is written, read back and compared. For
    // example, 300 put in an 8-bit unsigned field comes back as 44. The old value is kept so that
    // every refusal below can restore it.
    const int64_t before = t.getInt(address);
    t.setInt(address, value);
    // Enums and flag sets take any bit pattern of their width; a plain integer must round-trip.
    const int64_t after = t.getInt(address);
    const bool fits = after == value || (t.isEnum && value >= std::numeric_limits<int32_t>::min() &&
                                         value <= std::numeric_limits<uint32_t>::max() &&
                                         static_cast<int32_t>(after) == static_cast<int32_t>(value));
    // The sign needs a separate test because -1 in a 64-bit unsigned field reads back as -1 and so
    // passes the round trip.
    if (!fits || (t.isUnsigned && !t.isEnum && value < 0)) {
        t.setInt(address, before);
        m_Context.Mismatch("an int in range", v);
        return;
    }
    // An enum is checked as it reads back, so a 32-bit flag set's 4294967295 is its -1.
    const bool allowed =
        t.isEnum ? IsEnumValue(t, after, v) : InRange(range, static_cast<double>(value), true, false, v);
    // The failed check has already reported the problem; what is left is to undo the trial write.
    if (!allowed) t.setInt(address, before);
}

void ValueReader::ReadLayerMask(const FieldType& t, void* address, const json& v) {
    if (v.is_number_integer() && v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
        v.get<int64_t>() <= std::numeric_limits<uint32_t>::max()) {
        // Signed and unsigned spellings of the same 32 bits give the same mask: -1 and 4294967295
        // both set every bit.
        static_cast<LayerMask*>(address)->value = static_cast<uint32_t>(v.get<int64_t>());
    } else {
        m_Context.Mismatch(t.name, v);
    }
}

void ValueReader::ReadCurve(void* address, const json& v) {
    if (!v.is_array()) {
        m_Context.Mismatch("curve (array of keys)", v);
        return;
    }
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < v.size(); ++i) {
        ReadContext::Scope s(m_Context, i);
        const json& k = v[i];
        // Fresh zeros for each key stand in for tangents left out, so [0, 1] reads as time 0,
        // value 1 and two flat tangents, with nothing carried over from the key before.
        float f[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        if (Numbers(k, f, 2, 4)) {
            keys.emplace_back(f[0], f[1], f[2], f[3]);
            continue;
        }
        Keyframe key;
        if (ReadKeyObject(k, key)) {
            keys.push_back(key);
            continue;
        }
        m_Context.Mismatch("a key [time, value, inTangent, outTangent] or {\"time\", \"value\", ...}", k);
        return;  // a curve with a bad key keeps its default whole
    }
    *static_cast<Curve*>(address) = Curve(std::move(keys));
}

void ValueReader::ReadGradient(void* address, const json& v) {
    if (!v.is_object()) {
        m_Context.Mismatch("gradient {\"colorKeys\", \"alphaKeys\"}", v);
        return;
    }
    m_Context.CheckKeys(v, {"colorKeys", "alphaKeys"});
    // The lists start as copies of the present keys, so a file with just "colorKeys" keeps the
    // alpha keys. Both are handed to SetKeys together, once neither can fail any more.
    const Gradient& current = *static_cast<Gradient*>(address);
    std::vector<GradientColorKey> colors = current.ColorKeys();
    std::vector<GradientAlphaKey> alphas = current.AlphaKeys();
    // A gradient with a bad key keeps its default whole.
    if (v.contains("colorKeys") && !ReadColorKeys(v["colorKeys"], colors)) return;
    if (v.contains("alphaKeys") && !ReadAlphaKeys(v["alphaKeys"], alphas)) return;
    static_cast<Gradient*>(address)->SetKeys(std::move(colors), std::move(alphas));
}

// On entry `colors` holds the old keys, which are dropped once the list proves to be an array.
// After a false result it may be partly filled, and ReadGradient then discards it.
bool ValueReader::ReadColorKeys(const json& list, std::vector<GradientColorKey>& colors) {
    ReadContext::Scope s(m_Context, "colorKeys");
    if (!list.is_array()) {
        m_Context.Mismatch("an array of {\"color\", \"time\"}", list);
        return false;
    }
    colors.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        ReadContext::Scope e(m_Context, i);
        const json& k = list[i];
        GradientColorKey key;
        // The order matters: `k` is const, and operator[] on a const object is undefined for a
        // missing key, so both contains tests come first. With both keys present, a size of 2
        // proves there is no third.
        if (!k.is_object() || !k.contains("color") || !k.contains("time") || k.size() != 2 ||
            !ReadColor(k["color"], key.color) || !IsFloat(k["time"])) {
            m_Context.Mismatch("{\"color\": colour, \"time\": number}", k);
            return false;
        }
        key.time = k["time"].get<float>();
        colors.push_back(key);
    }
    return true;
}

// Follows the same contract as ReadColorKeys: the list is replaced as a whole, and its contents
// are not to be used after a false result.
bool ValueReader::ReadAlphaKeys(const json& list, std::vector<GradientAlphaKey>& alphas) {
    ReadContext::Scope s(m_Context, "alphaKeys");
    if (!list.is_array()) {
        m_Context.Mismatch("an array of {\"alpha\", \"time\"}", list);
        return false;
    }
    alphas.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        ReadContext::Scope e(m_Context, i);
        const json& k = list[i];
        if (!k.is_object() || !k.contains("alpha") || !k.contains("time") || k.size() != 2 ||
            !IsFloat(k["alpha"]) || !IsFloat(k["time"])) {
            m_Context.Mismatch("{\"alpha\": number, \"time\": number}", k);
            return false;
        }
        alphas.push_back({k["alpha"].get<float>(), k["time"].get<float>()});
    }
    return true;
}

void ValueReader::ReadArray(const FieldType& t, void* address, const json& v, const FieldRange* range) {
    if (!v.is_array()) {
        m_Context.Mismatch("array", v);
        return;
    }
    // The file holds the whole list: elements start from their class defaults.
    t.resize(address, 0);
    // Growing from zero matters for records: a key left out of element 2 would otherwise show what
    // the old element 2 held. An element that fails to read stays in the list, so the length still
    // matches the file.
    t.resize(address, v.size());
    const FieldType& element = t.element();
    for (size_t i = 0; i < v.size(); ++i) {
        ReadContext::Scope s(m_Context, i);
        // Every element is held to the range declared on the array field itself.
        ReadValue(element, t.at(address, i), v[i], range);
    }
}

}  // namespace engine::detail
