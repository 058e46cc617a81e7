/*
 * Ties component classes to the names by which content files refer to them. A new utility
 * component needs a line here as well as its own Reflect.
 */
#include "framework/utilities/UtilityTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflection.h"
#include "framework/effects/AudioUtils.h"
#include "framework/utilities/DestroyWithDelay.h"
#include "framework/utilities/DisableAtStartBehaviour.h"
#include "framework/effects/LightEffect.h"
#include "framework/utilities/MoveLoop.h"
#include "framework/utilities/OnCollisionBehaviour.h"
#include "framework/utilities/PivotDisplayer.h"

// The utilities content files may name; each class's designer fields are in its own .cpp.

namespace Varkon {

void RegisterUtilityTypes() {
    // The string, not the class name, is what content files hold: renaming a class leaves them
    // valid, while changing its string breaks files that use the old one.
    engine::RegisterType<OnCollisionBehaviour>("OnCollisionBehaviour");
    engine::RegisterType<DestroyWithDelay>("DestroyWithDelay");
    engine::RegisterType<DisableAtStartBehaviour>("DisableAtStartBehaviour");
    engine::RegisterType<MoveLoop>("MoveLoop");
    engine::RegisterType<PivotDisplayer>("PivotDisplayer");
    engine::RegisterType<LightEffect>("LightEffect");
    engine::RegisterType<AudioUtils>("AudioUtils");
}

}  // namespace Varkon
