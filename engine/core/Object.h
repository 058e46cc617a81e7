#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Object;

// A generation-checked reference to an Object's registry slot. It reads as dead once the object
// has been destroyed, even if the slot was reused by a newer object.
struct ObjectHandle {
    static constexpr uint32_t InvalidIndex = 0xFFFFFFFFu;

    uint32_t index = InvalidIndex;
    uint32_t generation = 0;

    bool IsAlive() const;
    Object* Get() const;  // nullptr once dead
    bool IsSet() const { return index != InvalidIndex; }
    bool operator==(const ObjectHandle&) const = default;
};

// Base of everything a handle can refer to: scene objects, components and data assets.
// Every object has a unique instance id for the whole run and a name.
class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the whole run: scene objects and components count down from -1, data assets
    // count up from 1, so the decimal text of an id can be negative.
    int GetInstanceID() const { return m_InstanceId; }
    const std::string& GetName() const { return m_Name; }
    virtual void SetName(std::string name) { m_Name = std::move(name); }

    ObjectHandle GetHandle() const { return m_Handle; }
    // False once the object has been destroyed (its handles read as none from then on).
    bool IsAlive() const { return m_Handle.IsAlive(); }

    // Destroys at the end of the current frame; with a delay, after that many seconds of game time.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    // Destroys now: disabled and destroyed hooks run inside the call.
    static void DestroyImmediate(Object* object);

protected:
    // Marks this object as an asset (positive instance ids). Called from asset constructors.
    void MarkAsAsset();
    // Ends the registry slot: every handle to this object reads as none from here on.
    void ReleaseHandle();

    // What destruction means for a concrete kind of object.
    virtual void RequestDestroy();      // deferred form
    virtual void DestroyNow();          // immediate form

private:
    friend class ObjectRegistry;
    std::string m_Name;
    ObjectHandle m_Handle;
    int m_InstanceId = 0;
};

// The table behind ObjectHandle, one per engine::Context. Handles are unique for the run, so a
// handle names its object from any context while that object and its context live (a checked
// pointer); what a context finds by itself (queries, scenes, rays) is only its own.
class ObjectRegistry {
public:
    static ObjectHandle Register(Object* object);
    static void Release(ObjectHandle handle);
    static Object* Resolve(ObjectHandle handle);
    static bool IsAlive(ObjectHandle handle);
    static int NextSceneObjectId();
    static int NextAssetId();
    // Number of live objects of the current context (for leak checks in tests).
    static size_t LiveCount();
    // Whether the handle names a live object of the current context's table.
    static bool BelongsToCurrent(ObjectHandle handle);
    // Asserts that the current context's table is sound: every free slot is on the free list
    // exactly once, and every used slot holds an object whose handle names that slot.
    static void Validate();
};

}  // namespace engine
