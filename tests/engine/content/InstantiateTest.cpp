/*
 * Clones a loaded prefab and live objects, then checks which references follow the clone and which
 * stay where they were. The fixture points Switch::journal at its own vector, registers the types
 * and loads prefabs/Crate.json afresh for each test. Tests compare pointers for references and
 * journal text for calls, and clear the journal after the setup steps whose entries they do not
 * want.
 */
#include <gtest/gtest.h>

#include "ContentTestTypes.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/testing/World.h"

using namespace contenttest;
using engine::Content;
using engine::GameObject;

namespace {

GameObject* Child(GameObject* go, const char* name) {
    engine::Transform* t = go->GetTransform()->Find(name);
    return t ? t->GetGameObject() : nullptr;
}

// Shares its name with the engine function. Inside a TEST_F body the plain name means this class,
// so calls have to be written engine::Instantiate.
class Instantiate : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the load so that switches created from here on can write to it. A fatal
        // failure at the end of SetUp keeps the test body from running with a null prefab.
        Switch::journal = &journal;
        RegisterContentTestTypes();
        Content::Initialize(FixtureRoot());
        prefab = Content::LoadPrefab("prefabs/Crate.json");
        ASSERT_NE(prefab, nullptr);
    }
    // Content is shut down while the journal can still be written. The pointer is then cleared,
    // because the world and the vector are destroyed later, with the fixture, and a switch must
    // not write to the vector by then.
    void TearDown() override {
        Content::Shutdown();
        Switch::journal = nullptr;
    }

    std::vector<std::string> journal;
    engine::testing::World world;
    GameObject* prefab = nullptr;
};

}  // namespace

TEST_F(Instantiate, ReferencesInsideTheCloneMoveToTheCloneAndOthersStay) {
    GameObject* clone = engine::Instantiate(prefab);
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone, prefab);
    const Crate* c = clone->GetComponent<Crate>();
    GameObject* lid = Child(clone, "Lid");
    GameObject* lamp = Child(clone, "Lamp");
    // The lid found under the clone is the expected target. If references were copied unchanged,
    // they would point at the prefab's lid, which has the same name but another address.
    EXPECT_EQ(c->m_Lid.Get(), lid);
    EXPECT_EQ(c->m_LidTransform.Get(), lid->GetTransform());
    EXPECT_EQ(c->m_Switch.Get(), lid->GetComponent<Switch>());
    EXPECT_EQ(c->m_AnyBehaviour.Get(), lamp->GetComponent<Light>());
    EXPECT_EQ(c->m_Behaviours[2].Get(), Child(clone, "Handle")->GetComponent<Switch>());
    EXPECT_EQ(c->m_Swings[0].m_Trail.Get(), lamp);  // inside a nested record
    // Wired event targets move too.
    EXPECT_EQ(c->m_OnOpen.PersistentCalls()[0].target.Get(), lid->GetComponent<Switch>());
    EXPECT_EQ(c->m_OnOpen.PersistentCalls()[1].target.Get(), lamp);
    // A call whose target is the crate itself must move to the cloned crate.
    EXPECT_EQ(c->m_OnOpen.PersistentCalls()[2].target.Get(), c);
    // Outside the hierarchy: the asset and the other template stay.
    const Crate* original = prefab->GetComponent<Crate>();
    // Both still equal the prefab's pointers, so the asset and the projectile template are shared
    // and not cloned.
    EXPECT_EQ(c->m_Info.Get(), original->m_Info.Get());
    EXPECT_EQ(c->m_Projectile.Get(), original->m_Projectile.Get());
    // Plain values are copied, nested records deeply.
    EXPECT_EQ(c->m_Label, "supply crate");
    EXPECT_EQ(c->m_Swings[0].m_Sounds[0].m_Sound.m_Clips.Count(), 2u);
    EXPECT_FALSE(clone->GetComponent<Light>()->IsEnabled());
    EXPECT_FALSE(Child(Child(clone, "Handle"), "Knob")->IsActiveSelf());
    EXPECT_EQ(clone->GetLayer(), 3);
}

TEST_F(Instantiate, WiredEventsCallTheCloneWithTheirArguments) {
    GameObject* clone = engine::Instantiate(prefab);
    Crate* c = clone->GetComponent<Crate>();
    // Drops the entries that the clone's own OnCreate and OnEnable wrote.
    journal.clear();
    c->m_OnOpen.Invoke();
    // Three calls are wired but one entry is expected: the second switches the Lamp off and the
    // third runs Crate::Open, and neither writes to the journal. They are checked through the Lamp
    // and m_Opened instead.
    EXPECT_EQ(journal, (std::vector<std::string>{"Lid:lid.Open"}));
    EXPECT_FALSE(Child(clone, "Lamp")->IsActiveSelf());
    EXPECT_TRUE(Child(prefab, "Lamp")->IsActiveSelf());
    EXPECT_EQ(c->m_Opened, 1);
    EXPECT_EQ(prefab->GetComponent<Crate>()->m_Opened, 0);

    journal.clear();
    int heard = 0;
    // Holds heard by reference, so heard has to outlive the Invoke below. The listener is counted
    // apart since it adds no journal entry.
    c->m_OnToggle.AddListener([&heard](const bool&) { ++heard; });
    c->m_OnToggle.Invoke(true);  // dynamic, then fixed false
    c->m_OnDamage.Invoke(1.5f);  // dynamic, fixed int, fixed int given to a float
    c->m_OnHit.Invoke(HitInfo{5.0f, "arrow"});  // user payload, fixed string, fixed enum
    // From the three events in order: 1.5 is journalled as 15, the fixed int 3 stays 3, and the
    // fixed int 2 reaches the float method as 2.0 and reads 20. The last entry is Mode::Broken,
    // whose value is 2.
    EXPECT_EQ(journal, (std::vector<std::string>{"Lid:lid.Toggle(true)", "Lid:lid.Toggle(false)",
                                                 "Lid:lid.AddDamage(15)", "Lid:lid.SetLevel(3)",
                                                 "Lid:lid.AddDamage(20)", "Lid:lid.Hit(arrow)", "Lid:lid.Say(ouch)",
                                                 "Handle:grip.SetMode(2)"}));
    EXPECT_EQ(heard, 1);
}

TEST_F(Instantiate, DestroyedEventTargetsAreSkipped) {
    GameObject* clone = engine::Instantiate(prefab);
    Crate* c = clone->GetComponent<Crate>();
    // Takes effect at once, so the wired calls already have a dead target when the events are
    // invoked.
    engine::Object::DestroyImmediate(Child(clone, "Lid"));
    journal.clear();
    c->m_OnOpen.Invoke();
    c->m_OnToggle.Invoke(true);
    // Empty because the lid's Switch was the target of the first m_OnOpen call and of both
    // m_OnToggle calls.
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(Child(clone, "Lamp")->IsActiveSelf());  // the live targets still ran
    EXPECT_EQ(c->m_Opened, 1);
}

TEST_F(Instantiate, CloningALiveObjectCopiesRunTimeStateAndKeepsOutsideReferences) {
    GameObject* outside = world.CreateObject("Outside");
    Switch* outsideSwitch = outside->AddComponent<Switch>();
    GameObject* live = world.CreateObject("Live");
    GameObject* part = world.CreateObject("Part", live);
    Crate* crate = live->AddComponent<Crate>();
    crate->m_Lid = part;
    crate->m_Outside = outside;
    crate->m_Opened = 5;  // run-time state
    // Wires a target outside the hierarchy, while the next call targets Part inside it. After
    // cloning, the first must keep its target and the second must point at the clone's Part.
    ASSERT_TRUE(crate->m_OnOpen.AddPersistentCall(outsideSwitch, "Open"));
    ASSERT_TRUE(crate->m_OnToggle.AddPersistentCall(part, "SetActive", false));

    GameObject* clone = engine::Instantiate(live);
    const Crate* c = clone->GetComponent<Crate>();
    EXPECT_EQ(c->m_Opened, 5);
    EXPECT_EQ(c->m_Lid.Get(), Child(clone, "Part"));
    EXPECT_EQ(c->m_Outside.Get(), outside);
    EXPECT_EQ(c->m_OnOpen.PersistentCalls()[0].target.Get(), outsideSwitch);
    EXPECT_EQ(c->m_OnToggle.PersistentCalls()[0].target.Get(), Child(clone, "Part"));
}

TEST_F(Instantiate, HooksRunInsideTheCallAndAComponentTemplateGivesTheClonesComponent) {
    GameObject* parent = world.CreateObject("Rack");
    // Raised by 10 so that world and local positions differ. For the clone to stand at world (1,
    // 2, 3), its local y has to be -8.
    parent->GetTransform()->SetPosition({0, 10, 0});
    const Switch* handleSwitch = Child(prefab, "Handle")->GetComponent<Switch>();
    journal.clear();
    // Given a component, the call clones its whole object and returns the matching component of
    // the copy.
    Switch* s = engine::Instantiate(handleSwitch, engine::Vec3(1, 2, 3), engine::Quat::Euler(0, 90, 0),
                                    parent->GetTransform());
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s, handleSwitch);
    EXPECT_EQ(s->m_Label, "grip");
    EXPECT_EQ(s->GetGameObject()->GetParentObject(), parent);
    EXPECT_NEAR((s->GetTransform()->GetPosition() - engine::Vec3(1, 2, 3)).Magnitude(), 0.0f, 1e-5f);
    // The angle goes through a quaternion and back, so it gets a wider tolerance than the
    // position.
    EXPECT_NEAR(s->GetTransform()->GetEulerAngles().y, 90.0f, 1e-3f);
    // The whole object was cloned (the switch's object is the nested Handle), hooks included.
    EXPECT_EQ(journal, (std::vector<std::string>{"Handle:grip.Create", "Handle:grip.Enable"}));
    EXPECT_TRUE(s->IsCreated());

    // Under a parent without a position: the template's local placement is kept.
    GameObject* copy = engine::Instantiate(Child(prefab, "Lid"), parent->GetTransform());
    EXPECT_EQ(copy->GetTransform()->GetLocalPosition(), engine::Vec3(0, 1, 0));
    // The kept local height 1 plus the parent's 10 gives 11.
    EXPECT_EQ(copy->GetTransform()->GetPosition(), engine::Vec3(0, 11, 0));
}
