#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
template <class C>
class Fields;
}  // namespace engine

namespace Varkon::UserInterface {

// Keeps its object's rectangle inside the device's safe area (clear of notches and rounded
// corners), within designer limits given as fractions of the screen. Runs every frame, so a
// rotation or a resize is followed at once.
class SafeArea final : public engine::Behaviour {
public:
    class Dimension {
    public:
        Dimension() = default;
        Dimension(float minPercentage, float maxPercentage) : min(minPercentage), max(maxPercentage) {}
        static void Reflect(engine::Fields<Dimension>& f);

        float Min() const { return min; }
        float Max() const { return max; }

    private:
        float min = 0.0f;
        float max = 1.0f;
    };

    static void Reflect(engine::Fields<SafeArea>& f);

    bool IsHorizontal() const { return isHorizontal; }
    void SetIsHorizontal(bool value) { isHorizontal = value; }
    const Dimension& HorizontalDimension() const { return horizontalDimension; }
    void SetHorizontalDimension(Dimension value) { horizontalDimension = value; }
    bool IsVertical() const { return isVertical; }
    void SetIsVertical(bool value) { isVertical = value; }
    const Dimension& VerticalDimension() const { return verticalDimension; }
    void SetVerticalDimension(Dimension value) { verticalDimension = value; }

    // Fits the anchors to the safe area of the current screen. A screen with no area (a
    // minimised window) leaves them as they are.
    void UpdateSafeArea();

protected:
    void OnUpdate() override { UpdateSafeArea(); }

private:
    bool isHorizontal = true;
    Dimension horizontalDimension{0.0f, 1.0f};
    bool isVertical = true;
    Dimension verticalDimension{0.0f, 1.0f};
    engine::Ref<engine::RectTransform> cachedRectTransform;
    bool hasCachedRectTransform = false;
};

}  // namespace Varkon::UserInterface
