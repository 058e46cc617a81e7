/*
 * Folds the world into one 64-bit number by feeding its values to a StateHasher in a fixed
 * sequence. HashWorldState goes through the scenes, HashScene through their hierarchies and
 * HashObject through the values of one object; every feed ends in Bytes, the one place where the
 * hash changes. Each step builds on the hash so far, so reordering the calls or adding a value
 * changes the result for the same world.
 */
#include "app/StateHash.h"

#include <cstdio>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "framework/actors/Entity.h"
#include "framework/actors/Player.h"

namespace {

constexpr uint64_t kFnvPrime = 1099511628211ull;

void HashObject(StateHasher& h, const engine::GameObject& object) {
    const engine::Transform* t = object.GetTransform();
    // The child count puts the shape of the hierarchy into the hash. Without it a parent with two
    // children and a chain of three objects with the same poses would feed the same values.
    h.U64(object.GetChildCount());
    h.Vec(t->GetPosition());
    h.Rotation(t->GetRotation());
    h.Vec(t->GetLossyScale());
    if (const auto* entity = object.GetComponent<Varkon::Entity>()) {
        h.Float(entity->Health.Get());
        if (const auto* player = dynamic_cast<const Varkon::Player*>(entity)) h.Float(player->Stamina.Get());
    }
    if (const auto* body = object.GetComponent<engine::Rigidbody>()) {
        h.Vec(body->GetVelocity());
        h.Vec(body->GetAngularVelocity());
    }
}

void HashScene(StateHasher& h, const engine::Scene& scene) {
    h.Text(scene.GetName());
    const auto& roots = scene.GetRootGameObjects();
    h.U64(roots.size());
    for (const engine::GameObject* root : roots) {
        root->VisitHierarchy([&h](engine::GameObject* object) {
            HashObject(h, *object);
            return true;
        });
    }
}

}  // namespace

void StateHasher::Bytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        // FNV-1a takes the xor before the multiplication; the product wraps modulo 2^64, which is
        // defined for unsigned values.
        m_Hash ^= bytes[i];
        m_Hash *= kFnvPrime;
    }
}

void StateHasher::U32(uint32_t value) {
    // Shifts make the byte order independent of the machine: 0x01020304 is fed as 04, 03, 02, 01.
    const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    Bytes(bytes, sizeof bytes);
}

void StateHasher::U64(uint64_t value) {
    U32(static_cast<uint32_t>(value));
    U32(static_cast<uint32_t>(value >> 32));
}

void StateHasher::Float(float value) {
    // Hashing the bits is stricter than comparing the values: 0.0 and -0.0 are equal but hash
    // differently.
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    U32(bits);
}

void StateHasher::Vec(engine::Vec3 v) {
    Float(v.x);
    Float(v.y);
    Float(v.z);
}

void StateHasher::Rotation(engine::Quat q) {
    Float(q.x);
    Float(q.y);
    Float(q.z);
    Float(q.w);
}

void StateHasher::Text(std::string_view text) {
    // The length keeps neighbouring texts apart: "ab" then "c" would otherwise feed the same bytes
    // as "a" then "bc".
    U64(text.size());
    Bytes(text.data(), text.size());
}

uint64_t HashWorldState() {
    StateHasher h;
    const int count = engine::SceneManager::GetSceneCount();
    for (int i = 0; i < count; ++i) {
        if (const engine::Scene* scene = engine::SceneManager::GetSceneAt(i)) HashScene(h, *scene);
    }
    // Made on first use when nothing was kept across loads yet: an empty set hashes its name.
    if (const engine::Scene* persistent = engine::SceneManager::GetPersistentScene()) HashScene(h, *persistent);
    return h.Value();
}

std::string HashHex(uint64_t hash) {
    // Sixteen digits and the terminating zero. Short values are padded on the left, so 255 becomes
    // 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}
