/*
 * Marks its object as persistent through the scene manager on creation.
 */
#include "framework/utilities/DontDestroyOnLoad.h"

#include "engine/core/SceneManager.h"

namespace Varkon {

void DontDestroyOnLoad::OnCreate() { engine::SceneManager::DontDestroyOnLoad(GetGameObject()); }

}  // namespace Varkon
