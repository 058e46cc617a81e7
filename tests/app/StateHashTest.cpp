/*
 * Checks the state hash at two levels: the byte hasher against known digests, then the hash of a
 * whole world against small edits to it. The second test builds a parent with a body, a child and
 * a player, hashes them, and applies one edit at a time. The world is never stepped in between, so
 * a changed hash comes from the edit and not from simulation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/StateHash.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/World.h"
#include "framework/actors/Player.h"

// FNV-1a 64 as published (offset basis, prime, byte by byte).
TEST(StateHash, TheHasherIsFnv1a64) {
    struct Case {
        const char* bytes;
        const char* hex;
    };
    const Case cases[] = {{"", "cbf29ce484222325"}, {"a", "af63dc4c8601ec8c"}, {"foobar", "85944171f73967e8"}};
    for (const Case& c : cases) {
        // A fresh hasher for each case, since the value builds up over the bytes fed to it.
        StateHasher h;
        // The length leaves out the terminating zero, so "foobar" feeds six bytes; a seventh would
        // give another digest.
        h.Bytes(c.bytes, std::char_traits<char>::length(c.bytes));
        EXPECT_EQ(HashHex(h.Value()), c.hex) << c.bytes;
    }
    // Floats go in by their bit pattern, little-endian: 1.0f is 00 00 80 3f.
    StateHasher one, bytes;
    one.Float(1.0f);
    const unsigned char pattern[] = {0x00, 0x00, 0x80, 0x3f};
    bytes.Bytes(pattern, sizeof pattern);
    EXPECT_EQ(one.Value(), bytes.Value());
}

// Each part of the state moves the hash, by the smallest step a float can take; the same world
// hashes the same again.
TEST(StateHash, EveryPartOfTheStateMovesTheWorldHash) {
    engine::testing::World world;
    engine::GameObject* prop = world.CreateObject("Prop");
    prop->AddComponent<engine::BoxCollider>();
    auto* body = prop->AddComponent<engine::Rigidbody>();
    engine::GameObject* child = world.CreateObject("Child", prop);
    auto* player = world.CreateObject("Player")->AddComponent<Varkon::Player>();
    const uint64_t start = HashWorldState();
    EXPECT_EQ(HashWorldState(), start);

    struct Change {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture and get the objects as
        // arguments.
        void (*apply)(engine::GameObject* prop, engine::GameObject* child, engine::Rigidbody* body,
                      Varkon::Player* player);
    };
    const Change changes[] = {
        {"a child's position",
         [](engine::GameObject*, engine::GameObject* c, engine::Rigidbody*, Varkon::Player*) {
             // The smallest float above zero, about 1.4e-45, which any rounding before hashing
             // would lose.
             c->GetTransform()->SetLocalPosition({0, std::nextafter(0.0f, 1.0f), 0});
         }},
        {"a rotation",
         [](engine::GameObject* p, engine::GameObject*, engine::Rigidbody*, Varkon::Player*) {
             p->GetTransform()->SetRotation(engine::Quat::Euler(0, 1, 0));
         }},
        {"a scale",
         [](engine::GameObject* p, engine::GameObject*, engine::Rigidbody*, Varkon::Player*) {
             // Near 1 the next float is 2^-23 away, about 1.00000012.
             p->GetTransform()->SetLocalScale({1, std::nextafter(1.0f, 2.0f), 1});
         }},
        {"a body's velocity",
         [](engine::GameObject*, engine::GameObject*, engine::Rigidbody* b, Varkon::Player*) { b->SetVelocity({0, 0, 1}); }},
        {"a body's spin",
         [](engine::GameObject*, engine::GameObject*, engine::Rigidbody* b, Varkon::Player*) {
             b->SetAngularVelocity({0, 1, 0});
         }},
        {"health",
         [](engine::GameObject*, engine::GameObject*, engine::Rigidbody*, Varkon::Player* pl) { pl->Health.Set(99.0f); }},
        {"stamina",
         [](engine::GameObject*, engine::GameObject*, engine::Rigidbody*, Varkon::Player* pl) { pl->Stamina.Set(99.0f); }},
    };
    uint64_t previous = start;
    for (const Change& c : changes) {
        c.apply(prop, child, body, player);
        const uint64_t now = HashWorldState();
        EXPECT_NE(now, previous) << c.what;
        // Edits pile up and are not undone, so each is compared with the state just before it;
        // comparing with the start would let an earlier edit hide one that has no effect.
        previous = now;
    }
}
