/*
 * Exposes the group's three settings to reflection; Canvas reads them during layout and combines
 * them down the branch.
 */
#include "engine/canvas/CanvasGroup.h"

#include "engine/content/Reflection.h"

namespace engine {

void CanvasGroup::Reflect(Fields<CanvasGroup>& f) {
    f.Field("m_Alpha", &CanvasGroup::m_Alpha)
        .Field("m_Interactable", &CanvasGroup::m_Interactable)
        .Field("m_BlocksRaycasts", &CanvasGroup::m_BlocksRaycasts);
}

}  // namespace engine
