/*
 * Pushes the content store and Instantiate to their edges: extreme nesting, files that refer to
 * each other, bad override indices, numbers that would wrap, cloning an object into itself, and
 * event calls that must not allocate. The loading tests write JSON into a scratch folder,
 * initialize the store on it, load, and shut it down at the end. The cloning tests build their
 * objects in a World and need no files. Two local component types, Tree and Sink, join the shared
 * test types and are registered at the start of each test.
 */
#include <gtest/gtest.h>


#include "ContentTestTypes.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/testing/World.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ScratchFolder.h"


using namespace contenttest;
using engine::Content;
using engine::GameObject;

namespace {

// A record that holds a list of itself, with a reference at every level.
struct Node {
    // The list's element type is Node itself, which is still incomplete at this point; std::vector
    // accepts that for a member since C++17.
    std::vector<Node> m_Kids;
    engine::Ref<engine::GameObject> m_Target;
    // Describing m_Kids leads back to this same description, so code that walks the fields has to
    // follow the actual data and stop where a list is empty.
    static void Reflect(engine::Fields<Node>& f) {
        f.Field("m_Kids", &Node::m_Kids);
        f.Field("m_Target", &Node::m_Target);
    }
};

// Gives the recursive record an owner that can sit on an object, so that Instantiate has to copy
// it.
class Tree : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<Tree>& f) { f.Field("m_Root", &Tree::m_Root); }
    Node m_Root;
};

// An event target whose methods allocate nothing.
class Sink : public engine::Behaviour {
public:
    // These names are what the "method" entries in Wired.json refer to. Between them the methods
    // take no argument, a bool, an int, a float, a string and the event's own HitInfo.
    static void Reflect(engine::Fields<Sink>& f) {
        f.Method("Ping", &Sink::Ping);
        f.Method("Flag", &Sink::Flag);
        f.Method("Count", &Sink::Count);
        f.Method("Amount", &Sink::Amount);
        f.Method("Hear", &Sink::Hear);
        f.Method("Hit", &Sink::Hit);
    }
    void Ping() { ++calls; }
    void Flag(bool) { ++calls; }
    void Count(int) { ++calls; }
    void Amount(float) { ++calls; }
    // Adds the length instead of 1, so the total also shows which text arrived and that it arrived
    // whole.
    void Hear(const std::string& text) { calls += static_cast<int>(text.size()); }
    void Hit(const HitInfo&) { ++calls; }
    int calls = 0;
};

// Every test calls this, so in a full run the same types are registered again under the same
// names, and that has to be harmless.
void RegisterTypes() {
    RegisterContentTestTypes();
    engine::RegisterType<Tree>("Tree");
    engine::RegisterType<Sink>("Sink");
}

using ScratchRoot = testsupport::ScratchFolder;

std::vector<std::string> Lines(const engine::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& e : log.Entries()) out.push_back(e.message);
    return out;
}

// Returns null when there is no such child, so a missing child can be told apart from a wrong one.
GameObject* Child(GameObject* go, const char* name) {
    engine::Transform* t = go->GetTransform()->Find(name);
    return t ? t->GetGameObject() : nullptr;
}

}  // namespace

// A reader that calls itself once per level could run out of stack on such files. Both shapes are
// tried, a deep value inside a field and a deep chain of objects, and each must end in a null
// prefab and one line.
TEST(ContentRobustness, DeeplyNestedFilesAreRefusedWithOneLine) {
    RegisterTypes();
    ScratchRoot root("content-robust");
    const int depth = 100000;
    root.Write("prefabs/DeepValue.json", R"({"kind": "prefab", "root": {"name": "D", "components": [
        {"type": "Crate", "fields": {"m_Breakable": )" + std::string(depth, '[') + std::string(depth, ']') + "}}]}}");
    std::string kids;
    // Each round opens two levels, an object and its children array, so 25000 rounds give 50000
    // levels.
    for (int i = 0; i < depth / 4; ++i) kids += R"({"name": "c", "children": [)";
    kids += "{}";
    for (int i = 0; i < depth / 4; ++i) kids += "]}";
    root.Write("prefabs/DeepObjects.json", R"({"kind": "prefab", "root": )" + kids + "}");
    // A hierarchy as deep as a designer builds still loads.
    std::string fine;
    // 40 rounds of two levels, plus the file's object and the leaf, make 82 levels, well under the
    // limit of 256.
    for (int i = 0; i < 40; ++i) fine += R"({"name": "c", "children": [)";
    fine += R"({"name": "leaf"})";
    for (int i = 0; i < 40; ++i) fine += "]}";
    root.Write("prefabs/Fine.json", R"({"kind": "prefab", "root": )" + fine + "}");
    Content::Initialize(root.Path());
    engine::LogCapture log;
    EXPECT_EQ(Content::LoadPrefab("prefabs/DeepValue.json"), nullptr);
    EXPECT_EQ(Content::LoadPrefab("prefabs/DeepObjects.json"), nullptr);
    EXPECT_NE(Content::LoadPrefab("prefabs/Fine.json"), nullptr);
    const auto lines = Lines(log);
    ASSERT_EQ(lines.size(), 2u);
    // The path is the bare "$" because the file is refused as a whole, before any part of it is
    // turned into objects.
    EXPECT_EQ(lines[0].rfind("prefabs/DeepValue.json: $: expected ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("prefabs/DeepObjects.json: $: expected ", 0), 0u) << lines[1];
    Content::Shutdown();
}

// The limit counts the file's own object as the first level: 256 levels are read, 257 refused,
// whatever else is wrong with the file.
TEST(ContentRobustness, NestingIsRefusedJustPastTheLimit) {
    RegisterTypes();
    ScratchRoot root("content-robust");
    // The value's arrays start at the sixth level: file, root, components, component, fields.
    const auto prefab = [](int arrays, const char* tail) {
        // The tail lands after the root object has closed and before the file's own object does,
        // so it can break the syntax without changing the depth.
        return R"({"kind": "prefab", "root": {"name": "D", "components": [{"type": "Crate", "fields": {
            "m_Breakable": )" + std::string(arrays, '[') + std::string(arrays, ']') + "}}]}" + tail + "}";
    };
    // Five levels stand around the arrays, so 251 arrays reach 5 + 251 = 256 and 252 arrays reach
    // 257.
    root.Write("prefabs/AtLimit.json", prefab(251, ""));
    root.Write("prefabs/PastLimit.json", prefab(252, ""));
    // The tail ends in "tru", which is not valid JSON. The depth message must still be the one
    // reported.
    root.Write("prefabs/PastLimitAndBroken.json", prefab(252, ", \"x\": tru"));
    Content::Initialize(root.Path());
    engine::LogCapture log;
    EXPECT_NE(Content::LoadPrefab("prefabs/AtLimit.json"), nullptr);
    EXPECT_EQ(Content::LoadPrefab("prefabs/PastLimit.json"), nullptr);
    EXPECT_EQ(Content::LoadPrefab("prefabs/PastLimitAndBroken.json"), nullptr);
    const auto lines = Lines(log);
    ASSERT_EQ(lines.size(), 3u);
    // Nested arrays are no bool, so this file logs a line too. That it names m_Breakable proves
    // that all 256 levels were read and the value got as far as its field.
    EXPECT_EQ(lines[0].rfind("prefabs/AtLimit.json: $.root.components[0].fields.m_Breakable: expected bool", 0), 0u)
        << lines[0];
    const std::string refused = ": $: expected arrays and objects nested at most 256 deep, found deeper.";
    EXPECT_EQ(lines[1], "prefabs/PastLimit.json" + refused);
    EXPECT_EQ(lines[2], "prefabs/PastLimitAndBroken.json" + refused);
    Content::Shutdown();
}

// Unlike a prefab that contains itself, a circle of references is allowed. Whichever file is read
// first, the second one asks for it while it is still unfinished, and must get that same object
// without an error or a second copy.
TEST(ContentRobustness, APrefabAndAnAssetThatReferToEachOtherLoadInEitherOrder) {
    RegisterTypes();
    ScratchRoot root("content-robust");
    root.Write("prefabs/Pickup.json", R"({"kind": "prefab", "root": {"name": "Pickup", "components": [
        {"type": "Pickup"}, {"type": "Crate", "fields": {"m_Info": {"asset": "items/Gun.json"}}}]}})");
    root.Write("items/Gun.json", R"({"kind": "asset", "type": "GunInfo", "fields": {
        "m_Pickup": {"prefab": "prefabs/Pickup.json", "component": "Pickup"}}})");
    // The store is initialized and shut down within each round, so the second order begins with a
    // fresh store too.
    for (const bool prefabFirst : {true, false}) {
        SCOPED_TRACE(prefabFirst ? "prefab first" : "asset first");
        Content::Initialize(root.Path());
        engine::LogCapture log;
        GameObject* pickup = nullptr;
        engine::Asset* gun = nullptr;
        if (prefabFirst) {
            pickup = Content::LoadPrefab("prefabs/Pickup.json");
            gun = Content::LoadAsset("items/Gun.json");
        } else {
            gun = Content::LoadAsset("items/Gun.json");
            pickup = Content::LoadPrefab("prefabs/Pickup.json");
        }
        ASSERT_NE(pickup, nullptr);
        ASSERT_NE(gun, nullptr);
        EXPECT_TRUE(Lines(log).empty()) << Lines(log)[0];
        // Both directions are compared with the pointers that the load calls returned, which shows
        // that there is one Gun and one Pickup.
        EXPECT_EQ(pickup->GetComponent<Crate>()->m_Info.Get(), gun);
        EXPECT_EQ(static_cast<GunInfo*>(gun)->m_Pickup.Get(), pickup->GetComponent<Pickup>());
        Content::Shutdown();
    }
}

// The index chooses between components of the same type on one object. A negative number, a text
// and a fraction are each refused along with their fields, and the valid override after them still
// applies.
TEST(ContentRobustness, AnOverrideWithABadIndexChangesNothing) {
    RegisterTypes();
    ScratchRoot root("content-robust");
    root.Write("prefabs/Two.json", R"({"kind": "prefab", "root": {"name": "Two", "components": [
        {"type": "Switch", "fields": {"m_Label": "first"}}, {"type": "Switch", "fields": {"m_Label": "second"}}]}})");
    root.Write("prefabs/Holder.json", R"({"kind": "prefab", "root": {"name": "Holder", "children": [
        {"prefab": "prefabs/Two.json", "overrides": [
            {"component": "Switch", "index": -1, "fields": {"m_Label": "minus one"}},
            {"component": "Switch", "index": "1", "fields": {"m_Label": "text"}},
            {"component": "Switch", "index": 1.5, "fields": {"m_Label": "fraction"}},
            {"component": "Switch", "index": 1, "fields": {"m_Label": "kept"}}]}]}})");
    Content::Initialize(root.Path());
    engine::LogCapture log;
    GameObject* holder = Content::LoadPrefab("prefabs/Holder.json");
    ASSERT_NE(holder, nullptr);
    GameObject* two = Child(holder, "Two");
    ASSERT_NE(two, nullptr);
    std::vector<Switch*> switches;
    two->GetComponents(switches);
    ASSERT_EQ(switches.size(), 2u);
    // An index that fell back to 0 would show here as a changed label.
    EXPECT_EQ(switches[0]->m_Label, "first");
    EXPECT_EQ(switches[1]->m_Label, "kept");
    const auto lines = Lines(log);
    // The last override writes to the second Switch as well and would hide a "1" or 1.5 that had
    // been taken as 1. The three lines are what prove that those were refused.
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind("prefabs/Holder.json: $.root.children[0].overrides[" + std::to_string(i) +
                                     "].index: expected an index >= 0",
                                 0),
                  0u)
            << lines[i];
    }
    Content::Shutdown();
}

TEST(ContentRobustness, PlacementValuesOutOfRangeAreRefused) {
    RegisterTypes();
    ScratchRoot root("content-robust");
    // -4294967293 is 3 - 2^32, so cutting it to 32 bits would give 3, a valid layer.
    // 18446744073709551615 is 2^64 - 1 and would wrap to -1. 1e39 does not fit in a float.
    root.Write("prefabs/Layers.json", R"({"kind": "prefab", "root": {"name": "L", "layer": 2, "children": [
        {"name": "Wrapped", "layer": -4294967293}, {"name": "Huge", "layer": 18446744073709551615},
        {"name": "Far", "position": [1e39, 0, 0]}]}})");
    Content::Initialize(root.Path());
    engine::LogCapture log;
    GameObject* prefab = Content::LoadPrefab("prefabs/Layers.json");
    ASSERT_NE(prefab, nullptr);
    // The layer stays at 0. It neither wraps to 3 nor takes over the parent's layer 2.
    EXPECT_EQ(Child(prefab, "Wrapped")->GetLayer(), 0);
    EXPECT_EQ(Child(prefab, "Huge")->GetLayer(), 0);
    EXPECT_EQ(Child(prefab, "Far")->GetTransform()->GetLocalPosition(), engine::Vec3(0, 0, 0));
    const auto lines = Lines(log);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("$.root.children[0].layer: expected a layer 0-31"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("$.root.children[1].layer: expected a layer 0-31"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("$.root.children[2].position: expected Vec3"), std::string::npos) << lines[2];
    Content::Shutdown();
}

// The new copy is attached inside the very hierarchy being copied. If the children were read while
// the copy was already among them, it would be copied into itself.
TEST(ContentRobustness, CloningUnderItselfCopiesTheHierarchyOnce) {
    RegisterTypes();
    engine::testing::World world;
    GameObject* rack = world.CreateObject("Rack");
    GameObject* slot = world.CreateObject("Slot", rack);
    GameObject* clone = engine::Instantiate(rack, rack->GetTransform());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetParentObject(), rack);
    // Rack now holds Slot and the clone, and the clone holds only its own Slot.
    EXPECT_EQ(rack->GetChildCount(), 2u);
    EXPECT_EQ(clone->GetChildCount(), 1u);
    GameObject* deeper = engine::Instantiate(rack, slot->GetTransform());
    ASSERT_NE(deeper, nullptr);
    EXPECT_EQ(deeper->GetParentObject(), slot);
    EXPECT_EQ(deeper->GetChildCount(), 2u);  // Slot and the first clone, as they were
    // Slot was still empty when this copy began, so the copied Slot is empty as well, although the
    // original Slot now holds the new clone.
    EXPECT_EQ(Child(deeper, "Slot")->GetChildCount(), 0u);
}

// A reference to an object inside the cloned hierarchy must point at that object's counterpart in
// the clone. Targets are set at two depths, because handling only the outer record would leave the
// inner one pointing at the live B.
TEST(ContentRobustness, ReferencesInARecordThatNestsItselfMoveToTheClone) {
    RegisterTypes();
    engine::testing::World world;
    GameObject* live = world.CreateObject("Live");
    GameObject* a = world.CreateObject("A", live);
    GameObject* b = world.CreateObject("B", live);
    Tree* tree = live->AddComponent<Tree>();
    tree->m_Root.m_Target = a;
    tree->m_Root.m_Kids.resize(1);
    tree->m_Root.m_Kids[0].m_Target = b;
    GameObject* clone = engine::Instantiate(live);
    const Tree* t = clone->GetComponent<Tree>();
    EXPECT_EQ(t->m_Root.m_Target.Get(), Child(clone, "A"));
    ASSERT_EQ(t->m_Root.m_Kids.size(), 1u);
    EXPECT_EQ(t->m_Root.m_Kids[0].m_Target.Get(), Child(clone, "B"));
}

// The texts are longer than a std::string usually stores in place, so a copy made during a call
// would show up as an allocation.
TEST(ContentRobustness, InvokingWiredCallsAllocatesNothing) {
    RegisterTypes();
    ScratchRoot root("content-robust");
    root.Write("prefabs/Wired.json", R"({"kind": "prefab", "root": {"name": "W", "components": [
        {"type": "Sink"},
        {"type": "Crate", "fields": {
            "m_OnOpen": [{"target": {"object": ""}, "method": "Ping"},
                         {"target": {"object": ""}, "method": "Hear", "arg": "a fixed text longer than any small buffer"},
                         {"target": {"object": ""}, "method": "Flag", "arg": true},
                         {"target": {"object": ""}, "method": "Count", "arg": 7},
                         {"target": {"object": ""}, "method": "Amount", "arg": 2.5}],
            "m_OnDamage": [{"target": {"object": ""}, "method": "Amount"}],
            "m_OnHit": [{"target": {"object": ""}, "method": "Hit"},
                        {"target": {"object": ""}, "method": "Hear", "arg": "another fixed text longer than that"}]}}]}})");
    engine::testing::World world;
    Content::Initialize(root.Path());
    GameObject* prefab = Content::LoadPrefab("prefabs/Wired.json");
    ASSERT_NE(prefab, nullptr);
    GameObject* clone = engine::Instantiate(prefab);
    Crate* crate = clone->GetComponent<Crate>();
    Sink* sink = clone->GetComponent<Sink>();
    const HitInfo hit{3.0f, "a payload text longer than any small buffer"};
    // Only m_OnOpen gets this extra call, so m_OnDamage and m_OnHit must manage without allocating
    // from their very first Invoke.
    crate->m_OnOpen.Invoke();  // warm up
    // Sink already counted the warm-up call, which must not be part of the total below.
    sink->calls = 0;
    const long before = testsupport::Allocations();
    for (int i = 0; i < 10; ++i) {
        crate->m_OnOpen.Invoke();
        crate->m_OnDamage.Invoke(1.0f);
        crate->m_OnHit.Invoke(hit);
    }
    EXPECT_EQ(testsupport::Allocations() - before, 0);
    // Per round, m_OnOpen adds 4 for the plain calls and 41 for the length of its text, m_OnDamage
    // adds 1, and m_OnHit adds 1 and then 35. That is 82, or 820 after ten rounds. The 35 is the
    // text wired in the file; the payload's own text has 43 characters.
    EXPECT_EQ(sink->calls, 10 * (4 + 41 + 1 + 1 + 35));
    Content::Shutdown();
}
