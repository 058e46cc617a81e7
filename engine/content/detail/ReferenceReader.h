#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/detail/ContentStore.h"

namespace engine {
class GameObject;
class Object;
struct FieldType;
}  // namespace engine

namespace engine::detail {

class ObjectSpace;
class ReadContext;

// A content-relative file path from a JSON string, refused (one error line) when it leaves the
// root.
bool ReadContentPath(ReadContext& r, const nlohmann::json& p, std::string& path);

// True when the file loaded; otherwise false after one error line saying why (none when the
// file has reported its own problem).
bool CheckLoad(ReadContext& r, LoadStatus status, std::string_view what, const std::string& path);

// Reads references: {"object" | "asset" | "prefab": path, "component": type}, or null.
class ReferenceReader {
public:
    ReferenceReader(ReadContext& context, const ObjectSpace& objects) : m_Context(context), m_Objects(objects) {}

    // The target of a reference. False (after one error line, or silently when the target file
    // reported its own problem) when nothing fits; `out` is then left alone.
    bool Resolve(const nlohmann::json& v, Object*& out);
    // Sets a reference field, when the target fits its type.
    void Read(const FieldType& t, void* address, const nlohmann::json& v);

private:
    bool ResolveObject(const nlohmann::json& p, GameObject*& object);
    bool ResolveFile(const nlohmann::json& v, Object*& found, GameObject*& object);
    bool PickComponent(const nlohmann::json& c, GameObject* object, Object*& found);

    ReadContext& m_Context;
    const ObjectSpace& m_Objects;
};

}  // namespace engine::detail
