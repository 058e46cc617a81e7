#pragma once

#include "engine/canvas/PointerEventData.h"
#include "engine/core/Component.h"

namespace engine {
template <class C>
class Fields;
}  // namespace engine

// A touch button read as a held flag: Pressed from pointer down to pointer up.
class FixedButton : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    static void Reflect(engine::Fields<FixedButton>& f);

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

    bool Pressed = false;

protected:
    void OnDisable() override { Pressed = false; }
};
