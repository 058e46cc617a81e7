/*
 * Hands the object to the engine's delayed destroy at start.
 */
#include "framework/DestroyWithDelay.h"

#include "engine/core/GameObject.h"

void DestroyWithDelay::OnStart() { engine::Object::Destroy(GetGameObject(), m_Delay); }
