/*
 * Reads designer JSON, model files and registered formats into prefabs, assets and scenes, and
 * implements Content on top of one shared Store. The Content calls check the path and go through
 * LoadPrefabFile, LoadAssetFile or BuildSceneFile, which hand parsed JSON to a Reader. The Reader
 * builds objects first and fills their fields second, and a reference met in a field can load
 * another file recursively. The Store caches prefabs and assets, including files found broken, and
 * its loading set catches a prefab that contains itself. Initialize has to come before the loading
 * calls; it and Shutdown free what was loaded.
 */
#include <algorithm>
#include <cmath>
#include <cxxabi.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/content/Clone.h"
#include "engine/content/Content.h"
#include "engine/content/ContentPath.h"
#include "engine/content/EventBinding.h"
#include "engine/content/GltfLoader.h"
#include "engine/content/Material.h"
#include "engine/content/Primitives.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/Reflection.h"
#include "engine/content/TerrainData.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Missing and Cycle are left for the caller to report, because the caller knows who asked for the
// file. Failed means the file's own error line is already out, so callers stay quiet.
enum class LoadStatus { Ok, Missing, Cycle, Failed };

// State shared by the functions below. The maps are keyed by normalised path relative to the root,
// or by absolute path for assets loaded with LoadAssetFromFile. `prefabs` holds plain pointers to
// objects that `templates` owns, whereas `assets` owns its entries.
struct Store {
    std::string root;
    bool initialized = false;
    // Not cleared by Shutdown, because the scene provider stays registered; a second Initialize
    // must not add it again.
    bool providerInstalled = false;
    // What Resources::AddSource returned, or 0 while no source is installed.
    int resourceSource = 0;
    std::unique_ptr<Scene> templates;
    GameObject* holder = nullptr;  // inactive parent of every template, so templates stay inert
    std::map<std::string, GameObject*, std::less<>> prefabs;           // nullptr: could not be read
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets;  // nullptr: could not be read
    std::set<std::string, std::less<>> loading;                          // being read (cycle guard)
    std::map<std::string, std::string, std::less<>> kinds;               // "" when unreadable
    std::map<std::string, std::string, std::less<>> assetTypes;          // the "type" of asset files
    // Set to zero by Initialize alone, so it goes on counting across loads and validations.
    size_t problems = 0;
};

// A function-local static is built on first use, so a call made while other statics are being
// initialised still finds a constructed store.
Store& S() {
    static Store store;
    return store;
}

// Counts and logs in one step, so ValidateAll can measure problems by the change of the counter.
// The final full stop is added here, which is why messages are written without one.
void Report(std::string_view file, std::string_view path, std::string_view message) {
    ++S().problems;
    Log::Error("{0}: {1}: {2}.", file, path, message);
}

// Keeps error lines short: a text of more than 40 bytes is cut to 37 and given "...", which makes
// 40 again.
std::string Describe(const json& v) {
    std::string text = v.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return Format("{0} {1}", v.type_name(), text);
}

// On success __cxa_demangle returns a buffer from malloc that the caller must free. On failure it
// returns null, the raw name is used, and free(nullptr) does nothing.
std::string Demangle(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

// The tests run in order, so a transform is named as one even where it would also pass the
// component test.
const char* KindName(const Object* o) {
    if (!o) return "none";
    if (dynamic_cast<const GameObject*>(o)) return "an object";
    if (dynamic_cast<const Transform*>(o)) return "a transform";
    if (dynamic_cast<const Component*>(o)) return "a component";
    if (dynamic_cast<const Asset*>(o)) return "an asset";
    return "an object";
}

// Prefers the registered name, since that is the one content files use, and falls back on the C++
// name.
std::string TypeNameOf(const Object* o) {
    if (const TypeInfo* t = RegisteredTypeOf(o)) return t->name;
    return o ? Demangle(typeid(*o)) : "none";
}

// The name error lines use for a reference's target type.
std::string ExpectedTargetName(const FieldType& t) {
    if (!t.refTypeName.empty()) return std::string(t.refTypeName);
    if (t.refType) {
        for (const auto& info : TypeRegistry::All()) {
            // Compares the type_info objects and not their addresses, which the language does not
            // promise to be unique for one type.
            if (info->cppType && *info->cppType == *t.refType) return info->name;
        }
        return Demangle(*t.refType);
    }
    return "Object";
}

// If `relative` is an absolute path, fs::path's `/` drops the root and gives that path unchanged.
// LoadAssetFromFile depends on this.
fs::path FullPath(std::string_view relative) { return fs::path(S().root) / fs::path(std::string(relative)); }

// The error_code form does not throw for file-system errors. A file whose status cannot be read
// counts as absent.
bool FileExists(std::string_view relative) {
    std::error_code ec;
    return fs::is_regular_file(FullPath(relative), ec);
}

// Meshes named by path: "builtin/<Primitive>", or "<file>.gltf" / "<file>.glb" with an optional
// "#<mesh name>" (without it, the file's first mesh).
bool IsBuiltinPath(std::string_view path) { return path.substr(0, Primitives::Folder.size()) == Primitives::Folder; }

bool HasModelExtension(std::string_view file) {
    const std::string ext = ContentPath::Extension(file);
    return ext == ".gltf" || ext == ".glb";
}

// Readers of other file formats by lower-case extension (".wav"); kept across Initialize.
std::map<std::string, Content::FileLoader, std::less<>>& FileLoaders() {
    static std::map<std::string, Content::FileLoader, std::less<>> loaders;
    return loaders;
}

Content::FileLoader FileLoaderFor(std::string_view file) {
    const std::string ext = ContentPath::Extension(file);
    // A name without an extension has no format to look up.
    if (ext.empty()) return nullptr;
    const auto it = FileLoaders().find(ext);
    return it == FileLoaders().end() ? nullptr : it->second;
}

bool IsAssetFile(std::string_view file) { return HasModelExtension(file) || FileLoaderFor(file); }

// Splits "models/X.gltf#Name" into the file and the mesh name; false when it names no model file.
bool SplitModelPath(std::string_view path, std::string_view& file, std::string_view& mesh) {
    // "models/Car.gltf#Door" gives "models/Car.gltf" and "Door". Without a '#', find returns npos
    // and substr(0, npos) takes the whole path. Both results are views into `path` and must not
    // outlive it.
    const size_t hash = path.find('#');
    file = path.substr(0, hash);
    mesh = hash == std::string_view::npos ? std::string_view() : path.substr(hash + 1);
    return HasModelExtension(file);
}

// Files nested deeper than this are refused before they are parsed: reading them (and building
// their objects) recurses once per level. Designer files stay far below it.
constexpr size_t kMaxNesting = 256;

// The deepest nesting of arrays and objects in a JSON text, strings skipped.
size_t NestingDepth(std::string_view text) {
    // For [[1], {}] the depth goes 1, 2, 1, 2, so the result is 2. Bracket kinds are not matched
    // against each other here; malformed text is left for the parser to report.
    size_t depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the character after a backslash, so an escaped quote does not end the string
            // early and let brackets inside it be counted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Raises the depth before comparing, so a single pair of brackets counts as depth 1.
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// Reads and parses a file; one error line when it cannot.
bool ReadJson(const std::string& relative, json& out) {
    // Binary mode hands the bytes over as they are stored, without line-end translation on any
    // platform.
    std::ifstream in(FullPath(relative), std::ios::binary);
    if (!in) {
        Report(relative, "$", "expected a readable file, found none");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Measured on the raw text, so a document that is too deep is turned away before a tree of
    // that depth exists.
    if (NestingDepth(text.view()) > kMaxNesting) {
        Report(relative, "$", Format("expected arrays and objects nested at most {0} deep, found deeper", kMaxNesting));
        return false;
    }
    try {
        out = json::parse(text.str());
    } catch (const json::exception& e) {
        Report(relative, "$", Format("expected valid JSON ({0})", e.what()));
        return false;
    }
    // Callers look keys up in the document straight away, which needs an object at the top level.
    if (!out.is_object()) {
        Report(relative, "$", Format("expected a JSON object, found {0}", Describe(out)));
        return false;
    }
    return true;
}

// `toClone`: the caller copies the template (an instance), rather than refers to it.
LoadStatus LoadPrefabFile(const std::string& path, GameObject*& out, bool toClone = true);
// Both loaders are declared ahead because Reader resolves references through them, while they in
// turn read their files with a Reader.
LoadStatus LoadAssetFile(const std::string& path, Asset*& out);

// Reads one file's JSON into objects. Holds the file's name and the JSON path being read, so
// that every problem names both.
class Reader {
public:
    // Says where "object" paths are looked up: from one root in a prefab, or among the root
    // objects in a scene. None is for data assets and scene lists, which hold no objects.
    enum class Space { None, Prefab, Scene };

    // The path starts at "$", the document itself, and grows to forms such as
    // $.root.children[2].fields while reading.
    Reader(std::string file, Space space) : m_File(std::move(file)), m_Space(space), m_Path("$") {}

    const std::string& Path() const { return m_Path; }

    void Problem(std::string_view message) { Report(m_File, m_Path, message); }

    void Mismatch(std::string_view expected, const json& found) {
        Problem(Format("expected {0}, found {1}", expected, Describe(found)));
    }

    // Appends ".key" or "[i]" to the path for as long as it lives.
    class Scope {
    public:
        // Notes the length before appending, so the destructor can cut off exactly what this scope
        // added. This works while scopes end in the reverse order of their creation, as local
        // variables do.
        Scope(Reader& r, std::string_view key) : m_R(r), m_Length(r.m_Path.size()) {
            r.m_Path += '.';
            r.m_Path += key;
        }
        Scope(Reader& r, size_t index) : m_R(r), m_Length(r.m_Path.size()) {
            r.m_Path += '[';
            r.m_Path += std::to_string(index);
            r.m_Path += ']';
        }
        // Runs on early returns and on `continue` too, so the error branches need no path clean-up
        // of their own.
        ~Scope() { m_R.m_Path.resize(m_Length); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Reader& m_R;
        size_t m_Length;
    };

    // Reports every key of `node` that is not in `allowed`.
    void CheckKeys(const json& node, std::initializer_list<std::string_view> allowed) {
        // Unknown keys are reported and otherwise ignored. The caller goes on with the keys it
        // does know.
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (std::find(allowed.begin(), allowed.end(), it.key()) != allowed.end()) continue;
            std::string list;
            for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
            // Puts the unknown key itself on the path, so the error line points at it and not just
            // at the object around it.
            Scope s(*this, it.key());
            Problem(Format("expected one of the keys {0}, found '{1}'", list, it.key()));
        }
    }

    // ---- values --------------------------------------------------------------------------

    void ReadRecord(const ClassInfo& info, void* object, const json& node, std::string_view owner) {
        // The object is filled member by member, so one bad member does not stop the others. A
        // field the file does not mention is not touched and keeps its current value.
        if (!node.is_object()) {
            Mismatch("an object of fields", node);
            return;
        }
        for (auto it = node.begin(); it != node.end(); ++it) {
            Scope s(*this, it.key());
            void* address = nullptr;
            // Yields both the description of the field and, through `address`, where it lies
            // inside `object`.
            const FieldInfo* field = info.FindField(it.key(), object, &address);
            if (!field) {
                Problem(Format("expected a field of {0}, found '{1}'", owner, it.key()));
                continue;
            }
            // Reflection also lists run-time state. A file that tries to set it gets a message of
            // its own, different from the one for an unknown name.
            if (!field->designer) {
                Problem(Format("expected a designer field of {0}, found run-time state '{1}'", owner, it.key()));
                continue;
            }
            ReadValue(field->Type(), address, it.value());
        }
    }

    // Dispatches on the kind of field. The simple kinds write to `address` after the value has
    // passed its check, so a mismatch leaves the old value standing. Records, arrays and
    // references call back into this class and may recurse.
    void ReadValue(const FieldType& t, void* address, const json& v) {
        switch (t.kind) {
            case FieldKind::Bool:
                if (v.is_boolean()) *static_cast<bool*>(address) = v.get<bool>();
                else Mismatch("bool", v);
                break;
            case FieldKind::Int: ReadInt(t, address, v); break;
            case FieldKind::Float:
                // A double field takes finite values beyond the float range, such as 1e39, which a
                // float field refuses.
                if (IsFloat(v, t.isDouble)) t.setFloat(address, v.get<double>());
                else Mismatch("float", v);
                break;
            case FieldKind::String:
                if (v.is_string()) *t.text(address) = v.get<std::string>();
                else Mismatch("string", v);
                break;
            case FieldKind::Vec2: {
                float f[2];
                // Numbers must find exactly two elements; the field is assigned in one go after
                // both have passed.
                if (Numbers(v, f, 2, 2)) *static_cast<Vec2*>(address) = {f[0], f[1]};
                else Mismatch(t.name, v);
                break;
            }
            case FieldKind::Vec3: {
                Vec3 value;
                if (ReadVec3(v, value)) *static_cast<Vec3*>(address) = value;
                else Mismatch(t.name, v);
                break;
            }
            case FieldKind::Quat: {
                Vec3 euler;
                // Files hold three Euler angles for a rotation field, not the four quaternion
                // components.
                if (ReadVec3(v, euler)) *static_cast<Quat*>(address) = Quat::Euler(euler);
                else Mismatch(t.name, v);
                break;
            }
            case FieldKind::Color: {
                Color c;
                if (ReadColor(v, c)) *static_cast<Color*>(address) = c;
                else Mismatch(t.name, v);
                break;
            }
            case FieldKind::LayerMask:
                // Accepts both signed and unsigned spellings of a 32-bit mask: -1 and 4294967295
                // both set all 32 bits.
                if (v.is_number_integer() && v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                    v.get<int64_t>() <= std::numeric_limits<uint32_t>::max()) {
                    static_cast<LayerMask*>(address)->value = static_cast<uint32_t>(v.get<int64_t>());
                } else {
                    Mismatch(t.name, v);
                }
                break;
            case FieldKind::Curve: ReadCurve(address, v); break;
            case FieldKind::Gradient: ReadGradient(address, v); break;
            // Reads into the record in place, so members missing from the file keep what the
            // owner's defaults gave them.
            case FieldKind::Record: ReadRecord(t.record(), address, v, "the record"); break;
            case FieldKind::Array: ReadArray(t, address, v); break;
            case FieldKind::Reference: ReadReference(t, address, v); break;
            case FieldKind::Event: ReadEvent(t, address, v); break;
        }
    }

    void ReadInt(const FieldType& t, void* address, const json& v) {
        if (!v.is_number_integer()) {
            Mismatch(t.name, v);
            return;
        }
        // Checked before get<int64_t>, which would turn 9223372036854775808 and larger into a
        // negative number.
        if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            Mismatch("an int in range", v);
            return;
        }
        const int64_t value = v.get<int64_t>();
        // Kept so the field can be put back: the fit is tested by writing the value and reading it
        // again.
        const int64_t before = t.getInt(address);
        t.setInt(address, value);
        // Enums and flag sets take any bit pattern of their width; a plain integer must round-trip.
        const int64_t after = t.getInt(address);
        // If an 8-bit field reads 300 back as 44, the value does not fit. A 32-bit enum given
        // 4294967295 may read back as -1, which passes because the low 32 bits agree.
        const bool fits = after == value || (t.isEnum && value >= std::numeric_limits<int32_t>::min() &&
                                             value <= std::numeric_limits<uint32_t>::max() &&
                                             static_cast<int32_t>(after) == static_cast<int32_t>(value));
        // The extra test catches -1 in a plain unsigned field, where a 64-bit value could survive
        // the round trip and look as if it fitted.
        if (!fits || (t.isUnsigned && !t.isEnum && value < 0)) {
            t.setInt(address, before);
            Mismatch("an int in range", v);
        }
    }

    // A number a float holds: finite and within the float range (1e39 would read as infinity).
    static bool IsFloat(const json& v, bool isDouble = false) {
        if (!v.is_number()) return false;
        const double d = v.get<double>();
        // isfinite covers doubles; the second test keeps values that are finite as a double but
        // too large for a float out of float fields.
        return std::isfinite(d) && (isDouble || std::fabs(d) <= std::numeric_limits<float>::max());
    }

    static bool Numbers(const json& v, float* out, size_t minCount, size_t maxCount) {
        // An array of the wrong length is refused before the loop, so `out` needs room for just
        // `maxCount` values. With minCount 3 and maxCount 4, both [1, 0, 0] and [1, 0, 0, 0.5]
        // pass.
        if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
        for (size_t i = 0; i < v.size(); ++i) {
            if (!IsFloat(v[i])) return false;
            // A failure further on leaves the earlier elements written, so callers must ignore the
            // buffer when the result is false.
            out[i] = v[i].get<float>();
        }
        return true;
    }

    // Goes through a local array, so `out` changes only when all three numbers are good.
    static bool ReadVec3(const json& v, Vec3& out) {
        float f[3];
        if (!Numbers(v, f, 3, 3)) return false;
        out = {f[0], f[1], f[2]};
        return true;
    }

    static bool ReadColor(const json& v, Color& out) {
        // A string is taken as a hex colour, and FromHex decides whether it is valid.
        if (v.is_string()) return Color::FromHex(v.get<std::string>(), out);
        // The last entry is the alpha used when the file gives three numbers: [1, 0, 0] becomes
        // opaque red.
        float f[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        if (!Numbers(v, f, 3, 4)) return false;
        out = {f[0], f[1], f[2], f[3]};
        return true;
    }

    void ReadCurve(void* address, const json& v) {
        if (!v.is_array()) {
            Mismatch("curve (array of keys)", v);
            return;
        }
        // Keys are gathered here and become the field's curve after the last one has been read.
        std::vector<Keyframe> keys;
        for (size_t i = 0; i < v.size(); ++i) {
            Scope s(*this, i);
            const json& k = v[i];
            // Zeros stand in for tangents the file leaves out, so [0, 1] means time 0, value 1 and
            // two flat tangents.
            float f[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            if (Numbers(k, f, 2, 4)) {
                keys.emplace_back(f[0], f[1], f[2], f[3]);
                continue;
            }
            // Second spelling of a key. An array with a wrong length or a bad number also arrives
            // here, is no object, and falls through to the error below.
            if (k.is_object() && k.contains("time") && k.contains("value")) {
                Keyframe key;
                bool ok = true;
                for (auto it = k.begin(); it != k.end(); ++it) {
                    // Maps each member name to the field it fills. An unknown name gives null and
                    // rejects the key, so a misspelt "inTangnt" is not silently dropped.
                    float* target = it.key() == "time"         ? &key.time
                                    : it.key() == "value"      ? &key.value
                                    : it.key() == "inTangent"  ? &key.inTangent
                                    : it.key() == "outTangent" ? &key.outTangent
                                                               : nullptr;
                    if (!target || !IsFloat(it.value())) {
                        ok = false;
                        break;
                    }
                    *target = it.value().get<float>();
                }
                if (ok) {
                    keys.push_back(key);
                    continue;
                }
            }
            Mismatch("a key [time, value, inTangent, outTangent] or {\"time\", \"value\", ...}", k);
            return;  // a curve with a bad key keeps its default whole
        }
        *static_cast<Curve*>(address) = Curve(std::move(keys));
    }

    void ReadGradient(void* address, const json& v) {
        if (!v.is_object()) {
            Mismatch("gradient {\"colorKeys\", \"alphaKeys\"}", v);
            return;
        }
        CheckKeys(v, {"colorKeys", "alphaKeys"});
        // Works on copies of the current keys. A file that gives just "colorKeys" therefore keeps
        // the alpha keys the field already had.
        Gradient current = *static_cast<Gradient*>(address);
        std::vector<GradientColorKey> colors = current.ColorKeys();
        std::vector<GradientAlphaKey> alphas = current.AlphaKeys();
        if (v.contains("colorKeys")) {
            Scope s(*this, "colorKeys");
            const json& list = v["colorKeys"];
            if (!list.is_array()) {
                Mismatch("an array of {\"color\", \"time\"}", list);
                return;
            }
            // A list in the file replaces the old keys altogether; the two are not merged.
            colors.clear();
            for (size_t i = 0; i < list.size(); ++i) {
                Scope e(*this, i);
                const json& k = list[i];
                GradientColorKey key;
                // The size test rejects extra members: with "color" and "time" both present, a
                // size of 2 leaves room for nothing else. The `||` chain also keeps k["color"]
                // from being read before it is known to exist.
                if (!k.is_object() || !k.contains("color") || !k.contains("time") || k.size() != 2 ||
                    !ReadColor(k["color"], key.color) || !IsFloat(k["time"])) {
                    Mismatch("{\"color\": colour, \"time\": number}", k);
                    // Returning before SetKeys leaves the field's gradient as it was, even if
                    // earlier keys were good.
                    return;
                }
                key.time = k["time"].get<float>();
                colors.push_back(key);
            }
        }
        if (v.contains("alphaKeys")) {
            Scope s(*this, "alphaKeys");
            const json& list = v["alphaKeys"];
            if (!list.is_array()) {
                Mismatch("an array of {\"alpha\", \"time\"}", list);
                return;
            }
            // Same rule as for colours: the list given here takes the place of the old alpha keys.
            alphas.clear();
            for (size_t i = 0; i < list.size(); ++i) {
                Scope e(*this, i);
                const json& k = list[i];
                if (!k.is_object() || !k.contains("alpha") || !k.contains("time") || k.size() != 2 ||
                    !IsFloat(k["alpha"]) || !IsFloat(k["time"])) {
                    Mismatch("{\"alpha\": number, \"time\": number}", k);
                    return;
                }
                alphas.push_back({k["alpha"].get<float>(), k["time"].get<float>()});
            }
        }
        // The single write to the field, reached when every key in both lists has passed.
        static_cast<Gradient*>(address)->SetKeys(std::move(colors), std::move(alphas));
    }

    void ReadArray(const FieldType& t, void* address, const json& v) {
        if (!v.is_array()) {
            Mismatch("array", v);
            return;
        }
        // The file holds the whole list: elements start from their class defaults.
        t.resize(address, 0);
        // The list reaches its full size before any element is read, so addresses from `at` are
        // not moved by later growth. An empty array in the file leaves an empty list.
        t.resize(address, v.size());
        const FieldType& element = t.element();
        for (size_t i = 0; i < v.size(); ++i) {
            Scope s(*this, i);
            // A bad element is reported and keeps its default. It still takes up its place, so
            // later elements keep their indices.
            ReadValue(element, t.at(address, i), v[i]);
        }
    }

    // ---- references ----------------------------------------------------------------------

    // Resolves {"object"|"asset"|"prefab": path, "component": type}. Returns false (after one
    // error line, or silently when the target file reported its own problem) when nothing
    // fits; `out` is then left alone.
    bool ResolveReference(const json& v, Object*& out) {
        if (!v.is_object()) {
            Mismatch("a reference {\"object\" | \"asset\" | \"prefab\": path} or null", v);
            return false;
        }
        CheckKeys(v, {"object", "asset", "prefab", "component"});
        // Counts how many of the three forms are present: {} gives 0 and a reference with both
        // "object" and "asset" gives 2, and both are refused.
        const int forms = int(v.contains("object")) + int(v.contains("asset")) + int(v.contains("prefab"));
        if (forms != 1) {
            Mismatch("exactly one of \"object\", \"asset\" or \"prefab\"", v);
            return false;
        }
        Object* found = nullptr;
        // Set for "object" and "prefab" references and left null for assets. The "component" step
        // below uses it to tell them apart.
        GameObject* object = nullptr;
        if (v.contains("object")) {
            Scope s(*this, "object");
            const json& p = v["object"];
            if (!p.is_string()) {
                Mismatch("a path of object names", p);
                return false;
            }
            // Tells the designer why the lookup cannot work, where a plain "found none" would
            // suggest a misspelt path.
            if (m_Space == Space::None) {
                Problem("expected an \"asset\" or \"prefab\" reference: a data asset holds no objects");
                return false;
            }
            // Needs the objects of the file to exist already, which is why fields are read in the
            // second pass.
            object = Resolve(p.get<std::string>());
            if (!object) {
                Problem(Format("expected an object at path '{0}', found none", p.get<std::string>()));
                return false;
            }
            found = object;
        } else {
            const bool isAsset = v.contains("asset");
            Scope s(*this, isAsset ? "asset" : "prefab");
            const json& p = v[isAsset ? "asset" : "prefab"];
            std::string path;
            // The normalised path is what the caches are keyed by, so different spellings of one
            // path share an entry where Normalize gives the same result.
            if (!ContentFile(p, path)) return false;
            if (isAsset) {
                Asset* asset = nullptr;
                const LoadStatus status = LoadAssetFile(path, asset);
                if (!CheckStatus(status, "asset", path)) return false;
                found = asset;
            } else {
                // Passes false for `toClone`: the reference points at the template itself, so a
                // prefab whose fields are still being set is acceptable.
                const LoadStatus status = LoadPrefabFile(path, object, false);
                if (!CheckStatus(status, "prefab", path)) return false;
                found = object;
            }
        }
        if (v.contains("component")) {
            Scope s(*this, "component");
            const json& c = v["component"];
            if (!object) {
                Problem("expected no \"component\": only objects and prefabs have components");
                return false;
            }
            if (!c.is_string()) {
                Mismatch("a component type name", c);
                return false;
            }
            const std::string name = c.get<std::string>();
            const TypeInfo* type = TypeRegistry::Find(name);
            if (!type) {
                Problem(Format("expected a registered component type, found '{0}'", name));
                return false;
            }
            // The component takes the object's place as the result. The first match in the
            // object's component list wins, and a base type name matches derived components too.
            found = nullptr;
            for (const auto& component : object->GetComponentList()) {
                if (type->isInstance(component.get())) {
                    found = component.get();
                    break;
                }
            }
            if (!found) {
                Problem(Format("expected a {0} component on '{1}', found none", name, object->GetName()));
                return false;
            }
        }
        // Assigned at the very end, so the error returns above leave the caller's value untouched.
        out = found;
        return true;
    }

    // A content-relative file path from a JSON string, refused when it leaves the root.
    bool ContentFile(const json& p, std::string& path) {
        if (!p.is_string()) {
            Mismatch("a file path relative to the content root", p);
            return false;
        }
        std::string problem;
        // Normalize writes the cleaned path to `path` or explains the refusal in `problem`.
        if (!ContentPath::Normalize(p.get<std::string>(), path, problem)) {
            Problem(Format("expected a path inside the content root: {0}", problem));
            return false;
        }
        return true;
    }

    // Turns a loader's status into at most one error line at the place that refers to the file.
    // The result is true for Ok alone.
    bool CheckStatus(LoadStatus status, std::string_view what, const std::string& path) {
        switch (status) {
            case LoadStatus::Ok: return true;
            case LoadStatus::Missing:
                // A built-in mesh has no file, so the message lists the valid names instead of
                // naming a missing file.
                if (IsBuiltinPath(path)) {
                    Problem(Format("expected a built-in mesh ({0}), found '{1}'", Primitives::NameList(),
                                   path.substr(Primitives::Folder.size())));
                } else {
                    Problem(Format("expected the {0} file '{1}', found none", what, path));
                }
                return false;
            case LoadStatus::Cycle:
                Problem(Format("expected a {0} that does not contain itself, but '{1}' is being read", what, path));
                return false;
            case LoadStatus::Failed: return false;  // that file has reported its own problem
        }
        // Reached only with a value outside the enum, since each enumerator returns above.
        return false;
    }

    static bool Accepts(const FieldType& t, const Object* o) {
        if (!o) return false;
        // A typed reference brings its own test. The registry is asked only for fields that know
        // their target type by name alone.
        if (t.accepts) return t.accepts(o);
        if (!t.refTypeName.empty()) {
            const TypeInfo* type = TypeRegistry::Find(t.refTypeName);
            // A name that is not registered accepts nothing, so ReadReference checks for that case
            // first and reports it in its own words.
            return type && type->isInstance(o);
        }
        // With neither a test nor a type name, the field takes any object that is not null.
        return true;
    }

    void ReadReference(const FieldType& t, void* address, const json& v) {
        // An explicit null clears the field, whereas leaving the key out of the file keeps the
        // default.
        if (v.is_null()) {
            t.setRef(address, nullptr);
            return;
        }
        Object* found = nullptr;
        // The problem has been reported by now, so the field just keeps its old value.
        if (!ResolveReference(v, found)) return;
        // Null when an asset or a component was named; the conversions below then do not apply.
        auto* object = dynamic_cast<GameObject*>(found);
        // An object reference given for a transform or a component field means "its transform" or
        // "its first component that fits".
        if (object && t.refTarget == RefTarget::Transform) {
            found = object->GetTransform();
        } else if (object && (t.refTarget == RefTarget::Component || (t.refTarget == RefTarget::Any && !t.accepts)) &&
                   !Accepts(t, object)) {
            // Runs when the object itself does not fit. If no component fits either, `found` is
            // still the object and the check further down reports it.
            for (const auto& component : object->GetComponentList()) {
                if (Accepts(t, component.get())) {
                    found = component.get();
                    break;
                }
            }
        }
        // Comes before Accepts, which would also say no and make the error blame the referenced
        // object instead of the unregistered type.
        if (!t.accepts && !t.refTypeName.empty() && !TypeRegistry::Find(t.refTypeName)) {
            Problem(Format("expected a reference to {0}, but no type of that name is registered", t.refTypeName));
            return;
        }
        if (!Accepts(t, found)) {
            Problem(Format("expected a reference to {0}, found {1} '{2}' ({3})", ExpectedTargetName(t), KindName(found),
                           found->GetName(), TypeNameOf(found)));
            return;
        }
        t.setRef(address, found);
    }

    void ReadEvent(const FieldType& t, void* address, const json& v) {
        if (!v.is_array()) {
            Mismatch("event (array of {\"target\", \"method\", \"arg\"})", v);
            return;
        }
        // Good calls gather here and replace the field's list at the end. A value that is not an
        // array returns earlier and leaves the list alone.
        std::vector<PersistentCall> calls;
        for (size_t i = 0; i < v.size(); ++i) {
            Scope s(*this, i);
            const json& c = v[i];
            if (!c.is_object()) {
                Mismatch("a call {\"target\", \"method\", \"arg\"}", c);
                // Skips this call alone; the remaining elements are still read.
                continue;
            }
            CheckKeys(c, {"target", "method", "arg"});
            if (!c.contains("target") || !c.contains("method") || !c["method"].is_string()) {
                Mismatch("a call with a \"target\" reference and a \"method\" name", c);
                continue;
            }
            Object* target = nullptr;
            {
                Scope st(*this, "target");
                if (!ResolveReference(c["target"], target)) continue;
            }
            PersistentCall call;
            // Stays None without an "arg", so the binding knows that the file offers no fixed
            // value.
            EventArgument given = EventArgument::None;
            if (c.contains("arg")) {
                Scope sa(*this, "arg");
                const json& a = c["arg"];
                if (a.is_boolean()) {
                    given = EventArgument::Bool;
                    call.boolArgument = a.get<bool>();
                } else if (a.is_number_integer() &&
                           (a.is_number_unsigned() ? a.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                                                   : a.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                                         a.get<int64_t>() <= std::numeric_limits<int>::max())) {
                    given = EventArgument::Int;
                    call.intArgument = a.get<int>();
                } else if (a.is_number_float() && IsFloat(a)) {
                    given = EventArgument::Float;
                    call.floatArgument = a.get<float>();
                } else if (a.is_string()) {
                    given = EventArgument::String;
                    call.stringArgument = std::make_shared<const std::string>(a.get<std::string>());
                } else {
                    Mismatch("a bool, int, float or string argument", a);
                    continue;
                }
            }
            std::string problem;
            Scope sm(*this, "method");
            // Needs the target, the payload type and the kind of argument together to pick a
            // method, so it runs after all three are known.
            EventBinding binding = BindEventMethod(target, c["method"].get<std::string>(), t.payload, given, problem);
            if (!binding.method) {
                Problem(Format("expected a method that fits: {0}", problem));
                continue;
            }
            // Target and argument mode are taken from the binding, not from the file, because the
            // binding settles what the call will really use.
            call.target = Ref<Object>(binding.target);
            call.method = binding.method;
            call.argument = binding.argument;
            // Runs last because it works on the call with the chosen argument mode and the kind of
            // value read from the file both in place.
            ConvertFixedArgument(call, given);
            calls.push_back(std::move(call));
        }
        // Calls keep their file order, and an empty array removes the calls the field had by
        // default.
        t.event(address)->PersistentCalls() = std::move(calls);
    }

    // ---- objects -------------------------------------------------------------------------

    // First pass: the hierarchy, its components and the template instances, fields untouched.
    GameObject* BuildObject(const json& node, Scene& scene, Transform* parent) {
        if (!node.is_object()) {
            Mismatch("an object {\"name\", \"components\", \"children\", ...}", node);
            return nullptr;
        }
        // Presence of the key makes the node an instance. If its value turns out to be bad, the
        // node is dropped and no plain object takes its place.
        const bool instance = node.contains("prefab");
        CheckKeys(node, {"name", "active", "layer", "position", "rotation", "scale", "components", "children",
                         "prefab", "overrides"});
        GameObject* go = nullptr;
        if (instance) {
            Scope s(*this, "prefab");
            std::string path;
            if (!ContentFile(node["prefab"], path)) return nullptr;
            GameObject* prefab = nullptr;
            // `toClone` keeps its default of true here, so a template placed somewhere inside
            // itself comes back as Cycle instead of recursing without end.
            if (!CheckStatus(LoadPrefabFile(path, prefab), "prefab", path)) return nullptr;
            CloneMap map;
            // Copies the template into the target scene under `parent`. No world position or
            // rotation is passed, because the file's placement is local and ReadPlacement sets it
            // below.
            go = CloneHierarchy(prefab, &scene, parent, nullptr, nullptr, map);
            if (!go) return nullptr;
        } else {
            // The name an object has when the file gives none or gives one that is not a string.
            std::string name = "GameObject";
            if (node.contains("name")) {
                Scope s(*this, "name");
                if (node["name"].is_string()) name = node["name"].get<std::string>();
                else Mismatch("string", node["name"]);
            }
            go = scene.CreateGameObject(std::move(name));
            if (parent) go->GetTransform()->SetParent(parent, false);
        }
        // An instance already has its template's name, so it is renamed only when the node asks
        // for it.
        if (instance && node.contains("name")) {
            Scope s(*this, "name");
            if (node["name"].is_string()) go->SetName(node["name"].get<std::string>());
            else Mismatch("string", node["name"]);
        }
        // After cloning or creation and parenting, so the local values count against the final
        // parent, and on an instance they replace the template's.
        ReadPlacement(node, go);
        // On an instance these components are added to the ones copied from the template; changing
        // a copied one takes an override.
        if (node.contains("components")) {
            Scope s(*this, "components");
            const json& list = node["components"];
            if (!list.is_array()) {
                Mismatch("array of components", list);
            } else {
                for (size_t i = 0; i < list.size(); ++i) {
                    Scope e(*this, i);
                    // Creates the component now but queues its fields, since they may refer to
                    // objects that have not been built yet.
                    BuildComponent(list[i], go);
                }
            }
        }
        if (node.contains("children")) {
            Scope s(*this, "children");
            const json& list = node["children"];
            if (!list.is_array()) {
                Mismatch("array of objects", list);
            } else {
                for (size_t i = 0; i < list.size(); ++i) {
                    Scope e(*this, i);
                    // The result is not needed: a bad child has been reported and is left out, and
                    // its parent and siblings stay.
                    BuildObject(list[i], scene, go->GetTransform());
                }
            }
        }
        if (node.contains("overrides")) {
            Scope s(*this, "overrides");
            if (!instance) Problem("expected \"overrides\" only on a template instance (with \"prefab\")");
            else m_Overrides.push_back({go, &node["overrides"], m_Path});
        }
        return go;
    }

    // "active", "layer" and the local placement of an object or override.
    void ReadPlacement(const json& node, GameObject* go) {
        // Each member is optional, and one that is missing or wrong leaves the object's present
        // value. That lets the same code serve new objects, instances and overrides.
        if (node.contains("active")) {
            Scope s(*this, "active");
            if (node["active"].is_boolean()) go->SetActive(node["active"].get<bool>());
            else Mismatch("bool", node["active"]);
        }
        if (node.contains("layer")) {
            Scope s(*this, "layer");
            const json& l = node["layer"];
            // The range is checked on the 64-bit value before narrowing to int, so a large number
            // cannot wrap into 0-31.
            if (l.is_number_integer() && l.get<int64_t>() >= 0 && l.get<int64_t>() <= 31) {
                go->SetLayer(l.get<int>());
            } else {
                Mismatch("a layer 0-31", l);
            }
        }
        Transform* t = go->GetTransform();
        // Shared by the three reads below. ReadVec3 writes to it only on success, and a failed
        // read is not used.
        Vec3 v;
        if (node.contains("position")) {
            Scope s(*this, "position");
            if (ReadVec3(node["position"], v)) t->SetLocalPosition(v);
            else Mismatch("Vec3 [x, y, z]", node["position"]);
        }
        if (node.contains("rotation")) {
            Scope s(*this, "rotation");
            if (ReadVec3(node["rotation"], v)) t->SetLocalRotation(Quat::Euler(v));
            else Mismatch("rotation [x, y, z] in degrees", node["rotation"]);
        }
        if (node.contains("scale")) {
            Scope s(*this, "scale");
            if (ReadVec3(node["scale"], v)) t->SetLocalScale(v);
            else Mismatch("Vec3 [x, y, z]", node["scale"]);
        }
    }

    void BuildComponent(const json& node, GameObject* go) {
        if (!node.is_object()) {
            Mismatch("a component {\"type\", \"enabled\", \"fields\"}", node);
            return;
        }
        // Extra keys are reported here, and the component is still built from the ones that are
        // known.
        CheckKeys(node, {"type", "enabled", "fields"});
        if (!node.contains("type") || !node["type"].is_string()) {
            Mismatch("a component with a \"type\" name", node);
            return;
        }
        const std::string name = node["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(name);
        {
            Scope s(*this, "type");
            if (!type) {
                Problem(Format("expected a registered component type, found '{0}'", name));
                return;
            }
            // An object brings its own transform, so this type is refused although the registry
            // knows it.
            if (name == "Transform") {
                Problem("expected another component: the transform is set by position, rotation and scale");
                return;
            }
            if (!type->create) {
                Problem(Format("expected a component type that can be created, found '{0}' (an asset or abstract "
                               "type)",
                               name));
                return;
            }
        }
        std::unique_ptr<Component> made = type->create();
        // Taken before ownership moves to the object. The queue needs the pointer later and owns
        // nothing.
        Component* component = made.get();
        if (node.contains("enabled")) {
            Scope s(*this, "enabled");
            auto* behaviour = dynamic_cast<Behaviour*>(component);
            if (!node["enabled"].is_boolean()) Mismatch("bool", node["enabled"]);
            else if (!behaviour) Problem(Format("expected no \"enabled\": {0} cannot be switched off", name));
            else behaviour->SetEnabled(node["enabled"].get<bool>());
        }
        go->AddComponent(std::move(made));
        if (node.contains("fields")) {
            Scope s(*this, "fields");
            // The type is stored along with the component to save a second registry lookup in
            // ApplyFields.
            m_Components.push_back({component, type, &node["fields"], m_Path});
        } else {
            // Queued without fields so that the component still gets its RunAfterLoad call.
            m_Components.push_back({component, type, nullptr, {}});
        }
    }

    // Second pass: fields and overrides, once every object of the file exists, so references may
    // point forwards.
    void ApplyFields() {
        // Follows the order in which the first pass met the components: an object's own before
        // those of its children.
        for (const PendingComponent& p : m_Components) {
            // Skips components that were destroyed between the two passes.
            if (!p.component->IsAlive()) continue;
            if (p.fields) {
                // Restores the path saved in the first pass, so errors name the place in the file
                // although the tree walk is long over.
                m_Path = p.path;
                ReadComponentFields(p.component, p.type, *p.fields);
            }
            // Called once this component's fields are set. Components further down the queue have
            // not been filled yet, so the step cannot count on their values.
            if (const ClassInfo* info = p.type->reflection) info->RunAfterLoad(info->FromObject(p.component));
        }
        // Runs after all component fields, so an override has the last word on a component it
        // shares with the list above.
        for (const PendingOverrides& p : m_Overrides) {
            m_Path = p.path;
            ApplyOverrides(p.instance, *p.overrides);
        }
        // Back to the document root, so that problems reported later do not carry the last
        // component's path.
        m_Path = "$";
    }

    void ReadComponentFields(Component* component, const TypeInfo* type, const json& fields) {
        const ClassInfo* info = type->reflection;
        if (!info) {
            if (!fields.is_object()) {
                Mismatch("an object of fields", fields);
                return;
            }
            // The type declares no fields, so whatever the file offers is reported key by key. An
            // empty object passes without a word.
            for (auto it = fields.begin(); it != fields.end(); ++it) {
                Scope s(*this, it.key());
                Problem(Format("expected a field of {0}, found '{1}' ({0} declares no fields)", type->name, it.key()));
            }
            return;
        }
        ReadRecord(*info, info->FromObject(component), fields, type->name);
    }

    // Entries are applied in list order, so a later one overwrites an earlier one that sets the
    // same value.
    void ApplyOverrides(GameObject* instance, const json& list) {
        if (!list.is_array()) {
            Mismatch("array of overrides", list);
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            Scope e(*this, i);
            const json& o = list[i];
            if (!o.is_object()) {
                Mismatch("an override {\"path\", \"component\", \"fields\", ...}", o);
                continue;
            }
            CheckKeys(o, {"path", "component", "index", "active", "layer", "position", "rotation", "scale", "fields"});
            // Stays empty when the entry has no "path", and Walk then returns the instance itself.
            std::string path;
            if (o.contains("path")) {
                Scope s(*this, "path");
                if (!o["path"].is_string()) {
                    Mismatch("a path of object names inside the instance", o["path"]);
                    continue;
                }
                path = o["path"].get<std::string>();
            }
            // Searches the finished instance, so children added by the node itself can be reached
            // as well as those of the template.
            GameObject* target = Walk(instance, path);
            if (!target) {
                Scope s(*this, "path");
                Problem(Format("expected an object at path '{0}' inside the instance, found none", path));
                continue;
            }
            // Applies to the target object whether or not a component is named, and stays in
            // effect if the component lookup below fails.
            ReadPlacement(o, target);
            if (!o.contains("component")) {
                if (o.contains("fields")) {
                    Scope s(*this, "fields");
                    Problem("expected a \"component\" naming whose fields these are");
                }
                // Without a component the entry is complete: it has changed activity, layer or
                // placement at most.
                continue;
            }
            int64_t index = 0;
            if (o.contains("index")) {
                Scope s(*this, "index");
                const json& n = o["index"];
                if (!n.is_number_integer() || n.get<int64_t>() < 0) {
                    Mismatch("an index >= 0", n);
                    continue;  // not the first one instead
                }
                index = n.get<int64_t>();
            }
            Component* component = nullptr;
            const TypeInfo* type = nullptr;
            {
                Scope s(*this, "component");
                const json& c = o["component"];
                if (!c.is_string()) {
                    Mismatch("a component type name", c);
                    continue;
                }
                type = TypeRegistry::Find(c.get<std::string>());
                if (!type) {
                    Problem(Format("expected a registered component type, found '{0}'", c.get<std::string>()));
                    continue;
                }
                for (const auto& owned : target->GetComponentList()) {
                    // The index drops only on components of the right type. For index 1 the first
                    // match compares 1 and the second compares 0, so the second one is taken.
                    if (type->isInstance(owned.get()) && index-- == 0) {
                        component = owned.get();
                        break;
                    }
                }
                if (!component) {
                    // Also reported when components of the type exist but fewer than the index
                    // asks for.
                    Problem(Format("expected a {0} component on '{1}', found none", type->name, target->GetName()));
                    continue;
                }
            }
            // The exact class's fields, even when the override names a base type.
            const TypeInfo* exact = RegisteredTypeOf(component);
            // A component whose class has no registered type yields null, and its fields are then
            // left alone.
            if (o.contains("fields") && exact) {
                Scope s(*this, "fields");
                ReadComponentFields(component, exact, o["fields"]);
                // Run again after the override, so anything derived from the fields is worked out
                // from their final values.
                if (const ClassInfo* info = exact->reflection) info->RunAfterLoad(info->FromObject(component));
            }
        }
    }

    // ---- paths ---------------------------------------------------------------------------

    void SetPrefabRoot(GameObject* root) { m_PrefabRoot = root; }
    // Roots have to be added before ApplyFields, or object references in the scene would find
    // nothing.
    void AddSceneRoot(GameObject* root) { m_SceneRoots.push_back(root); }

    // An object of this file by path: in a prefab, relative to its root ("" is the root); in a
    // scene, starting with a root object's name. "Name[2]" is the third sibling of that name.
    GameObject* Resolve(std::string_view path) const {
        // A prefab path leaves its root out: "Arm/Hand" starts at the root's children.
        if (m_Space == Space::Prefab) return Walk(m_PrefabRoot, path);
        if (m_Space != Space::Scene) return nullptr;
        // "Player/Arm/Hand" splits into the root name "Player" and the rest "Arm/Hand". Without a
        // slash the whole path is the root name, and Walk gets an empty rest and returns that
        // root.
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        GameObject* root = Pick(m_SceneRoots, first);
        return root ? Walk(root, rest) : nullptr;
    }

    static GameObject* Walk(GameObject* from, std::string_view path) {
        // Goes down one child per segment and stops at the first that is not found. A null start
        // gives null.
        GameObject* at = from;
        size_t start = 0;
        while (at && start < path.size()) {
            size_t end = path.find('/', start);
            if (end == std::string_view::npos) end = path.size();
            std::string_view segment = path.substr(start, end - start);
            start = end + 1;
            // Empty segments and "." stay at the same object, so "Arm//Hand" and "./Arm/Hand" both
            // mean "Arm/Hand". There is no way up: ".." is looked up as an ordinary name.
            if (segment.empty() || segment == ".") continue;
            GameObject* parent = at;
            // The lambda captures the parent by value in `parent`, because `at` is being
            // reassigned by this very statement.
            at = Pick(parent->GetChildCount(), [parent](size_t i) { return parent->GetChildObject(i); }, segment);
        }
        return at;
    }

    // Lets root objects in a vector follow the same naming rules as children reached through a
    // Transform's object.
    static GameObject* Pick(const std::vector<GameObject*>& candidates, std::string_view segment) {
        return Pick(candidates.size(), [&candidates](size_t i) { return candidates[i]; }, segment);
    }

    // The candidate named by `segment`: "Name", or "Name[n]" for the n-th (from 0) of that name.
    template <class At>
    static GameObject* Pick(size_t count, At at, std::string_view segment) {
        // The segment counts as a plain name until a valid index is found at its end.
        std::string_view name = segment;
        size_t index = 0;
        if (!segment.empty() && segment.back() == ']') {
            const size_t open = segment.rfind('[');
            if (open != std::string_view::npos) {
                // Takes what lies between the brackets. In "Wheel[12]", of size 9 with '[' at 5,
                // it starts at 6 and takes 9 - 5 - 2 = 2 characters.
                std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
                // At most six digits keeps stoul well within range. Anything else in the brackets,
                // or nothing, leaves the segment as a literal name, so "Door[left]" can be found
                // as it is written.
                if (!digits.empty() && digits.size() <= 6 &&
                    std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
                    // Only the last bracket pair is read as an index, so an object really named
                    // "Wheel[2]" is reached with "Wheel[2][0]".
                    name = segment.substr(0, open);
                    index = std::stoul(std::string(digits));
                }
            }
        }
        for (size_t i = 0; i < count; ++i) {
            GameObject* c = at(i);
            // Destroyed objects neither match nor count. The index is lowered on name matches
            // alone and the candidate that meets it at 0 is returned.
            if (c && c->IsAlive() && c->GetName() == name && index-- == 0) return c;
        }
        return nullptr;
    }

private:
    // A component waiting for the second pass. `fields` points into the parsed document and is
    // null when the file gave none.
    struct PendingComponent {
        Component* component;
        const TypeInfo* type;
        const json* fields;
        std::string path;
    };
    // The overrides of one template instance, kept until the fields of all components in the file
    // have been read.
    struct PendingOverrides {
        GameObject* instance;
        const json* overrides;
        std::string path;
    };

    std::string m_File;
    Space m_Space;
    std::string m_Path;
    // Null until SetPrefabRoot is called, and Resolve then finds nothing in a prefab.
    GameObject* m_PrefabRoot = nullptr;
    // The built roots in file order. An index in a scene path such as "Crate[1]" counts along this
    // list.
    std::vector<GameObject*> m_SceneRoots;
    std::vector<PendingComponent> m_Components;
    std::vector<PendingOverrides> m_Overrides;
};

// ---- files ---------------------------------------------------------------------------------

Scene& TemplateScene() {
    // Creates the scene on first use, and again after DropLoaded has reset it.
    Store& s = S();
    if (!s.templates) {
        s.templates = std::make_unique<Scene>("Templates", -1);
        s.holder = s.templates->CreateGameObject("Templates");
        // Switched off before any template is put under it, so templates are inert from the moment
        // they are built.
        s.holder->SetActive(false);
    }
    return *s.templates;
}

// Returns false after one error line, so callers can give the file up without reporting anything
// further.
bool CheckKind(Reader& r, const json& doc, std::string_view expected) {
    Reader::Scope s(r, "kind");
    if (!doc.contains("kind")) {
        r.Problem(Format("expected \"kind\": \"{0}\", found none", expected));
        return false;
    }
    const json& k = doc["kind"];
    if (!k.is_string() || k.get<std::string>() != expected) {
        r.Mismatch(Format("\"{0}\"", expected), k);
        return false;
    }
    return true;
}

LoadStatus LoadPrefabFile(const std::string& path, GameObject*& out, bool toClone) {
    Store& s = S();
    out = nullptr;
    if (s.loading.count(path)) {
        // Being read. Once its objects exist it may be referred to (an asset it refers to may
        // refer back), but not copied: its fields are still being set.
        auto it = s.prefabs.find(path);
        // Suppose A's fields load an asset that refers back to A: the root is already in
        // `prefabs`, and the reference gets it. If A is placed inside A, the request is for a copy
        // and ends as a cycle. A reference made before the root is stored is a cycle as well.
        if (toClone || it == s.prefabs.end() || !it->second) return LoadStatus::Cycle;
        out = it->second;
        return LoadStatus::Ok;
    }
    if (auto it = s.prefabs.find(path); it != s.prefabs.end()) {
        out = it->second;
        // A null entry marks a file that failed earlier. It is not read again, and its errors are
        // not repeated.
        return out ? LoadStatus::Ok : LoadStatus::Failed;
    }
    // Not cached, unlike a failure: the next request looks at the disk again.
    if (!FileExists(path)) return LoadStatus::Missing;
    // From here until the erase below, nested loads that come back to this path take the branch at
    // the top.
    s.loading.insert(path);
    json doc;
    GameObject* root = nullptr;
    if (ReadJson(path, doc)) {
        Reader r(path, Reader::Space::Prefab);
        r.CheckKeys(doc, {"kind", "root"});
        if (CheckKind(r, doc, "prefab")) {
            Reader::Scope scope(r, "root");
            if (!doc.contains("root")) {
                r.Problem("expected a root object, found none");
            } else {
                // Must come before s.holder is used, since this call creates the holder.
                Scene& scene = TemplateScene();
                root = r.BuildObject(doc["root"], scene, s.holder->GetTransform());
            }
        }
        if (root) {
            // Stored before the fields are read, which is what allows references back to this
            // prefab during ApplyFields.
            s.prefabs[path] = root;
            r.SetPrefabRoot(root);
            // Called with no Scope open. It replaces the path outright, and a Scope ending
            // afterwards would resize the new path to a length measured on the old one.
            r.ApplyFields();
        }
    }
    s.loading.erase(path);
    // Also records a null root, so a broken file is remembered as failed.
    s.prefabs[path] = root;
    out = root;
    // Problems inside the fields do not count here: a prefab with a root is Ok even if some values
    // kept their defaults.
    return root ? LoadStatus::Ok : LoadStatus::Failed;
}

// Gives the default asset name: "guns/Rifle.json" becomes "Rifle".
std::string Stem(const std::string& path) { return fs::path(path).stem().string(); }

// A mesh of a model file, read once per path (with its "#name"); a bad file is reported once
// and stays failed for the run.
LoadStatus LoadModelFile(const std::string& path, std::string_view file, std::string_view meshName, Asset*& out) {
    Store& s = S();
    // Checks the file part alone, since the "#name" suffix is not part of the name on disk.
    if (!FileExists(file)) return LoadStatus::Missing;
    GltfLoader::Problem problem;
    std::unique_ptr<Mesh> mesh = GltfLoader::Load(FullPath(file).string(), meshName, problem);
    if (!mesh) {
        // Reported under the model file's name, with the position inside it that the loader gave.
        Report(file, problem.where, problem.what);
        s.assets[path] = nullptr;
        return LoadStatus::Failed;
    }
    out = mesh.get();
    // Cached under the full path, so "Car.gltf" and "Car.gltf#Door" are separate entries, each
    // read from the file on its own.
    s.assets[path] = std::move(mesh);
    return LoadStatus::Ok;
}

// A file of a registered format, read once per path; a bad file is reported once.
LoadStatus LoadForeignFile(const std::string& path, Content::FileLoader load, Asset*& out) {
    Store& s = S();
    if (!FileExists(path)) return LoadStatus::Missing;
    std::string problem;
    // The registered reader gets the full path on disk and explains a failure through `problem`.
    std::unique_ptr<Asset> asset = load(FullPath(path).string(), problem);
    if (!asset) {
        Report(path, "$", problem);
        // The null entry makes later requests return Failed without calling the reader again.
        s.assets[path] = nullptr;
        return LoadStatus::Failed;
    }
    out = asset.get();
    s.assets[path] = std::move(asset);
    return LoadStatus::Ok;
}

LoadStatus LoadAssetFile(const std::string& path, Asset*& out) {
    Store& s = S();
    out = nullptr;
    // Built-in meshes come first because they have neither a file nor an entry in the store;
    // Primitives supplies them.
    if (IsBuiltinPath(path)) {
        PrimitiveType type;
        if (!Primitives::Find(std::string_view(path).substr(Primitives::Folder.size()), type)) return LoadStatus::Missing;
        out = Primitives::Get(type);
        return LoadStatus::Ok;
    }
    // Looked up before the cycle check, so an asset whose fields are still being read is handed
    // out here as Ok. Two assets that refer to each other load this way, and the inner one may see
    // the outer one half filled.
    if (auto it = s.assets.find(path); it != s.assets.end()) {
        out = it->second.get();
        return out ? LoadStatus::Ok : LoadStatus::Failed;
    }
    // Models and registered formats branch off before any JSON is read.
    if (std::string_view file, mesh; SplitModelPath(path, file, mesh)) return LoadModelFile(path, file, mesh, out);
    if (Content::FileLoader load = FileLoaderFor(path)) return LoadForeignFile(path, load, out);
    // JSON assets enter the store before they join `loading`, so a path found here is one being
    // read as a prefab.
    if (s.loading.count(path)) return LoadStatus::Cycle;
    if (!FileExists(path)) return LoadStatus::Missing;
    json doc;
    if (!ReadJson(path, doc)) {
        s.assets[path] = nullptr;
        return LoadStatus::Failed;
    }
    // Space::None makes "object" references in an asset fail with their own message.
    Reader r(path, Reader::Space::None);
    // A file with no kind, or a kind that is no string, compares as false and gets the full kind
    // check for "asset" below.
    const bool material = doc.contains("kind") && doc["kind"] == "material";
    if (material) {
        // A material's type follows from its kind, so a "type" key in it is reported as unknown.
        r.CheckKeys(doc, {"kind", "name", "fields"});
    } else {
        r.CheckKeys(doc, {"kind", "type", "name", "fields"});
        if (!CheckKind(r, doc, "asset")) {
            s.assets[path] = nullptr;
            return LoadStatus::Failed;
        }
    }
    std::string typeName = "Material";
    if (!material) {
        Reader::Scope scope(r, "type");
        if (!doc.contains("type") || !doc["type"].is_string()) {
            // A missing type is passed on as a JSON null, so the message has something to
            // describe.
            r.Mismatch("a data-asset type name", doc.contains("type") ? doc["type"] : json());
            s.assets[path] = nullptr;
            return LoadStatus::Failed;
        }
        typeName = doc["type"].get<std::string>();
    }
    const TypeInfo* type = TypeRegistry::Find(typeName);
    // Components are registered too; without `createAsset` a type cannot stand in a file of its
    // own.
    if (!type || !type->createAsset) {
        Reader::Scope scope(r, "type");
        r.Problem(type ? Format("expected a data-asset type, found '{0}' (not an asset that can be created)", typeName)
                       : Format("expected a registered data-asset type, found '{0}'", typeName));
        s.assets[path] = nullptr;
        return LoadStatus::Failed;
    }
    std::unique_ptr<Asset> asset = type->createAsset();
    Asset* raw = asset.get();
    // The name from the file path is set first, and a "name" in the file then replaces it.
    raw->SetName(Stem(path));
    if (doc.contains("name")) {
        Reader::Scope scope(r, "name");
        if (doc["name"].is_string()) raw->SetName(doc["name"].get<std::string>());
        else r.Mismatch("string", doc["name"]);
    }
    // In the store before its fields are read, so that assets may refer to each other.
    s.assets[path] = std::move(asset);
    // Prefab references back to this path meet this entry and are reported as a cycle, as no
    // prefab is stored under it.
    s.loading.insert(path);
    if (doc.contains("fields")) {
        Reader::Scope scope(r, "fields");
        if (type->reflection) {
            r.ReadRecord(*type->reflection, type->reflection->FromObject(raw), doc["fields"], type->name);
        } else if (doc["fields"].is_object() && !doc["fields"].empty()) {
            r.Problem(Format("expected no fields: {0} declares none", type->name));
        }
    }
    // Runs even when the file has no "fields", so an asset made of defaults goes through the same
    // step.
    if (type->reflection) type->reflection->RunAfterLoad(type->reflection->FromObject(raw));
    s.loading.erase(path);
    out = raw;
    // Bad fields have been reported but do not fail the asset; those fields kept their defaults.
    return LoadStatus::Ok;
}

std::string SceneFile(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }

// Refusing separators, "." and ".." keeps a scene name to a single path segment, so the file it
// leads to lies directly in scenes/.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos;
}

// Builds a scene file's objects; with a holder, every root goes under it (validation: inert).
bool BuildSceneFile(std::string_view name, Scene& scene, Transform* holder) {
    const std::string path = SceneFile(name);
    json doc;
    if (!FileExists(path)) {
        // Uses the scene's name and the root in the message, since whoever asked for the scene
        // gave a name and no path.
        Log::Error("Scene '{0}' has no file {1} under {2}.", name, path, S().root);
        return false;
    }
    if (!ReadJson(path, doc)) return false;
    Reader r(path, Reader::Space::Scene);
    r.CheckKeys(doc, {"kind", "objects"});
    if (!CheckKind(r, doc, "scene")) return false;
    if (doc.contains("objects")) {
        Reader::Scope scope(r, "objects");
        const json& list = doc["objects"];
        if (!list.is_array()) {
            r.Mismatch("array of objects", list);
        } else {
            for (size_t i = 0; i < list.size(); ++i) {
                Reader::Scope e(r, i);
                // Roots are recorded even when they sit under a holder, so object paths start with
                // the same names in validation as in a real load.
                if (GameObject* root = r.BuildObject(list[i], scene, holder)) r.AddSceneRoot(root);
            }
        }
    }
    // Waits for all roots, so a field in the first object can refer to the last one. The "objects"
    // scope has closed by now, as ApplyFields needs.
    r.ApplyFields();
    // True means the file could be read as a scene; single objects or fields may still have been
    // reported and skipped.
    return true;
}

// An accepted entry of the scene list.
struct SceneEntry {
    std::string name;
    int buildIndex;
};

// Reads the scene list; entries with problems are left out.
bool ReadSceneList(const std::string& path, std::vector<std::string>& names) {
    json doc;
    if (!ReadJson(path, doc)) return false;
    Reader r(path, Reader::Space::None);
    r.CheckKeys(doc, {"kind", "scenes"});
    if (!CheckKind(r, doc, "sceneList")) return false;
    Reader::Scope scope(r, "scenes");
    if (!doc.contains("scenes") || !doc["scenes"].is_array()) {
        // As with asset types, a missing array is described as null in the error line.
        r.Mismatch("array of {\"name\", \"buildIndex\"}", doc.contains("scenes") ? doc["scenes"] : json());
        return false;
    }
    const json& list = doc["scenes"];
    std::vector<SceneEntry> entries;
    for (size_t i = 0; i < list.size(); ++i) {
        Reader::Scope e(r, i);
        const json& s = list[i];
        // A size of 2 with both keys present rules out extra members. The checks run left to
        // right, so each key is known to exist before its type is tested.
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("buildIndex") ||
            !s["buildIndex"].is_number_integer() || s.size() != 2) {
            r.Mismatch("{\"name\": string, \"buildIndex\": int}", s);
            continue;
        }
        const std::string name = s["name"].get<std::string>();
        const int64_t index = s["buildIndex"].get<int64_t>();
        // The name is tested before it becomes part of a path, and a scene without a file is left
        // out.
        if (!IsPlainName(name) || !FileExists(SceneFile(name))) {
            Reader::Scope n(r, "name");
            r.Problem(Format("expected a scene with a file {0}, found none", SceneFile(name)));
            continue;
        }
        // Compares with the number of entries accepted so far. After scene 0, an entry with index
        // 1 fits. If that one is rejected, a following entry with index 2 is refused as well,
        // because 1 is still the number expected.
        if (index != static_cast<int64_t>(entries.size())) {
            Reader::Scope n(r, "buildIndex");
            r.Problem(Format("expected build index {0} (indices count up from 0 in list order), found {1}",
                             entries.size(), index));
            continue;
        }
        entries.push_back({name, static_cast<int>(index)});
    }
    // Position in `names` is the build index, which the check above has made certain.
    names.clear();
    for (const SceneEntry& e : entries) names.push_back(e.name);
    // A list in which no entry survived counts as a failure.
    return !names.empty();
}

// The folder under the root whose segments match `folder` regardless of case.
bool FindFolder(std::string_view folder, fs::path& out) {
    // Starts at the root and goes down one segment at a time, so an empty folder name gives the
    // root.
    out = fs::path(S().root);
    std::error_code ec;
    size_t start = 0;
    while (start < folder.size()) {
        size_t end = folder.find('/', start);
        if (end == std::string_view::npos) end = folder.size();
        const std::string segment(folder.substr(start, end - start));
        start = end + 1;
        if (segment.empty()) continue;
        // An exact match wins over the case-blind search, which matters where "Guns" and "guns"
        // are two folders.
        if (fs::is_directory(out / segment, ec)) {
            out /= segment;
            continue;
        }
        bool found = false;
        for (const auto& entry : fs::directory_iterator(out, ec)) {
            // Takes the first folder whose lower-case name matches; the order in which the
            // iterator delivers them is unspecified.
            if (entry.is_directory(ec) && ContentPath::Lower(entry.path().filename().string()) == ContentPath::Lower(segment)) {
                out = entry.path();
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    // Confirms the result, which also covers a root that is not there when no segment had to be
    // matched.
    return fs::is_directory(out, ec);
}

// Every designer file below `folder` (.json, and with `models` also model files and files of
// registered formats), relative to the root, in byte order.
std::vector<std::string> ContentFiles(const fs::path& folder, bool models) {
    std::vector<std::string> files;
    std::error_code ec;
    const fs::path root(S().root);
    // The error_code forms keep the walk from throwing. If it fails part of the way, the files
    // found until then are returned.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const bool json = it->path().extension() == ".json";
        if (!json && !(models && IsAssetFile(it->path().filename().string()))) continue;
        // Forward slashes on every platform, so the names match the store's keys and the paths
        // written in content files.
        files.push_back(fs::relative(it->path(), root, ec).generic_string());
    }
    // Directory order is unspecified. Sorting makes listings, load order and error lines come out
    // the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// The "kind" of a file, read once; "" when the file cannot be read (reported then).
const std::string& KindOf(const std::string& path) {
    Store& s = S();
    if (auto it = s.kinds.find(path); it != s.kinds.end()) return it->second;
    json doc;
    std::string kind;
    if (ReadJson(path, doc)) {
        if (doc.contains("kind") && doc["kind"].is_string()) {
            kind = doc["kind"].get<std::string>();
            if (kind == "asset" && doc.contains("type") && doc["type"].is_string()) {
                // Noted as a by-product, so AssetsIn can check the type without loading the asset.
                s.assetTypes[path] = doc["type"].get<std::string>();
            }
        } else {
            Report(path, "$.kind", Format("expected a file kind (scene, prefab, asset, material, sceneList), found {0}",
                                           doc.contains("kind") ? Describe(doc["kind"]) : "none"));
            // Marks a file that parsed but names no kind, as opposed to "" for one that could not
            // be read. Both are cached, so the error appears once.
            kind = "?";
        }
    }
    // The reference stays valid while other entries are added, because a std::map does not move
    // its elements. DropLoaded ends it.
    return s.kinds[path] = kind;
}

// Pointers handed out earlier by LoadPrefab and by LoadAsset for stored assets dangle after this
// call. The root, the problem count and the registered file readers are kept.
void DropLoaded() {
    Store& s = S();
    s.prefabs.clear();
    s.kinds.clear();
    s.assetTypes.clear();
    s.loading.clear();
    // The holder belongs to the template scene, so its pointer is cleared along with it;
    // TemplateScene makes both again.
    s.holder = nullptr;
    // Templates never ran hooks, so freeing them directly is safe.
    s.templates.reset();
    // Goes after the templates, so the assets still exist while the objects that may refer to them
    // are being destroyed.
    s.assets.clear();
}

}  // namespace

void Content::Initialize(std::string root) {
    Store& s = S();
    // First of all, so that nothing cached from the previous root can answer for a path under the
    // new one.
    DropLoaded();
    s.root = std::move(root);
    s.initialized = true;
    s.problems = 0;
    RegisterType<Material>("Material");
    RegisterType<ProjectSettings>("ProjectSettings");
    RegisterType<TerrainData>("TerrainData");
    // The provider goes in once per process. Its two functions ask Content at the time of the
    // call, so they follow a later change of root.
    if (!s.providerInstalled) {
        s.providerInstalled = true;
        SceneManager::AddProvider([](const std::string& name, Scene& scene) { return BuildScene(name, scene); },
                                  [](const std::string& name) { return HasScene(name); });
    }
    // The old source goes before a new one is added; two of them would both append the same assets
    // to a listing.
    if (s.resourceSource) Resources::RemoveSource(s.resourceSource);
    s.resourceSource = Resources::AddSource([](std::string_view folder, std::vector<Asset*>& out) {
        if (!S().initialized) return;
        std::vector<Asset*> found = AssetsIn(folder);
        out.insert(out.end(), found.begin(), found.end());
    });
}

// The scene provider stays registered, but HasScene and BuildScene answer false until the next
// Initialize.
void Content::Shutdown() {
    Store& s = S();
    DropLoaded();
    s.initialized = false;
    if (s.resourceSource) Resources::RemoveSource(s.resourceSource);
    s.resourceSource = 0;
}

void Content::RegisterFileType(std::string_view extension, FileLoader load) {
    // Keys are lower case. Registering an extension a second time replaces its reader.
    FileLoaders()[ContentPath::Lower(extension)] = load;
}

bool Content::IsInitialized() { return S().initialized; }
const std::string& Content::Root() { return S().root; }
size_t Content::ProblemCount() { return S().problems; }

namespace {

// Gate for paths that come from program code: needs an initialised store and a path that Normalize
// accepts. `normalized` can be used only when the result is true.
bool CodePath(std::string_view path, std::string& normalized) {
    if (!S().initialized) {
        Log::Error("Content '{0}' was asked for before Content::Initialize.", path);
        return false;
    }
    std::string problem;
    if (!ContentPath::Normalize(path, normalized, problem)) {
        // Counted by hand, since there is no content file to report the problem against.
        ++S().problems;
        Log::Error("Content path refused: {0}.", problem);
        return false;
    }
    return true;
}

}  // namespace

GameObject* Content::LoadPrefab(std::string_view path) {
    std::string normalized;
    if (!CodePath(path, normalized)) return nullptr;
    GameObject* root = nullptr;
    const LoadStatus status = LoadPrefabFile(normalized, root);
    // The loader leaves a missing file to its caller to report; a broken file has logged its own
    // lines already.
    if (status == LoadStatus::Missing) Log::Error("Prefab '{0}' has no file under {1}.", normalized, S().root);
    return root;
}

Asset* Content::LoadAsset(std::string_view path) {
    std::string normalized;
    if (!CodePath(path, normalized)) return nullptr;
    Asset* asset = nullptr;
    const LoadStatus status = LoadAssetFile(normalized, asset);
    // A wrong built-in name also comes back as Missing, and here the list of valid names helps
    // more than a root folder.
    if (status == LoadStatus::Missing && IsBuiltinPath(normalized)) {
        Log::Error("Asset '{0}' names no built-in mesh ({1}).", normalized, Primitives::NameList());
    } else if (status == LoadStatus::Missing) {
        Log::Error("Asset '{0}' has no file under {1}.", normalized, S().root);
    }
    return asset;
}

Asset* Content::LoadAssetFromFile(std::string_view file) {
    if (!S().initialized) {
        Log::Error("Content '{0}' was asked for before Content::Initialize.", file);
        return nullptr;
    }
    std::error_code ec;
    // Absolute and normalised, so that "a/../gun.json" and "gun.json" lead to one store entry.
    // That key differs from a content path, so a file under the root loaded both ways yields two
    // separate assets.
    const fs::path full = fs::absolute(fs::path(std::string(file)), ec).lexically_normal();
    if (ec || !fs::is_regular_file(full, ec)) {
        ++S().problems;
        Log::Error("{0}: expected a readable file, found none.", file);
        return nullptr;
    }
    // An absolute path reads as itself wherever a root would be put in front of it.
    Asset* asset = nullptr;
    // The status is not looked at: on failure `asset` is null.
    LoadAssetFile(full.generic_string(), asset);
    return asset;
}

std::vector<Asset*> Content::AssetsIn(std::string_view folder) {
    std::vector<Asset*> out;
    if (!S().initialized) return out;
    std::string normalized;
    // These three spellings mean the whole root, for which `normalized` stays empty.
    if (!folder.empty() && folder != "/" && folder != ".") {
        std::string problem;
        // "guns/" and "guns" name the same folder, so trailing slashes go before the path is
        // normalised.
        std::string_view trimmed = folder;
        while (!trimmed.empty() && trimmed.back() == '/') trimmed.remove_suffix(1);
        if (!ContentPath::Normalize(trimmed, normalized, problem)) {
            Log::Error("Resource folder refused: {0}.", problem);
            return out;
        }
    }
    fs::path dir;
    if (!FindFolder(normalized, dir)) return out;
    for (const std::string& file : ContentFiles(dir, true)) {
        if (!IsAssetFile(file)) {
            // Reads the file just to learn its kind. Scenes, prefabs and scene lists are passed
            // over without being built.
            const std::string kind = KindOf(file);
            if (kind != "asset" && kind != "material") continue;
            // A listing offers the assets of the types this program knows: a tool or test built
            // without some library does not trip over that library's files. Loading such a file
            // by its path, or validating the content, still names the unknown type.
            if (kind == "asset") {
                const auto type = S().assetTypes.find(file);
                // A file without a "type" string has no entry here. It goes on to the loader,
                // which reports what is wrong with it.
                if (type != S().assetTypes.end() && !TypeRegistry::Find(type->second)) continue;
            }
        }
        Asset* asset = nullptr;
        // Listing a folder loads what is in it. Assets that fail are left out after their error
        // lines, so the result holds no null pointers.
        if (LoadAssetFile(file, asset) == LoadStatus::Ok) out.push_back(asset);
    }
    return out;
}

bool Content::HasScene(std::string_view name) {
    // Answers from the file's presence alone; a scene that exists but cannot be parsed still
    // counts.
    return S().initialized && IsPlainName(name) && FileExists(SceneFile(name));
}

bool Content::BuildScene(std::string_view name, Scene& scene) {
    // The name check comes before the name is turned into a file path.
    if (!S().initialized || !IsPlainName(name)) return false;
    return BuildSceneFile(name, scene, nullptr);
}

bool Content::LoadSceneList() {
    if (!S().initialized) return false;
    const std::string path = "scenes/SceneList.json";
    if (!FileExists(path)) {
        Log::Error("The scene list {0} is missing under {1}.", path, S().root);
        return false;
    }
    // Filled locally first, so the SceneManager keeps its present list when reading fails.
    std::vector<std::string> names;
    if (!ReadSceneList(path, names)) return false;
    SceneManager::SetBuildList(std::move(names));
    return true;
}

size_t Content::ValidateAll() {
    Store& s = S();
    if (!s.initialized) return 0;
    // The result is the difference to this value: 3 problems before and 5 after return 2. Files
    // already in the store are not read again, so their earlier problems are not counted twice.
    const size_t before = s.problems;
    std::error_code ec;
    if (!fs::is_directory(s.root, ec)) {
        Report(s.root, "$", "expected a content folder, found none");
        return s.problems - before;
    }
    for (const std::string& file : ContentFiles(fs::path(s.root), true)) {
        if (IsAssetFile(file)) {  // each model file's first mesh (named meshes are checked where used), clips
            Asset* mesh = nullptr;
            LoadAssetFile(file, mesh);
            // These files have no "kind" to look at, so they skip the JSON checks below.
            continue;
        }
        const std::string kind = KindOf(file);
        if (kind.empty() || kind == "?") continue;  // already reported
        if (kind == "prefab") {
            GameObject* root = nullptr;
            LoadPrefabFile(file, root);
        } else if (kind == "asset" || kind == "material") {
            Asset* asset = nullptr;
            LoadAssetFile(file, asset);
        } else if (kind == "scene") {
            const std::string name = fs::path(file).stem().string();
            // Rebuilds the path from the bare name: "levels/Arena.json" gives "scenes/Arena.json",
            // which differs, so the file is reported as being in the wrong folder.
            if (file != SceneFile(name)) {
                Report(file, "$.kind", Format("expected scene files in scenes/, found one at '{0}'", file));
                continue;
            }
            // Built inert: every root under an inactive holder of a scratch scene.
            Scene scratch("Validation", -1);
            // Local to this iteration, so each scene is checked by itself and its objects are gone
            // before the next file.
            GameObject* holder = scratch.CreateGameObject("Validation");
            holder->SetActive(false);
            BuildSceneFile(name, scratch, holder->GetTransform());
        } else if (kind == "sceneList") {
            std::vector<std::string> names;
            // Run for its error lines; the names are thrown away and the SceneManager's list is
            // not changed.
            ReadSceneList(file, names);
        } else {
            Report(file, "$.kind",
                   Format("expected a file kind (scene, prefab, asset, material, sceneList), found '{0}'", kind));
        }
    }
    return s.problems - before;
}

}  // namespace engine
