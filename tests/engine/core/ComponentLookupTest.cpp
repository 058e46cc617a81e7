/*
 * Checks component searches down the hierarchy, up it, by interface and across scenes. Most
 * expectations hang on two things: the order in which matches are met, and whether inactive
 * objects count. Tree supplies a fixed hierarchy whose markers carry their object's number, so a
 * result can be compared as a list of ids. The last test builds its own objects step by step,
 * because it watches a global search change its answer as objects appear, hide and begin to die.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/World.h"

using engine::GameObject;
using engine::testing::World;

namespace {

// Has no engine base class, so finding it means matching what a component implements, not which
// component class it is.
struct IDamageableLike {
    virtual ~IDamageableLike() = default;
    virtual int Id() const = 0;
};

struct Marker : engine::Behaviour, IDamageableLike {
    int id;
    explicit Marker(int i) : id(i) {}
    int Id() const override { return id; }
};

struct Other : engine::Behaviour {};

// Root(1) -> A(2) -> A1(3, inactive) -> A1a(4)
//         -> B(5)
struct Tree {
    // Must stay the first member: members are initialised in declaration order, and the pointers
    // below are filled by calls on this world.
    World world;
    GameObject* root = world.CreateObject("Root");
    GameObject* a = world.CreateObject("A", root);
    GameObject* a1 = world.CreateObject("A1", a);
    GameObject* a1a = world.CreateObject("A1a", a1);
    GameObject* b = world.CreateObject("B", root);
    Tree() {
        root->AddComponent<Marker>(1);
        a->AddComponent<Marker>(2);
        a1->AddComponent<Marker>(3);
        a1a->AddComponent<Marker>(4);
        b->AddComponent<Marker>(5);
        // Only A1 is switched off, but A1a becomes inactive with it, which is why active-only
        // searches miss both 3 and 4.
        a1->SetActive(false);
    }
};

std::vector<int> Ids(const std::vector<Marker*>& list) {
    std::vector<int> ids;
    for (auto* m : list) ids.push_back(m->id);
    return ids;
}

}  // namespace

TEST(ComponentLookup, DescendantsInHierarchyOrderActiveOnlyOrAll) {
    Tree t;
    std::vector<Marker*> found;
    t.root->GetComponentsInChildren(found);
    EXPECT_EQ(Ids(found), (std::vector<int>{1, 2, 5}));
    // The vector still holds three entries from the previous call; ending with five, not eight,
    // shows that the search replaces the contents.
    t.root->GetComponentsInChildren(found, true);
    EXPECT_EQ(Ids(found), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(t.a1->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(t.a1->GetComponentInChildren<Marker>(true)->id, 3);
}

TEST(ComponentLookup, UpwardSearchWorksFromInactiveObjectsWhenAsked) {
    Tree t;
    EXPECT_EQ(t.a1a->GetComponentInParent<Marker>(true)->id, 4) << "own object first";
    // With marker 4 gone, the upward search from the same object has to move on to A1.
    engine::Object::DestroyImmediate(t.a1a->GetComponent<Marker>());
    EXPECT_EQ(t.a1a->GetComponentInParent<Marker>(true)->id, 3) << "then the nearest ancestor, inactive or not";
    // A1a and A1 are both inactive, so the first match is marker 2 on A.
    EXPECT_EQ(t.a1a->GetComponentInParent<Marker>(false)->id, 2) << "inactive objects are skipped";
}

TEST(ComponentLookup, InterfaceLookupsFindImplementingComponents) {
    Tree t;
    t.b->AddComponent<Other>();
    IDamageableLike* d = t.b->GetComponent<IDamageableLike>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Id(), 5);
    std::vector<IDamageableLike*> all;
    t.root->GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 5u);
    // The reference is made from the interface pointer alone, yet it must still notice when the
    // component behind it dies with its object.
    engine::Ref<IDamageableLike> ref(d);
    EXPECT_EQ(ref->Id(), 5);
    engine::Object::DestroyImmediate(t.b);
    EXPECT_FALSE(ref);
}

TEST(ComponentLookup, FindFirstSkipsInactiveAndDyingObjectsAndSeesNewOnes) {
    World world;
    EXPECT_EQ(engine::FindFirstObjectByType<Marker>(), nullptr);
    // Repeating the miss before a marker exists matters for the later steps: a remembered miss
    // must not hide markers added afterwards.
    EXPECT_EQ(engine::FindFirstObjectByType<Marker>(), nullptr);  // cached miss

    GameObject* hidden = world.CreateObject("Hidden");
    hidden->AddComponent<Marker>(1);
    hidden->SetActive(false);
    EXPECT_EQ(engine::FindFirstObjectByType<Marker>(), nullptr);

    GameObject* shown = world.CreateObject("Shown");
    shown->AddComponent<Marker>(2);
    EXPECT_EQ(engine::FindFirstObjectByType<Marker>()->id, 2);

    GameObject* persistent = world.CreateObject("Persistent");
    persistent->AddComponent<Marker>(3);
    engine::SceneManager::DontDestroyOnLoad(persistent);
    EXPECT_EQ(engine::FindFirstObjectByType<Marker>()->id, 3) << "the persistent set comes first";

    engine::Object::Destroy(persistent);
    EXPECT_EQ(engine::FindFirstObjectByType<Marker>()->id, 2) << "an object waiting to be destroyed is skipped";

    std::vector<Marker*> all;
    engine::FindObjectsByType(all, true);
    // Hidden and Shown remain. Including inactive objects does not bring back the one waiting to
    // be destroyed.
    EXPECT_EQ(all.size(), 2u);
}
