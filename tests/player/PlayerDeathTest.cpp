/*
 * Kills a player in a small built scene and checks what follows: the item drop, the thrown head,
 * the switched-off parts, then a respawn, a scene reload or staying dead. DeathRange builds the
 * scene from its options and Kill starts the sequence. Journal has to be attached before the kill,
 * since it records events as they are raised. The drop happens inside the kill, Death comes a
 * frame later and the respawn about five seconds after that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/World.h"
#include "framework/FrameworkTypes.h"
#include "framework/scene/GameManager.h"
#include "framework/actors/Player.h"
#include "framework/scene/PlayerSpawnPoints.h"
#include "items/Item.h"
#include "items/ItemInfo.h"
#include "player/PlayerCamera.h"
#include "player/PlayerDeath.h"
#include "player/PlayerTypes.h"
#include "player/PlayerVitals.h"
#include "world/DamageInfo.h"

using engine::GameObject;
using engine::Vec3;
using engine::testing::World;
using Varkon::PlayerDeath;

namespace {

struct Steering : engine::Behaviour {};

const Vec3 SpawnPoint{10.0f, 0.5f, 5.0f};
const Vec3 HeadHeight{0.0f, 1.6f, 0.0f};

// Designated initialisers keep the defaults written here for whatever a case leaves out, and must
// name the fields in this order.
struct Options {
    bool manager = true;
    bool head = true;
    bool camera = true;
    bool respawn = true;
    bool restart = false;
};

// A map with ground, one spawn point away from the player, the game manager and a player whose
// death switches off a steering component, a HUD object and its body collider (each list also
// holds one missing entry). The scene is built again when it is reloaded.
struct DeathRange {
    World world;
    Options options;
    // Build overwrites these pointers, so after a reload they lead to the new scene's objects.
    // view and head stay null when their option is off.
    Varkon::Player* player = nullptr;
    PlayerDeath* death = nullptr;
    engine::Rigidbody* head = nullptr;
    engine::Transform* view = nullptr;
    Steering* steering = nullptr;
    GameObject* hud = nullptr;
    engine::BoxCollider* body = nullptr;

    // Types are registered before the load that builds the scene. By the end of the final step the
    // head has been made inactive and kinematic, though Build itself does neither.
    explicit DeathRange(Options o) : options(o) {
        Varkon::RegisterFrameworkTypes();
        Varkon::RegisterPlayerTypes();
        // The builder holds this object's address, so the range must not move while the scene can
        // still be reloaded.
        engine::SceneManager::RegisterBuilder("DeathRange", [this](engine::Scene& scene) { Build(scene); });
        engine::SceneManager::LoadScene("DeathRange");
        world.Step();
    }

    void Build(engine::Scene& scene) {
        if (options.manager) scene.CreateGameObject("Game Manager")->AddComponent<Varkon::GameManager>();
        GameObject* ground = scene.CreateGameObject("Ground");
        ground->AddComponent<engine::BoxCollider>()->SetSize({40.0f, 1.0f, 40.0f});
        ground->GetTransform()->SetPosition({0.0f, -0.5f, 0.0f});
        GameObject* spawn = scene.CreateGameObject("Spawn");
        spawn->GetTransform()->SetPosition(SpawnPoint);
        spawn->AddComponent<Varkon::PlayerSpawnPoints>();

        GameObject* root = scene.CreateGameObject("Player");
        player = root->AddComponent<Varkon::Player>();
        root->AddComponent<Varkon::PlayerVitals>();
        death = root->AddComponent<PlayerDeath>();
        steering = root->AddComponent<Steering>();
        body = root->AddComponent<engine::BoxCollider>();
        body->SetSize({0.6f, 1.8f, 0.6f});
        // Centred at 0.9, the 1.8 high box reaches from the feet to 1.8. The head, at 1.6 with
        // radius 0.15, spans 1.45 to 1.75 and so starts inside it.
        body->SetCenter({0.0f, 0.9f, 0.0f});
        hud = scene.CreateGameObject("Hud");
        hud->GetTransform()->SetParent(root->GetTransform());
        if (options.camera) {
            GameObject* viewObject = scene.CreateGameObject("View");
            view = viewObject->GetTransform();
            view->SetParent(root->GetTransform());
            view->SetLocalPosition(HeadHeight);
            auto* look = viewObject->AddComponent<Varkon::PlayerCamera>();
            look->SetRig(view, root->GetTransform(), nullptr, nullptr);
            player->SetCamera(look);
        }
        if (options.head) {
            GameObject* headObject = scene.CreateGameObject("Head");
            headObject->GetTransform()->SetParent(root->GetTransform());
            headObject->GetTransform()->SetLocalPosition(HeadHeight);
            headObject->AddComponent<engine::SphereCollider>()->SetRadius(0.15f);
            head = headObject->AddComponent<engine::Rigidbody>();
            // Assigned after AddComponent, like the lists below, so PlayerDeath can't count on
            // these fields while it is being added.
            death->m_Head = head;
        }
        // Each null must be skipped with one warning while the valid entry before it is still
        // switched off.
        death->m_ObjectsToDisable = {hud, nullptr};
        death->m_BehavioursToDisable = {steering, nullptr};
        death->m_CollidersToDisable = {body, nullptr};
        death->m_Respawn = options.respawn;
        death->m_RestartSceneOnRespawn = options.restart;
    }

    // A loss of 150 exceeds the full 100, and health ends at 0 rather than -50. A failed
    // ASSERT_TRUE returns from this function only; the calling test runs on.
    void Kill() const { ASSERT_TRUE(player->ChangeHealth.Try(Varkon::DamageInfo(-150.0f, nullptr, nullptr))); }
};

// Whatever the death and the respawn told the player's listeners.
struct Journal {
    std::vector<std::shared_ptr<Varkon::Items::Item>> dropped;
    int deaths = 0;
    std::vector<float> healthAtRespawn;

    // The lambdas hold this journal's address, so it must stay in place once it listens. Returning
    // true from the tryer accepts the drop.
    void Listen(Varkon::Player& player) {
        player.DropItem.SetTryer([this](const std::shared_ptr<Varkon::Items::Item>& item) {
            dropped.push_back(item);
            return true;
        });
        player.Death.AddListener([this] { ++deaths; });
        // Health is read inside the listener, so the entry shows its value at the moment of
        // Respawn, before the refill.
        player.Respawn.AddListener([this, p = &player] { healthAtRespawn.push_back(p->Health.Get()); });
    }
};

}  // namespace

TEST(PlayerDeath, HeadPushIsHalfTheVelocityAtMostTenLong) {
    struct Case {
        Vec3 velocity;
        Vec3 force;
    };
    // The cap applies to the halved vector. (6, 0, 8) is 10 long and gives 5; (12, 0, 16) is 20
    // long and lands exactly on 10; (24, 0, 32) would give 20 and is shortened to 10 with its
    // direction kept. Zero must stay zero: a NaN from normalising would fail the check.
    const Case cases[] = {
        {{6.0f, 0.0f, 8.0f}, {3.0f, 0.0f, 4.0f}},
        {{12.0f, 0.0f, 16.0f}, {6.0f, 0.0f, 8.0f}},
        {{24.0f, 0.0f, 32.0f}, {6.0f, 0.0f, 8.0f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const Vec3 f = PlayerDeath::HeadForce(c.velocity);
        EXPECT_NEAR((f - c.force).Magnitude(), 0.0f, 1e-4f) << c.velocity.x << ", " << c.velocity.z;
    }
}

TEST(PlayerDeath, DropsTheItemThrowsTheHeadAndRespawnsAtASpawnPointWithFullVitals) {
    DeathRange range({});
    Varkon::Player& player = *range.player;
    Journal journal;
    journal.Listen(player);
    Varkon::Items::ItemInfo rifle("Rifle", 7, "Guns");
    const auto held = std::make_shared<Varkon::Items::Item>(rifle, 1);
    player.EquippedItem.Set(held);
    // This is 20 long, so the push is (6, 0, 8), right at the cap. The stamina, input and run
    // state set below differ from what a respawn leaves, so the reset is visible.
    player.Velocity.Set({12.0f, 0.0f, 16.0f});
    player.Stamina.Set(30.0f);
    player.MoveInput.Set({0.5f, 1.0f});
    player.Run.ForceStart();
    ASSERT_FALSE(range.head->GetGameObject()->IsActiveSelf()) << "the head waits, inactive";
    ASSERT_TRUE(range.head->IsKinematic());

    engine::LogCapture log;
    range.Kill();
    EXPECT_EQ(journal.dropped, (std::vector<std::shared_ptr<Varkon::Items::Item>>{held})) << "dropped at once";
    EXPECT_EQ(journal.deaths, 0) << "Death waits one frame";
    EXPECT_TRUE(range.steering->IsEnabled());

    range.world.Step();
    EXPECT_EQ(journal.deaths, 1);
    EXPECT_FALSE(range.steering->IsEnabled());
    EXPECT_FALSE(range.hud->IsActiveSelf());
    EXPECT_FALSE(range.body->IsEnabled());
    for (const char* what : {"an object", "a behaviour", "a collider"}) {
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, std::string("Check out PlayerDeath for missing references, ") +
                                                           what + " reference was found null!"),
                  1u)
            << what;
    }
    EXPECT_TRUE(range.head->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(range.head->IsKinematic());
    EXPECT_EQ(range.view->GetParent(), range.head->GetTransform()) << "the view rides the head";

    // One 0.02 s step gives 0.12 and 0.16. A force repeated over the whole 0.1 s would give about
    // five times as much, so this also checks that it is applied once.
    range.world.StepSeconds(0.1f);
    const Vec3 v = range.head->GetVelocity();
    // One fixed step of the force (6, 0, 8) on a 1 kg head.
    EXPECT_NEAR(v.x, 6.0f * 0.02f, 1e-3f);
    EXPECT_NEAR(v.z, 8.0f * 0.02f, 1e-3f);
    EXPECT_LT(v.y, -0.5f) << "it falls";
    EXPECT_GT(range.head->GetAngularVelocity().Magnitude(), 0.0f) << "and spins";

    // Brings the time since Death to 4.8 s; the next 0.3 s carries it to 5.1 s, across the 5 s
    // mark.
    range.world.StepSeconds(4.7f);
    EXPECT_TRUE(journal.healthAtRespawn.empty()) << "not before 5 s";
    range.world.StepSeconds(0.3f);
    EXPECT_EQ(journal.healthAtRespawn, (std::vector<float>{0.0f})) << "Respawn listeners still see 0";
    EXPECT_EQ(player.GetTransform()->GetPosition(), SpawnPoint);
    EXPECT_EQ(player.Health.Get(), 100.0f);
    EXPECT_EQ(player.Stamina.Get(), 100.0f);
    EXPECT_EQ(player.MoveInput.Get(), engine::Vec2::Zero());
    EXPECT_FALSE(player.Run.Active());
    EXPECT_TRUE(range.steering->IsEnabled());
    EXPECT_TRUE(range.hud->IsActiveSelf());
    EXPECT_TRUE(range.body->IsEnabled());
    EXPECT_EQ(range.view->GetParent(), player.GetTransform());
    EXPECT_EQ(range.view->GetLocalPosition(), HeadHeight);
    // The head returns to the waiting state asserted before the kill, back at its place on the
    // player.
    EXPECT_FALSE(range.head->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(range.head->IsKinematic());
    EXPECT_EQ(range.head->GetTransform()->GetLocalPosition(), HeadHeight);
    EXPECT_FALSE(range.death->IsDead());
}

TEST(PlayerDeath, OtherEndingsAndMissingParts) {
    struct Case {
        Options options;
        const char* what;
        const char* logged;  // a line expected by the end, or nullptr
    };
    const Case cases[] = {
        {{.respawn = false}, "stays dead for good", nullptr},
        {{.restart = true}, "the scene is reloaded", nullptr},
        {{.manager = false}, "respawns where it died", "no GameManager to place the player"},
        {{.head = false, .camera = false}, "dies and respawns without head or camera", "has no head body"},
    };
    for (const Case& c : cases) {
        // Captured before the range is built, so messages logged during set-up count too.
        engine::LogCapture log;
        DeathRange range(c.options);
        // range.player is replaced on reload; this reference keeps following the first player and
        // can tell that it is gone.
        const engine::Ref<Varkon::Player> first(range.player);
        Journal journal;
        journal.Listen(*range.player);
        range.Kill();
        range.world.StepSeconds(6.0f);
        EXPECT_EQ(journal.deaths, 1) << c.what;
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        }

        if (!c.options.respawn) {
            EXPECT_TRUE(journal.healthAtRespawn.empty()) << c.what;
            EXPECT_EQ(range.player->Health.Get(), 0.0f) << c.what << ": regeneration never revives";
        } else if (c.options.restart) {
            EXPECT_FALSE(first.IsAlive()) << c.what;
            EXPECT_TRUE(journal.healthAtRespawn.empty()) << c.what << ": no Respawn, a fresh scene";
            auto* fresh = engine::FindFirstObjectByType<Varkon::Player>();
            ASSERT_NE(fresh, nullptr) << c.what;
            EXPECT_EQ(fresh->Health.Get(), 100.0f) << c.what;
        } else {
            EXPECT_EQ(journal.healthAtRespawn, (std::vector<float>{0.0f})) << c.what;
            EXPECT_EQ(range.player->Health.Get(), 100.0f) << c.what;
            // Nothing moves the player before the kill, so without a manager it is still at the
            // origin where it was built.
            const Vec3 expected = c.options.manager ? SpawnPoint : Vec3::Zero();
            EXPECT_EQ(range.player->GetTransform()->GetPosition(), expected) << c.what;
        }
    }
}
