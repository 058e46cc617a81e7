/*
 * Destroys the whole object, not just this component, when started in play.
 */
#include "framework/PivotDisplayer.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace Varkon {

void PivotDisplayer::OnStart() {
    if (engine::Application::IsPlaying()) engine::Object::Destroy(GetGameObject());
}

}  // namespace Varkon
