/*
 * Recomputes the anchors of its own rectangle from the screen's safe area on every call. Each axis
 * starts from the safe area in pixels, is narrowed by the designer limits or widened to the full
 * screen, and is finally divided by the screen size to give anchor fractions.
 */
#include "ui/SafeArea.h"

#include <algorithm>

#include "engine/canvas/RectTransform.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace Varkon::UserInterface {

void SafeArea::Dimension::Reflect(engine::Fields<Dimension>& f) {
    f.Field("min", &Dimension::min).Field("max", &Dimension::max);
}

void SafeArea::Reflect(engine::Fields<SafeArea>& f) {
    f.Field("isHorizontal", &SafeArea::isHorizontal)
        .Field("horizontalDimension", &SafeArea::horizontalDimension)
        .Field("isVertical", &SafeArea::isVertical)
        .Field("verticalDimension", &SafeArea::verticalDimension);
}

void SafeArea::UpdateSafeArea() {
    // The lookup happens once, even if it finds nothing; a rectangle added afterwards is not
    // picked up.
    if (!hasCachedRectTransform) {
        cachedRectTransform = GetComponent<engine::RectTransform>();
        hasCachedRectTransform = true;
    }
    engine::RectTransform* rect = cachedRectTransform.Get();
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    if (!rect || width <= 0.0f || height <= 0.0f) return;

    const engine::Rect safe = engine::Screen::safeArea();
    engine::Vec2 min{safe.x, safe.y};
    engine::Vec2 max{safe.x + safe.width, safe.y + safe.height};
    if (isHorizontal) {
        // The tighter bound wins. On a width of 2000 with a safe range of 100 to 1900 and limits
        // of 0.1 and 0.9, the result is 200 to 1800, giving anchors 0.1 and 0.9.
        min.x = std::max(min.x, horizontalDimension.Min() * width);
        max.x = std::min(max.x, horizontalDimension.Max() * width);
    } else {
        // A switched-off axis ignores both the safe area and its limits.
        min.x = 0.0f;
        max.x = width;
    }
    if (isVertical) {
        min.y = std::max(min.y, verticalDimension.Min() * height);
        max.y = std::min(max.y, verticalDimension.Max() * height);
    } else {
        min.y = 0.0f;
        max.y = height;
    }
    rect->SetAnchorMin({min.x / width, min.y / height});
    rect->SetAnchorMax({max.x / width, max.y / height});
}

}  // namespace Varkon::UserInterface
