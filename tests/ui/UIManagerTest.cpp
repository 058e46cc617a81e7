/*
 * Checks how the manager hands a player to the behaviours of an interface, how a behaviour finds
 * its manager, and when a press is passed on. InterfaceRig builds a small hierarchy whose
 * behaviours write each attachment call to one shared journal, so the order of calls can be
 * compared as a list. Attachment makes two passes: every behaviour gets the first call before any
 * gets the second, and by the second the player can be read. Behaviours are gathered at the first
 * attachment and reused at later ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/testing/World.h"
#include "framework/actors/Player.h"
#include "ui/UIManager.h"
#include "ui/UserInterfaceBehaviour.h"

using engine::GameObject;
using Varkon::Player;
using Varkon::UserInterface::UIManager;
using Varkon::UserInterface::UserInterfaceBehaviour;

namespace {

// Writes "<pass> <name>" for each attachment call, and which player it saw then.
class JournalBehaviour final : public UserInterfaceBehaviour {
public:
    // The journal is borrowed and must outlive the behaviour; the rig declares it before the world
    // for that reason.
    explicit JournalBehaviour(std::vector<std::string>* journal) : m_Journal(journal) {}
    void OnAttachment() override { m_Journal->push_back("attach " + GetName()); }
    void OnPostAttachment() override {
        m_Journal->push_back("post " + GetName());
        seenPlayer = Player();
    }
    // The type is written in full because plain Player means the inherited method inside this
    // class.
    Varkon::Player* seenPlayer = nullptr;

private:
    std::vector<std::string>* m_Journal;
};

// An interface root with a canvas, and behaviours on it, below it (one inactive) and deeper.
struct InterfaceRig {
    InterfaceRig() {
        root = world.CreateObject("Root");
        root->AddComponent<engine::RectTransform>();
        canvas = root->AddComponent<engine::Canvas>();
        manager = root->AddComponent<UIManager>();
        manager->SetCanvas(canvas);
        a = Behaviour("A", root);
        GameObject* hud = world.CreateObject("Hud", root);
        b = Behaviour("B", hud);
        c = Behaviour("C", world.CreateObject("Deep", hud));
        GameObject* hidden = world.CreateObject("Hidden", root);
        d = Behaviour("D", hidden);
        // Switched off only after its behaviour was added, so D is present but inactive when the
        // manager gathers.
        hidden->SetActive(false);
        player = world.CreateObject("Player")->AddComponent<Player>();
    }
    // The name given here is what the journal entries end in, so it must match the lists the tests
    // compare with.
    JournalBehaviour* Behaviour(const char* name, GameObject* on) {
        auto* b = on->AddComponent<JournalBehaviour>(&journal);
        b->SetName(name);
        return b;
    }

    std::vector<std::string> journal;
    engine::testing::World world;
    GameObject* root = nullptr;
    engine::Canvas* canvas = nullptr;
    UIManager* manager = nullptr;
    JournalBehaviour *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    Player* player = nullptr;
};

// The order is depth first: "Deep" under "Hud" comes before "Hidden", so C precedes D. Going level
// by level would give A, B, D, C instead.
const std::vector<std::string> kOnePass = {"attach A", "attach B", "attach C", "attach D",
                                           "post A",   "post B",   "post C",   "post D"};

TEST(UIManager, AttachesEveryBehaviourInTwoPassesInHierarchyOrder) {
    InterfaceRig rig;
    rig.manager->AttachToPlayer(rig.player);
    EXPECT_EQ(rig.journal, kOnePass);
    EXPECT_EQ(rig.manager->Player(), rig.player);
    // The inactive one is attached too, and every behaviour already reads the player in the
    // second pass.
    for (JournalBehaviour* b : {rig.a, rig.b, rig.c, rig.d}) EXPECT_EQ(b->seenPlayer, rig.player) << b->GetName();
}

TEST(UIManager, SecondAttachmentRunsBothPassesAgainOnTheBehavioursGatheredFirst) {
    InterfaceRig rig;
    rig.manager->AttachToPlayer(rig.player);
    // Added after the first attachment: not gathered.
    rig.Behaviour("Late", rig.world.CreateObject("Late", rig.root));
    Player* next = rig.world.CreateObject("Next")->AddComponent<Player>();
    // Cleared so that only the second attachment is compared. Had the late behaviour been
    // gathered, "attach Late" and "post Late" would appear as well.
    rig.journal.clear();
    rig.manager->AttachToPlayer(next);
    EXPECT_EQ(rig.journal, kOnePass);
    EXPECT_EQ(rig.a->seenPlayer, next);
}

TEST(UIManager, AttachingShowsAnInactiveCanvas) {
    InterfaceRig rig;
    GameObject* display = rig.world.CreateObject("Display", rig.root);
    display->AddComponent<engine::RectTransform>();
    auto* canvas = display->AddComponent<engine::Canvas>();
    rig.manager->SetCanvas(canvas);
    // The canvas is handed over first and its object switched off afterwards, so the attachment
    // itself has to switch it on again.
    display->SetActive(false);
    rig.manager->AttachToPlayer(rig.player);
    EXPECT_TRUE(canvas->IsActiveAndEnabled());
}

TEST(UIManager, WithoutCanvasLogsOneErrorAndStillAttaches) {
    InterfaceRig rig;
    rig.manager->SetCanvas(nullptr);
    // Opened just before the call, so messages from building the rig are not counted.
    engine::LogCapture log;
    rig.manager->AttachToPlayer(rig.player);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no canvas"));
    EXPECT_EQ(rig.journal, kOnePass);
}

TEST(UserInterfaceBehaviour, FindsTheRootBelowThenAboveAndRetriesAMiss) {
    engine::testing::World world;
    GameObject* lone = world.CreateObject("Lone");
    auto* behaviour = lone->AddComponent<UserInterfaceBehaviour>();
    // With no manager in reach each read gives an empty answer, not a failure: null for the
    // manager and the player, and a storage that is not alive.
    EXPECT_EQ(behaviour->UIManager(), nullptr);
    EXPECT_EQ(behaviour->Player(), nullptr);
    EXPECT_FALSE(behaviour->PlayerStorage().IsAlive());

    // A root appearing later is found on the next read; one below wins over one above.
    GameObject* top = world.CreateObject("Top");
    auto* above = top->AddComponent<UIManager>();
    GameObject* middle = world.CreateObject("Middle", top);
    auto* mid = middle->AddComponent<UserInterfaceBehaviour>();
    auto* below = world.CreateObject("Below", middle)->AddComponent<UIManager>();
    // Managers exist both above and below "Middle" here, and the one below is chosen.
    EXPECT_EQ(mid->UIManager(), below);
    auto* side = world.CreateObject("Side", top)->AddComponent<UserInterfaceBehaviour>();
    // "Side" has no manager beneath it. The one in "Below" hangs under its sibling and is not
    // considered, so the search goes up to "Top".
    EXPECT_EQ(side->UIManager(), above);
    // The behaviour that found nothing at first is moved under "Top", which shows that the earlier
    // miss was not kept as the answer.
    lone->GetTransform()->SetParent(top->GetTransform());
    EXPECT_EQ(behaviour->UIManager(), above);
}

TEST(UserInterfaceBehaviour, PlayerStorageIsNoneWithoutPlayerOrInventory) {
    InterfaceRig rig;
    EXPECT_EQ(rig.a->Player(), nullptr);
    EXPECT_FALSE(rig.a->PlayerStorage().IsAlive());
    // The storage has now lost its first reason to be missing. The rig's player has no inventory,
    // so it stays missing for the second.
    rig.manager->AttachToPlayer(rig.player);
    EXPECT_EQ(rig.a->Player(), rig.player);
    EXPECT_FALSE(rig.a->PlayerStorage().IsAlive());
}

TEST(UIManager, SendsPointerDownOnlyInTheFrameAPressBegins) {
    // Input state is shared between tests, so it is cleared before and after; a finger left down
    // here could otherwise reach the next test.
    engine::Input::Reset();
    InterfaceRig rig;
    int downs = 0;
    auto count = [&downs] { ++downs; };
    rig.manager->PointerDown.AddListener(count);
    struct Step {
        const char* what;
        engine::InputEvent event;
        int expected;
    };
    // The expected numbers are running totals, as the count is not reset between steps. A second
    // finger counts as a new press while the first is still held, but a move adds nothing, nor
    // does the right button.
    const Step steps[] = {
        {"finger down", engine::InputEvent::TouchDown(0, {100, 100}), 1},
        {"finger held and moved", engine::InputEvent::TouchMove(0, {120, 100}), 1},
        {"second finger", engine::InputEvent::TouchDown(1, {300, 100}), 2},
        {"left button", engine::InputEvent::MouseButton(0, true), 3},
        {"right button", engine::InputEvent::MouseButton(1, true), 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        engine::Input::Inject(s.event);
        // The order matters: the event is injected, BeginFrame() takes it into the new frame, and
        // the step then lets the manager react to it.
        engine::Input::BeginFrame(rig.world.FrameTime());
        rig.world.Step();
        EXPECT_EQ(downs, s.expected);
    }
    engine::Input::Reset();
}

TEST(UIManager, EventMembersStartAtRest) {
    engine::testing::World world;
    // This manager has neither a canvas nor a player, so the values below are those it has before
    // any attachment.
    auto* manager = world.CreateObject("Root")->AddComponent<UIManager>();
    EXPECT_FALSE(manager->Dragging.Get());
    EXPECT_FALSE(manager->DraggingItem.Get());
    EXPECT_FALSE(manager->OnConsoleOpened.Active());
    EXPECT_FALSE(manager->ItemWheel.Active());
    EXPECT_EQ(manager->Player(), nullptr);
}

}  // namespace
