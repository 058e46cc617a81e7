/*
 * Binds the record's two content keys; SpringReflection.h supplies the reflection that the nested
 * Force value needs.
 */
#include "framework/DelayedCameraForce.h"

#include "engine/content/Reflection.h"
#include "framework/SpringReflection.h"

namespace Varkon::Equipment {

void DelayedCameraForce::Reflect(engine::Fields<DelayedCameraForce>& f) {
    f.Field("Delay", &DelayedCameraForce::Delay).Field("Force", &DelayedCameraForce::Force);
}

}  // namespace Varkon::Equipment
