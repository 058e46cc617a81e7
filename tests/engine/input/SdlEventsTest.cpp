/*
 * Checks how raw SDL events turn into engine input and application actions. Most tests build one
 * zeroed SDL_Event, pass it with a context to TranslateSdlEvent, and read back the action and its
 * input events. The context carries what an event alone can't tell: window and pixel sizes, mouse
 * capture and the open pad's instance. The last test instead pushes events through SDL's real
 * queue and steps a world, so it covers the path from the queue to Input and Application.
 */
#include "engine/input/SdlEvents.h"

#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "engine/core/Application.h"

using engine::InputEvent;
using engine::KeyCode;
using engine::SdlEventContext;
using engine::SdlTranslation;
using engine::TranslateSdlEvent;
using engine::Vec2;
using Action = SdlTranslation::Action;

namespace {

// The tests' expected numbers hang on these values: positions use the 2x scale and the 720 pixel
// height, and the pad tests use instance 4. Capture is left at its default, and tests that need it
// set it on their own copy.
SdlEventContext Context() {
    SdlEventContext c;
    c.windowWidth = 640;  // a high-density display: two pixels per point
    c.windowHeight = 360;
    c.screenWidth = 1280;
    c.screenHeight = 720;
    c.gamepadInstance = 4;
    return c;
}

// Only the type tells a press from a release here, as the key's state field stays zero. A nonzero
// repeat marks a held key's auto-repeat.
SDL_Event Key(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat;
    return e;
}

TEST(SdlEvents, KeysArriveByPositionAndBackIsEscape) {
    const struct {
        SDL_Scancode scancode;
        KeyCode key;
    } cases[] = {
        {SDL_SCANCODE_AC_BACK, KeyCode::Escape}, {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDL_SCANCODE_W, KeyCode::W},            {SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDL_SCANCODE_9, KeyCode::Alpha9},       {SDL_SCANCODE_F12, KeyCode::F12},
        {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift}, {SDL_SCANCODE_SPACE, KeyCode::Space},
    };
    for (const auto& c : cases) {
        const SdlTranslation t = TranslateSdlEvent(Key(SDL_KEYDOWN, c.scancode), Context());
        // Asserts rather than expects, so events[0] is not read when nothing was translated.
        ASSERT_EQ(t.action, Action::Input) << c.scancode;
        ASSERT_EQ(t.count, 1);
        EXPECT_EQ(t.events[0].key, c.key) << c.scancode;
        EXPECT_TRUE(t.events[0].down);
    }
    EXPECT_FALSE(TranslateSdlEvent(Key(SDL_KEYUP, SDL_SCANCODE_W), Context()).events[0].down);
    // Auto-repeat must not look like a fresh press, so it gives no action at all.
    EXPECT_EQ(TranslateSdlEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_W, 1), Context()).action, Action::None);
}

TEST(SdlEvents, WindowAndAppEventsMapToApplicationCalls) {
    const struct {
        Uint32 type;
        Uint8 windowEvent;
        Action action;
    } cases[] = {
        {SDL_QUIT, 0, Action::Quit},
        {SDL_APP_TERMINATING, 0, Action::Quit},
        {SDL_APP_WILLENTERBACKGROUND, 0, Action::Background},
        {SDL_APP_DIDENTERFOREGROUND, 0, Action::Foreground},
        {SDL_APP_LOWMEMORY, 0, Action::None},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, Action::Background},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, Action::Background},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, Action::Foreground},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, Action::Foreground},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED, Action::None},
    };
    for (const auto& c : cases) {
        SDL_Event e{};
        e.type = c.type;
        // SDL_Event is a union; rows that aren't window events carry 0 here, which leaves the
        // zeroed bytes as they were.
        e.window.event = c.windowEvent;
        EXPECT_EQ(TranslateSdlEvent(e, Context()).action, c.action) << c.type << "/" << int(c.windowEvent);
    }
}

TEST(SdlEvents, PointerPositionsBecomePixelsFromTheBottomLeft) {
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_RIGHT;
    button.button.x = 100;
    button.button.y = 60;
    SdlTranslation t = TranslateSdlEvent(button, Context());
    // The move comes before the press, so the pointer is already in place when the button goes
    // down.
    ASSERT_EQ(t.count, 2);
    EXPECT_EQ(t.events[0].type, InputEvent::Type::MouseMove);
    // x = 100 * 2 = 200; y = 720 - 60 * 2 = 600, since SDL counts y down from the top.
    EXPECT_EQ(t.events[0].position, (Vec2{200, 600}));
    // SDL numbers the right button 3; the engine's index for it is 1.
    EXPECT_EQ(t.events[1].button, 1);

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 10;
    motion.motion.xrel = 3;
    motion.motion.yrel = 4;
    SdlEventContext captured = Context();
    captured.mouseCaptured = true;
    t = TranslateSdlEvent(motion, captured);
    ASSERT_EQ(t.count, 1);
    EXPECT_EQ(t.events[0].type, InputEvent::Type::MouseDelta);
    // Deltas are scaled and flipped but not offset by the height: 3 * 2 = 6 and -(4 * 2) = -8.
    EXPECT_EQ(t.events[0].delta, (Vec2{6, -8}));

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 1;
    finger.tfinger.fingerId = 42;
    // Finger places are fractions of the window, so they scale by the pixel size directly: 0.25 *
    // 1280 = 320 and 720 - 0.25 * 720 = 540.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    t = TranslateSdlEvent(finger, Context());
    ASSERT_EQ(t.count, 1);
    EXPECT_EQ(t.events[0].type, InputEvent::Type::TouchDown);
    EXPECT_EQ(t.events[0].position, (Vec2{320, 540}));
}

// SDL reports a captured pointer's place as the running sum of its motion, which arrived as
// deltas already: a press then is a press and nothing else.
TEST(SdlEvents, ACapturedMousesButtonsCarryNoPosition) {
    SdlEventContext captured = Context();
    captured.mouseCaptured = true;
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        // A nonzero place, so that a translation that still sent a move would show up as a second
        // event.
        e.button.x = 500;
        e.button.y = 20;
        const SdlTranslation t = TranslateSdlEvent(e, captured);
        ASSERT_EQ(t.count, 1) << type;
        EXPECT_EQ(t.events[0].type, InputEvent::Type::MouseButton);
        EXPECT_EQ(t.events[0].down, type == SDL_MOUSEBUTTONDOWN);
    }
}

TEST(SdlEvents, EventsThatWouldCountAPressTwiceAreDropped) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = SDL_TOUCH_MOUSEID;  // the platform's mouse copy of a real touch
    e.button.button = SDL_BUTTON_LEFT;
    EXPECT_EQ(TranslateSdlEvent(e, Context()).action, Action::None);
    // Clears the union, or bytes of the mouse event would be read as finger fields.
    e = SDL_Event{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = SDL_MOUSE_TOUCHID;  // the platform's touch copy of the mouse
    EXPECT_EQ(TranslateSdlEvent(e, Context()).action, Action::None);
}

TEST(SdlEvents, OnlyTheOpenPadIsReadAndItsStickYGrowsUp) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 4;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL's axis runs from -32768 to 32767 with up negative, so this end must flip to exactly 1,
    // not slightly more.
    e.caxis.value = -32768;  // pushed away from the player
    SdlTranslation t = TranslateSdlEvent(e, Context());
    ASSERT_EQ(t.count, 1);
    EXPECT_EQ(t.events[0].axis, engine::GamepadAxis::LeftStickY);
    EXPECT_FLOAT_EQ(t.events[0].value, 1.0f);
    // Same motion from another instance than the context's 4.
    e.caxis.which = 5;
    EXPECT_EQ(TranslateSdlEvent(e, Context()).action, Action::None);

    e = SDL_Event{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = 4;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    t = TranslateSdlEvent(e, Context());
    ASSERT_EQ(t.count, 1);
    EXPECT_EQ(t.events[0].key, KeyCode::GamepadStart);

    e = SDL_Event{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal SDL gives the instance id here, the same kind of number as in the axis and
    // button events.
    e.cdevice.which = 4;
    t = TranslateSdlEvent(e, Context());
    EXPECT_EQ(t.action, Action::GamepadRemoved);
    EXPECT_EQ(t.device, 4);
}

TEST(SdlEvents, ThePumpDeliversQueuedEventsToInputAndApplication) {
    engine::InputConfig config;
    config.sdlEvents = true;
    inputtest::InputWorld world(config);
    // The key goes in ahead of the focus loss and both are handled in one step, so going to the
    // background must not swallow the press.
    SDL_Event e = Key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    world.Step();
    EXPECT_TRUE(engine::Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(engine::Application::IsInBackground());

    // SDL_PushEvent copies the event into the queue, so the same variable can be changed and
    // pushed again.
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&focus);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    world.Step();
    EXPECT_FALSE(engine::Application::IsInBackground());
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

}  // namespace
