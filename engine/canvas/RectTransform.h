#pragma once

#include "engine/canvas/UiMatrix.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace engine {

class Canvas;

// The rectangle of an interface element, kept beside the object's Transform. The rectangle comes
// from the parent's rectangle and the anchors: the anchors are fractions of the parent's
// rectangle, the size delta is what the element adds to the distance between them, and the
// anchored position places the pivot relative to the point between the anchors that the pivot
// picks out. Rotation about z and scale come from the Transform's local values; its position is
// not used (the rectangle says where the element is).
//
// Units are canvas units; the canvas scales them to screen pixels. Layout runs once per frame
// over every canvas (Canvas::LayoutAll); the values below read as of the last layout.
class RectTransform final : public Component {
public:
    static void Reflect(Fields<RectTransform>& f);

    Vec2 GetAnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vec2 v) { m_AnchorMin = v; }
    Vec2 GetAnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vec2 v) { m_AnchorMax = v; }
    Vec2 GetPivot() const { return m_Pivot; }
    void SetPivot(Vec2 v) { m_Pivot = v; }
    Vec2 GetAnchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(Vec2 v) { m_AnchoredPosition = v; }
    Vec2 GetSizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vec2 v) { m_SizeDelta = v; }
    // The lower-left corner relative to the lower-left anchor, and the upper-right corner relative
    // to the upper-right anchor. Setting one keeps the other.
    Vec2 GetOffsetMin() const { return m_AnchoredPosition - Vec2::Scale(m_SizeDelta, m_Pivot); }
    Vec2 GetOffsetMax() const { return m_AnchoredPosition + Vec2::Scale(m_SizeDelta, Vec2::One() - m_Pivot); }
    void SetOffsetMin(Vec2 offsetMin);
    void SetOffsetMax(Vec2 offsetMax);

    // The rectangle in the element's own frame (the pivot at the origin).
    Rect GetRect() const { return m_Rect; }
    // Works the rectangle out from a parent's rectangle (in the parent's own frame).
    static Rect ComputeRect(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta, Vec2 pivot,
                            Vec2 anchoredPosition, Vec2* pivotInParent = nullptr);

    // From the element's own frame to screen pixels.
    const UiMatrix& LocalToScreen() const { return m_LocalToScreen; }
    // Corners in screen pixels: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vec2 corners[4]) const;
    // The element's up axis on screen (unit length).
    Vec2 Up() const { return m_LocalToScreen.ApplyVector(Vec2::Up()).Normalized(); }
    // Whether a screen point lies on the rectangle. False when the element has no area.
    bool ContainsScreenPoint(Vec2 screen) const;
    // A screen point in the element's own frame; false when the element has no area.
    bool ScreenToLocal(Vec2 screen, Vec2& local) const;

    // Drawing and raycast order among siblings, through the Transform's child order.
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

    // Layout (Canvas): place this element inside a parent rectangle with the parent's matrix.
    void Layout(const Rect& parent, const UiMatrix& parentToScreen);
    // The root of a canvas: its rectangle is the whole canvas, scaled to pixels.
    void LayoutAsRoot(Vec2 canvasSize, float scaleFactor, Vec2 screenOrigin);

private:
    Vec2 m_AnchorMin{0.5f, 0.5f};
    Vec2 m_AnchorMax{0.5f, 0.5f};
    Vec2 m_AnchoredPosition;
    Vec2 m_SizeDelta{100.0f, 100.0f};
    Vec2 m_Pivot{0.5f, 0.5f};

    Rect m_Rect;
    UiMatrix m_LocalToScreen;
};

}  // namespace engine
