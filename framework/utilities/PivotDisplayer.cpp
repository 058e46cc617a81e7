/*
 * Exposes the marker's look to designers and, in play mode, destroys the whole game object rather
 * than just this component; outside play mode the object stays.
 */
#include "framework/utilities/PivotDisplayer.h"

#include "engine/content/Reflection.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace Varkon {

void PivotDisplayer::Reflect(engine::Fields<PivotDisplayer>& f) {
    f.Field("m_Color", &PivotDisplayer::m_Color)
        .Field("m_Radius", &PivotDisplayer::m_Radius).Min(0)
        .Field("m_AlwaysDraw", &PivotDisplayer::m_AlwaysDraw);
}

void PivotDisplayer::OnStart() {
    if (engine::Application::IsPlaying()) engine::Object::Destroy(GetGameObject());
}

}  // namespace Varkon
