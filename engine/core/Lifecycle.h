#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class Component;
struct CollisionInfo;
class GameObject;
class Object;
class Scene;

enum class ApplicationEvent { Background, Foreground, Quit };

// Runs the lifecycle hooks of components: creation and enabling in batches, start before the
// first frame, the per-frame hooks in a deterministic order, deactivation and destruction.
// Internal to the engine; gameplay code reaches it through GameObject, Component and Object.
class Lifecycle {
public:
    // While a batch is open (a scene or a clone being built), components added to objects are not
    // created yet; when the outermost batch closes, every pending component of the batch's roots
    // gets its created hook, then every one its enabled hook, in hierarchy order.
    class Batch {
    public:
        Batch();
        ~Batch();
        void AddRoot(GameObject* root);
        // Ends the batch early (the destructor then does nothing).
        void Close();

    private:
        bool m_Open = true;
    };

    static bool IsBatchOpen();

    // Notifications from GameObject and Component.
    static void ComponentAttached(Component* component);
    static void ActiveChanged(GameObject* object, bool wasActiveInHierarchy);
    static void EnabledChanged(Component* component);
    static void HierarchyChanged();

    // Destruction.
    static void RequestDestroy(GameObject* object);
    static void RequestDestroy(Component* component);
    static void DestroyNow(GameObject* object);
    static void DestroyNow(Component* component);
    static void DestroyAfter(Object* object, float delaySeconds);

    // Frame phases.
    static void FlushStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    static void ProcessDestroys();
    static void FreeDestroyed();
    static void SendApplicationEvent(ApplicationEvent event);

    // Physics reports for one object: the hook runs on each of its components that is enabled,
    // on an active object and not being destroyed, in component order.
    static void SendTriggerEnter(GameObject* object, Collider* other);
    static void SendTriggerExit(GameObject* object, Collider* other);
    static void SendCollisionEnter(GameObject* object, const CollisionInfo& collision);

    // Disables, then destroys, every object of the scene (scene unload).
    static void UnloadScene(Scene* scene);

    // Counts structural changes (objects and components created, activated, destroyed), so
    // repeated searches that found nothing can return at once while nothing changed.
    static uint64_t StructureVersion();

    // Forgets all queued work (engine shutdown).
    static void Reset();

    // Asserts that nothing is left open between frames and that the cached hook order, when not
    // marked for a rebuild, lists every component of the loaded scenes once in execution and
    // hierarchy order.
    static void Validate();
};

}  // namespace engine
