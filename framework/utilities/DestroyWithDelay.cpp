/*
 * Hands its object to the engine's delayed destroy in OnStart, the one place m_Delay is read.
 */
#include "framework/utilities/DestroyWithDelay.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"

void DestroyWithDelay::Reflect(engine::Fields<DestroyWithDelay>& f) {
    f.Field("m_Delay", &DestroyWithDelay::m_Delay).Min(0, "seconds");
}

void DestroyWithDelay::OnStart() { engine::Object::Destroy(GetGameObject(), m_Delay); }
