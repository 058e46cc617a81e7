#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
template <class C>
class Fields;
}

namespace Varkon {

// Marks a pivot while a scene is authored (drawn as a sphere by authoring tools); the running
// game removes its object before the first frame.
class PivotDisplayer : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<PivotDisplayer>& f);

    engine::Color m_Color = engine::Color::Red();
    float m_Radius = 0.05f;
    bool m_AlwaysDraw = false;

protected:
    void OnStart() override;
};

}  // namespace Varkon
