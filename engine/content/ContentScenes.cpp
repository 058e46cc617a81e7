/*
 * Builds scenes from their JSON files and reads the list that gives the SceneManager its build
 * order. BuildSceneFile builds every root first and applies fields last, so a reference may point
 * to an object further down the file. ReadSceneList judges entries one by one and keeps the good
 * ones. The public Content functions do nothing until the store is initialized, and check a scene
 * name before making a path of it.
 */
#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/content/ContentPath.h"
#include "engine/content/detail/ContentFiles.h"
#include "engine/content/detail/ContentScenes.h"
#include "engine/content/detail/ContentStoreState.h"
#include "engine/content/detail/ObjectBuilder.h"
#include "engine/content/detail/ObjectSpace.h"
#include "engine/content/detail/ReadContext.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace detail {

using nlohmann::json;

namespace {

// One entry {"name", "buildIndex"} of the scene list; false (after one error line) when it has
// a problem. Build indices count up from 0 in list order.
bool ReadSceneEntry(ReadContext& r, const json& s, size_t expectedIndex, std::string& name) {
    // With both keys present, a size of 2 rules out any other key. A build index written as 1.0 is
    // a float in JSON and is refused.
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("buildIndex") ||
        !s["buildIndex"].is_number_integer() || s.size() != 2) {
        r.Mismatch("{\"name\": string, \"buildIndex\": int}", s);
        return false;
    }
    name = s["name"].get<std::string>();
    // Signed, so that a negative index is compared and reported as written.
    const int64_t index = s["buildIndex"].get<int64_t>();
    // The name is checked first because SceneFile puts it into a path as it stands.
    if (!IsPlainName(name) || !FileExists(SceneFile(name))) {
        ReadContext::Scope n(r, "name");
        // A name with a NUL is not quoted: it would cut the line short.
        r.Problem(ContentPath::HasControlCharacter(name)
                      ? std::string("expected a scene name, found one with a control character")
                      : Format("expected a scene with a file {0}, found none", SceneFile(name)));
        return false;
    }
    if (index != static_cast<int64_t>(expectedIndex)) {
        ReadContext::Scope n(r, "buildIndex");
        r.Problem(Format("expected build index {0} (indices count up from 0 in list order), found {1}", expectedIndex,
                         index));
        return false;
    }
    return true;
}

}  // namespace

std::string SceneFile(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }

// Accepts a name that is a single path segment: "Level.1" passes, "a/b" and ".." do not.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
           !ContentPath::HasControlCharacter(name);
}

// False means a missing file, unreadable JSON or the wrong kind. Problems in single objects are
// reported but still give true, with whatever could be built.
bool BuildSceneFile(std::string_view name, Scene& scene, Transform* holder) {
    const std::string path = SceneFile(name);
    json doc;
    if (!FileExists(path)) {
        Log::Error("Scene '{0}' has no file {1} under {2}.", name, path, StoreState().root);
        return false;
    }
    if (!ReadJson(path, doc)) return false;
    ReadContext r(path);
    ObjectSpace objects(ObjectSpace::Kind::Scene);
    ObjectBuilder builder(r, objects);
    r.CheckKeys(doc, {"kind", "objects"});
    if (!r.CheckKind(doc, "scene")) return false;
    if (doc.contains("objects")) {
        ReadContext::Scope scope(r, "objects");
        const json& list = doc["objects"];
        if (!list.is_array()) {
            r.Mismatch("array of objects", list);
        } else {
            for (size_t i = 0; i < list.size(); ++i) {
                ReadContext::Scope e(r, i);
                // An entry that yields no object is passed over and the rest are still built.
                if (GameObject* root = builder.BuildObject(list[i], scene, holder)) objects.AddSceneRoot(root);
            }
        }
    }
    // Has to follow the loop: object paths are looked up among the roots added there.
    builder.ApplyFields();
    return true;
}

bool ReadSceneList(const std::string& path, std::vector<std::string>& names) {
    json doc;
    if (!ReadJson(path, doc)) return false;
    ReadContext r(path);
    r.CheckKeys(doc, {"kind", "scenes"});
    if (!r.CheckKind(doc, "sceneList")) return false;
    ReadContext::Scope scope(r, "scenes");
    if (!doc.contains("scenes") || !doc["scenes"].is_array()) {
        // A missing key is shown as null, the value of an empty json().
        r.Mismatch("array of {\"name\", \"buildIndex\"}", doc.contains("scenes") ? doc["scenes"] : json());
        return false;
    }
    const json& list = doc["scenes"];
    names.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        ReadContext::Scope e(r, i);
        std::string name;
        // The expected index is the place the name would take in `names`, so each kept entry's
        // index equals its position in the build list.
        if (ReadSceneEntry(r, list[i], names.size(), name)) names.push_back(std::move(name));
    }
    // A list without one usable entry counts as failed, and LoadSceneList then leaves the build
    // list as it was.
    return !names.empty();
}

}  // namespace detail

bool Content::HasScene(std::string_view name) {
    return detail::StoreState().initialized && detail::IsPlainName(name) && detail::FileExists(detail::SceneFile(name));
}

bool Content::BuildScene(std::string_view name, Scene& scene) {
    // Refuses without a log line, unlike a plain name whose file is missing, which BuildSceneFile
    // reports.
    if (!detail::StoreState().initialized || !detail::IsPlainName(name)) return false;
    return detail::BuildSceneFile(name, scene, nullptr);
}

bool Content::LoadSceneList() {
    if (!detail::StoreState().initialized) return false;
    const std::string path = "scenes/SceneList.json";
    if (!detail::FileExists(path)) {
        Log::Error("The scene list {0} is missing under {1}.", path, detail::StoreState().root);
        return false;
    }
    std::vector<std::string> names;
    if (!detail::ReadSceneList(path, names)) return false;
    SceneManager::SetBuildList(std::move(names));
    return true;
}

}  // namespace engine
