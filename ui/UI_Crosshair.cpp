/*
 * Draws a crosshair from five images and animates its size and its visibility independently.
 * UpdateInfo applies a look to the pieces and retunes the spring, AddSpringForce pushes that
 * spring, and the frame and fixed updates advance it. Visibility runs through a single coroutine
 * handle: EnableCrosshair starts a fade and SetAlpha cancels it. The spring is created on first
 * need, so looks and forces may arrive before OnStart.
 */
#include "ui/UI_Crosshair.h"

#include <cmath>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "ui/UI_CrosshairInfo.h"

namespace Varkon::UserInterface {

void UI_Crosshair::Reflect(engine::Fields<UI_Crosshair>& f) {
    f.Field("m_CanvasGroup", &UI_Crosshair::m_CanvasGroup)
        .Field("m_RectTransform", &UI_Crosshair::m_RectTransform)
        .Field("m_LeftImg", &UI_Crosshair::m_LeftImg)
        .Field("m_RightImg", &UI_Crosshair::m_RightImg)
        .Field("m_CenterImg", &UI_Crosshair::m_CenterImg)
        .Field("m_TopImg", &UI_Crosshair::m_TopImg)
        .Field("m_BottomImg", &UI_Crosshair::m_BottomImg)
        .Field("m_SpringLerpSpeed", &UI_Crosshair::m_SpringLerpSpeed)
        .Field("m_AlphaLerpSpeed", &UI_Crosshair::m_AlphaLerpSpeed)
        .Field("m_EmptySprite", &UI_Crosshair::m_EmptySprite);
}

namespace {

// The fade is finished within this much of its target.
constexpr float kAlphaTolerance = 0.01f;

// A piece takes the look's picture, or the empty sprite; with neither it is switched off, since
// an image without a picture would draw a block of plain colour.
void ApplyPiece(engine::Image* image, const UI_CrosshairInfo::SpriteSetup& setup, const std::string& emptySprite) {
    // Pieces are optional; a crosshair with only a centre image simply skips the other four.
    if (!image) return;
    const std::string& sprite = setup.Sprite.empty() ? emptySprite : setup.Sprite;
    image->SetSprite(sprite);
    image->SetEnabled(!sprite.empty());
    // The size is set even for a piece that was just switched off.
    if (engine::RectTransform* rect = image->GetRectTransform()) rect->SetSizeDelta(setup.Size);
}

void Colour(engine::Image* image, engine::Color color) {
    if (image) image->SetColor(color);
}

}  // namespace

void UI_Crosshair::SetCanvasGroup(engine::CanvasGroup* group) { m_CanvasGroup = group; }
void UI_Crosshair::SetRectTransform(engine::RectTransform* rect) { m_RectTransform = rect; }

void UI_Crosshair::SetPieces(engine::Image* left, engine::Image* right, engine::Image* center, engine::Image* top,
                             engine::Image* bottom) {
    m_LeftImg = left;
    m_RightImg = right;
    m_CenterImg = center;
    m_TopImg = top;
    m_BottomImg = bottom;
}

void UI_Crosshair::OnStart() {
    // Either missing reference is reported once here, and the component carries on: the users of
    // both references check for null.
    if (!m_RectTransform.IsAlive() || !m_CanvasGroup.IsAlive()) {
        engine::Log::Error(this, "UI_Crosshair on '{0}' needs its rectangle and canvas group; it will neither spread nor fade.",
                           GetName());
    }
    EnsureSpring();
}

void UI_Crosshair::EnsureSpring() {
    if (m_Spring) return;
    engine::RectTransform* rect = m_RectTransform.Get();
    // The rectangle's size at this moment is handed to the spring, or a zero size without a
    // rectangle. m_SpringLerpSpeed is read only here, so changing it later does not affect a
    // spring that already exists.
    m_Spring.emplace(rect, rect ? rect->GetSizeDelta() : engine::Vec2(), m_SpringLerpSpeed);
}

void UI_Crosshair::OnUpdate() {
    if (m_Spring) m_Spring->Update(engine::Time::deltaTime());
}

void UI_Crosshair::OnFixedUpdate() {
    if (m_Spring) m_Spring->FixedUpdate();
}

void UI_Crosshair::AddSpringForce(engine::Vec2 force) {
    // Guarantees that the optional holds a spring before it is dereferenced, whichever of the
    // public calls comes first.
    EnsureSpring();
    m_Spring->AddForce(force);
}

void UI_Crosshair::AddSpringForce(const UI_SpringForce& force) {
    EnsureSpring();
    m_Spring->AddForce(force);
}

void UI_Crosshair::UpdateInfo(const UI_CrosshairInfo& crosshairInfo, int crosshairId) {
    const UI_CrosshairInfo::CrosshairGfxSettings& gfx = crosshairInfo.GraphicsInfo;
    ApplyPiece(m_LeftImg.Get(), gfx.LeftSprite, m_EmptySprite);
    ApplyPiece(m_RightImg.Get(), gfx.RightSprite, m_EmptySprite);
    ApplyPiece(m_CenterImg.Get(), gfx.CenterSprite, m_EmptySprite);
    ApplyPiece(m_TopImg.Get(), gfx.TopSprite, m_EmptySprite);
    ApplyPiece(m_BottomImg.Get(), gfx.BottomSprite, m_EmptySprite);
    if (engine::RectTransform* rect = m_RectTransform.Get()) {
        // Turns the whole rectangle about its z axis, replacing the previous look's angle rather
        // than adding to it.
        rect->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, gfx.PivotRotation});
    }
    EnsureSpring();
    // Retunes the existing spring instead of building a new one, so a change of look does not
    // recreate it.
    m_Spring->Adjust(crosshairInfo.ScaleInfo.ScaleSpringData);
    m_CrosshairID = crosshairId;
}

// UpdateInfo sets no colours itself, so a caller that wants the new look's colour has to pass it
// here.
void UI_Crosshair::ChangeColor(engine::Color color) {
    Colour(m_LeftImg.Get(), color);
    Colour(m_RightImg.Get(), color);
    Colour(m_CenterImg.Get(), color);
    Colour(m_TopImg.Get(), color);
    Colour(m_BottomImg.Get(), color);
}

void UI_Crosshair::SetAlpha(float alpha) {
    // The fade is stopped first; otherwise it would move the alpha away from the given value on
    // its next step.
    StopCoroutine(m_FadeCanvasRoutine);
    m_FadeCanvasRoutine = {};
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) group->m_Alpha = alpha;
}

void UI_Crosshair::EnableCrosshair(bool enable) {
    const float target = enable ? 1.0f : 0.0f;
    // No speed to fade at, or no frames to fade in: the change is immediate.
    if (!(m_AlphaLerpSpeed > 0.0f) || !std::isfinite(m_AlphaLerpSpeed) || !IsActiveAndEnabled()) {
        // Going through SetAlpha also ends a fade that is still running.
        SetAlpha(target);
        return;
    }
    // Two fades with opposite targets would pull the same alpha back and forth, so the old one
    // ends before the new one starts.
    StopCoroutine(m_FadeCanvasRoutine);
    m_FadeCanvasRoutine = StartCoroutine(C_FadeCanvas(target));
}

engine::Coroutine UI_Crosshair::C_FadeCanvas(float targetAlpha) {
    engine::CanvasGroup* group = m_CanvasGroup.Get();
    // Ends within the tolerance without snapping to the target. At the default speed of 0.35 a
    // fade from 0 to 1 stops once alpha reaches about 0.99, after roughly 2.8 seconds. A missing
    // group ends it immediately.
    while (group && std::fabs(group->m_Alpha - targetAlpha) > kAlphaTolerance) {
        group->m_Alpha = engine::Mathf::MoveTowards(group->m_Alpha, targetAlpha,
                                                    m_AlphaLerpSpeed * engine::Time::unscaledDeltaTime());
        co_await engine::Wait::NextFrame{};
        // The group may have been destroyed while the coroutine waited, so the raw pointer is
        // fetched anew after each wait.
        group = m_CanvasGroup.Get();
    }
}

}  // namespace Varkon::UserInterface
