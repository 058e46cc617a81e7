/*
 * Drives touch and mouse input through a live canvas and checks which objects hear which pointer
 * events, and how buttons, toggles and joysticks answer. Injected input takes effect when
 * CanvasWorld::Frame runs, so the tests alternate between queuing events and stepping a frame.
 * PointerJournal components write what they hear into a log that a test's objects share, and the
 * expectations read that log or the widgets' own state. Screen pixels and canvas units coincide,
 * with the origin at the lower left, so touch positions compare directly with element rectangles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Joystick.h"
#include "engine/canvas/Toggle.h"
#include "engine/canvas/ToggleGroup.h"
#include "engine/input/InputEvent.h"
#include "tests/engine/canvas/CanvasTestSupport.h"

namespace engine {
namespace {

using canvastest::CanvasWorld;

// Writes every pointer event it gets as "<event> <object> <pointer>".
class PointerJournal final : public Behaviour,
                             public IPointerEnterHandler,
                             public IPointerExitHandler,
                             public IPointerDownHandler,
                             public IPointerUpHandler,
                             public IPointerClickHandler,
                             public IBeginDragHandler,
                             public IDragHandler,
                             public IEndDragHandler {
public:
    explicit PointerJournal(std::vector<std::string>* log) : m_Log(log) {}
    void OnPointerEnter(const PointerEventData& d) override { Write("enter", d); }
    void OnPointerExit(const PointerEventData& d) override { Write("exit", d); }
    void OnPointerDown(const PointerEventData& d) override { Write("down", d); }
    void OnPointerUp(const PointerEventData& d) override { Write("up", d); }
    void OnPointerClick(const PointerEventData& d) override { Write("click", d); }
    void OnBeginDrag(const PointerEventData& d) override { Write("begin", d); }
    void OnDrag(const PointerEventData& d) override { Write("drag", d); }
    void OnEndDrag(const PointerEventData& d) override { Write("end", d); }

private:
    // Adds one line per call, for example "down Fire 2", so the order of lines is the order of
    // calls, even across objects that share a log. Tests that compare the whole vector rely on
    // this.
    void Write(const char* what, const PointerEventData& d) {
        m_Log->push_back(std::string(what) + " " + GetName() + " " + std::to_string(d.pointerId));
    }
    // Not owned. The tests that use a journal declare the log before the CanvasWorld, so the
    // vector outlives the world and its components.
    std::vector<std::string>* m_Log;
};

// These three helpers only queue an event; nothing reacts until the next Frame. Events queued
// before the same Frame are handled together in it, and the finger number comes back as the
// pointer number in the journal.
void Down(int finger, Vec2 at) { Input::Inject(InputEvent::TouchDown(finger, at)); }
void Move(int finger, Vec2 at) { Input::Inject(InputEvent::TouchMove(finger, at)); }
void Up(int finger, Vec2 at) { Input::Inject(InputEvent::TouchUp(finger, at)); }

// Looks for a whole line, wherever it stands in the log. This suits tests with several fingers,
// where the order between the fingers is not what is being checked.
bool Has(const std::vector<std::string>& log, const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
}

// Three fingers are down at once, and each stays bound to what it pressed: 0 to the stick, 1 to
// the look area, 2 to the button. Lifting one must not disturb the others.
TEST(Pointers, JoystickDragAreaAndHeldButtonReactAtOnce) {
    std::vector<std::string> log;
    CanvasWorld w(1280, 720);
    GameObject* stick = w.Element("Stick", nullptr, {0, 0}, {200, 200});
    GameObject* handle = w.Element("Handle", stick, {0, 0}, {60, 60});
    auto* handleRect = handle->GetComponent<RectTransform>();
    // With anchors and pivot at the middle, the anchored position is the handle's offset from the
    // stick's centre: (0, 0) is at rest and (0, 100) is the upper rim.
    handleRect->SetAnchorMin({0.5f, 0.5f});
    handleRect->SetAnchorMax({0.5f, 0.5f});
    handleRect->SetPivot({0.5f, 0.5f});
    handleRect->SetAnchoredPosition({0, 0});
    handle->GetComponent<Image>()->SetRaycastTarget(false);
    auto* joystick = stick->AddComponent<Joystick>();
    joystick->m_Handle = handleRect;
    joystick->m_DeadZone = 0.1f;
    GameObject* look = w.Element("Look", nullptr, {700, 0}, {580, 720});
    look->AddComponent<PointerJournal>(&log);
    GameObject* fire = w.Element("Fire", nullptr, {400, 300}, {100, 100});
    fire->AddComponent<PointerJournal>(&log);
    int clicks = 0;
    auto* button = fire->AddComponent<Button>();
    button->m_OnClick.AddListener([&clicks] { ++clicks; });

    // The stick is 200 wide, so its centre is (100, 100) and its radius 100. A press at x = 150 is
    // a raw offset of 0.5, which the dead zone of 0.1 rescales to 0.4 / 0.9, about 0.444.
    Down(0, {150, 100});
    Down(1, {1000, 300});
    Down(2, {450, 350});
    w.Frame();
    EXPECT_NEAR(joystick->Horizontal(), (0.5f - 0.1f) / 0.9f, 1e-4f);
    EXPECT_NEAR(joystick->Vertical(), 0.0f, 1e-6f);
    EXPECT_TRUE(Has(log, "down Look 1"));
    EXPECT_TRUE(Has(log, "down Fire 2"));

    Move(0, {100, 300});    // beyond the rim straight up: full deflection, the handle at the rim
    Move(1, {1100, 320});   // past the drag threshold
    w.Frame();
    EXPECT_NEAR(joystick->Vertical(), 1.0f, 1e-5f);
    EXPECT_NEAR(joystick->Horizontal(), 0.0f, 1e-5f);
    EXPECT_EQ(handleRect->GetAnchoredPosition(), Vec2(0, 100));
    EXPECT_TRUE(Has(log, "begin Look 1"));
    EXPECT_TRUE(Has(log, "drag Look 1"));
    EXPECT_FALSE(Has(log, "up Fire 2"));  // still held

    // The button's finger is lifted over the look area: up still goes to the button, no click.
    log.clear();
    // The point (900, 600) lies inside the look area, which starts at x = 700, so a release sent
    // to whatever is under the finger would show up as "up Look 2".
    Up(2, {900, 600});
    w.Frame();
    EXPECT_TRUE(Has(log, "up Fire 2"));
    EXPECT_FALSE(Has(log, "up Look 2"));
    EXPECT_FALSE(Has(log, "click Fire 2"));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(joystick->Vertical(), 1.0f);  // the other fingers go on

    Up(0, {100, 300});
    Up(1, {1100, 320});
    // Finger 2 presses the button again in the same frame in which the other two are released, so
    // the frame mixes ends and a new press.
    Down(2, {420, 320});
    w.Frame();
    EXPECT_EQ(joystick->Direction(), Vec2::Zero());
    EXPECT_EQ(handleRect->GetAnchoredPosition(), Vec2::Zero());
    EXPECT_TRUE(Has(log, "end Look 1"));
    // The finger has moved by 10 units on both axes but is still inside the button (400 to 500 by
    // 300 to 400), so press and release count as a click.
    Up(2, {430, 330});
    w.Frame();
    EXPECT_TRUE(Has(log, "click Fire 2"));
    EXPECT_EQ(clicks, 1);
}

// The press starts outside the area, so Look never gets a down, and accordingly no up or click at
// the end. Whole logs are compared, which also rules out surplus events.
TEST(Pointers, AFingerSlidingOntoTheDragAreaEntersAndDragsThere) {
    std::vector<std::string> log;
    CanvasWorld w(1280, 720);
    GameObject* back = w.Element("Back", nullptr, {0, 0}, {1280, 720});
    back->AddComponent<PointerJournal>(&log)->SetEnabled(false);  // hears nothing, blocks nothing
    GameObject* look = w.Element("Look", nullptr, {700, 0}, {580, 720});
    GameObject* pad = w.Element("Pad", look, {100, 100}, {100, 100});  // a child inside the area
    look->AddComponent<PointerJournal>(&log);

    // Only Back lies under this point, and its journal is disabled, so the press finds no listener
    // and the log stays empty.
    Down(0, {200, 400});
    w.Frame();
    EXPECT_TRUE(log.empty());
    // Crossing x = 700 with the finger held gives enter, begin and drag in a single frame, in that
    // order.
    Move(0, {750, 400});
    w.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"enter Look 0", "begin Look 0", "drag Look 0"}));
    log.clear();
    Move(0, {850, 150});  // onto the child: still inside the area, no exit or enter
    w.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"drag Look 0"}));
    log.clear();
    // The finger is now left of the area. Hover follows the finger and ends, while the drag is
    // tied to the object it began on and continues until release.
    Move(0, {300, 150});  // off again: exit, but the drag stays with the area
    w.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"exit Look 0", "drag Look 0"}));
    log.clear();
    Up(0, {300, 150});
    w.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"end Look 0"}));
    (void)pad;
}

// The button sits two levels below the canvas, inside a panel with the group. Both flags are set
// on the panel and observed on the child, so they must be inherited.
TEST(Pointers, CanvasGroupsStopRaycastsAndInteractionDownTheTree) {
    std::vector<std::string> log;
    CanvasWorld w(800, 600);
    GameObject* back = w.Element("Back", nullptr, {0, 0}, {800, 600});
    back->AddComponent<PointerJournal>(&log);
    GameObject* panel = w.Element("Panel", nullptr, {100, 100}, {400, 400});
    auto* group = panel->AddComponent<CanvasGroup>();
    GameObject* inner = w.Element("Inner", panel, {50, 50}, {100, 100});
    int clicks = 0;
    inner->AddComponent<Button>()->m_OnClick.AddListener([&clicks] { ++clicks; });

    // No frame has run yet, so the layout is run by hand before the raycast. Inner covers 150 to
    // 250 on both axes, as its offset of 50 adds to the panel's 100.
    Canvas::LayoutAll();
    EXPECT_EQ(EventSystem::Raycast({200, 200}), inner);
    group->m_BlocksRaycasts = false;
    Canvas::LayoutAll();
    EXPECT_EQ(EventSystem::Raycast({200, 200}), back);  // the panel and its child are see-through

    // A group that is not interactable still blocks raycasts: the press hits the button without
    // clicking it and does not fall through to Back. The last expectation covers both presses.
    group->m_BlocksRaycasts = true;
    group->m_Interactable = false;
    Down(0, {200, 200});
    w.Frame();
    Up(0, {200, 200});
    w.Frame();
    EXPECT_EQ(clicks, 0);  // hit, but not interactable
    group->m_Interactable = true;
    Down(0, {200, 200});
    w.Frame();
    Up(0, {200, 200});
    w.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Has(log, "down Back 0"));
}

TEST(Pointers, MouseHoversThenPressesAsPointerMinusOne) {
    std::vector<std::string> log;
    CanvasWorld w(800, 600);
    GameObject* item = w.Element("Item", nullptr, {100, 100}, {100, 100});
    item->AddComponent<PointerJournal>(&log);
    Input::Inject(InputEvent::MouseMove({150, 150}));
    w.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"enter Item -1"}));
    EXPECT_TRUE(w.events->IsPointerOverGameObject(-1));
    // The press sets no position, yet it lands on Item, where the earlier move left the mouse. The
    // same event with down cleared serves as the release.
    InputEvent press;
    press.type = InputEvent::Type::MouseButton;
    press.button = 0;
    press.down = true;
    Input::Inject(press);
    w.Frame();
    EXPECT_TRUE(EventSystem::PrimaryPressThisFrame());
    press.down = false;
    Input::Inject(press);
    w.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"enter Item -1", "down Item -1", "up Item -1", "click Item -1"}));
    // Item ends at 200 on both axes, so this is clearly off it, and the exit comes without a
    // button being held.
    Input::Inject(InputEvent::MouseMove({500, 500}));
    w.Frame();
    EXPECT_EQ(log.back(), "exit Item -1");
}

TEST(Toggle, ChangeFiresOnlyOnARealChangeAndGroupsKeepOneOn) {
    CanvasWorld w(800, 600);
    std::vector<std::string> changes;
    auto* group = w.world.CreateObject("Group")->AddComponent<ToggleGroup>();
    Toggle* toggles[2] = {};
    const char* names[2] = {"A", "B"};
    for (int i = 0; i < 2; ++i) {
        // A covers x from 100 to 200 and B from 300 to 400, so the touches at (350, 150) below hit
        // B.
        toggles[i] = w.Element(names[i], nullptr, {static_cast<float>(100 + 200 * i), 100}, {100, 100})->AddComponent<Toggle>();
        std::string name = names[i];
        auto* log = &changes;
        const char* n = names[i];
        toggles[i]->m_OnValueChanged.AddListener([log, n](bool on) { log->push_back(std::string(n) + (on ? " on" : " off")); });
        (void)name;
    }
    // Four calls, one report: the first switches A on, the second repeats the value, the third
    // switches it off silently, and the fourth finds it already off.
    toggles[0]->SetIsOn(true);
    toggles[0]->SetIsOn(true);
    toggles[0]->SetIsOnWithoutNotify(false);
    toggles[0]->SetIsOn(false);
    EXPECT_EQ(changes, (std::vector<std::string>{"A on"}));

    changes.clear();
    // Both toggles are off when they join, so switching A on next displaces nobody and reports
    // just "A on".
    for (Toggle* t : toggles) t->SetGroup(group);
    toggles[0]->SetIsOn(true);
    Down(0, {350, 150});  // click B
    w.Frame();
    Up(0, {350, 150});
    w.Frame();
    // The group lets the others go first, then the new one reports.
    EXPECT_EQ(changes, (std::vector<std::string>{"A on", "A off", "B on"}));
    changes.clear();
    Down(0, {350, 150});  // B again: the only one on stays on, nothing changes
    w.Frame();
    Up(0, {350, 150});
    w.Frame();
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(toggles[1]->GetIsOn());
    // With this flag set, the last toggle that is on may go off, which leaves the group with none
    // on.
    group->m_AllowSwitchOff = true;
    toggles[1]->SetIsOn(false);
    EXPECT_EQ(changes, (std::vector<std::string>{"B off"}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST(Joystick, DeadZoneCutsAndRescalesTheDeflection) {
    struct Case {
        Vec2 raw;
        Vec2 expected;
    };
    // The dead zone applies to the length of the offset, not to the axes: 0.05 is below 0.1 and
    // gives zero, and 0.2 gives 0.1 / 0.9, the same as 0.2 / 1.8. (3, 4) has length 5 and is cut
    // to 1 in its own direction. (-0.6, -0.8) already has length 1 and stays as it is.
    const Case cases[] = {
        {{0.05f, 0.0f}, {0, 0}}, {{0.2f, 0.0f}, {0.2f / 1.8f * 1.0f, 0}}, {{1.0f, 0.0f}, {1, 0}},
        {{3.0f, 4.0f}, {0.6f, 0.8f}}, {{-0.6f, -0.8f}, {-0.6f, -0.8f}},
    };
    for (const Case& c : cases) {
        const Vec2 d = Joystick::Deflection(c.raw, 0.1f);
        EXPECT_NEAR(d.x, c.expected.x, 1e-5f) << c.raw.ToString();
        EXPECT_NEAR(d.y, c.expected.y, 1e-5f) << c.raw.ToString();
    }
}

// A floating stick: a touch zone over the lower left (400x500) with a ring of 200 resting at
// (50, 50), so centred on (150, 150).
TEST(Joystick, FloatingRingCentresUnderThePressSteersFromThereAndReturnsOnRelease) {
    CanvasWorld w(1280, 720);
    GameObject* zone = w.Element("Zone", nullptr, {0, 0}, {400, 500});
    GameObject* ring = w.Element("Ring", zone, {50, 50}, {200, 200});
    // Ring and knob take no raycasts, so presses are resolved against the zone, which carries the
    // joystick.
    ring->GetComponent<Image>()->SetRaycastTarget(false);
    GameObject* knob = w.Element("Knob", ring, {0, 0}, {60, 60});
    auto* knobRect = knob->GetComponent<RectTransform>();
    knobRect->SetAnchorMin({0.5f, 0.5f});
    knobRect->SetAnchorMax({0.5f, 0.5f});
    knobRect->SetPivot({0.5f, 0.5f});
    knob->GetComponent<Image>()->SetRaycastTarget(false);
    auto* stick = zone->AddComponent<Joystick>();
    auto* ringRect = ring->GetComponent<RectTransform>();
    stick->m_Background = ringRect;
    stick->m_Handle = knobRect;
    // Without a dead zone the deflection equals the offset in radii, so the values below can be
    // read straight from the distances.
    stick->m_DeadZone = 0.0f;
    stick->m_Floating = true;
    // Runs the layout first so that the corners reflect a ring that has just moved, then averages
    // two opposite corners. At rest, (50, 50) and (250, 250) give (150, 150).
    auto expectRingAt = [ringRect](Vec2 centre) {
        Canvas::LayoutAll();
        Vec2 c[4];
        ringRect->GetWorldCorners(c);
        EXPECT_NEAR((c[0].x + c[2].x) * 0.5f, centre.x, 1e-3f);
        EXPECT_NEAR((c[0].y + c[2].y) * 0.5f, centre.y, 1e-3f);
    };

    // Beside the zone: nothing moves.
    Down(0, {600, 300});
    w.Frame();
    EXPECT_FALSE(stick->IsHeld());
    expectRingAt({150, 150});
    Up(0, {600, 300});
    w.Frame();

    Down(0, {300, 350});
    w.Frame();
    ASSERT_TRUE(stick->IsHeld());
    // Already centred in the press frame, before the layout has moved the ring.
    EXPECT_EQ(stick->Direction(), Vec2::Zero());
    expectRingAt({300, 350});
    // The offset counts from the press point (300, 350), not from the resting centre: 50 units
    // over a radius of 100.
    Move(0, {300, 400});  // half the radius up
    w.Frame();
    EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-5f);
    EXPECT_EQ(stick->PastRim(), 0.0f);
    // This point is also above the zone's top edge at 500; the stick keeps following the finger
    // that pressed it.
    Move(0, {300, 530});  // 1.8 radii up: full deflection, 0.8 past the rim
    w.Frame();
    EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-5f);
    EXPECT_NEAR(stick->RawOffset().y, 1.8f, 1e-5f);
    EXPECT_NEAR(stick->PastRim(), 0.8f, 1e-5f);
    EXPECT_NEAR(knobRect->GetAnchoredPosition().y, 100.0f, 1e-3f);

    Up(0, {300, 530});
    w.Frame();
    EXPECT_EQ(stick->Direction(), Vec2::Zero());
    EXPECT_EQ(stick->PastRim(), 0.0f);
    EXPECT_EQ(ringRect->GetAnchoredPosition(), Vec2(50, 50));
    expectRingAt({150, 150});
}

}  // namespace
}  // namespace engine
