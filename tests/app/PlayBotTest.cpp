#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/GameSession.h"
#include "app/RunStats.h"
#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Quat.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "framework/actors/Player.h"
#include "game/ShotLog.h"
#include "game/bot/PlayBot.h"
#include "game/bot/PlayBotSettings.h"

// The bot on the shipped range, headless, as `range --bot` plays it.

namespace {

constexpr double kStep = 1.0 / 60.0;

GameOptions BotOptions(unsigned seed, int frames) {
    GameOptions options;
    options.display = GameOptions::Display::Headless;
    options.frames = frames;
    options.botSeed = seed;
    return options;
}

// The state hash after a run with these options.
uint64_t PlayToHash(const GameOptions& options) {
    GameSession session;
    EXPECT_TRUE(session.Start(options));
    session.Run();
    EXPECT_TRUE(session.Finish());
    return session.Stats().stateHash;
}

// The shipped tuning with only these actions, each lasting `seconds`.
PlayBotTuning OnlyActions(std::initializer_list<const char*> actions, float seconds) {
    const auto* shipped = engine::Content::LoadAsset<PlayBotSettings>(PlayBotSettings::Path);
    EXPECT_NE(shipped, nullptr);
    PlayBotTuning settings = shipped ? static_cast<const PlayBotTuning&>(*shipped) : PlayBotTuning{};
    settings.m_Actions.clear();
    for (const char* action : actions) settings.m_Actions.push_back({action, 1.0f, seconds, seconds});
    settings.m_ControlSwitchChance = 0.0f;
    return settings;
}

Varkon::Player* ThePlayer() { return engine::FindFirstObjectByType<Varkon::Player>(); }

}  // namespace

// One seed plays one run: twice the same, and a recording of it replays to the same state
// without the bot. Another seed plays another run.
TEST(PlayBot, ASeedPlaysOneRunAndItsRecordingReplaysIt) {
    const std::string recording = std::string(RANGE_TEST_OUTPUT_DIR) + "/bot-recording.json";
    std::remove(recording.c_str());
    GameOptions recorded = BotOptions(7, 1800);
    recorded.recordPath = recording;
    const uint64_t first = PlayToHash(recorded);
    EXPECT_EQ(PlayToHash(BotOptions(7, 1800)), first);
    EXPECT_NE(PlayToHash(BotOptions(8, 1800)), first);

    GameOptions replay;
    replay.display = GameOptions::Display::Headless;
    replay.frames = 1800;
    replay.inputScript = recording;
    EXPECT_EQ(PlayToHash(replay), first);
}

// Each way to play reaches the game: the player walks off, turns and shoots with keys and the
// mouse, with fingers on the touch panel and with the pad alike.
TEST(PlayBot, EachControlModeMovesThePlayerAndFires) {
    for (BotControlMode mode : {BotControlMode::KeysAndMouse, BotControlMode::Touch, BotControlMode::Gamepad}) {
        SCOPED_TRACE(static_cast<int>(mode));
        GameOptions options;
        options.display = GameOptions::Display::Headless;
        GameSession session;
        ASSERT_TRUE(session.Start(options));
        session.Frame(kStep);
        Varkon::Player* player = ThePlayer();
        ASSERT_NE(player, nullptr);
        const engine::Vec3 start = player->GetTransform()->GetPosition();
        const float startYaw = player->GetTransform()->GetEulerAngles().y;
        float turned = 0.0f;

        const PlayBotTuning settings = OnlyActions({"Walk", "FireHeld"}, 1.5f);
        PlayBot bot(settings, 3);
        bot.SetControlMode(mode);
        for (int frame = 0; frame < 900; ++frame) {
            bot.Step(static_cast<float>(kStep));
            session.Frame(kStep);
            const float yaw = player->GetTransform()->GetEulerAngles().y;
            turned = std::max(turned, std::fabs(engine::Mathf::DeltaAngle(startYaw, yaw)));
        }
        EXPECT_EQ(bot.ControlMode(), mode);
        EXPECT_GT(turned, 10.0f);
        const BotControls::Counts& sent = bot.Injected();
        EXPECT_GT(mode == BotControlMode::Touch ? sent.touches : mode == BotControlMode::Gamepad ? sent.pad : sent.keys, 0);
        EXPECT_GT(engine::Vec3::Distance(player->GetTransform()->GetPosition(), start), 2.0f);
        ASSERT_NE(player->GetComponent<ShotLog>(), nullptr);
        EXPECT_GT(player->GetComponent<ShotLog>()->ShotsFired(), 0);
    }
}

// A wall across the way: the bot walks into it, notices, turns away and walks on, instead of
// pressing against it for the rest of its walk.
TEST(PlayBot, TurnsAwayFromAWallItWalksInto) {
    GameOptions options;
    options.display = GameOptions::Display::Headless;
    GameSession session;
    ASSERT_TRUE(session.Start(options));
    session.Frame(kStep);
    Varkon::Player* player = ThePlayer();
    ASSERT_NE(player, nullptr);
    const engine::Transform* body = player->GetTransform();
    engine::Vec3 forward = body->Forward();
    forward.y = 0.0f;
    forward = forward.Normalized();
    const engine::Vec3 wallAt = body->GetPosition() + forward * 2.5f + engine::Vec3::Up();
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->GetTransform()->SetPosition(wallAt);
    wall->GetTransform()->SetRotation(engine::Quat::Euler(0.0f, body->GetEulerAngles().y, 0.0f));
    wall->AddComponent<engine::BoxCollider>()->SetSize({12.0f, 4.0f, 0.5f});

    PlayBotTuning settings = OnlyActions({"Walk"}, 60.0f);
    settings.m_WanderDegrees = 0.0f;
    PlayBot bot(settings, 11);
    int framesAtTheWall = 0;
    for (int frame = 0; frame < 1200; ++frame) {
        bot.Step(static_cast<float>(kStep));
        session.Frame(kStep);
        const float ahead = engine::Vec3::Dot(wallAt - body->GetPosition(), forward);
        if (ahead < 1.0f) ++framesAtTheWall;
    }
    EXPECT_GE(bot.TurnAways(), 1);
    // Twenty seconds of walking; a bot that never turned would spend nearly all of them there.
    EXPECT_LT(framesAtTheWall, 180);
}
