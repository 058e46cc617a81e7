#pragma once

#include <array>

#include "engine/canvas/PointerEventData.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// Turns this frame's touches and mouse buttons into pointer events on canvas elements. One per
// scene is enough (the first enabled one is `current()`); it runs before every other frame hook,
// so gameplay sees the interface's reaction in the same frame.
//
// Each pointer keeps its own hover and press targets, so several fingers act at once. A finger
// enters what it presses and what it slides onto, and exits what it slides off or lifts from; the
// mouse's left pointer (-1) hovers as it moves. Up goes to the object that took the down, wherever
// the pointer is released; a click follows when it is released over that same object and no drag
// began. A drag begins once the pointer has moved m_DragThreshold pixels from the press, on the
// drag handler found under the press, or, when the press found none, on the first drag handler
// the pointer slides onto. The topmost raycast target under a pointer takes it: the last drawn,
// enabled Graphic with m_RaycastTarget whose canvas groups all block raycasts.
class EventSystem final : public Behaviour {
public:
    static void Reflect(Fields<EventSystem>& f);

    static EventSystem* current();
    int ExecutionOrder() const override { return -10000; }

    // The topmost raycast target at a screen point over every canvas (as last laid out).
    static GameObject* Raycast(Vec2 screen);
    // A primary press this frame: a finger touching down or the left mouse button going down.
    static bool PrimaryPressThisFrame();
    // Whether the pointer (default: the mouse) is over a canvas element.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Where a pointer is, and whether it is pressed; false when the pointer is not known.
    bool GetPointerPosition(int pointerId, Vec2& position) const;
    bool IsPointerPressed(int pointerId) const;

    float m_DragThreshold = 10.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    static constexpr int kMaxPointers = 16;

    struct Pointer {
        int id = 0;
        bool live = false;
        bool pressed = false;
        bool seen = false;  // reported this frame
        bool touchLike = true;  // fingers and the side mouse buttons: no hover while lifted
        int button = 0;
        Vec2 position;
        Vec2 delta;
        Vec2 pressPosition;
        Ref<GameObject> enter;
        Ref<GameObject> press;
        Ref<GameObject> drag;
        bool dragging = false;
        bool eligibleForClick = false;
    };
    struct Sample {
        int id;
        int button;
        Vec2 position;
        Vec2 delta;
        bool began, ended, held, touchLike;
        Ref<GameObject> hit;
    };

    void Collect();
    void CastSamples();
    Pointer* Find(int id);
    Pointer& Acquire(int id);
    void Handle(const Sample& sample);
    void Release(Pointer& p, GameObject* hit, bool cancelled);
    void MoveEnter(Pointer& p, GameObject* hit);
    PointerEventData Data(const Pointer& p) const;

    std::array<Pointer, kMaxPointers> m_Pointers{};
    std::array<Sample, kMaxPointers> m_Samples{};
    int m_SampleCount = 0;
    bool m_MouseSeen = false;
};

}  // namespace engine
