/*
 * Builds image and text elements under a given parent rectangle. Both factories check the parent,
 * let one shared helper create and place the object, and then add their own graphic component. A
 * null result means that no object was created.
 */
#include "ui/GUIUtils.h"

#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Varkon::UserInterface {

namespace {

// An element under `parent` at `offset` from its centre. The rectangle places elements by their
// anchored position, so the offset goes there as well as into the local position.
engine::RectTransform* CreateElementUnder(const std::string& name, engine::RectTransform* parent, engine::Vec2 offset,
                                          engine::Vec2 sizeDelta) {
    // The parent is read without a check, so callers must rule out null first, as both factories
    // do.
    engine::GameObject* go = engine::GameObject::Create(name, parent->GetGameObject()->GetScene());
    auto* rect = go->AddComponent<engine::RectTransform>();
    engine::Transform* transform = go->GetTransform();
    // Parented before the placement below, so that the position and scale are set relative to the
    // parent.
    transform->SetParent(parent->GetTransform(), false);
    transform->SetLocalPosition({offset.x, offset.y, 0.0f});
    transform->SetLocalScale({1.0f, 1.0f, 1.0f});
    // With the pivot in the middle, the offset places the element's centre rather than a corner.
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(offset);
    rect->SetSizeDelta(sizeDelta);
    return rect;
}

bool CheckParent(const engine::RectTransform* parent, const std::string& name) {
    if (parent) return true;
    engine::Log::Error("GUIUtils: '{0}' needs a parent rectangle; nothing was created.", name);
    return false;
}

}  // namespace

engine::Image* GUIUtils::CreateImageUnder(const std::string& name, engine::RectTransform* parent, engine::Vec2 offset,
                                          engine::Vec2 size) {
    if (!CheckParent(parent, name)) return nullptr;
    engine::RectTransform* rect = CreateElementUnder(name, parent, offset, size);
    auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    return image;
}

engine::Text* GUIUtils::CreateTextUnder(const std::string& name, engine::RectTransform* parent,
                                        engine::TextAnchor anchor, engine::Vec2 offset) {
    if (!CheckParent(parent, name)) return nullptr;
    // The parent's size delta is read once, at creation; a later change to it is not copied to the
    // text.
    engine::RectTransform* rect = CreateElementUnder(name, parent, offset, parent->GetSizeDelta());
    auto* text = rect->GetGameObject()->AddComponent<engine::Text>();
    text->SetAlignment(anchor);
    return text;
}

}  // namespace Varkon::UserInterface
