/*
 * Keeps one process-wide list of type records, looked up by a linear scan on the exact name; Add
 * either replaces the record of that name or appends a new one.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

std::vector<std::unique_ptr<TypeInfo>>& Types() {
    static std::vector<std::unique_ptr<TypeInfo>> types;
    return types;
}

}  // namespace

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    for (const auto& t : Types()) {
        if (t->name == name) return t.get();
    }
    return nullptr;
}

const std::vector<std::unique_ptr<TypeInfo>>& TypeRegistry::All() { return Types(); }

const TypeInfo& TypeRegistry::Add(TypeInfo info) {
    for (auto& t : Types()) {
        if (t->name == info.name) {
            // Registering twice is harmless (tests register per fixture); the newest wins.
            *t = std::move(info);
            return *t;
        }
    }
    // Each record has its own allocation, so references handed out earlier survive the vector
    // growing.
    Types().push_back(std::make_unique<TypeInfo>(std::move(info)));
    return *Types().back();
}

}  // namespace engine
