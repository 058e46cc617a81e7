#pragma once

#include <span>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {

class Graphic;
class RectTransform;
struct UiDrawList;
class CanvasBatcher;

// One element of a canvas as the last layout found it, in draw order.
struct CanvasNode {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;   // nullptr: an element that draws nothing
    float alpha = 1.0f;           // the product of the canvas groups above (and on) it
    bool interactable = true;
    bool blocksRaycasts = true;
};

// A screen-space interface drawn over the 3D picture. Its object's RectTransform covers the
// screen (in canvas units, see CanvasScaler); elements are the descendants with a RectTransform,
// drawn depth-first in sibling order, so later siblings draw over earlier ones and over their
// parents. An object without a RectTransform ends its branch. Canvases draw in order of their
// sort order (equal orders in the order they were enabled); a canvas below another canvas's
// object is drawn as part of the outer one.
class Canvas final : public Behaviour {
public:
    static void Reflect(Fields<Canvas>& f);

    int GetSortOrder() const { return m_SortOrder; }
    void SetSortOrder(int order) { m_SortOrder = order; }
    // Pixels per canvas unit as of the last layout.
    float GetScaleFactor() const { return m_ScaleFactor; }
    // This canvas's elements in draw order, as of the last layout.
    std::span<const CanvasNode> Nodes() const { return m_Nodes; }
    RectTransform* GetRectTransform() const;

    // Lays out every enabled top-level canvas for the current screen and lists its elements.
    // Cheap enough to run more than once a frame (the event system and the drawing both do).
    static void LayoutAll();
    // Enabled top-level canvases in draw order, as of the last LayoutAll.
    static std::span<Canvas* const> Ordered();
    // Lays out, then fills `list` with every canvas's triangles for a screen of the current size.
    static void BuildDrawList(UiDrawList& list, CanvasBatcher& batcher);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Layout(Vec2 screen);
    void LayoutChildren(RectTransform& parent, float alpha, bool interactable, bool blocks, int depth);

    int m_SortOrder = 0;
    float m_ScaleFactor = 1.0f;
    std::vector<CanvasNode> m_Nodes;
};

}  // namespace engine
