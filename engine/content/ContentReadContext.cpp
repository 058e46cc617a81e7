/*
 * Reports problems found in content files and holds the small checks that readers share. Every
 * message ends in Report, which counts it in the store state and logs one line with file, place
 * and text. CheckKeys only reports, so reading goes on; ReadName and CheckKind return false and
 * leave the decision to the caller.
 */
#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/content/ContentPath.h"
#include "engine/content/detail/ContentStoreState.h"
#include "engine/content/detail/ReadContext.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace engine::detail {

using nlohmann::json;

// Adds the closing full stop itself, so messages are passed without one.
void Report(std::string_view file, std::string_view path, std::string_view message) {
    ++StoreState().problems;
    Log::Error("{0}: {1}: {2}.", file, path, message);
}

std::string Describe(const json& value) {
    std::string text = value.dump();
    // A dump of 40 bytes stays whole; one of 41 becomes its first 37 and "...", again 40.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return Format("{0} {1}", value.type_name(), text);
}

void ReadContext::Problem(std::string_view message) const { Report(m_File, m_Path, message); }

void ReadContext::Mismatch(std::string_view expected, const json& found) const {
    Problem(Format("expected {0}, found {1}", expected, Describe(found)));
}

// Needs an object, since key() throws on iterators over other JSON values.
void ReadContext::CheckKeys(const json& node, std::initializer_list<std::string_view> allowed) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (std::find(allowed.begin(), allowed.end(), it.key()) != allowed.end()) continue;
        std::string list;
        for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
        Scope s(*this, it.key());
        Problem(Format("expected one of the keys {0}, found '{1}'", list, it.key()));
    }
}

bool ReadContext::ReadName(const json& value, std::string& out) {
    Scope s(*this, "name");
    if (!value.is_string()) {
        Mismatch("string", value);
        return false;
    }
    const std::string& name = value.get_ref<const std::string&>();
    if (ContentPath::HasControlCharacter(name)) {
        Problem("expected a name without control characters (a NUL, a line break, ...), found one with");
        return false;
    }
    // Written only on success, so the caller can keep a default name.
    out = name;
    return true;
}

bool ReadContext::CheckKind(const json& doc, std::string_view expected) {
    Scope s(*this, "kind");
    // Must come before doc["kind"]: operator[] on a const json needs the key to exist.
    if (!doc.contains("kind")) {
        Problem(Format("expected \"kind\": \"{0}\", found none", expected));
        return false;
    }
    const json& k = doc["kind"];
    if (!k.is_string() || k.get<std::string>() != expected) {
        Mismatch(Format("\"{0}\"", expected), k);
        return false;
    }
    return true;
}

}  // namespace engine::detail
