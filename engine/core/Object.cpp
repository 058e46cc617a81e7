#include "engine/core/Object.h"

#include "engine/core/Assert.h"
#include "engine/core/CoreStates.h"
#include "engine/core/Lifecycle.h"

#include <vector>

namespace engine {

namespace {

detail::ObjectTable& Table() { return Context::CurrentCore().objects; }

// Handles and instance ids are unique for the run, across contexts: a handle matches a slot of
// the table its object was made in and of no other.
struct Counters {
    uint32_t generation = 0;
    int nextSceneId = -1;
    int nextAssetId = 1;
};

Counters& Ids() {
    static Counters counters;
    return counters;
}

uint32_t NextGeneration() {
    uint32_t& g = Ids().generation;
    if (++g == 0) g = 1;  // 0 marks a free slot, so a default handle never matches
    return g;
}

bool Holds(const detail::ObjectTable& t, ObjectHandle handle) {
    return handle.index < t.slots.size() && t.slots[handle.index].generation == handle.generation &&
           t.slots[handle.index].object != nullptr;
}

// The table holding the handle's live object: the current context's (nearly always), else that of
// another live context (an asset made before a test's world and used inside it); nullptr when
// the object is gone.
detail::ObjectTable* TableOf(ObjectHandle handle) {
    detail::ObjectTable& current = Table();
    if (Holds(current, handle)) return &current;
    if (!handle.IsSet()) return nullptr;
    for (Context* c = Context::Newest(); c; c = c->Older()) {
        if (Holds(c->Core().objects, handle)) return &c->Core().objects;
    }
    detail::ObjectTable& fallback = Context::Default().Core().objects;
    return Holds(fallback, handle) ? &fallback : nullptr;
}

bool ReleaseFrom(detail::ObjectTable& t, ObjectHandle handle) {
    if (!Holds(t, handle)) return false;
    detail::ObjectSlot& slot = t.slots[handle.index];
    RANGE_ASSERT(t.live > 0, "the object table released more objects than it holds");
    slot.object = nullptr;
    slot.generation = 0;
    t.freeSlots.push_back(handle.index);
    --t.live;
    return true;
}

}  // namespace

bool ObjectHandle::IsAlive() const { return ObjectRegistry::IsAlive(*this); }
Object* ObjectHandle::Get() const { return ObjectRegistry::Resolve(*this); }

ObjectHandle ObjectRegistry::Register(Object* object) {
    detail::ObjectTable& t = Table();
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
        RANGE_ASSERT(!t.slots[index].object && t.slots[index].generation == 0,
                     "the object table's free list names a used slot");
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index] = {object, NextGeneration()};
    ++t.live;
    return {index, t.slots[index].generation};
}

// An object freed while another context is current goes from the table it was made in.
void ObjectRegistry::Release(ObjectHandle handle) {
    if (detail::ObjectTable* t = TableOf(handle)) ReleaseFrom(*t, handle);
}

bool ObjectRegistry::IsAlive(ObjectHandle handle) { return TableOf(handle) != nullptr; }

Object* ObjectRegistry::Resolve(ObjectHandle handle) {
    const detail::ObjectTable* t = TableOf(handle);
    return t ? t->slots[handle.index].object : nullptr;
}

int ObjectRegistry::NextSceneObjectId() { return Ids().nextSceneId--; }
int ObjectRegistry::NextAssetId() { return Ids().nextAssetId++; }
size_t ObjectRegistry::LiveCount() { return Table().live; }
bool ObjectRegistry::BelongsToCurrent(ObjectHandle handle) { return Holds(Table(), handle); }

namespace {

// Marks the free slots met on the free list while it is checked (free slots hold generation 0;
// the marks are undone before the check ends).
constexpr uint32_t kMetOnFreeList = 0xFFFFFFFFu;

void ValidateSlots(const detail::ObjectTable& t) {
    size_t live = 0;
    for (uint32_t index = 0; index < t.slots.size(); ++index) {
        const detail::ObjectSlot& slot = t.slots[index];
        if (!slot.object) {
            RANGE_ASSERT(slot.generation == 0, "object table: a free slot keeps a generation");
            continue;
        }
        ++live;
        RANGE_ASSERT(slot.object->GetHandle() == (ObjectHandle{index, slot.generation}),
                     "object table: a live object's slot does not point back at it");
    }
    RANGE_ASSERT(live == t.live, "object table: the live count is off");
}

void ValidateFreeList(detail::ObjectTable& t) {
    for (uint32_t index : t.freeSlots) {
        RANGE_ASSERT(index < t.slots.size(), "object table: the free list names a slot past the table");
        detail::ObjectSlot& slot = t.slots[index];
        RANGE_ASSERT(!slot.object, "object table: the free list names a live slot");
        RANGE_ASSERT(slot.generation != kMetOnFreeList, "object table: the free list names a slot twice");
        slot.generation = kMetOnFreeList;
    }
    for (uint32_t index : t.freeSlots) t.slots[index].generation = 0;
    RANGE_ASSERT(t.freeSlots.size() + t.live == t.slots.size(),
                 "object table: a free slot is missing from the free list");
}

}  // namespace

void ObjectRegistry::Validate() {
    detail::ObjectTable& t = Table();
    ValidateSlots(t);
    ValidateFreeList(t);
}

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
