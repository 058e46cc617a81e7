#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "equipment/EquipmentHandler.h"
#include "equipment/Gun.h"
#include "equipment/GunInfo.h"
#include "framework/actors/Player.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemContainer.h"
#include "items/ItemProperty.h"

// The combat HUD over the first map, as a player sees it with a rifle in the hands: the
// crosshair in the middle, the weapon panel with a low magazine and its reload prompt, the heals
// counter at low health. Written as pictures to look at (combat-hud-WxH.png in the test output
// folder) and probed for the parts being there. Skipped without an OpenGL context.

namespace {

engine::GameObject* NewChild(const char* name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->GetTransform()->SetParent(parent->GetTransform(), false);
    return go;
}

engine::GameObject* FindRoot(const std::string& name) {
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
        if (root->GetName() == name) return root;
    }
    return nullptr;
}

struct Rgb {
    int r, g, b;
};

// The mean and the brightest colour over the screen rectangle of an element (its corners in
// screen pixels, y up; rows of the picture top first).
struct Area {
    Rgb mean, brightest;
};
Area Over(const std::vector<uint8_t>& rgba, int width, int height, const engine::RectTransform& rect) {
    engine::Vec2 corners[4];
    rect.GetWorldCorners(corners);
    long r = 0, g = 0, b = 0, n = 0;
    Rgb brightest{0, 0, 0};
    for (int y = static_cast<int>(corners[0].y) + 1; y < static_cast<int>(corners[1].y) - 1; ++y) {
        for (int x = static_cast<int>(corners[0].x) + 1; x < static_cast<int>(corners[2].x) - 1; ++x) {
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            const size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + x) * 4;
            const Rgb p{rgba[i], rgba[i + 1], rgba[i + 2]};
            r += p.r;
            g += p.g;
            b += p.b;
            ++n;
            if (p.r + p.g + p.b > brightest.r + brightest.g + brightest.b) brightest = p;
        }
    }
    if (n == 0) return {};
    return {{static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)}, brightest};
}

int Sum(Rgb c) { return c.r + c.g + c.b; }

TEST(CombatHudPicture, ARifleInTheHandsReadsAtPhoneAndDesktopSizes) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1280, 720}, Size{2400, 1080}}) {
        const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(name);
        GameOptions options;
        options.display = GameOptions::Display::Offscreen;
        options.width = size.width;
        options.height = size.height;
        GameSession session;
        if (!session.Start(options)) GTEST_SKIP() << "no offscreen OpenGL context on this machine";
        // The shipped player takes out the pistol of its start-up holster first; the test rifle is
        // put in the hands once that is done, so the HUD follows the rifle from then on.
        for (int i = 0; i < 90; ++i) session.Frame(1.0 / 60.0);
        engine::GameObject* playerObject = FindRoot("Player");
        engine::GameObject* interface = FindRoot("Interface");
        ASSERT_TRUE(playerObject && interface);
        auto* player = playerObject->GetComponent<Varkon::Player>();

        // A rifle the host holds, with seven rounds left of thirty and ninety in reserve.
        auto* host = NewChild("TestHost", playerObject)->AddComponent<Varkon::Equipment::EquipmentHandler>();
        auto info = std::make_unique<Varkon::Equipment::GunInfo>();
        info->General.CrosshairID = 0;
        auto* rifle = NewChild("TestRifle", host->GetGameObject())->AddComponent<Varkon::Equipment::Gun>();
        rifle->SetEquipmentInfo(info.get());
        rifle->Initialize(*host);
        std::shared_ptr<Varkon::Items::Item> item = Varkon::Items::Item::Create("Assault Rifle", 1);
        item->GetProperty("Ammo")->SetInteger(7);
        player->Inventory()->GetContainerWithName("Ammo Pouch")->AddItem("Rifle Ammo", 90);
        host->SetItem(item);
        rifle->Equip(item);
        player->ActiveEquipmentItem.Set(rifle);
        player->Inventory()->GetContainerWithName("Heals Pouch")->AddItem("Medkit", 2);
        player->Health.Set(22.0f);
        for (int i = 0; i < 40; ++i) session.Frame(1.0 / 60.0);

        const std::string path = std::string(RANGE_TEST_OUTPUT_DIR) + "/combat-hud-" + name + ".png";
        ASSERT_TRUE(engine::RenderSystem::Get()->SaveScreenshot(path));
        std::printf("picture: %s\n", path.c_str());
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        ASSERT_TRUE(engine::RenderSystem::Get()->ReadPixels(rgba, width, height));
        ASSERT_EQ(width, size.width);

        auto rectOf = [interface](const char* path) {
            engine::Transform* t = interface->GetTransform()->Find(path);
            return t ? t->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
        };
        // The long guns' ticks are drawn white: their place darkens once a pause has faded them.
        engine::RectTransform* tick = rectOf("Hud/Crosshair/Top");
        ASSERT_NE(tick, nullptr);
        const Rgb shown = Over(rgba, width, height, *tick).brightest;

        // The reload prompt is amber: much red, some green, little blue.
        engine::RectTransform* prompt = rectOf("Hud/SafeHud/WeaponPanel/ReloadPrompt");
        ASSERT_NE(prompt, nullptr);
        ASSERT_TRUE(prompt->GetGameObject()->IsActiveInHierarchy());
        const Rgb amber = Over(rgba, width, height, *prompt).mean;
        EXPECT_GT(amber.r, amber.b + 100) << amber.r << " " << amber.g << " " << amber.b;
        // Everything of the panel and the counter lies on the screen.
        for (const char* part : {"Hud/SafeHud/WeaponPanel", "Hud/SafeHud/WeaponPanel/ReloadPrompt", "Hud/SafeHud/Heals"}) {
            engine::Vec2 corners[4];
            rectOf(part)->GetWorldCorners(corners);
            EXPECT_GE(corners[0].x, 0.0f) << part;
            EXPECT_GE(corners[0].y, 0.0f) << part;
            EXPECT_LE(corners[2].x, static_cast<float>(width)) << part;
            EXPECT_LE(corners[2].y, static_cast<float>(height)) << part;
        }
        player->Pause.ForceStart();
        for (int i = 0; i < 30; ++i) session.Frame(1.0 / 60.0);
        ASSERT_TRUE(engine::RenderSystem::Get()->ReadPixels(rgba, width, height));
        const Rgb paused = Over(rgba, width, height, *tick).brightest;
        EXPECT_GT(Sum(shown), 3 * 235) << shown.r << " " << shown.g << " " << shown.b;
        EXPECT_GT(Sum(shown), Sum(paused) + 60) << Sum(shown) << " " << Sum(paused);
        player->Pause.ForceStop();
        player->ActiveEquipmentItem.Set(nullptr);
        session.Shutdown();
    }
}

}  // namespace
