#pragma once

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Component.h"

namespace engine {

// Settings for a whole branch of a canvas: the alpha multiplies down the tree, and an element is
// interactable, or hit by pointers, only if every group above it (its own object's included) says so.
class CanvasGroup final : public Behaviour {
public:
    static void Reflect(Fields<CanvasGroup>& f);

    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
};

}  // namespace engine
