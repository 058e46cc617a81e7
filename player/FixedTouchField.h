#pragma once

#include "engine/canvas/PointerEventData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {
template <class C>
class Fields;
class CanvasScaler;
}  // namespace engine

// The look-drag area of the touch panel. A pointer that enters it (a finger pressing on it or
// sliding onto it) is followed until it leaves; TouchDist is how far it moved in the last frame,
// in reference pixels of the canvas it sits on: screen pixels x the scaler's reference width /
// the screen width (plain pixels without a scaler). So a swipe across the same fraction of the
// screen measures the same on a 1280-pixel window and a 2400-pixel phone, and one reference
// pixel is one screen pixel at the reference size. The first pointer keeps the area: another
// finger sliding over it meanwhile is ignored.
//
// Fingers are followed by id, never by their place in the touch list, so another finger lifting
// (the joystick thumb) does not move the view. A finger that has gone without leaving drags
// nothing. The mouse drags only while its button is held and the mouse is not captured (a captured
// mouse looks through the desktop input instead).
class FixedTouchField : public engine::Behaviour,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler {
public:
    static void Reflect(engine::Fields<FixedTouchField>& f);

    // Before the player's input reads TouchDist in the same frame.
    int ExecutionOrder() const override { return -20; }

    void OnPointerEnter(const engine::PointerEventData& data) override;
    void OnPointerExit(const engine::PointerEventData& data) override;

    engine::Vec2 TouchDist;
    engine::Vec2 PointerOld;
    int PointerId = 0;
    bool Pressed = false;

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    // Where the followed pointer is now; false when it is no longer there.
    bool ReadPointer(engine::Vec2& position) const;
    bool MouseDrags() const;
    // Reference pixels per screen pixel (see above).
    float ReferenceScale();

    // The place a pointer left from, counted in the frame it left so its last move is not lost.
    engine::Vec2 m_ExitPosition;
    bool m_ExitPending = false;
    engine::Ref<engine::CanvasScaler> m_Scaler;
    bool m_ScalerSought = false;
};
