#pragma once

#include "engine/canvas/PointerEventData.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {

class RectTransform;

// The on-screen stick. Its own rectangle takes the press and is the background unless
// m_Background names another (a ring inside a larger touch zone); the pointer that presses it
// steers until it lifts (other pointers are ignored meanwhile). The deflection is the pointer's
// place from the background's centre as a fraction of its half-size, at most 1 long; inside the
// dead zone it reads 0, beyond it the rest is stretched to reach 1 at the rim. The handle (a
// child centred on the background) follows the pointer within m_HandleRange of the rim; letting
// go returns both to 0.
//
// Floating (m_Floating), the background moves so its centre sits under the press and steers from
// there; on release it goes back to the anchored position it rested at.
class Joystick final : public Behaviour,
                       public IPointerDownHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IPointerUpHandler {
public:
    static void Reflect(Fields<Joystick>& f);

    // Each axis in [-1, 1].
    Vec2 Direction() const { return m_Direction; }
    float Horizontal() const { return m_Direction.x; }
    float Vertical() const { return m_Direction.y; }
    bool IsHeld() const { return m_PointerId != kNoPointer; }
    int PointerId() const { return m_PointerId; }
    // The pointer's place from the centre in half-sizes, not clamped to the rim (0 when not held).
    Vec2 RawOffset() const { return m_Raw; }
    // How far beyond the rim the pointer is, in half-sizes (0 inside).
    float PastRim() const;

    // The deflection for a raw offset (fractions of the half-size) with a dead zone.
    static Vec2 Deflection(Vec2 raw, float deadZone);

    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

    Ref<RectTransform> m_Handle;
    Ref<RectTransform> m_Background;  // none: the own rectangle
    float m_HandleRange = 1.0f;
    float m_DeadZone = 0.1f;
    bool m_Floating = false;

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    static constexpr int kNoPointer = 0x7fffffff;
    RectTransform* Background() const;
    void Float(Vec2 screen);
    bool OffsetFromCentre(const RectTransform& background, Vec2 screen, Vec2& offset) const;
    void Follow(Vec2 screen);
    void Reset();

    Vec2 m_Direction;
    Vec2 m_Raw;
    int m_PointerId = kNoPointer;
    // While floated: where the background rests and its centre on screen under the press.
    bool m_Floated = false;
    Vec2 m_RestPosition;
    Vec2 m_FloatCentre;
};

}  // namespace engine
