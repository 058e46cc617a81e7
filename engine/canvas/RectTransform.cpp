/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and a matrix to screen
 * pixels. Layout does this for an element inside its parent, LayoutAsRoot for the top of a canvas;
 * parents go first, because a child needs their rectangle and matrix. The corner and hit-test
 * methods read those two cached results, so a changed anchor or size shows in them after the next
 * layout.
 */
#include "engine/canvas/RectTransform.h"

#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

void RectTransform::Reflect(Fields<RectTransform>& f) {
    f.Field("m_AnchorMin", &RectTransform::m_AnchorMin)
        .Field("m_AnchorMax", &RectTransform::m_AnchorMax)
        .Field("m_AnchoredPosition", &RectTransform::m_AnchoredPosition)
        .Field("m_SizeDelta", &RectTransform::m_SizeDelta)
        .Field("m_Pivot", &RectTransform::m_Pivot);
}

void RectTransform::SetOffsetMin(Vec2 offsetMin) {
    // Read before m_SizeDelta changes, as the getter depends on it. With the upper offset at (50,
    // 50), a centred pivot and a new lower offset of (-30, -50), the size delta becomes (80, 100)
    // and the anchored position (10, 0).
    const Vec2 offsetMax = GetOffsetMax();
    m_SizeDelta = offsetMax - offsetMin;
    m_AnchoredPosition = offsetMin + Vec2::Scale(m_SizeDelta, m_Pivot);
}

void RectTransform::SetOffsetMax(Vec2 offsetMax) {
    const Vec2 offsetMin = GetOffsetMin();
    m_SizeDelta = offsetMax - offsetMin;
    m_AnchoredPosition = offsetMin + Vec2::Scale(m_SizeDelta, m_Pivot);
}

Rect RectTransform::ComputeRect(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta, Vec2 pivot,
                                Vec2 anchoredPosition, Vec2* pivotInParent) {
    const Vec2 parentMin = parent.Position();
    const Vec2 parentSize = parent.Size();
    const Vec2 lo = parentMin + Vec2::Scale(parentSize, anchorMin);
    const Vec2 hi = parentMin + Vec2::Scale(parentSize, anchorMax);
    // For a parent 400 wide, anchors at 0 and 1 with a size delta of -20 give a width of 380. When
    // the anchors coincide, the size delta alone is the size.
    const Vec2 size = (hi - lo) + sizeDelta;
    const Vec2 reference = lo + Vec2::Scale(hi - lo, pivot);
    if (pivotInParent) *pivotInParent = reference + anchoredPosition;
    // The pivot is the origin of the element's own frame, so the anchored position does not appear
    // here; it goes out through pivotInParent.
    return Rect(-Vec2::Scale(size, pivot), size);
}

void RectTransform::Layout(const Rect& parent, const UiMatrix& parentToScreen) {
    Vec2 pivotInParent;
    m_Rect = ComputeRect(parent, m_AnchorMin, m_AnchorMax, m_SizeDelta, m_Pivot, m_AnchoredPosition, &pivotInParent);
    const Transform* t = GetTransform();
    const Vec3 scale = t->GetLocalScale();
    const float angle = t->GetLocalEulerAngles().z;
    // Applied right to left: scale and rotate about the pivot, move the pivot to its place in the
    // parent, then go to the screen.
    m_LocalToScreen = parentToScreen * UiMatrix::Translation(pivotInParent) * UiMatrix::RotationScale(angle, {scale.x, scale.y});
}

void RectTransform::LayoutAsRoot(Vec2 canvasSize, float scaleFactor, Vec2 screenOrigin) {
    // The root's own anchors, size delta, anchored position and Transform values play no part.
    m_Rect = Rect(-Vec2::Scale(canvasSize, m_Pivot), canvasSize);
    // The pivot sits where it falls on the canvas, so the root's rectangle covers the screen.
    const Vec2 pivotOnScreen = screenOrigin + Vec2::Scale(canvasSize, m_Pivot) * scaleFactor;
    // For a canvas of 800 by 600 at scale 2 with a centred pivot, the pivot lands 800 by 600
    // pixels from the origin and the lower-left corner exactly on it.
    m_LocalToScreen = UiMatrix::Translation(pivotOnScreen) * UiMatrix::RotationScale(0.0f, {scaleFactor, scaleFactor});
}

void RectTransform::GetWorldCorners(Vec2 corners[4]) const {
    const float x0 = m_Rect.x, y0 = m_Rect.y, x1 = m_Rect.x + m_Rect.width, y1 = m_Rect.y + m_Rect.height;
    corners[0] = m_LocalToScreen.Apply({x0, y0});
    corners[1] = m_LocalToScreen.Apply({x0, y1});
    corners[2] = m_LocalToScreen.Apply({x1, y1});
    corners[3] = m_LocalToScreen.Apply({x1, y0});
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
    UiMatrix inverse;
    // On failure `local` is left untouched, so callers must check the result before using it.
    if (!m_LocalToScreen.Inverse(inverse)) return false;
    local = inverse.Apply(screen);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    // Testing in the element's own frame follows its real outline when it is rotated, not a box
    // around it.
    return ScreenToLocal(screen, local) && m_Rect.Contains(local);
}

size_t RectTransform::GetSiblingIndex() const { return GetTransform()->GetSiblingIndex(); }
void RectTransform::SetSiblingIndex(size_t index) { GetTransform()->SetSiblingIndex(index); }
void RectTransform::SetAsFirstSibling() { GetTransform()->SetAsFirstSibling(); }
void RectTransform::SetAsLastSibling() { GetTransform()->SetAsLastSibling(); }

}  // namespace engine
