/*
 * Registers a delayed force's two fields for reflection; only Delay has a lower bound, 0, in
 * seconds.
 */
#include "framework/motion/DelayedCameraForce.h"

#include "engine/content/Reflection.h"
#include "framework/springs/SpringReflection.h"

namespace Varkon::Equipment {

void DelayedCameraForce::Reflect(engine::Fields<DelayedCameraForce>& f) {
    f.Field("Delay", &DelayedCameraForce::Delay).Min(0, "seconds").Field("Force", &DelayedCameraForce::Force);
}

}  // namespace Varkon::Equipment
