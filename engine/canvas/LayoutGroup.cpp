/*
 * Stacks a group's children along one axis by writing their RectTransform anchors, sizes and
 * anchored positions. Arrange does the work for both directions, and the subclasses just answer
 * which axis to use. It places nothing on screen itself: the written values take effect when the
 * children are laid out afterwards.
 */
#include "engine/canvas/LayoutGroup.h"

#include "engine/canvas/RectTransform.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void RectOffset::Reflect(Fields<RectOffset>& f) {
    f.Field("m_Left", &RectOffset::m_Left)
        .Field("m_Right", &RectOffset::m_Right)
        .Field("m_Top", &RectOffset::m_Top)
        .Field("m_Bottom", &RectOffset::m_Bottom);
}

void LayoutElement::Reflect(Fields<LayoutElement>& f) {
    f.Field("m_IgnoreLayout", &LayoutElement::m_IgnoreLayout)
        .Field("m_PreferredWidth", &LayoutElement::m_PreferredWidth)
        .Field("m_PreferredHeight", &LayoutElement::m_PreferredHeight);
}

void LayoutGroup::Reflect(Fields<LayoutGroup>& f) {
    f.Field("m_Padding", &LayoutGroup::m_Padding)
        .Field("m_Spacing", &LayoutGroup::m_Spacing)
        .Field("m_ChildControlWidth", &LayoutGroup::m_ChildControlWidth)
        .Field("m_ChildControlHeight", &LayoutGroup::m_ChildControlHeight);
}

void VerticalLayoutGroup::Reflect(Fields<VerticalLayoutGroup>& f) { f.Base<LayoutGroup>(); }

void HorizontalLayoutGroup::Reflect(Fields<HorizontalLayoutGroup>& f) { f.Base<LayoutGroup>(); }

void LayoutGroup::Arrange(const Rect& rect) const {
    const bool vertical = Vertical();
    const float innerWidth = rect.width - m_Padding.m_Left - m_Padding.m_Right;
    const float innerHeight = rect.height - m_Padding.m_Top - m_Padding.m_Bottom;
    // Distance from the group's top or left edge to the next child's near edge.
    float cursor = vertical ? m_Padding.m_Top : m_Padding.m_Left;
    for (Transform* child : GetTransform()->GetChildren()) {
        GameObject* go = child->GetGameObject();
        // Skipped children do not advance the cursor, so they leave no gap.
        if (!go->IsActiveSelf() || go->IsPendingDestroy()) continue;
        RectTransform* r = go->GetComponent<RectTransform>();
        if (!r) continue;
        const LayoutElement* element = go->GetComponent<LayoutElement>();
        // A disabled LayoutElement counts as absent, both for this flag and for the preferred
        // sizes below.
        if (element && element->IsEnabled() && element->m_IgnoreLayout) continue;
        const bool prefers = element && element->IsEnabled();
        // The child's own size: its rectangle as laid out last, or its size delta before that.
        Vec2 size = r->GetRect().Size();
        if (size.x == 0.0f && size.y == 0.0f) size = r->GetSizeDelta();
        if (prefers && element->m_PreferredWidth >= 0.0f) size.x = element->m_PreferredWidth;
        if (prefers && element->m_PreferredHeight >= 0.0f) size.y = element->m_PreferredHeight;
        // Comes after the preferred sizes, so stretching across the group wins over a preference
        // on that axis.
        if (vertical && m_ChildControlWidth) size.x = innerWidth;
        if (!vertical && m_ChildControlHeight) size.y = innerHeight;

        const Vec2 pivot = r->GetPivot();
        Vec2 topLeft = vertical ? Vec2(m_Padding.m_Left, -cursor) : Vec2(cursor, -m_Padding.m_Top);
        // With both anchors on the upper-left corner the distance between them is zero, so the
        // size delta is the child's full size and positions count from that corner.
        r->SetAnchorMin({0.0f, 1.0f});
        r->SetAnchorMax({0.0f, 1.0f});
        r->SetSizeDelta(size);
        // Shifts from the child's upper-left corner to its pivot. With top padding 10, spacing 5,
        // pivot 0.5 and heights 40 and 30, the tops are at -10 and -55 and the anchored y values
        // are -30 and -70.
        r->SetAnchoredPosition({topLeft.x + size.x * pivot.x, topLeft.y - size.y * (1.0f - pivot.y)});
        cursor += (vertical ? size.y : size.x) + m_Spacing;
    }
}

}  // namespace engine
