#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Varkon {

// Names a scene in designer data, where it is stored as the scene's name. The asset reference
// serves authoring tools only; the game loads by name.
class SceneField {
public:
    SceneField() = default;
    explicit SceneField(std::string sceneName) : m_SceneName(std::move(sceneName)) {}

    const engine::Ref<engine::Object>& SceneAsset() const { return m_SceneAsset; }
    const std::string& SceneName() const { return m_SceneName; }
    operator const std::string&() const { return m_SceneName; }

    engine::Ref<engine::Object> m_SceneAsset;
    std::string m_SceneName;
};

}  // namespace Varkon

namespace engine {
template <class T>
struct StringForm;
// Content files hold a scene field as the scene's name; validation checks the scene is there.
template <>
struct StringForm<Varkon::SceneField> {
    static std::string& Text(Varkon::SceneField& field) { return field.m_SceneName; }
    // The scene manager loads a name from scenes/<name>.json.
    static bool Resolves(const std::string& name, std::string& problem);
};
}  // namespace engine
