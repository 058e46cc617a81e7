#pragma once

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"

namespace engine {

class RectTransform;

// Inner margins of a layout group, in canvas units.
struct RectOffset {
    float m_Left = 0.0f;
    float m_Right = 0.0f;
    float m_Top = 0.0f;
    float m_Bottom = 0.0f;
    static void Reflect(Fields<RectOffset>& f);
};

// The size an element asks of a layout group; a value below 0 means "no preference" (the
// element's own size counts).
class LayoutElement final : public Behaviour {
public:
    static void Reflect(Fields<LayoutElement>& f);

    bool m_IgnoreLayout = false;
    float m_PreferredWidth = -1.0f;
    float m_PreferredHeight = -1.0f;
};

// Places the active children one after another from the top (vertical) or the left
// (horizontal), m_Spacing apart, inside the padding. With m_ChildControlWidth (vertical) or
// m_ChildControlHeight (horizontal) a child is stretched across the group; otherwise it keeps its
// size along that axis. Along the stacking axis a child is its LayoutElement's preferred size, or
// its own. The group writes its children's anchors (upper left), anchored positions and sizes.
class LayoutGroup : public Behaviour {
public:
    static void Reflect(Fields<LayoutGroup>& f);

    // Called by the canvas before the children are placed; `rect` is the group's own rectangle.
    void Arrange(const Rect& rect) const;

    RectOffset m_Padding;
    float m_Spacing = 0.0f;
    bool m_ChildControlWidth = true;
    bool m_ChildControlHeight = true;

protected:
    virtual bool Vertical() const = 0;
};

class VerticalLayoutGroup final : public LayoutGroup {
public:
    static void Reflect(Fields<VerticalLayoutGroup>& f);

protected:
    bool Vertical() const override { return true; }
};

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    static void Reflect(Fields<HorizontalLayoutGroup>& f);

protected:
    bool Vertical() const override { return false; }
};

}  // namespace engine
