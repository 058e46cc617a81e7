#pragma once

#include "engine/core/Component.h"

namespace engine {
template <class C>
class Fields;
}

// Removes its own object a set time (scaled game time) after the object's first frame.
class DestroyWithDelay : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<DestroyWithDelay>& f);

    float m_Delay = 0.0f;

protected:
    void OnStart() override;
};
