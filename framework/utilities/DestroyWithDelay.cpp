#include "framework/utilities/DestroyWithDelay.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"

void DestroyWithDelay::Reflect(engine::Fields<DestroyWithDelay>& f) { f.Field("m_Delay", &DestroyWithDelay::m_Delay); }

void DestroyWithDelay::OnStart() { engine::Object::Destroy(GetGameObject(), m_Delay); }
