/*
 * Keeps a per-context registry of enabled canvases and turns their object trees into flat node
 * lists, then into triangles. LayoutAll picks the outermost canvases, sorts them and has each
 * rebuild its m_Nodes from the root down, passing scale, alpha and input flags to the children.
 * BuildDrawList runs that layout first and then feeds the nodes to the batcher in order, so list
 * order is draw order. The nodes hold raw pointers and describe only the last layout.
 */
#include "engine/canvas/Canvas.h"

#include <algorithm>

#include "engine/canvas/CanvasBatcher.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Reflection.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Enabled canvases in enable order; `ordered` is the sorted copy LayoutAll makes.
struct Registry {
    std::vector<Canvas*> enabled;
    std::vector<Canvas*> ordered;
};

// One per engine::Context.
Registry& Canvases() { return Context::Current().Get<Registry>(); }

constexpr int kMaxDepth = 64;

bool Usable(const Behaviour* b) { return b && b->IsEnabled() && !b->IsPendingDestroy(); }

}  // namespace

void Canvas::Reflect(Fields<Canvas>& f) { f.Field("m_SortOrder", &Canvas::m_SortOrder); }

RectTransform* Canvas::GetRectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::OnEnable() {
    Registry& r = Canvases();
    r.enabled.push_back(this);
    // At most every enabled canvas ends up in the sorted copy, so reserving here keeps LayoutAll
    // from allocating.
    r.ordered.reserve(r.enabled.capacity());
}

void Canvas::OnDisable() {
    Registry& r = Canvases();
    std::erase(r.enabled, this);
    // Ordered() may be read before the next LayoutAll, so the sorted copy must drop this canvas
    // too.
    std::erase(r.ordered, this);
    m_Nodes.clear();
}

std::span<Canvas* const> Canvas::Ordered() { return Canvases().ordered; }

void Canvas::LayoutAll() {
    Registry& r = Canvases();
    r.ordered.clear();
    for (Canvas* c : r.enabled) {
        // A canvas inside another canvas's tree belongs to the outer one.
        Transform* parent = c->GetTransform()->GetParent();
        bool nested = false;
        for (; parent; parent = parent->GetParent()) {
            const Canvas* outer = parent->GetGameObject()->GetComponent<Canvas>();
            // Only a usable outer canvas absorbs this one; under a disabled canvas it counts as
            // top-level and draws by itself.
            if (Usable(outer)) {
                nested = true;
                break;
            }
        }
        if (!nested) r.ordered.push_back(c);
    }
    // Insertion sort: stable, and unlike std::stable_sort it needs no scratch buffer.
    for (size_t i = 1; i < r.ordered.size(); ++i) {
        Canvas* c = r.ordered[i];
        size_t j = i;
        // The strict comparison keeps equal orders in enable order: A(2), B(0), C(2) becomes B, A,
        // C.
        for (; j > 0 && r.ordered[j - 1]->m_SortOrder > c->m_SortOrder; --j) r.ordered[j] = r.ordered[j - 1];
        r.ordered[j] = c;
    }
    const Vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    for (Canvas* c : r.ordered) c->Layout(screen);
}

void Canvas::Layout(Vec2 screen) {
    m_Nodes.clear();
    RectTransform* root = GetRectTransform();
    if (!root) {
        root = GetGameObject()->AddComponent<RectTransform>();
        Log::Warning(this, "Canvas {0} had no RectTransform; one was added.", GetName());
    }
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    m_ScaleFactor = Usable(scaler) ? scaler->ScaleFor(screen) : 1.0f;
    // Written as a negation so that NaN also falls back to 1, since the next line divides by the
    // factor.
    if (!(m_ScaleFactor > 0.0f)) m_ScaleFactor = 1.0f;
    // The root is sized in canvas units: a 1600x1200 screen at factor 2 gives 800x600.
    root->LayoutAsRoot(screen / m_ScaleFactor, m_ScaleFactor, Vec2::Zero());

    float alpha = 1.0f;
    bool interactable = true, blocks = true;
    if (const CanvasGroup* group = GetComponent<CanvasGroup>(); Usable(group)) {
        alpha = group->m_Alpha, interactable = group->m_Interactable, blocks = group->m_BlocksRaycasts;
    }
    Graphic* graphic = GetComponent<Graphic>();
    m_Nodes.push_back({root, Usable(graphic) ? graphic : nullptr, alpha, interactable, blocks});
    LayoutChildren(*root, alpha, interactable, blocks, 0);
}

void Canvas::LayoutChildren(RectTransform& parent, float alpha, bool interactable, bool blocks, int depth) {
    // Stops runaway recursion: the root's children are handled at depth 0, and elements nested
    // past the limit get no node.
    if (depth > kMaxDepth) return;
    if (const LayoutGroup* group = parent.GetComponent<LayoutGroup>(); Usable(group)) group->Arrange(parent.GetRect());
    for (Transform* child : parent.GetTransform()->GetChildren()) {
        GameObject* go = child->GetGameObject();
        if (!go->IsActiveSelf() || go->IsPendingDestroy()) continue;
        RectTransform* rect = nullptr;
        Graphic* graphic = nullptr;
        const CanvasGroup* group = nullptr;
        // One pass finds all three components, and the first of each kind wins even if it is
        // disabled.
        for (const auto& component : go->GetComponentList()) {
            Component* c = component.get();
            if (!rect) rect = dynamic_cast<RectTransform*>(c);
            if (!graphic) graphic = dynamic_cast<Graphic*>(c);
            if (!group) group = dynamic_cast<const CanvasGroup*>(c);
        }
        if (!rect) continue;
        rect->Layout(parent.GetRect(), parent.LocalToScreen());
        // Copies, so one child's group cannot leak into its siblings. Alpha 0.5 under a parent at
        // 0.5 gives 0.25.
        float a = alpha;
        bool inter = interactable, block = blocks;
        if (Usable(group)) {
            a *= group->m_Alpha;
            inter = inter && group->m_Interactable;
            block = block && group->m_BlocksRaycasts;
        }
        // Added before the recursion, which puts parents beneath their children. An element with
        // no usable graphic still gets a node.
        m_Nodes.push_back({rect, Usable(graphic) ? graphic : nullptr, a, inter, block});
        LayoutChildren(*rect, a, inter, block, depth + 1);
    }
}

void Canvas::BuildDrawList(UiDrawList& list, CanvasBatcher& batcher) {
    LayoutAll();
    batcher.Begin(list, Screen::width(), Screen::height());
    for (Canvas* canvas : Ordered()) {
        for (const CanvasNode& node : canvas->m_Nodes) {
            if (node.graphic && node.alpha > 0.0f) node.graphic->Populate(batcher, *node.rect, node.alpha);
        }
    }
    batcher.End();
}

}  // namespace engine
