#pragma once

#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "ui/UI_Spring.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
template <class C>
class Fields;
}  // namespace engine

namespace Varkon::UserInterface {

class UI_CrosshairInfo;

// The crosshair: five pieces (left, right, centre, top, bottom) around a rectangle whose size a
// spring drives, so the pieces spread apart when forces open it and close in as it settles. It
// fades in and out through its canvas group. The manager picks the look and feeds the forces;
// a second crosshair may serve as a hit marker.
class UI_Crosshair : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<UI_Crosshair>& f);

    // The id of the look applied last; -1 before the first.
    int CrosshairID() const { return m_CrosshairID; }

    void AddSpringForce(engine::Vec2 force);
    void AddSpringForce(const UI_SpringForce& force);

    // Applies a look: the pieces' pictures (the empty sprite where the look has none) and sizes,
    // the rotation, the spring's stiffness and damping. The spring itself is kept.
    virtual void UpdateInfo(const UI_CrosshairInfo& crosshairInfo, int crosshairId);
    // Fades towards alpha 1 or 0 by m_AlphaLerpSpeed a second of real time, so a pause (time
    // stands still) still hides it; a new fade replaces the running one. A speed of 0 or less,
    // or a crosshair on an inactive object, changes the alpha at once.
    virtual void EnableCrosshair(bool enable);
    // Colours all five pieces.
    virtual void ChangeColor(engine::Color color);
    // The alpha at once, stopping a running fade.
    void SetAlpha(float alpha);

    bool IsFading() const { return engine::CoroutineScheduler::IsRunning(m_FadeCanvasRoutine); }
    // None until the first look or the first frame.
    const UI_Spring* Spring() const { return m_Spring ? &*m_Spring : nullptr; }

    // Set-up from code (content sets the fields).
    void SetCanvasGroup(engine::CanvasGroup* group);
    void SetRectTransform(engine::RectTransform* rect);
    void SetPieces(engine::Image* left, engine::Image* right, engine::Image* center, engine::Image* top,
                   engine::Image* bottom);
    void SetAlphaLerpSpeed(float speed) { m_AlphaLerpSpeed = speed; }
    void SetEmptySprite(std::string sprite) { m_EmptySprite = std::move(sprite); }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    void EnsureSpring();
    engine::Coroutine C_FadeCanvas(float targetAlpha);

    int m_CrosshairID = -1;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::RectTransform> m_RectTransform;
    engine::Ref<engine::Image> m_LeftImg;
    engine::Ref<engine::Image> m_RightImg;
    engine::Ref<engine::Image> m_CenterImg;
    engine::Ref<engine::Image> m_TopImg;
    engine::Ref<engine::Image> m_BottomImg;
    float m_SpringLerpSpeed = 25.0f;
    float m_AlphaLerpSpeed = 0.35f;
    std::string m_EmptySprite;
    std::optional<UI_Spring> m_Spring;
    engine::CoroutineHandle m_FadeCanvasRoutine;
};

}  // namespace Varkon::UserInterface
