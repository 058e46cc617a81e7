/*
 * Tracks live objects in a slot table so that a stale handle resolves to null instead of a
 * dangling pointer. Constructing an object registers it; releasing its handle empties the slot,
 * raises the generation and recycles the index. Destroy and DestroyImmediate check liveness and
 * then call virtual hooks, whose base versions release the handle but free no memory. The table is
 * shared by the whole process and has no lock.
 */
#include "engine/core/Object.h"

#include "engine/core/Lifecycle.h"

#include <vector>

namespace engine {

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct RegistryState {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
    int nextSceneId = -1;
    int nextAssetId = 1;
};

RegistryState& State() {
    // Built on first use, so an object constructed during static initialization can already
    // register.
    static RegistryState state;
    return state;
}

}  // namespace

bool ObjectHandle::IsAlive() const { return ObjectRegistry::IsAlive(*this); }
Object* ObjectHandle::Get() const { return ObjectRegistry::Resolve(*this); }

ObjectHandle ObjectRegistry::Register(Object* object) {
    RegistryState& s = State();
    uint32_t index;
    if (!s.freeSlots.empty()) {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(s.slots.size());
        s.slots.push_back({});
    }
    s.slots[index].object = object;
    ++s.live;
    return {index, s.slots[index].generation};
}

void ObjectRegistry::Release(ObjectHandle handle) {
    RegistryState& s = State();
    // A repeated release is normal, as DestroyNow releases and the destructor does so again. This
    // check keeps the second one from queuing the index twice or evicting a newer object from the
    // slot.
    if (!IsAlive(handle)) return;
    Slot& slot = s.slots[handle.index];
    slot.object = nullptr;
    // Generation 0 is never handed out, so a default handle can never match.
    if (++slot.generation == 0) slot.generation = 1;
    // If handle {5, 1} is released, slot 5 moves to generation 2 and the next Register returns {5,
    // 2}, which the old handle no longer matches.
    s.freeSlots.push_back(handle.index);
    --s.live;
}

bool ObjectRegistry::IsAlive(ObjectHandle handle) {
    const RegistryState& s = State();
    return handle.index < s.slots.size() && s.slots[handle.index].generation == handle.generation &&
           s.slots[handle.index].object != nullptr;
}

Object* ObjectRegistry::Resolve(ObjectHandle handle) {
    return IsAlive(handle) ? State().slots[handle.index].object : nullptr;
}

int ObjectRegistry::NextSceneObjectId() { return State().nextSceneId--; }
int ObjectRegistry::NextAssetId() { return State().nextAssetId++; }
size_t ObjectRegistry::LiveCount() { return State().live; }

Object::Object(std::string name) : m_Name(std::move(name)) {
    m_Handle = ObjectRegistry::Register(this);
    m_InstanceId = ObjectRegistry::NextSceneObjectId();
}

Object::~Object() { ReleaseHandle(); }

void Object::MarkAsAsset() {
    // Replaces the negative id drawn by the constructor, which is not reused. The sign test makes
    // a second call keep the same asset id.
    if (m_InstanceId < 0) m_InstanceId = ObjectRegistry::NextAssetId();
}

void Object::ReleaseHandle() { ObjectRegistry::Release(m_Handle); }

void Object::RequestDestroy() { DestroyNow(); }

void Object::DestroyNow() { ReleaseHandle(); }

void Object::Destroy(Object* object, float delaySeconds) {
    if (!object || !object->IsAlive()) return;
    if (delaySeconds > 0.0f) {
        Lifecycle::DestroyAfter(object, delaySeconds);
    } else {
        object->RequestDestroy();
    }
}

void Object::DestroyImmediate(Object* object) {
    if (object && object->IsAlive()) object->DestroyNow();
}


}  // namespace engine
