/*
 * Checks how a ray hit is matched to a surface and how that surface's effects are taken from
 * pools, placed, played and returned. SurfaceWorld supplies the assets, the targets and the
 * manager; tests that shoot build their targets, step the world once and then cast the ray.
 * Lookups and spawns go through static functions that use the living manager and give nothing
 * without one. The last tests take the effect component and the sound registry on their own, with
 * no manager involved.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/content/Primitives.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "framework/pools/PoolableObject.h"
#include "tests/world/SurfaceTestSupport.h"
#include "world/SurfaceEffect.h"
#include "world/SurfaceIdentity.h"

using engine::Vec3;
using surfacetest::SurfaceWorld;
using surfacetest::TexturedMaterial;
using Varkon::Surfaces::SurfaceEffect;
using Varkon::Surfaces::SurfaceEffects;
using Varkon::Surfaces::SurfaceIdentity;
using Varkon::Surfaces::SurfaceInfo;
using Varkon::Surfaces::SurfaceManager;

namespace {

// Compares by distance, as positions and directions that went through transforms and rotations
// need not match to the last bit.
bool Near(Vec3 a, Vec3 b) { return (a - b).Magnitude() < 1e-4f; }

// Turning null into "none" lets table rows expect a missing surface with the same string
// comparison as a found one.
const char* NameOf(const SurfaceInfo* s) { return s ? s->GetName().c_str() : "none"; }

// Every pooled effect of the manager that is out right now.
int EffectsOut(const SurfaceManager& manager) {
    // Needs a manager with a PoolingManager on the same object, and a pool for each pair of
    // surface and pooled kind, since the result of GetPool is used unchecked.
    auto* pools = manager.GetComponent<Varkon::Pooling::PoolingManager>();
    int out = 0;
    for (int s = 0; s < manager.SurfaceCount(); ++s) {
        for (SurfaceEffects kind : Varkon::Surfaces::kPooledEffects) {
            out += static_cast<int>(pools->GetPool(manager.PoolId(s, kind))->InUseObjects().size());
        }
    }
    return out;
}

}  // namespace

TEST(SurfaceManager, LoadsRuntimeCopiesAndBuildsOnePoolPerSurfaceAndKind) {
    SurfaceWorld w;
    SurfaceManager* manager = w.CreateManager();
    // Valid ids run from 0 to 3, which is why -1 and 4 are the two neighbours tried below.
    ASSERT_EQ(manager->SurfaceCount(), 4);
    EXPECT_STREQ(NameOf(manager->GetSurfaceWithId(1)), "Metal");
    EXPECT_NE(manager->GetSurfaceWithId(1), w.Asset("Metal")) << "the loaded surface is a run-time copy";
    EXPECT_TRUE(manager->GetSurfaceWithId(1)->HasTexture("tex/Metal.png"));
    EXPECT_EQ(manager->DefaultSurface(), manager->GetSurfaceWithId(0)) << "the default became the run-time copy";
    EXPECT_EQ(manager->GetSurfaceWithId(-1), nullptr);
    EXPECT_EQ(manager->GetSurfaceWithId(4), nullptr);

    auto* pools = manager->GetComponent<Varkon::Pooling::PoolingManager>();
    const SurfaceInfo* metal = manager->GetSurfaceWithId(1);
    // The id joins the run-time copy's instance id with the kind's name, so a surface's pools are
    // told apart by kind and two surfaces never share one.
    EXPECT_EQ(manager->PoolId(1, SurfaceEffects::BulletHit), std::to_string(metal->GetInstanceID()) + "BulletHit");
    EXPECT_EQ(manager->PoolId(1, SurfaceEffects::Hit), "");
    for (SurfaceEffects kind : Varkon::Surfaces::kPooledEffects) {
        const Varkon::Pooling::ObjectPool* pool = pools->GetPool(manager->PoolId(1, kind));
        ASSERT_NE(pool, nullptr) << Varkon::Surfaces::SurfaceEffectName(kind);
        // Minimum and maximum are equal, so a pool is full from the start and can't grow. Once
        // every object is out, the next request has to reuse one.
        const int size = kind == SurfaceEffects::BulletHit ? 50 : 25;
        EXPECT_EQ(pool->MinSize(), size);
        EXPECT_EQ(pool->MaxSize(), size);
        EXPECT_EQ(pool->CurrentSize(), size) << "filled at start";
        EXPECT_FLOAT_EQ(pool->AutoReleaseDelay(), 5.0f);
    }
}

// Real rays on real colliders: which surface each hit lands on.
TEST(SurfaceManager, FindsTheSurfaceOfAHitByTagTerrainOrMaterial) {
    SurfaceWorld w;
    auto metal = TexturedMaterial("Metal", "tex/Metal.png");
    auto wood = TexturedMaterial("Wood", "tex/Wood.png");
    auto earth = TexturedMaterial("Earth", "tex/Earth.png");
    auto plain = TexturedMaterial("Paint", "");
    auto unknown = TexturedMaterial("Glass", "tex/Glass.png");
    auto panels = surfacetest::ThreePanels();
    auto* cube = engine::Primitives::Get(engine::PrimitiveType::Cube);

    // One material per sub-mesh, in order. The rows below aim at x = -1, 0 and 1 to hit the first,
    // second and third panel.
    w.CreateTarget("Panels", panels.get(), {metal.get(), wood.get(), earth.get()}, false, {0, 0, 0});
    // The same mesh and materials with the convex flag set: a hit at x = 1 must give Metal here,
    // where the panel above gives Earth.
    w.CreateTarget("Hull", panels.get(), {metal.get(), wood.get(), earth.get()}, true, {0, 0, 10});
    // Three sub-meshes but a single material, so a hit on the third panel asks for a slot the
    // renderer doesn't have and must get the default.
    w.CreateTarget("Short list", panels.get(), {metal.get()}, false, {0, 0, 20});
    w.CreateTarget("Untextured", cube, {plain.get()}, false, {10, 0, 0});
    w.CreateTarget("Unknown", cube, {unknown.get()}, false, {20, 0, 0});
    w.CreateTarget("No material", cube, {}, false, {30, 0, 0});
    engine::GameObject* bare = w.world->CreateObject("No renderer");
    bare->GetTransform()->SetPosition({40, 0, 0});
    bare->AddComponent<engine::BoxCollider>();
    engine::GameObject* box = w.world->CreateObject("Box");
    box->GetTransform()->SetPosition({50, 0, 0});
    // A box has no mesh triangles to pick a sub-mesh with, so the renderer's material has to
    // decide.
    box->AddComponent<engine::BoxCollider>();
    box->AddComponent<engine::MeshFilter>()->SetSharedMesh(cube);
    box->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(wood.get());

    // Tags win over the metal texture, and never fall back.
    SurfaceInfo glass("Glass");
    // Each tagged cube also wears the metal texture, so "Metal" in a tagged row would mean the tag
    // was ignored. Targets stand 10 apart, which keeps every ray on its own target.
    const auto tagged = [&](const char* name, SurfaceInfo* surface, Vec3 at) {
        engine::GameObject* go = w.CreateTarget(name, cube, {metal.get()}, false, at);
        go->AddComponent<SurfaceIdentity>()->SetSurface(surface);
    };
    tagged("Tagged wood", w.Asset("Wood"), {60, 0, 0});
    // This surface exists only in the test and the manager never loads it. The result must be
    // none, not the default.
    tagged("Tagged glass", &glass, {70, 0, 0});
    tagged("Tagged nothing", nullptr, {80, 0, 0});

    SurfaceManager* manager = w.CreateManager();
    w.world->Step();

    struct Case {
        const char* what;
        Vec3 at;
        const char* surface;
    } cases[] = {
        {"first sub-mesh", {-1, 0, 0}, "Metal"},
        {"second sub-mesh", {0, 0, 0}, "Wood"},
        {"third sub-mesh", {1, 0, 0}, "Earth"},
        {"convex: the main material whatever the triangle", {1, 0, 10}, "Metal"},
        {"a slot past the renderer's materials", {1, 0, 20}, "Concrete"},
        {"material without a main texture", {10, 0, 0}, "Concrete"},
        {"texture no surface lists", {20, 0, 0}, "Concrete"},
        {"renderer without material", {30, 0, 0}, "Concrete"},
        {"collider without renderer", {40, 0, 0}, "Concrete"},
        {"box collider with a material", {50, 0, 0}, "Wood"},
        {"tagged with a loaded surface", {60, 0, 0}, "Wood"},
        {"tagged with a surface not loaded", {70, 0, 0}, "none"},
        {"tagged with no surface", {80, 0, 0}, "none"},
    };
    for (const Case& c : cases) {
        const engine::RaycastHit hit = SurfaceWorld::Shoot(c.at);
        ASSERT_TRUE(hit.collider) << c.what;
        const SurfaceInfo* found = SurfaceManager::GetSurfaceInfo(hit);
        EXPECT_STREQ(NameOf(found), c.surface) << c.what;
        // A name can't tell an asset from its run-time copy, so the id is checked too. This
        // matters for the cube tagged with the Wood asset: the lookup has to return the manager's
        // copy of it.
        if (found) {
            EXPECT_GE(manager->GetSurfaceId(found), 0) << c.what << ": a loaded surface";
        }
    }
}

TEST(SurfaceManager, ATriangleIndexOutsideTheMeshFallsBackToTheDefault) {
    SurfaceWorld w;
    auto metal = TexturedMaterial("Metal", "tex/Metal.png");
    auto wood = TexturedMaterial("Wood", "tex/Wood.png");
    auto panels = surfacetest::ThreePanels();
    engine::GameObject* go = w.CreateTarget("Panels", panels.get(), {metal.get(), wood.get(), wood.get()});
    w.CreateManager();
    w.world->Step();

    // A real hit is taken first and then only its triangle index is altered, so a change in the
    // result can come from nothing else.
    engine::RaycastHit hit = SurfaceWorld::Shoot({0, 0, 0});
    ASSERT_EQ(hit.collider.Get(), go->GetComponent<engine::MeshCollider>());
    EXPECT_STREQ(NameOf(SurfaceManager::GetSurfaceInfo(hit)), "Wood");
    // One below the range, the first index past its end, and one so large that multiplying it by
    // three corners would overflow a 32-bit int.
    for (int triangle : {-1, panels->GetTriangleCount(), 1 << 30}) {
        hit.triangleIndex = triangle;
        EXPECT_EQ(SurfaceManager::GetMeshTextureId(hit.collider.Get(), triangle), nullptr) << triangle;
        EXPECT_STREQ(NameOf(SurfaceManager::GetSurfaceInfo(hit)), "Concrete") << triangle;
    }
}

TEST(SurfaceManager, ABulletHitSpawnsThePooledEffectAtTheHitFacingTheNormal) {
    SurfaceWorld w;
    auto metal = TexturedMaterial("Metal", "tex/Metal.png");
    w.CreateTarget("Plate", engine::Primitives::Get(engine::PrimitiveType::Cube), {metal.get()}, false, {0, 1, 0});
    SurfaceManager* manager = w.CreateManager();
    w.world->Step();

    const engine::RaycastHit hit = SurfaceWorld::Shoot({0, 1, 0});
    ASSERT_TRUE(hit.collider);
    SurfaceManager::SpawnEffect(hit, SurfaceEffects::BulletHit, 1.0f);

    auto* pools = manager->GetComponent<Varkon::Pooling::PoolingManager>();
    // A reference to the pool's own list, not a snapshot. Id 1 is Metal, the plate's surface.
    const auto& out = pools->GetPool(manager->PoolId(1, SurfaceEffects::BulletHit))->InUseObjects();
    ASSERT_EQ(out.size(), 1u);
    engine::GameObject* effect = out[0]->GetGameObject();
    EXPECT_TRUE(effect->IsActiveInHierarchy());
    EXPECT_TRUE(Near(effect->GetTransform()->GetPosition(), hit.point));
    EXPECT_TRUE(Near(effect->GetTransform()->Forward(), hit.normal));
    auto* surfaceEffect = effect->GetComponent<SurfaceEffect>();
    ASSERT_NE(surfaceEffect, nullptr);
    ASSERT_EQ(surfaceEffect->Particles().size(), 1u);
    EXPECT_TRUE(surfaceEffect->Particles()[0]->IsPlaying());
    EXPECT_EQ(surfaceEffect->Particles()[0]->GetGameObject()->GetTransform()->GetParent(), effect->GetTransform())
        << "the clone's own particles, not the template's";
    ASSERT_NE(surfaceEffect->GetAudioSource(), nullptr);
    EXPECT_TRUE(surfaceEffect->GetAudioSource()->isPlaying());
    EXPECT_FLOAT_EQ(surfaceEffect->GetAudioSource()->GetSpatialBlend(), 1.0f);
    w.world->Step();
    // Playing starts at the spawn, but particles are emitted as frames run, so they are counted
    // only after a step.
    EXPECT_GT(surfaceEffect->Particles()[0]->GetParticleCount(), 0);

    // Hit has no pool; nothing else comes out either.
    SurfaceManager::SpawnEffect(hit, SurfaceEffects::Hit, 1.0f);
    EXPECT_EQ(EffectsOut(*manager), 1);

    // Taken back 5 s after the hand-out.
    w.world->StepSeconds(4.9f);
    // One step plus 4.9 s is still under the 5 s release delay; the next 0.2 s goes over it.
    EXPECT_EQ(EffectsOut(*manager), 1);
    w.world->StepSeconds(0.2f);
    EXPECT_EQ(EffectsOut(*manager), 0);
    // The object went back to its pool switched off and was not destroyed, so the pointer taken
    // earlier can still be used.
    EXPECT_FALSE(effect->IsActiveSelf());
}

TEST(SurfaceManager, TheFiftyFirstBulletHitWithinFiveSecondsReusesTheOldest) {
    SurfaceWorld w;
    SurfaceManager* manager = w.CreateManager();
    auto* pools = manager->GetComponent<Varkon::Pooling::PoolingManager>();
    const Varkon::Pooling::ObjectPool* pool = pools->GetPool(manager->PoolId(2, SurfaceEffects::BulletHit));
    for (int i = 0; i < 50; ++i) {
        SurfaceManager::SpawnEffect(2, SurfaceEffects::BulletHit, 1.0f, {static_cast<float>(i), 0, 0},
                                    engine::Quat::Identity());
        // A step between spawns gives each effect its own age, while all fifty still fit within
        // the five seconds; if the first were released earlier, the pool wouldn't run out.
        w.world->Step();
    }
    ASSERT_EQ(pool->InUseObjects().size(), 50u);
    // The list runs from oldest to newest, so the front is the one to be taken next.
    const Varkon::Pooling::PoolableObject* oldest = pool->InUseObjects().front().Get();
    // With all 50 out, this request moves the front object to the back of the list and to its new
    // place. The count stays at 50, where a pool able to grow would show 51.
    SurfaceManager::SpawnEffect(2, SurfaceEffects::BulletHit, 1.0f, {0, 9, 0}, engine::Quat::Identity());
    EXPECT_EQ(pool->InUseObjects().size(), 50u);
    EXPECT_EQ(pool->InUseObjects().back().Get(), oldest);
    EXPECT_TRUE(Near(oldest->GetTransform()->GetPosition(), {0, 9, 0}));
    EXPECT_TRUE(oldest->GetComponent<SurfaceEffect>()->Particles()[0]->IsPlaying()) << "restarted where it is now";

    // Ids outside the surfaces and the Hit kind spawn nothing.
    for (int id : {-1, manager->SurfaceCount()}) {
        SurfaceManager::SpawnEffect(id, SurfaceEffects::BulletHit, 1.0f, {}, engine::Quat::Identity());
    }
    SurfaceManager::SpawnEffect(2, SurfaceEffects::Hit, 1.0f, {}, engine::Quat::Identity());
    EXPECT_EQ(EffectsOut(*manager), 50);
}

TEST(SurfaceManager, SpawningWithoutAManagerAHitOrPoolsDoesNothing) {
    SurfaceWorld w;
    auto metal = TexturedMaterial("Metal", "tex/Metal.png");
    w.CreateTarget("Plate", engine::Primitives::Get(engine::PrimitiveType::Cube), {metal.get()});
    w.world->Step();
    // The hit itself is valid and lands on a metal plate, so the empty results that follow come
    // from the absent manager or pools and not from a missed shot.
    const engine::RaycastHit hit = SurfaceWorld::Shoot({0, 0, 0});
    ASSERT_TRUE(hit.collider);

    // Before any manager exists.
    SurfaceManager::SpawnEffect(hit, SurfaceEffects::BulletHit, 1.0f);
    SurfaceManager::SpawnEffect(0, SurfaceEffects::BulletHit, 1.0f, {}, engine::Quat::Identity());
    EXPECT_EQ(SurfaceManager::GetSurfaceInfo(hit), nullptr);

    // A manager without a pool manager: one error line, and spawns give nothing.
    engine::LogCapture log;
    SurfaceManager* manager = w.CreateManager(/*withPools=*/false);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    SurfaceManager::SpawnEffect(hit, SurfaceEffects::BulletHit, 1.0f);
    // Finding a surface doesn't depend on pools, so the lookup still works while spawning gives
    // nothing.
    EXPECT_STREQ(NameOf(SurfaceManager::GetSurfaceInfo(hit)), "Metal");

    // A hit that names no collider.
    engine::Object::DestroyImmediate(manager->GetGameObject());
    manager = w.CreateManager();
    SurfaceManager::SpawnEffect(engine::RaycastHit{}, SurfaceEffects::BulletHit, 1.0f);
    // No collider means no surface at all, unlike a collider without a renderer, which gets the
    // default.
    EXPECT_EQ(SurfaceManager::GetSurfaceInfo(engine::RaycastHit{}), nullptr);
    EXPECT_EQ(EffectsOut(*manager), 0);
}

TEST(SurfaceManager, ListensForSceneLoadsOnlyWhileItLives) {
    SurfaceWorld w;
    // Only the difference is checked, so listeners registered elsewhere don't disturb the test.
    const size_t before = engine::SceneManager::SceneLoaded().Count();
    SurfaceManager* manager = w.CreateManager();
    EXPECT_EQ(engine::SceneManager::SceneLoaded().Count(), before + 1);
    // The listener has to go together with the manager; if it stayed, the next scene load would
    // call into a destroyed object.
    engine::Object::DestroyImmediate(manager->GetGameObject());
    EXPECT_EQ(engine::SceneManager::SceneLoaded().Count(), before);
}

TEST(SurfaceEffect, PlaysOnlyOnceInitialisedAndInitialisesOnce) {
    SurfaceWorld w;
    engine::GameObject* go = w.world->CreateObject("Effect");
    auto* effect = go->AddComponent<SurfaceEffect>();
    {
        engine::LogCapture log;
        // Playing too early is reported as an error and otherwise harmless: the same component is
        // initialised and played below.
        effect->Play(1.0f);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("Trying to play a surface effect, but it's not initialized!"));
    }
    Varkon::SoundPlayer sound;
    effect->Init(sound, w.visual, false);
    // The repeat must add nothing. The sources are counted on the object itself, because a second
    // AudioSource wouldn't show through the effect's own accessor.
    effect->Init(sound, w.visual, false);
    std::vector<engine::AudioSource*> sources;
    go->GetComponents(sources);
    EXPECT_EQ(sources.size(), 1u);
    EXPECT_EQ(effect->Particles().size(), 1u);
    effect->Play(1.0f);  // no clips: the particles alone
    EXPECT_TRUE(effect->Particles()[0]->IsPlaying());
    EXPECT_FALSE(sources[0]->isPlaying());
}

TEST(EffectAudio, TheFirstOfANameRegistersAndItsEntryGoesWithIt) {
    SurfaceWorld w;
    auto make = [&](const char* object, const char* name) {
        engine::GameObject* go = w.world->CreateObject(object);
        // Kept inactive during setup, so the name and clips are already in place when the
        // component becomes active and can register.
        go->SetActive(false);
        auto* audio = go->AddComponent<Varkon::Surfaces::EffectAudio>();
        audio->SetEffectName(name);
        audio->GetSoundPlayer().m_Clips.Add(engine::Ref<engine::AudioClip>(w.clip.get()));
        audio->GetSoundPlayer().m_Clips.Add(engine::Ref<engine::AudioClip>(w.clip.get()));
        go->SetActive(true);
        return audio;
    };
    auto* first = make("First", "Step");
    auto* second = make("Second", "Step");
    EXPECT_EQ(Varkon::Surfaces::EffectAudio::FindSoundPlayer("Step"), &first->GetSoundPlayer());
    // The call is made on the second object, but the sound goes through the player registered
    // under the shared name. So the first player's last clip moves off -1 and the second's stays
    // there.
    second->PlayAudio3D(1.0f);
    EXPECT_NE(first->GetSoundPlayer().m_LastClipPlayed, -1) << "the registered player chose the clip";
    EXPECT_EQ(second->GetSoundPlayer().m_LastClipPlayed, -1);
    // The second component is still alive under the same name, yet it doesn't take over the freed
    // entry, so the name now finds nothing.
    engine::Object::DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(Varkon::Surfaces::EffectAudio::FindSoundPlayer("Step"), nullptr);
    second->PlayAudio2D(1.0f);  // nothing registered: nothing plays, nothing breaks
}
