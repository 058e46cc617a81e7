#pragma once

#include <string>

#include "engine/canvas/PointerEventData.h"
#include "engine/content/DesignerEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class C>
class Fields;
class Image;
}  // namespace engine

// A round touch button that tells a tap from a hold. The finger that presses it owns it until it
// lifts (wherever it lifts): m_OnPress on the press, m_OnRelease on the lift. With a hold time,
// staying down that long (real time, so a slowed game does not stretch it) raises m_OnHold once,
// and a lift before that raises m_OnTap; without one every lift is a tap. While held, m_Image
// shows m_PressedSprite, otherwise m_Sprite (either left empty keeps the picture). Hidden or
// disabled while held, it lets go without a tap.
class TouchButton : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    static void Reflect(engine::Fields<TouchButton>& f);

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    bool IsPressed() const { return m_PointerId != kNoPointer; }

    engine::Ref<engine::Image> m_Image;
    std::string m_Sprite;
    std::string m_PressedSprite;
    float m_HoldTime = 0.0f;
    engine::DesignerEvent<> m_OnPress;
    engine::DesignerEvent<> m_OnRelease;
    engine::DesignerEvent<> m_OnTap;
    engine::DesignerEvent<> m_OnHold;

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    static constexpr int kNoPointer = 0x7fffffff;
    void Release(bool tap);
    void Show(const std::string& sprite) const;

    int m_PointerId = kNoPointer;
    float m_PressTime = 0.0f;
    bool m_Held = false;  // the hold has been reported for this press
};
