#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/content/ContentPath.h"
#include "engine/content/Primitives.h"
#include "engine/content/detail/ContentFiles.h"
#include "engine/content/detail/ContentStoreState.h"
#include "engine/content/detail/ReadContext.h"
#include "engine/core/Format.h"

namespace engine::detail {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Files nested deeper than this are refused: reading them (and building their objects) recurses
// once per level. Designer files stay far below it.
constexpr int kMaxNesting = 256;

// Parses `text`. An array or object that would open below the deepest level allowed is dropped
// unread (the parser passes the number of containers around it), so the document stays
// shallow, and `tooDeep` is set.
json ParseShallow(std::string_view text, bool& tooDeep) {
    tooDeep = false;
    const json::parser_callback_t limit = [&tooDeep](int depth, json::parse_event_t event, json&) {
        if (event != json::parse_event_t::object_start && event != json::parse_event_t::array_start) return true;
        if (depth < kMaxNesting) return true;
        tooDeep = true;
        return false;
    };
    return json::parse(text, limit);
}

// Strings longer than this (names, texts, paths, keys) are refused: each copy of a name or text
// would cost as much. The longest shipped one is under 100 bytes; 4 KiB leaves room for long
// interface texts.
constexpr size_t kMaxStringLength = 4096;

std::string TooLong(size_t length) {
    return Format("expected a string of at most {0} bytes, found one of {1}; it is dropped", kMaxStringLength, length);
}

// Reports and drops every string (value or key) longer than kMaxStringLength: an object loses
// the member, so the field keeps its default; an array element becomes "".
void DropLongStrings(ReadContext& r, json& node) {
    if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i) {
            ReadContext::Scope s(r, i);
            json& element = node[i];
            if (element.is_string() && element.get_ref<const std::string&>().size() > kMaxStringLength) {
                r.Problem(TooLong(element.get_ref<const std::string&>().size()));
                element = "";
            } else {
                DropLongStrings(r, element);
            }
        }
    } else if (node.is_object()) {
        for (auto it = node.begin(); it != node.end();) {
            const bool longKey = it.key().size() > kMaxStringLength;
            ReadContext::Scope s(r, longKey ? std::string_view("<key>") : std::string_view(it.key()));
            const size_t length = longKey ? it.key().size()
                                  : it->is_string() ? it->get_ref<const std::string&>().size()
                                                    : 0;
            if (length > kMaxStringLength) {
                r.Problem(TooLong(length));
                it = node.erase(it);
            } else {
                DropLongStrings(r, *it);
                ++it;
            }
        }
    }
}

}  // namespace

fs::path FullPath(std::string_view relative) { return fs::path(StoreState().root) / fs::path(std::string(relative)); }

bool FileExists(std::string_view relative) {
    std::error_code ec;
    return fs::is_regular_file(FullPath(relative), ec);
}

// ---- file types ----------------------------------------------------------------------------

bool IsBuiltinPath(std::string_view path) { return path.substr(0, Primitives::Folder.size()) == Primitives::Folder; }

bool HasModelExtension(std::string_view file) {
    const std::string ext = ContentPath::Extension(file);
    return ext == ".gltf" || ext == ".glb";
}

Content::FileLoader FileLoaderFor(std::string_view file) {
    const std::string ext = ContentPath::Extension(file);
    if (ext.empty()) return nullptr;
    const auto& loaders = FileLoaders();
    const auto it = loaders.find(ext);
    return it == loaders.end() ? nullptr : it->second;
}

bool IsAssetFile(std::string_view file) { return HasModelExtension(file) || FileLoaderFor(file); }

bool SplitModelPath(std::string_view path, std::string_view& file, std::string_view& mesh) {
    const size_t hash = path.find('#');
    file = path.substr(0, hash);
    mesh = hash == std::string_view::npos ? std::string_view() : path.substr(hash + 1);
    return HasModelExtension(file);
}

// ---- designer files ------------------------------------------------------------------------

bool ReadJson(const std::string& relative, json& out, bool checkStrings) {
    std::ifstream in(FullPath(relative), std::ios::binary);
    if (!in) {
        Report(relative, "$", "expected a readable file, found none");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    bool tooDeep = false;
    try {
        out = ParseShallow(text.view(), tooDeep);
    } catch (const json::exception& e) {
        // A file found too deep is refused for its depth, even when its syntax breaks further on.
        if (!tooDeep) {
            Report(relative, "$", Format("expected valid JSON ({0})", e.what()));
            return false;
        }
    }
    if (tooDeep) {
        Report(relative, "$", Format("expected arrays and objects nested at most {0} deep, found deeper", kMaxNesting));
        return false;
    }
    if (!out.is_object()) {
        Report(relative, "$", Format("expected a JSON object, found {0}", Describe(out)));
        return false;
    }
    if (checkStrings) {
        ReadContext r(relative);
        DropLongStrings(r, out);
    }
    return true;
}

const std::string& KindOf(const std::string& path) {
    ContentStoreState& s = StoreState();
    if (auto it = s.kinds.find(path); it != s.kinds.end()) return it->second;
    json doc;
    std::string kind;
    if (ReadJson(path, doc, false)) {  // the loader that reads the file next reports its strings
        if (doc.contains("kind") && doc["kind"].is_string() && !doc["kind"].get_ref<const std::string&>().empty()) {
            kind = doc["kind"].get<std::string>();
            if (kind == "asset" && doc.contains("type") && doc["type"].is_string()) {
                s.assetTypes[path] = doc["type"].get<std::string>();
            }
        } else {
            Report(path, "$.kind", Format("expected a file kind (scene, prefab, asset, material, sceneList), found {0}",
                                           doc.contains("kind") ? Describe(doc["kind"]) : "none"));
            kind.assign(1, '?');  // not = "?": g++ 12 warns falsely (-Wrestrict) about that assignment here
        }
    }
    return s.kinds[path] = kind;
}

// ---- folders -------------------------------------------------------------------------------

bool FindFolder(std::string_view folder, fs::path& out) {
    out = fs::path(StoreState().root);
    std::error_code ec;
    size_t start = 0;
    while (start < folder.size()) {
        size_t end = folder.find('/', start);
        if (end == std::string_view::npos) end = folder.size();
        const std::string segment(folder.substr(start, end - start));
        start = end + 1;
        if (segment.empty()) continue;
        if (fs::is_directory(out / segment, ec)) {
            out /= segment;
            continue;
        }
        bool found = false;
        for (const auto& entry : fs::directory_iterator(out, ec)) {
            if (entry.is_directory(ec) && ContentPath::Lower(entry.path().filename().string()) == ContentPath::Lower(segment)) {
                out = entry.path();
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    return fs::is_directory(out, ec);
}

std::vector<std::string> ListContentFiles(const fs::path& folder, bool assetFiles) {
    std::vector<std::string> files;
    std::error_code ec;
    const fs::path root(StoreState().root);
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const bool json = it->path().extension() == ".json";
        if (!json && !(assetFiles && IsAssetFile(it->path().filename().string()))) continue;
        files.push_back(fs::relative(it->path(), root, ec).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace engine::detail
