// UIRuntime: canvas registry, per-frame layout, drawing and screenshots.
#include "Platform/UI/UIRuntime.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Input/Input.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/Engine/Render/WorldRenderer.h"
#include "Platform/Engine/Screen.h"
#include "Platform/Engine/Time.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Events/RaycastFilter.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Layout/LayoutRebuilder.h"
#include "Platform/UI/UIChanges.h"

#include <algorithm>

namespace Platform::UI {

using namespace Platform::Engine;

namespace {

struct RuntimeStatics
{
    std::weak_ptr<GameObject> Object;
    UIRuntime* Runtime = nullptr;
    std::shared_ptr<IRenderer> Renderer;
    Color Clear{0.10f, 0.11f, 0.13f, 1.0f};
};

RuntimeStatics& statics()
{
    static RuntimeStatics s;
    return s;
}

std::optional<Rect> intersect(const std::optional<Rect>& a, const Rect& b)
{
    if (!a) {
        return b;
    }
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

} // namespace

UIRuntime& UIRuntime::Ensure()
{
    auto& s = statics();
    if (s.Runtime != nullptr && IsAlive(s.Object)) {
        return *s.Runtime;
    }
    auto object = GameObject::Create("[UI]");
    GameObject::DontDestroyOnLoad(object);
    auto runtime = object->AddComponent<UIRuntime>();
    s.Object = object;
    s.Runtime = runtime.get();
    return *runtime;
}

UIRuntime* UIRuntime::Current()
{
    auto& s = statics();
    return IsAlive(s.Object) ? s.Runtime : nullptr;
}

void UIRuntime::SetRenderer(std::shared_ptr<IRenderer> renderer)
{
    statics().Renderer = std::move(renderer);
}

const std::shared_ptr<IRenderer>& UIRuntime::renderer()
{
    return statics().Renderer;
}

void UIRuntime::SetClearColor(Color color)
{
    statics().Clear = color;
}

void UIRuntime::Awake()
{
    m_InputHook =
        Platform::Engine::Engine::AddInputHook([this] { m_EventSystem.Process(*this, Input::frameEvents()); }, 100);
    m_LateHook = Platform::Engine::Engine::AddLateHook([this] { lateFrame(); }, 0);
}

void UIRuntime::OnDestroy()
{
    Platform::Engine::Engine::RemoveHook(m_InputHook);
    Platform::Engine::Engine::RemoveHook(m_LateHook);
    auto& s = statics();
    if (s.Runtime == this) {
        s.Runtime = nullptr;
    }
    for (auto& shot : m_Shots) {
        if (shot.Done) {
            shot.Done("the UI shut down before the frame was drawn");
        }
    }
    m_Shots.clear();
}

void UIRuntime::registerCanvas(Canvas* canvas)
{
    if (std::find(m_Canvases.begin(), m_Canvases.end(), canvas) == m_Canvases.end()) {
        m_Canvases.push_back(canvas);
        ++m_CanvasListVersion;
    }
}

void UIRuntime::unregisterCanvas(Canvas* canvas)
{
    if (std::erase(m_Canvases, canvas) > 0) {
        ++m_CanvasListVersion;
    }
}

const std::vector<Canvas*>& UIRuntime::rootCanvases()
{
    const uint64_t hierarchy = Platform::Engine::Engine::hierarchyVersion();
    if (!m_RootsValid || m_RootsHierarchyVersion != hierarchy || m_RootsCanvasListVersion != m_CanvasListVersion) {
        m_RootCanvases.clear();
        for (Canvas* canvas : m_Canvases) {
            if (canvas->isRootCanvas()) {
                m_RootCanvases.push_back(canvas);
            }
        }
        m_RootsHierarchyVersion = hierarchy;
        m_RootsCanvasListVersion = m_CanvasListVersion;
        m_RootsValid = true;
    }
    return m_RootCanvases;
}

void UIRuntime::RequestScreenshot(std::filesystem::path file, std::function<void(const std::string&)> done)
{
    m_Shots.push_back(PendingShot{std::move(file), std::move(done)});
}

uint64_t UIRuntime::sizedRectsVersion() const
{
    uint64_t newest = 0;
    for (const RectTransform* rt : m_SizedRects) {
        newest = std::max(newest, rt->shapeVersion());
    }
    return newest;
}

void UIRuntime::sizeRootCanvases()
{
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // Sized already for this screen, and neither the tree, a scaler nor a root canvas's own
    // values changed since.
    // The kept rectangles are read only while the tree is the one they were taken from.
    if (m_Sized && m_SizedFor.Hierarchy == Platform::Engine::Engine::hierarchyVersion() &&
        m_SizedFor.CanvasList == m_CanvasListVersion) {
        const SizingKey key{Platform::Engine::Engine::hierarchyVersion(),
                            m_CanvasListVersion,
                            UIChanges::layoutVersion(),
                            sizedRectsVersion(),
                            screen.x,
                            screen.y};
        if (key == m_SizedFor) {
            return;
        }
    }
    m_SizedRects.clear();
    for (Canvas* canvas : rootCanvases()) {
        auto* rt = dynamic_cast<RectTransform*>(canvas->transform().get());
        if (rt == nullptr) {
            continue;
        }
        m_SizedRects.push_back(rt);
        auto scaler = canvas->GetComponent<CanvasScaler>();
        const float scale = scaler ? scaler->ScaleFor(screen) : 1.0f;
        rt->SetLocalScale({scale, scale, 1.0f});
        rt->SetPivot({0.0f, 0.0f});
        rt->SetAnchorMin({0.0f, 0.0f});
        rt->SetAnchorMax({0.0f, 0.0f});
        rt->SetAnchoredPosition({0.0f, 0.0f});
        rt->SetSizeDelta({screen.x / scale, screen.y / scale});
    }
    m_SizedFor = SizingKey{Platform::Engine::Engine::hierarchyVersion(),
                           m_CanvasListVersion,
                           UIChanges::layoutVersion(),
                           sizedRectsVersion(),
                           screen.x,
                           screen.y};
    m_Sized = true;
}

namespace {

// What the draw walk needs to know of a component. It depends on the component's dynamic type
// alone, so the casts run once per type; the walk meets every component of every open form.
enum DrawRole : uint8_t
{
    kCanvasRole = 1,
    kGroupRole = 2,
    kGraphicRole = 4,
    kMaskRole = 8,
    kFilterRole = 16,
};

struct DrawRoleTag
{
};

uint8_t computeDrawRole(const Component& component)
{
    uint8_t role = 0;
    if (dynamic_cast<const Canvas*>(&component) != nullptr) {
        role |= kCanvasRole;
    } else if (dynamic_cast<const CanvasGroup*>(&component) != nullptr) {
        role |= kGroupRole;
    }
    if (dynamic_cast<const Graphic*>(&component) != nullptr) {
        role |= kGraphicRole;
    }
    if (dynamic_cast<const RectMask2D*>(&component) != nullptr) {
        role |= kMaskRole;
    }
    if (dynamic_cast<const IRaycastFilter*>(&component) != nullptr) {
        role |= kFilterRole;
    }
    return role;
}

uint8_t drawRoleOf(const Component& component)
{
    return component.ClassValue<DrawRoleTag>(&computeDrawRole);
}

} // namespace

void UIRuntime::collectNode(GameObject& node, size_t layer, float alpha, int clip, bool blocks, int filter,
                            float unscaledDelta)
{
    if (!node.activeInHierarchy()) {
        return;
    }
    uint8_t present = 0;
    // The roles of the first components, for the walks below.
    constexpr size_t kKeptRoles = 16;
    uint8_t roles[kKeptRoles];
    const auto& components = node.components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        const uint8_t role = drawRoleOf(*c);
        if (i < kKeptRoles) {
            roles[i] = role;
        }
        present |= role;
        if (role == 0 || !c->enabled()) {
            continue;
        }
        if ((role & kCanvasRole) != 0) {
            auto* canvas = static_cast<Canvas*>(c);
            if (canvas->overrideSorting() && !canvas->isRootCanvas()) {
                if (m_LayerCount == m_Layers.size()) {
                    m_Layers.push_back(Layer{});
                }
                Layer& l = m_Layers[m_LayerCount];
                l.sortingOrder = canvas->sortingOrder();
                l.sequence = static_cast<int>(m_LayerCount);
                l.items.clear();
                layer = m_LayerCount++;
            }
        } else if ((role & kGroupRole) != 0) {
            auto* group = static_cast<CanvasGroup*>(c);
            alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
            blocks = group->ignoreParentGroups() ? group->blocksRaycasts() : blocks && group->blocksRaycasts();
        }
        // The filters of the object apply to its own graphics too, so they are taken first.
        if ((role & kFilterRole) != 0) {
            m_Filters.push_back(FilterNode{dynamic_cast<const IRaycastFilter*>(c), filter});
            filter = static_cast<int>(m_Filters.size()) - 1;
        }
    }
    const auto roleAt = [&](size_t i) { return i < kKeptRoles ? roles[i] : drawRoleOf(*components[i]); };
    if ((present & kGraphicRole) != 0) {
        for (size_t i = 0; i < components.size(); ++i) {
            const auto& component = components[i];
            if ((roleAt(i) & kGraphicRole) != 0 && component->enabled()) {
                auto* graphic = static_cast<Graphic*>(component.get());
                graphic->StepTint(unscaledDelta);
                m_Layers[layer].items.push_back(DrawItem{graphic, alpha, clip, blocks, filter});
            }
        }
    }
    if ((present & kMaskRole) != 0) {
        // The first mask of the object decides, as GetComponent would find it.
        for (size_t i = 0; i < components.size(); ++i) {
            const auto& component = components[i];
            if ((roleAt(i) & kMaskRole) == 0) {
                continue;
            }
            if (component->enabled()) {
                if (auto* rt = dynamic_cast<RectTransform*>(node.transform().get())) {
                    m_Clips.push_back(ClipNode{rt, clip});
                    clip = static_cast<int>(m_Clips.size()) - 1;
                }
            }
            break;
        }
    }
    for (const auto& child : node.children()) {
        collectNode(*child, layer, alpha, clip, blocks, filter, unscaledDelta);
    }
}

UIRuntime::LayoutKey UIRuntime::currentLayoutKey()
{
    return LayoutKey{Platform::Engine::Engine::hierarchyVersion(), Transform::sizingVersion(),
                     UIChanges::layoutVersion()};
}

UIRuntime::DrawListKey UIRuntime::currentDrawListKey()
{
    return DrawListKey{Platform::Engine::Engine::hierarchyVersion(), UIChanges::drawListVersion()};
}

bool UIRuntime::drawListCurrent() const
{
    return m_DrawListValid && m_DrawListKey == currentDrawListKey();
}

void UIRuntime::updateClipRects()
{
    m_ClipRects.resize(m_Clips.size());
    for (size_t i = 0; i < m_Clips.size(); ++i) {
        const ClipNode& node = m_Clips[i];
        const std::optional<Rect> outer =
            node.parent >= 0 ? std::optional<Rect>(m_ClipRects[static_cast<size_t>(node.parent)]) : std::nullopt;
        m_ClipRects[i] = *intersect(outer, WorldRectOf(*node.rect));
    }
}

void UIRuntime::collect(float unscaledDelta)
{
    // The list made now holds the tree as it is now; anything that changes it from here on
    // moves a version past this key.
    m_DrawListKey = currentDrawListKey();
    m_DrawListValid = true;
    ++m_DrawListsCollected;
    m_Clips.clear();
    m_Filters.clear();
    m_LayerCount = 0;
    std::vector<Canvas*> roots;
    for (Canvas* c : rootCanvases()) {
        if (c->isActiveAndEnabled()) {
            roots.push_back(c);
        }
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    for (Canvas* root : roots) {
        if (m_LayerCount == m_Layers.size()) {
            m_Layers.push_back(Layer{});
        }
        Layer& l = m_Layers[m_LayerCount];
        l.sortingOrder = root->sortingOrder();
        l.sequence = static_cast<int>(m_LayerCount);
        l.items.clear();
        const size_t index = m_LayerCount++;
        if (auto owner = root->gameObject()) {
            collectNode(*owner, index, 1.0f, -1, true, -1, unscaledDelta);
        }
    }
    m_LayerOrder.resize(m_LayerCount);
    for (size_t i = 0; i < m_LayerCount; ++i) {
        m_LayerOrder[i] = i;
    }
    std::stable_sort(m_LayerOrder.begin(), m_LayerOrder.end(),
                     [this](size_t a, size_t b) { return m_Layers[a].sortingOrder < m_Layers[b].sortingOrder; });
}

bool UIRuntime::parentsChangedSince(const GameObject& root, uint64_t version)
{
    for (auto parent = root.parent(); parent; parent = parent->parent()) {
        if (parent->treeVersion() > version) {
            return true;
        }
    }
    return false;
}

void UIRuntime::LayoutNow()
{
    sizeRootCanvases();
    const LayoutKey before = currentLayoutKey();
    if (m_LayoutValid && before == m_LayoutKey) {
        return;
    }
    const uint64_t startedAt = Transform::layoutVersion();
    ++m_LayoutPasses;
    // Since the last pass began, only sizes of rectangles, contents' preferred sizes (texts,
    // sprites) or the tree changed: each canvas redoes the part of its tree that they can move
    // (none at all when nothing in or above it changed); a canvas with a change of the tree above
    // it (a parent shown or moved) is laid out in full. A change of another layout input (a
    // layout element's sizes, a group's spacing) or a scene load is not told apart by object:
    // every canvas is laid out in full.
    const bool incremental = m_LayoutSinceValid && before.properties == m_LayoutKey.properties &&
                             Platform::Engine::Engine::sceneChangeVersion() <= m_TreeSince;
    const uint64_t since = m_LayoutSince;
    const uint64_t treeSince = m_TreeSince;
    // The next pass looks at everything this one changes too, so it starts from here.
    m_LayoutSince = startedAt;
    m_TreeSince = before.hierarchy;
    m_LayoutSinceValid = true;
    // A copy: a rebuild may change the tree, and with it the cached list.
    const std::vector<Canvas*> roots = rootCanvases();
    for (Canvas* c : roots) {
        if (!c->isActiveAndEnabled()) {
            continue;
        }
        auto owner = c->gameObject();
        if (!owner) {
            continue;
        }
        if (incremental && !parentsChangedSince(*owner, treeSince)) {
            const auto* t = owner->transform().get();
            if (t == nullptr || (t->subtreeSizeVersion() <= since && t->subtreeContentVersion() <= since &&
                                 owner->subtreeTreeVersion() <= treeSince && t->chainShapeVersion() <= since)) {
                continue;
            }
            ++c->m_LayoutRebuilds;
            LayoutRebuilder::RebuildChanged(*owner, since, treeSince);
        } else {
            ++c->m_LayoutRebuilds;
            LayoutRebuilder::Rebuild(*owner);
        }
    }
    // A pass that moved something is not always the last one a pass every frame would make (a
    // size fitter measures children that a later part of the same pass resizes): the next frame
    // runs it again, until a pass changes nothing.
    m_LayoutKey = currentLayoutKey();
    m_LayoutValid = m_LayoutKey == before;
}

void UIRuntime::DrawNow()
{
    LayoutNow();
    const float unscaledDelta = Time::unscaledDeltaTime();
    if (drawListCurrent()) {
        // Fades move on while one runs, or after one was started; otherwise every tint is still.
        if (m_TintsMayRun || m_TintsStartedSeen != Graphic::tintsStarted()) {
            m_TintsStartedSeen = Graphic::tintsStarted();
            bool running = false;
            for (size_t li = 0; li < m_LayerCount; ++li) {
                for (const DrawItem& item : m_Layers[li].items) {
                    running = item.graphic->StepTint(unscaledDelta) || running;
                }
            }
            m_TintsMayRun = running;
        }
    } else {
        m_TintsStartedSeen = Graphic::tintsStarted();
        collect(unscaledDelta);
        // The new list may hold a graphic whose fade runs: the next frame looks.
        m_TintsMayRun = true;
    }
    const auto& renderer = statics().Renderer;
    if (!renderer) {
        for (auto& shot : m_Shots) {
            if (shot.Done) {
                shot.Done("no renderer: screenshots need the software renderer (--screenshot DIR) or a window");
            }
        }
        m_Shots.clear();
        return;
    }
    renderer->SetLogicalSize(Screen::width(), Screen::height());
    renderer->BeginFrame(statics().Clear);
    // The world scene (tile maps through its cameras) lies under every canvas.
    Platform::Engine::WorldRenderer::DrawCameras(*renderer);
    UIDrawContext ctx;
    ctx.Renderer = renderer.get();
    ctx.ScreenHeight = static_cast<float>(Screen::height());
    updateClipRects();
    for (size_t li : m_LayerOrder) {
        for (const DrawItem& item : m_Layers[li].items) {
            ctx.Alpha = item.alpha;
            ctx.Clip.reset();
            if (item.clip >= 0) {
                const Rect& clip = m_ClipRects[static_cast<size_t>(item.clip)];
                ctx.Clip = Rect{clip.x, ctx.ScreenHeight - clip.yMax(), clip.width, clip.height};
            }
            renderer->SetClip(ctx.Clip);
            item.graphic->Draw(ctx);
        }
    }
    renderer->SetClip(std::nullopt);
    std::vector<PendingShot> shots;
    shots.swap(m_Shots);
    for (auto& shot : shots) {
        std::string error;
        try {
            renderer->SaveScreenshot(shot.File);
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (shot.Done) {
            shot.Done(error);
        } else if (!error.empty()) {
            Core::Log::Error(error);
        }
    }
    renderer->EndFrame();
    ++m_FramesDrawn;
}

void UIRuntime::lateFrame()
{
    DrawNow();
}

std::vector<RaycastResult> UIRuntime::RaycastAll(Vector2 screenPoint)
{
    std::vector<RaycastResult> hits;
    raycast(screenPoint, false, hits);
    return hits;
}

std::optional<RaycastResult> UIRuntime::RaycastTop(Vector2 screenPoint)
{
    std::vector<RaycastResult> hits;
    raycast(screenPoint, true, hits);
    return hits.empty() ? std::nullopt : std::optional<RaycastResult>(std::move(hits.front()));
}

bool UIRuntime::filtersPass(int filter, Vector2 screenPoint) const
{
    for (int at = filter; at >= 0; at = m_Filters[static_cast<size_t>(at)].parent) {
        if (!m_Filters[static_cast<size_t>(at)].filter->IsRaycastLocationValid(screenPoint)) {
            return false;
        }
    }
    return true;
}

namespace {

// Whether `a` and `b` lie in two copies of one template side by side: below the object they both
// lie in, their branches are objects of the same name (two toasts of one toast form).
bool sameTemplateCopies(const GameObject& a, const GameObject& b)
{
    std::vector<const GameObject*> aChain;
    for (const GameObject* node = &a; node != nullptr;) {
        aChain.push_back(node);
        const auto parent = node->transform()->parent();
        node = parent ? parent->gameObject().get() : nullptr;
    }
    const GameObject* below = nullptr;
    for (const GameObject* node = &b; node != nullptr;) {
        const auto at = std::find(aChain.begin(), aChain.end(), node);
        if (at != aChain.end()) {
            // `node` holds both; the branches are the objects just below it on each side.
            return below != nullptr && at != aChain.begin() && (*(at - 1))->name() == below->name();
        }
        below = node;
        const auto parent = node->transform()->parent();
        node = parent ? parent->gameObject().get() : nullptr;
    }
    // Different roots: the root objects are the branches.
    return below != nullptr && aChain.back()->name() == below->name();
}

} // namespace

bool UIRuntime::IsCovered(const GameObject& object)
{
    const auto* rt = dynamic_cast<const RectTransform*>(object.transform().get());
    if (rt == nullptr) {
        return false;
    }
    const Vector2 point = WorldRectOf(*rt).center();
    sizeRootCanvases();
    if (!drawListCurrent()) {
        collect(0.0f);
    }
    updateClipRects();
    // Top-most first, down to the object's own drawing: a graphic of the object (or of what lies
    // inside it), or of what it lies on (its form's background) ends the search, as everything
    // further down is drawn below it.
    constexpr float kOpaque = 0.99f;
    for (auto it = m_LayerOrder.rbegin(); it != m_LayerOrder.rend(); ++it) {
        const Layer& layer = m_Layers[*it];
        for (auto item = layer.items.rbegin(); item != layer.items.rend(); ++item) {
            const auto owner = item->graphic->gameObject();
            if (!owner) {
                continue;
            }
            if (owner->IsChildOf(object) || object.IsChildOf(*owner)) {
                return false;
            }
            if (item->clip >= 0 && !m_ClipRects[static_cast<size_t>(item->clip)].Contains(point)) {
                continue;
            }
            // Text leaves what is around its glyphs to be seen; only pictures cover.
            const bool picture = dynamic_cast<const Image*>(item->graphic) != nullptr ||
                                 dynamic_cast<const RawImage*>(item->graphic) != nullptr;
            if (picture && item->alpha * item->graphic->color().a >= kOpaque && item->graphic->HitTest(point) &&
                !sameTemplateCopies(object, *owner)) {
                return true;
            }
        }
    }
    return false;
}

void UIRuntime::raycast(Vector2 screenPoint, bool firstOnly, std::vector<RaycastResult>& hits)
{
    // Canvases made this frame are sized to the screen first. The last drawn list serves while
    // the tree is as it was drawn (then none of its graphics can be gone); otherwise it is
    // collected afresh.
    sizeRootCanvases();
    if (!drawListCurrent()) {
        collect(0.0f);
    }
    updateClipRects();
    for (auto it = m_LayerOrder.rbegin(); it != m_LayerOrder.rend(); ++it) {
        const Layer& layer = m_Layers[*it];
        for (auto item = layer.items.rbegin(); item != layer.items.rend(); ++item) {
            if (!item->blocksRaycasts || !item->graphic->raycastTarget()) {
                continue;
            }
            if (item->clip >= 0 && !m_ClipRects[static_cast<size_t>(item->clip)].Contains(screenPoint)) {
                continue;
            }
            if (item->graphic->HitTest(screenPoint) && filtersPass(item->filter, screenPoint)) {
                hits.push_back(RaycastResult{item->graphic, item->graphic->gameObject(), layer.sortingOrder});
                if (firstOnly) {
                    return;
                }
            }
        }
    }
}

} // namespace Platform::UI
