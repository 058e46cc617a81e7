#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "../support/ScratchFolder.h"
#include "app/GameSession.h"
#include "engine/render/Camera.h"
#include "player/PlayerCamera.h"
#include "player/PlayerSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "framework/actors/Player.h"

// How far the shipped player turns for a swipe and for mouse motion, in the game as it starts.

namespace {

using engine::Input;
using engine::InputEvent;
using engine::Vec2;

constexpr double kFrame = 1.0 / 60.0;

struct Game {
    GameSession session;
    engine::Transform* body = nullptr;

    Game(int width, int height, std::optional<std::string> dataDir = {}) {
        GameOptions options;
        options.display = GameOptions::Display::Headless;
        options.width = width;
        options.height = height;
        options.dataDir = std::move(dataDir);
        if (!session.Start(options)) return;
        Run(120);  // the view's sensitivity eases in; the player settles on the ground
        if (auto* player = engine::FindFirstObjectByType<Varkon::Player>()) body = player->GetTransform();
    }
    ~Game() {
        Input::SetMouseCaptured(false);
        session.Shutdown();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) session.Frame(kFrame);
    }
    float Yaw() const { return body->GetEulerAngles().y; }

    // A finger swipes `fraction` of the screen's width to the right over the look area, in ten
    // frames, lifts, and the view is left to settle.
    float SwipeTurn(int width, int height, float fraction) {
        const float y = height * 0.62f;
        const float from = width * 0.6f;
        const float yaw = Yaw();
        Input::Inject(InputEvent::TouchDown(7, {from, y}));
        Run(1);
        for (int i = 1; i <= 10; ++i) {
            Input::Inject(InputEvent::TouchMove(7, {from + width * fraction * i / 10.0f, y}));
            Run(1);
        }
        Input::Inject(InputEvent::TouchUp(7, {from + width * fraction, y}));
        Run(60);
        return Yaw() - yaw;
    }
};

TEST(LookSpeed, ASwipeAcrossATenthOfTheScreenTurnsAlikeOnAWindowAndAPhone) {
    float turns[2] = {};
    const int sizes[2][2] = {{1280, 720}, {2400, 1080}};
    for (int i = 0; i < 2; ++i) {
        Game game(sizes[i][0], sizes[i][1]);
        ASSERT_NE(game.body, nullptr);
        turns[i] = game.SwipeTurn(sizes[i][0], sizes[i][1], 0.1f);
    }
    // 192 reference pixels (a tenth of the 1920-pixel reference) x 0.1 x the view's 5 degrees.
    EXPECT_NEAR(turns[0], 96.0f, 1.0f);
    EXPECT_NEAR(turns[1], turns[0], 0.1f);
}

TEST(LookSpeed, TheCapturedMouseTurnsATenthOfADegreePerCount) {
    Game game(1280, 720);
    ASSERT_NE(game.body, nullptr);
    Input::SetMouseCaptured(true);
    const float yaw = game.Yaw();
    for (int i = 0; i < 10; ++i) {
        Input::Inject(InputEvent::MouseDelta({10, 0}));
        game.Run(1);
    }
    game.Run(60);
    EXPECT_NEAR(game.Yaw() - yaw, 10.0f, 0.1f);
}

// The player's settings file tunes the shipped player, and the mouse mode chosen in play is kept.
TEST(LookSpeed, ThePlayersSettingsTuneTheLookAndTheMouseModeIsSaved) {
    testsupport::ScratchFolder data;
    data.Write(Varkon::PlayerSettings::FileName,
               R"({"mouseSensitivity": 2, "invertLook": true, "verticalFieldOfView": 70})");
    Game game(1280, 720, data.Path());
    ASSERT_NE(game.body, nullptr);
    const Varkon::PlayerCamera* view = engine::FindFirstObjectByType<Varkon::Player>()->Camera().Get();
    ASSERT_NE(view, nullptr);
    EXPECT_NEAR(view->WorldCamera()->GetFieldOfView(), 70.0f, 0.01f);
    EXPECT_TRUE(view->Invert());

    Input::SetMouseCaptured(true);
    const float yaw = game.Yaw();
    Input::Inject(InputEvent::MouseDelta({50, 0}));
    game.Run(60);
    EXPECT_NEAR(game.Yaw() - yaw, 10.0f, 0.1f) << "twice the mouse speed";

    Input::Inject(InputEvent::Key(engine::KeyCode::M, true));
    game.Run(1);
    Input::Inject(InputEvent::Key(engine::KeyCode::M, false));
    game.Run(1);
    EXPECT_FALSE(Input::IsMouseCaptured());
    const Varkon::PlayerSettings saved =
        Varkon::PlayerSettings::Load((std::filesystem::path(data.Path()) / Varkon::PlayerSettings::FileName).string());
    EXPECT_TRUE(saved.MouseAsFinger);
    EXPECT_EQ(saved.MouseSensitivity, 2.0f) << "the rest of the file is kept";
    EXPECT_TRUE(saved.InvertLook);
}

}  // namespace
