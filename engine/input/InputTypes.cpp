/*
 * Ties the two input asset classes to the type names under which content refers to them.
 */
#include "engine/input/InputTypes.h"

#include "engine/content/Reflection.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSettings.h"

namespace engine {

void RegisterInputTypes() {
    RegisterType<InputSettings>("InputSettings");
    RegisterType<InputScript>("InputScript");
}

}  // namespace engine
