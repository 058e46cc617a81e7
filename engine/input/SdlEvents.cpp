/*
 * Turns one SDL event into an SdlTranslation: an action for the caller, or up to two InputEvents
 * in the engine's own units. TranslateSdlEvent picks the case and leaves the detail to the helpers
 * above it, which convert positions to screen pixels with y up, buttons to KeyCodes and axes to
 * floats. Nothing is stored between calls; window size, mouse capture and the chosen gamepad come
 * in through SdlEventContext. Events with no use here give a default SdlTranslation.
 */
#include "engine/input/SdlEvents.h"

namespace engine {
namespace {

using Action = SdlTranslation::Action;

SdlTranslation Only(Action action) {
    SdlTranslation t;
    t.action = action;
    return t;
}

SdlTranslation Events(const InputEvent& a) {
    SdlTranslation t;
    t.action = Action::Input;
    t.count = 1;
    t.events[0] = a;
    return t;
}

// Order matters to callers: a goes in slot 0, ahead of b.
SdlTranslation Events(const InputEvent& a, const InputEvent& b) {
    SdlTranslation t = Events(a);
    t.count = 2;
    t.events[1] = b;
    return t;
}

// Pixels per window point, which differ from 1 on high-density displays.
struct Scale {
    float x = 1.0f, y = 1.0f;
    float height = 0.0f;  // of the screen in pixels
};

Scale ScaleOf(const SdlEventContext& c) {
    Scale s;
    // With any size zero or negative the factors stay 1, which also avoids dividing by zero. A
    // window of 800x600 points on a 1600x1200 screen gives 2 and 2.
    if (c.windowWidth > 0 && c.windowHeight > 0 && c.screenWidth > 0 && c.screenHeight > 0) {
        s.x = static_cast<float>(c.screenWidth) / static_cast<float>(c.windowWidth);
        s.y = static_cast<float>(c.screenHeight) / static_cast<float>(c.windowHeight);
    }
    s.height = static_cast<float>(c.screenHeight);
    return s;
}

// Window points, y down -> screen pixels, y up.
Vec2 MousePixels(int x, int y, const SdlEventContext& c) {
    const Scale s = ScaleOf(c);
    // At scale 2 and height 1200, a window y of 100 becomes 1200 - 200 = 1000.
    return {static_cast<float>(x) * s.x, s.height - static_cast<float>(y) * s.y};
}

// Losing focus counts as going to the background even while the window is still visible.
// Minimising can raise both events, so the caller may get Background twice in a row.
SdlTranslation Window(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: return Only(Action::Background);
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: return Only(Action::Foreground);
        default: return {};
    }
}

SdlTranslation Finger(const SDL_TouchFingerEvent& f, const SdlEventContext& c) {
    // The mouse's own finger events (when the platform makes them) are not real touches: the
    // mouse reaches the touch list through its button events.
    if (f.touchId == SDL_MOUSE_TOUCHID) return {};
    // SDL gives finger positions as 0..1 of the window with y down, so they are scaled by the
    // screen size directly, without ScaleOf. On a screen 1000 high, f.y of 0.25 becomes 750.
    const Vec2 at{f.x * static_cast<float>(c.screenWidth), (1.0f - f.y) * static_cast<float>(c.screenHeight)};
    // Mixes device and finger into one id, so the same finger number on two touch devices stays
    // apart: device 1, finger 2 gives 0x100000002. The cast to unsigned comes first so that
    // shifting a negative touchId is well defined.
    const int64_t id = static_cast<int64_t>((static_cast<uint64_t>(f.touchId) << 32) ^ static_cast<uint64_t>(f.fingerId));
    // Only the three finger events reach this point, so whatever is neither down nor up is motion.
    const InputEvent::Type type = f.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
                                  : f.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                                           : InputEvent::Type::TouchMove;
    return Events(InputEvent::Touch(type, id, at));
}

// SDL numbers middle before right, while the engine has right as 1 and middle as 2, hence a table
// rather than a subtraction. -1 marks a button the engine has no key for.
int ButtonNumber(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

// The triggers are absent because SDL reports them as axes, which PadAxis handles.
KeyCode PadButton(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::GamepadA;
        case SDL_CONTROLLER_BUTTON_B: return KeyCode::GamepadB;
        case SDL_CONTROLLER_BUTTON_X: return KeyCode::GamepadX;
        case SDL_CONTROLLER_BUTTON_Y: return KeyCode::GamepadY;
        case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::GamepadBack;
        case SDL_CONTROLLER_BUTTON_GUIDE: return KeyCode::GamepadGuide;
        case SDL_CONTROLLER_BUTTON_START: return KeyCode::GamepadStart;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return KeyCode::GamepadLeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return KeyCode::GamepadRightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyCode::GamepadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeyCode::GamepadRightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::GamepadDpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::GamepadDpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::GamepadDpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::GamepadDpadRight;
        default: return KeyCode::None;
    }
}

SdlTranslation PadAxis(const SDL_ControllerAxisEvent& a) {
    // Sticks: SDL's y grows downwards; ours grows up. Triggers: 0 .. 32767.
    float v = static_cast<float>(a.value) / 32767.0f;
    // SDL's range is lopsided: -32768 / 32767 falls just below -1. Clamping before the sign flip
    // also keeps a stick pushed fully up at exactly 1.
    if (v < -1.0f) v = -1.0f;
    GamepadAxis axis;
    switch (a.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: axis = GamepadAxis::LeftStickX; break;
        case SDL_CONTROLLER_AXIS_LEFTY: axis = GamepadAxis::LeftStickY; v = -v; break;
        case SDL_CONTROLLER_AXIS_RIGHTX: axis = GamepadAxis::RightStickX; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: axis = GamepadAxis::RightStickY; v = -v; break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: axis = GamepadAxis::LeftTrigger; break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: axis = GamepadAxis::RightTrigger; break;
        // Unknown axes leave here, so axis is always set when the event is built below.
        default: return {};
    }
    return Events(InputEvent::GamepadAxisValue(axis, v));
}

}  // namespace

// Maps physical key positions, not the characters they type. Runs that have the same order in both
// enums are converted by offset, and the rest go through the switch. The offsets rely on KeyCode
// keeping its letters, digits, function keys and keypad digits consecutive. Keys without a
// counterpart give None, which TranslateSdlEvent drops.
KeyCode KeyCodeFromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
    // SDL orders the digit row 1..9, 0.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
    // F1 to F12 only: SDL places F13 and up elsewhere, and KeyCode has none.
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
    // The keypad also runs 1..9 then 0 in SDL, so Keypad0 is left to the switch: KP_3 is Keypad1 +
    // 2, which is Keypad3.
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (sc - SDL_SCANCODE_KP_1));
    switch (sc) {
        case SDL_SCANCODE_0: return KeyCode::Alpha0;
        case SDL_SCANCODE_KP_0: return KeyCode::Keypad0;
        case SDL_SCANCODE_ESCAPE:
        // The back button of a phone acts as Escape, so one binding covers both.
        case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_RETURN: return KeyCode::Return;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_DELETE: return KeyCode::Delete;
        case SDL_SCANCODE_INSERT: return KeyCode::Insert;
        case SDL_SCANCODE_HOME: return KeyCode::Home;
        case SDL_SCANCODE_END: return KeyCode::End;
        case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
        case SDL_SCANCODE_MINUS: return KeyCode::Minus;
        case SDL_SCANCODE_EQUALS: return KeyCode::Equals;
        case SDL_SCANCODE_LEFTBRACKET: return KeyCode::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET: return KeyCode::RightBracket;
        case SDL_SCANCODE_SEMICOLON: return KeyCode::Semicolon;
        case SDL_SCANCODE_APOSTROPHE: return KeyCode::Quote;
        case SDL_SCANCODE_GRAVE: return KeyCode::BackQuote;
        case SDL_SCANCODE_COMMA: return KeyCode::Comma;
        case SDL_SCANCODE_PERIOD: return KeyCode::Period;
        case SDL_SCANCODE_SLASH: return KeyCode::Slash;
        case SDL_SCANCODE_BACKSLASH: return KeyCode::Backslash;
        case SDL_SCANCODE_CAPSLOCK: return KeyCode::CapsLock;
        case SDL_SCANCODE_KP_ENTER: return KeyCode::KeypadEnter;
        case SDL_SCANCODE_KP_PLUS: return KeyCode::KeypadPlus;
        case SDL_SCANCODE_KP_MINUS: return KeyCode::KeypadMinus;
        default: return KeyCode::None;
    }
}

// The context must describe the moment of the event: mouseCaptured decides between motion and
// position, and gamepadInstance decides which pad is heard.
SdlTranslation TranslateSdlEvent(const SDL_Event& e, const SdlEventContext& c) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: return Only(Action::Quit);
        case SDL_APP_WILLENTERBACKGROUND: return Only(Action::Background);
        case SDL_APP_DIDENTERFOREGROUND: return Only(Action::Foreground);
        case SDL_WINDOWEVENT: return Window(e.window);

        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat would look like new presses of a key that is still held.
            if (e.key.repeat) return {};
            const KeyCode key = KeyCodeFromScancode(e.key.keysym.scancode);
            if (key == KeyCode::None) return {};
            return Events(InputEvent::Key(key, e.type == SDL_KEYDOWN));
        }
        // Typed text arrives apart from key events because it depends on layout, modifiers and
        // input methods, which scancodes do not carry.
        case SDL_TEXTINPUT: return Events(InputEvent::Text(e.text.text));

        // Mouse events the platform made up from touches would count each press twice.
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return {};
            if (c.mouseCaptured) {
                // A captured pointer stays put; only its motion means anything.
                const Scale s = ScaleOf(c);
                // A difference needs the scale and the y flip but not the screen height: at scale
                // 2, moving 5 points down gives y -10.
                return Events(InputEvent::MouseDelta(
                    Vec2{static_cast<float>(e.motion.xrel) * s.x, -static_cast<float>(e.motion.yrel) * s.y}));
            }
            return Events(InputEvent::MouseMove(MousePixels(e.motion.x, e.motion.y, c)));
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return {};
            const int button = ButtonNumber(e.button.button);
            if (button < 0) return {};
            const InputEvent press = InputEvent::MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            // A captured pointer's place is SDL's running sum of the motion already reported
            // as deltas: read as a position it would turn the view again by all of it.
            if (c.mouseCaptured) return Events(press);
            // The move goes first, so that the press takes place where the click happened even if
            // no motion event came before it.
            return Events(InputEvent::MouseMove(MousePixels(e.button.x, e.button.y, c)), press);
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return {};
            // With flipped ("natural") scrolling SDL reports reversed values; negating them gives
            // the same sign on either setting. The precise fields keep the fractions of a step
            // that touchpads and fine wheels send.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            return Events(InputEvent::MouseWheel(Vec2{e.wheel.preciseX * flip, e.wheel.preciseY * flip}));
        }

        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return Finger(e.tfinger, c);

        // For an added pad, which is a device index, good for opening it; for a removed one it is
        // an instance id. The two are different numbers, so t.device must be read according to the
        // action.
        case SDL_CONTROLLERDEVICEADDED: {
            SdlTranslation t = Only(Action::GamepadAdded);
            t.device = e.cdevice.which;
            return t;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            SdlTranslation t = Only(Action::GamepadRemoved);
            t.device = e.cdevice.which;
            return t;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // Only the pad in use is heard. Button and axis events carry the instance id, so the
            // context must hold that and not the device index.
            if (e.cbutton.which != c.gamepadInstance) return {};
            const KeyCode key = PadButton(e.cbutton.button);
            if (key == KeyCode::None) return {};
            return Events(InputEvent::GamepadButton(key, e.type == SDL_CONTROLLERBUTTONDOWN));
        }
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.which != c.gamepadInstance) return {};
            return PadAxis(e.caxis);
        default: return {};
    }
}

}  // namespace engine
