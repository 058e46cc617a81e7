#pragma once

#include "engine/core/Vec2.h"

namespace engine {

class GameObject;

// What a pointer handler learns about the pointer. Pointers are the fingers (ids 0 and up, as
// engine::Input numbers them) and the mouse buttons (-1 left, -2 right, -3 middle). The objects
// are valid for the call only.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;        // screen pixels, bottom-left origin
    Vec2 delta;           // movement since the last frame
    int button = 0;       // 0 left (and every finger), 1 right, 2 middle
    GameObject* pointerEnter = nullptr;  // the object under the pointer now
    GameObject* pointerPress = nullptr;  // the object that took the press
    Vec2 pressPosition;   // where the press began
    bool dragging = false;
};

// Interfaces a component implements to hear about pointers. An event goes to the nearest object
// from the one hit upwards that has a component with the interface (every such component there
// hears it); enter and exit go to each object along the way that the pointer entered or left.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace engine
