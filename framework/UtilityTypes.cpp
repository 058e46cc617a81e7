/*
 * Registers the utility components under the names by which content files refer to them.
 * RegisterFrameworkTypes calls this as one step of the start-up registration.
 */
#include "framework/UtilityTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflection.h"
#include "framework/AudioUtils.h"
#include "framework/DestroyWithDelay.h"
#include "framework/DisableAtStartBehaviour.h"
#include "framework/LightEffect.h"
#include "framework/MoveLoop.h"
#include "framework/OnCollisionBehaviour.h"
#include "framework/PivotDisplayer.h"

// The utilities content files may name; each class's designer fields are in its own .cpp.

namespace Varkon {

// The strings are content keys: renaming one breaks the files that use it, even when the C++ class
// keeps its name.
void RegisterUtilityTypes() {
    engine::RegisterType<OnCollisionBehaviour>("OnCollisionBehaviour");
    engine::RegisterType<DestroyWithDelay>("DestroyWithDelay");
    engine::RegisterType<DisableAtStartBehaviour>("DisableAtStartBehaviour");
    engine::RegisterType<MoveLoop>("MoveLoop");
    engine::RegisterType<PivotDisplayer>("PivotDisplayer");
    engine::RegisterType<LightEffect>("LightEffect");
    engine::RegisterType<AudioUtils>("AudioUtils");
}

}  // namespace Varkon
