#pragma once

#include "engine/canvas/PointerEventData.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Graphic;

// The shared part of controls: whether they react (their own flag and every canvas group above
// them), and a colour tint of a target graphic for the normal, highlighted, pressed and disabled
// states, cross-faded on real time so it also moves while the game is paused.
class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    static void Reflect(Fields<Selectable>& f);

    // Own flag and every enabled CanvasGroup on this object and above.
    bool IsInteractable() const;
    void SetInteractable(bool interactable);

    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

    bool m_Interactable = true;
    Ref<Graphic> m_TargetGraphic;
    Color m_NormalColor = Color::White();
    Color m_HighlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color m_PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color m_DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float m_FadeDuration = 0.1f;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    Color StateColor() const;
    void ApplyState(bool instant);

    int m_Hovering = 0;  // pointers over it
    int m_Pressing = 0;  // pointers holding it
    bool m_WasInteractable = true;
};

}  // namespace engine
