#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"

namespace engine {
template <class C>
class Fields;
}

// Moves an object (`bia`) back and forth between where it starts and the end node's position,
// linearly, `speed` seconds per leg, for as long as that object lives. The motion belongs to the
// moved object: it goes on if this component is switched off or removed.
class MoveLoop : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<MoveLoop>& f);

    // Seconds per leg, despite the name.
    float speed = 1.5f;
    engine::Ref<engine::Transform> EndNode;
    engine::Ref<engine::GameObject> bia;

    engine::TweenHandle Motion() const { return m_Motion; }

protected:
    void OnStart() override;

private:
    engine::TweenHandle m_Motion;
};
