#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "engine/input/InputSettings.h"
#include "engine/input/InputTypes.h"

using engine::GamepadAxis;
using engine::Input;
using engine::InputEvent;
using engine::KeyCode;
using engine::LogLevel;
using inputtest::Frame;

namespace {

class VirtualInputTest : public inputtest::InputTest {
protected:
    // The order matters: the types must be known and Content must have a root before the asset can
    // load. A failed ASSERT_NE leaves SetUp early and the test body is skipped, so SetSettings is
    // not reached with null.
    void SetUp() override {
        inputtest::InputTest::SetUp();
        engine::RegisterInputTypes();
        engine::Content::Initialize(inputtest::FixtureRoot);
        settings = engine::Content::LoadAsset<engine::InputSettings>(engine::InputSettings::Path);
        ASSERT_NE(settings, nullptr);
        Input::SetSettings(settings);
    }
    void TearDown() override {
        engine::Content::Shutdown();
        inputtest::InputTest::TearDown();
    }
    engine::InputSettings* settings = nullptr;
};

TEST_F(VirtualInputTest, ButtonsFollowTheirPrimaryAndAlternativeKeys) {
    Frame({InputEvent::Key(KeyCode::Space, true)});
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    Frame({InputEvent::GamepadButton(KeyCode::GamepadA, true), InputEvent::Key(KeyCode::Space, false)});
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButtonUp("Jump"));

    // A trigger is a button held beyond half way, released below 0.4.
    const float pulls[] = {0.3f, 0.6f, 0.45f, 0.35f};
    const bool held[] = {false, true, true, false};
    for (int i = 0; i < 4; ++i) {
        Frame({InputEvent::GamepadAxisValue(GamepadAxis::RightTrigger, pulls[i])});
        EXPECT_EQ(Input::GetButton("UseEquipment"), held[i]) << pulls[i];
    }
    Input::SetMouseCaptured(true);
    Frame({InputEvent::MouseButton(0, true)});
    EXPECT_TRUE(Input::GetButtonDown("UseEquipment"));
}

// A free mouse that acts as a finger presses the interface, not the named buttons; a captured
// one is a look device whose buttons are keys. Each press keeps the role it went down with.
TEST_F(VirtualInputTest, AFreeMousesPressesAreThePointersAndKeepThatRoleWhenCaptured) {
    Frame({InputEvent::MouseMove({100, 100}), InputEvent::MouseButton(0, true)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetButtonDown("UseEquipment"));
    ASSERT_EQ(Input::touchCount(), 1);

    Input::SetMouseCaptured(true);  // the press captures the mouse, as a click on the view does
    Frame();
    EXPECT_FALSE(Input::GetButton("UseEquipment")) << "the capturing press does not fire once captured";
    Frame({InputEvent::MouseButton(0, false)});
    EXPECT_FALSE(Input::GetButtonUp("UseEquipment"));
    Frame({InputEvent::MouseButton(0, true)});
    EXPECT_TRUE(Input::GetButtonDown("UseEquipment"));
    EXPECT_EQ(Input::touchCount(), 0) << "a captured mouse presses no finger";

    // Without touch emulation the mouse is only a mouse, and its buttons are keys when free.
    Frame({InputEvent::MouseButton(0, false)});
    Input::SetMouseCaptured(false);
    Input::SetMouseActsAsTouch(false);
    Frame({InputEvent::MouseButton(0, true)});
    EXPECT_TRUE(Input::GetButtonDown("UseEquipment"));
}

TEST_F(VirtualInputTest, UnknownNamesReadZeroAndAreReportedOncePerName) {
    engine::LogCapture log;
    for (int i = 0; i < 5; ++i) {
        Frame({InputEvent::Key(KeyCode::Space, true)});
        EXPECT_FALSE(Input::GetButton("Jmup"));
        EXPECT_EQ(Input::GetAxis("Jmup"), 0.0f);
        EXPECT_FALSE(Input::GetButtonDown("Fly"));
    }
    // "Jmup" is read ten times, as a button and as an axis, and still gives one line: the report
    // is per name, not per read or per kind of read.
    EXPECT_EQ(log.Count(LogLevel::Error, "'Jmup'"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "'Fly'"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST(VirtualInputSettings, ABadKeyNameIsReportedAndTheRestOfTheEntryWorks) {
    engine::Input::Reset();
    engine::RegisterInputTypes();
    // The capture has to exist before the load, since loading is what reports the bad entries.
    engine::LogCapture log;
    engine::Content::Initialize(inputtest::FixtureRoot);
    const auto* settings = engine::Content::LoadAsset<engine::InputSettings>("settings/BadKey.json");
    ASSERT_NE(settings, nullptr);
    // Three texts are looked for below in only two error lines, so one line has to match more than
    // one of them.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "m_PositiveKey: expected a key name"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Spacebar'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "('Stick'): m_Axis: expected LeftStickX"));
    Input::SetSettings(settings);
    Frame({InputEvent::Key(KeyCode::K, true)});
    EXPECT_TRUE(Input::GetButton("Broken"));
    // The unusable entry is left out, so its name reads as unknown (one more line).
    EXPECT_EQ(Input::GetAxis("Stick"), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    engine::Content::Shutdown();
    engine::Input::Reset();
}

TEST_F(VirtualInputTest, KeyAxesEaseInByTheirSensitivityAndOutByTheirGravity) {
    // "Slide": sensitivity 4, gravity 2, no snap; frames of 0.1 s.
    struct Step {
        std::vector<InputEvent> events;
        float axis;
        float raw;
    };
    // The steps build on each other, as every value starts from the one before. A held key adds 4
    // * 0.1 = 0.4 a frame, and the third step stops at 1 instead of 1.2. Letting go takes off 2 *
    // 0.1 = 0.2, and holding J moves by 0.4 towards -1.
    const Step steps[] = {
        {{InputEvent::Key(KeyCode::L, true)}, 0.4f, 1.0f},
        {{}, 0.8f, 1.0f},
        {{}, 1.0f, 1.0f},
        {{InputEvent::Key(KeyCode::L, false)}, 0.8f, 0.0f},
        {{InputEvent::Key(KeyCode::J, true)}, 0.4f, -1.0f},  // no snap: eases through 0
        {{}, 0.0f, -1.0f},
        {{InputEvent::Key(KeyCode::L, true)}, 0.0f, 0.0f},  // both held cancel out
    };
    int frame = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(frame++);
        inputtest::FrameOf(s.events, 0.1f);
        EXPECT_NEAR(Input::GetAxis("Slide"), s.axis, 1e-5f);
        EXPECT_EQ(Input::GetAxisRaw("Slide"), s.raw);
    }
}

TEST_F(VirtualInputTest, SnapJumpsToZeroWhenTheDirectionTurns) {
    // "Horizontal": sensitivity 4, gravity 2, snap.
    Frame({InputEvent::Key(KeyCode::D, true)}, 0.1f);
    Frame({}, 0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.8f, 1e-5f);
    // Snap drops the 0.8 to 0 before the new direction adds its 0.4, giving -0.4. Without snap the
    // same frame would end at 0.4.
    Frame({InputEvent::Key(KeyCode::D, false), InputEvent::Key(KeyCode::A, true)}, 0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.4f, 1e-5f);
}

TEST_F(VirtualInputTest, MouseAndPadAxes) {
    // Mouse X: pixels times 0.1; Mouse Y inverted; both read this frame's motion only.
    Frame({InputEvent::MouseDelta({30, 10})});
    // 30 * 0.1 = 3, so mouse motion is not clamped to 1 as key axes are.
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxisRaw("Mouse Y"), -1.0f, 1e-5f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);

    // The stick shares "Horizontal" with the keys: the larger reading wins; the dead zone (0.2)
    // is cut out and the rest rescaled to reach 1.
    const struct {
        float stick;
        float axis;
    } cases[] = {{0.1f, 0.0f}, {-0.19f, 0.0f}, {0.6f, 0.5f}, {-1.0f, -1.0f}, {1.0f, 1.0f}};
    // No key is down here, so the stick alone decides: 0.6 gives (0.6 - 0.2) / (1 - 0.2) = 0.5.
    // The smoothed and raw reads agree even on the jump from -1 to 1, so the stick is not eased.
    for (const auto& c : cases) {
        Frame({InputEvent::GamepadAxisValue(GamepadAxis::LeftStickX, c.stick)});
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.axis, 1e-5f) << c.stick;
        EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), c.axis, 1e-5f) << c.stick;
    }
    // The last case left the stick at 1, so a zero afterwards shows that the reset cleared it.
    InputEvent reset;
    reset.type = InputEvent::Type::GamepadReset;
    Frame({reset});
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST(ShippedInputSettings, EveryNameTheGameUsesIsBound) {
    engine::Input::Reset();
    engine::RegisterInputTypes();
    engine::LogCapture log;
    engine::Content::Initialize(inputtest::ShippedContent);
    const auto* settings = engine::Content::LoadAsset<engine::InputSettings>(engine::InputSettings::Path);
    ASSERT_NE(settings, nullptr);
    Input::SetSettings(settings);
    Frame();
    for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Drop",
                             "ChangeUseMode", "AlternateUse", "UseEquipment", "ReloadEquipment", "Aim", "Heal", "Jump",
                             "Run", "Crouch", "Prone", "Interact", "Pause"}) {
        Input::GetAxis(name);
        Input::GetButton(name);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

    // Spot checks of the desktop mapping (the mouse's buttons are keys while it is captured).
    Input::SetMouseCaptured(true);
    Frame({InputEvent::Key(KeyCode::LeftShift, true), InputEvent::MouseButton(1, true),
           InputEvent::Key(KeyCode::Escape, true), InputEvent::MouseDelta({10, 0})});
    EXPECT_TRUE(Input::GetButton("Run"));
    EXPECT_TRUE(Input::GetButton("Aim"));
    EXPECT_TRUE(Input::GetButtonDown("Pause"));
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 1.0f, 1e-5f);
    engine::Content::Shutdown();
    engine::Input::Reset();
}

}  // namespace
