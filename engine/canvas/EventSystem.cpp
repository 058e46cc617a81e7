/*
 * Polls touches and mouse buttons once a frame and turns them into pointer events on canvas
 * objects. OnUpdate lays out the canvases, Collect writes one sample per active pointer and finds
 * what lies under each, and Handle carries every sample through hover, press, drag and release.
 * Samples last one frame, while the Pointer slots keep targets and press state between frames.
 * Pointers left without a sample are then released as cancelled. Only the first enabled system of
 * a context does this work.
 */
#include "engine/canvas/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Reflection.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// One per engine::Context.
struct Enabled {
    // In the order they were enabled: the front one is current(), and the next takes over when it
    // is disabled.
    std::vector<EventSystem*> systems;
};

std::vector<EventSystem*>& Systems() { return Context::Current().Get<Enabled>().systems; }

template <class I>
bool HasHandler(const GameObject* go) {
    for (const auto& c : go->GetComponentList()) {
        // Handler interfaces are found by dynamic_cast, so a component receives an event simply by
        // also deriving from its interface.
        if (c->IsActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
    }
    return false;
}

// The nearest object from `go` upwards with a live handler of I.
template <class I>
GameObject* FindHandler(GameObject* go) {
    for (; go; go = go->GetParentObject()) {
        if (HasHandler<I>(go)) return go;
    }
    return nullptr;
}

// Calls every live handler of I on `go`. Indexed, since a handler may add components.
template <class I, class F>
void Execute(GameObject* go, F&& call) {
    if (!go) return;
    const auto& list = go->GetComponentList();
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        if (!c->IsActiveAndEnabled()) continue;
        if (I* handler = dynamic_cast<I*>(c)) call(*handler);
    }
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* go) {
    for (; go; go = go->GetParentObject()) {
        if (go == ancestor) return true;
    }
    return false;
}

}  // namespace

void EventSystem::Reflect(Fields<EventSystem>& f) { f.Field("m_DragThreshold", &EventSystem::m_DragThreshold); }

EventSystem* EventSystem::current() { return Systems().empty() ? nullptr : Systems().front(); }

void EventSystem::OnEnable() {
    Systems().push_back(this);
    // The mouse hovers over nothing until it moves or a button is used, so a cursor that merely
    // rests over an element at the start does not enter it.
    m_MouseSeen = false;
}

void EventSystem::OnDisable() {
    std::erase(Systems(), this);
    // Pointers are dropped silently here: no up, exit or end-drag event is sent.
    for (Pointer& p : m_Pointers) p = Pointer{};
}

GameObject* EventSystem::Raycast(Vec2 screen) {
    const auto canvases = Canvas::Ordered();
    // Both loops run backwards because what is drawn last lies on top, so the first node to pass
    // every test is the answer. The index is tested before it is decremented: a size of 3 visits
    // 2, 1, 0 and a size of 0 visits nothing.
    for (size_t c = canvases.size(); c-- > 0;) {
        const auto nodes = canvases[c]->Nodes();
        for (size_t n = nodes.size(); n-- > 0;) {
            const CanvasNode& node = nodes[n];
            if (!node.graphic || !node.blocksRaycasts || !node.graphic->IsRaycastTarget()) continue;
            // The nodes date from the last layout, so a graphic disabled or marked for destruction
            // since then has to be ruled out here.
            if (!node.graphic->IsEnabled() || node.graphic->IsPendingDestroy()) continue;
            if (node.rect->ContainsScreenPoint(screen)) return node.rect->GetGameObject();
        }
    }
    return nullptr;
}

bool EventSystem::PrimaryPressThisFrame() {
    if (Input::GetMouseButtonDown(0)) return true;
    const int count = Input::touchCount();
    for (int i = 0; i < count; ++i) {
        const Touch t = Input::GetTouch(i);
        // A negative finger id is the mouse acting as a finger, which the button test above
        // already covers.
        if (t.fingerId >= 0 && t.phase == TouchPhase::Began) return true;
    }
    return false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const Pointer& p : m_Pointers) {
        if (p.live && p.id == pointerId) return p.enter.Get() != nullptr;
    }
    return false;
}

bool EventSystem::GetPointerPosition(int pointerId, Vec2& position) const {
    for (const Pointer& p : m_Pointers) {
        if (p.live && p.id == pointerId) {
            position = p.position;
            return true;
        }
    }
    return false;
}

bool EventSystem::IsPointerPressed(int pointerId) const {
    for (const Pointer& p : m_Pointers) {
        if (p.live && p.id == pointerId) return p.pressed;
    }
    return false;
}

EventSystem::Pointer* EventSystem::Find(int id) {
    for (Pointer& p : m_Pointers) {
        if (p.live && p.id == id) return &p;
    }
    return nullptr;
}

// Returns the slot this id already holds, or else wipes and claims the first free one. The slots
// sit in a fixed array, so the reference Handle keeps stays valid while handlers run.
EventSystem::Pointer& EventSystem::Acquire(int id) {
    if (Pointer* p = Find(id)) return *p;
    for (Pointer& p : m_Pointers) {
        if (!p.live) {
            p = Pointer{};
            p.id = id;
            p.live = true;
            return p;
        }
    }
    return m_Pointers.back();  // more pointers than fingers: the last slot is shared
}

void EventSystem::Collect() {
    m_SampleCount = 0;
    auto add = [&](int id, int button, Vec2 position, Vec2 delta, bool began, bool ended, bool held, bool touchLike) {
        // Touches are added before the mouse, so when the samples run out the mouse buttons go
        // without first.
        if (m_SampleCount >= kMaxPointers) return;
        Sample& s = m_Samples[static_cast<size_t>(m_SampleCount++)];
        s = Sample{id, button, position, delta, began, ended, held, touchLike, {}};
    };
    const int count = Input::touchCount();
    for (int i = 0; i < count; ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.fingerId < 0) continue;  // the mouse acting as a finger: handled as the mouse below
        const bool began = t.phase == TouchPhase::Began;
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        add(t.fingerId, 0, t.position, t.deltaPosition, began, ended, !ended, true);
    }
    // A captured mouse is a look device with no place on the screen: it points at nothing (a
    // press it made while free is let go like a vanished pointer).
    if (Input::IsMouseCaptured()) return CastSamples();
    const Vec3 mouse3 = Input::mousePosition();
    const Vec2 mouse(mouse3.x, mouse3.y);
    const Vec2 mouseDelta = Input::mouseDelta();
    if (!mouseDelta.IsZero()) m_MouseSeen = true;
    for (int b = 0; b < 3; ++b) {
        const bool down = Input::GetMouseButtonDown(b), up = Input::GetMouseButtonUp(b), held = Input::GetMouseButton(b);
        if (down || up || held) m_MouseSeen = true;
        const bool hovering = b == 0 && m_MouseSeen;
        // Button b becomes pointer -1 - b, giving -1, -2 and -3, clear of the finger ids. Button 0
        // is reported even when idle, which is what makes hover work; the other two appear only
        // while in use. A button released and pressed again within one frame is still held, so its
        // press goes on instead of ending.
        if (down || up || held || hovering) add(-1 - b, b, mouse, mouseDelta, down, up && !held, held, b != 0);
    }
    CastSamples();
}

// Finds every hit before the first event goes out, so a handler that moves or disables an element
// cannot change what a later pointer of the same frame hits.
void EventSystem::CastSamples() {
    for (int i = 0; i < m_SampleCount; ++i) {
        Sample& s = m_Samples[static_cast<size_t>(i)];
        s.hit = Raycast(s.position);
    }
}

PointerEventData EventSystem::Data(const Pointer& p) const {
    PointerEventData d;
    d.pointerId = p.id;
    d.position = p.position;
    d.delta = p.delta;
    d.button = p.button;
    d.pointerEnter = p.enter.Get();
    d.pointerPress = p.press.Get();
    d.pressPosition = p.pressPosition;
    d.dragging = p.dragging;
    return d;
}

// Sends exits from the old object upwards, then enters from the new one upwards, both stopping
// below the shared ancestor. Sliding from a button's label to its icon exits the label and enters
// the icon, while the button above both hears nothing.
void EventSystem::MoveEnter(Pointer& p, GameObject* hit) {
    GameObject* old = p.enter.Get();
    if (old == hit) return;
    // The nearest object both chains share: neither leaves nor enters it.
    GameObject* common = nullptr;
    for (GameObject* a = hit; a && !common; a = a->GetParentObject()) {
        if (old && IsAncestorOrSelf(a, old)) common = a;
    }
    // Set before the data is built, so exit handlers too see the new object as pointerEnter.
    p.enter = hit;
    const PointerEventData data = Data(p);
    for (GameObject* a = old; a && a != common; a = a->GetParentObject()) {
        Execute<IPointerExitHandler>(a, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    for (GameObject* a = hit; a && a != common; a = a->GetParentObject()) {
        Execute<IPointerEnterHandler>(a, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

// Sends up, then click, then end-drag, all with data copied before the state is reset, so dragging
// still reads true in each after a drag. A cancelled release leaves out only the click.
void EventSystem::Release(Pointer& p, GameObject* hit, bool cancelled) {
    const PointerEventData data = Data(p);
    GameObject* press = p.press.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The nearest click handler above the release point must be the very object that took the
    // press. If a child took the down and only its parent handles clicks, no click is sent.
    if (!cancelled && press && p.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == press) {
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (p.dragging) {
        Execute<IEndDragHandler>(p.drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    p.pressed = false;
    p.dragging = false;
    p.eligibleForClick = false;
    p.press.Reset();
    p.drag.Reset();
}

void EventSystem::Handle(const Sample& s) {
    Pointer& p = Acquire(s.id);
    p.seen = true;
    p.button = s.button;
    p.touchLike = s.touchLike;
    p.position = s.position;
    p.delta = s.delta;
    GameObject* hit = s.hit.Get();

    // Hover: a lifted touch-like pointer is over nothing; a pressed one, or the hovering mouse,
    // is over what is under it.
    if (!s.touchLike || s.held || s.began) MoveEnter(p, hit);

    if (s.began && !p.pressed) {
        p.pressed = true;
        p.pressPosition = s.position;
        p.eligibleForClick = true;
        GameObject* press = FindHandler<IPointerDownHandler>(hit);
        // Without a down handler the click handler is remembered as the press target, so that
        // Release can match it; the down call below then finds nothing to run on it.
        if (!press) press = FindHandler<IPointerClickHandler>(hit);
        p.press = press;
        p.drag = FindHandler<IDragHandler>(hit);
        const PointerEventData data = Data(p);
        Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    }

    // The ending sample skips this block, so movement in the release frame neither starts nor
    // continues a drag.
    if (p.pressed && !s.ended) {
        if (!p.drag.Get() && !p.dragging) p.drag = FindHandler<IDragHandler>(hit);
        GameObject* drag = p.drag.Get();
        // Distance is measured from the press, not from frame to frame. At the default threshold
        // of 10, a pointer moving straight at 3 pixels a frame begins its drag on the fourth
        // frame, at 12, and gets its first OnDrag in that frame too.
        if (drag && !p.dragging && Vec2::Distance(s.position, p.pressPosition) >= m_DragThreshold) {
            p.dragging = true;
            // Once a drag has begun the click is lost, even if the pointer returns to where it was
            // pressed.
            p.eligibleForClick = false;
            const PointerEventData data = Data(p);
            Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        }
        if (p.dragging && drag && !s.delta.IsZero()) {
            const PointerEventData data = Data(p);
            Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
        }
    }

    // Comes after the press block, so a tap that begins and ends within one frame still gets its
    // down, up and click.
    if (s.ended) {
        if (p.pressed) Release(p, hit, false);
        if (s.touchLike) MoveEnter(p, nullptr);
    }
}

void EventSystem::OnUpdate() {
    if (current() != this) return;
    // Must come before Collect, whose ray casts read the laid-out rectangles.
    Canvas::LayoutAll();
    Collect();
    for (Pointer& p : m_Pointers) p.seen = false;
    for (int i = 0; i < m_SampleCount; ++i) Handle(m_Samples[static_cast<size_t>(i)]);
    // A pointer that vanished without ending (input reset, a lost finger) is let go.
    for (Pointer& p : m_Pointers) {
        if (!p.live || p.seen) continue;
        if (p.pressed) Release(p, nullptr, true);
        MoveEnter(p, nullptr);
        p = Pointer{};
    }
    for (Pointer& p : m_Pointers) {
        // Frees the slots of lifted fingers and side buttons. The left mouse pointer is not
        // touch-like, so it keeps its slot while over nothing and its position can still be asked
        // for.
        if (p.live && !p.pressed && !p.enter.Get() && p.touchLike) p = Pointer{};
    }
}

}  // namespace engine
