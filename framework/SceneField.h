#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Varkon {

// Names a scene in designer data. The asset reference serves authoring tools only; the game
// loads by name.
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
