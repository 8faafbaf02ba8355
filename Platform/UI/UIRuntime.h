// UIRuntime: the engine-side driver of every canvas. It lives on a hidden object ("[UI]", kept
// across scene loads) made when the first canvas wakes up, and hooks into the frame: in the input
// stage it routes pointer events (EventSystem); in the late stage it sizes the root canvases to
// the screen, runs the layout pass, steps the controls' colour fades and, when a renderer is set,
// draws every canvas in sorting order and takes the screenshots asked for.
//
// Draw order: root canvases and nested canvases with override sorting are layers, drawn by
// ascending sorting order (equal orders in hierarchy order); inside a layer, graphics draw in
// hierarchy order (parents before children, siblings in order). Pointer hits take the reverse
// order: the graphic drawn last on top.
//
// Frame cost: the layout pass runs only after something it reads changed (the hierarchy, a
// rectangle's size (a rectangle that only moves sizes nothing), a UI property: see UIChanges), and again on the next
// frame while a pass still moves something, so its result is the one a pass every frame would give. The draw list
// (graphics, their layers, groups' alpha and masks) is kept until the hierarchy or a property it holds changes; pointer
// hits test against it. Mask rectangles are taken from the transforms at each use, so moving content needs no new list.
#pragma once

#include "Platform/Engine/CallbackList.h"
#include "Platform/Engine/Component.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/Engine/Render/IRenderer.h"
#include "Platform/UI/Events/EventSystem.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::UI {

class Canvas;
class Graphic;
class IRaycastFilter;

struct RaycastResult
{
    Graphic* graphic = nullptr;
    std::shared_ptr<Platform::Engine::GameObject> gameObject;
    int sortingOrder = 0;
};

class UIRuntime : public Platform::Engine::Component
{
public:
    UIRuntime() = default;
    UIRuntime(const UIRuntime&) = delete;

    // The runtime, made on first use (the engine must be started).
    static UIRuntime& Ensure();
    // Null when there is none (no canvas woke up since the engine started).
    static UIRuntime* Current();

    // The renderer frames are drawn with; none: nothing is drawn (layout and routing still run).
    // Kept across engine restarts.
    static void SetRenderer(std::shared_ptr<Platform::Engine::IRenderer> renderer);
    static const std::shared_ptr<Platform::Engine::IRenderer>& renderer();
    static void SetClearColor(Platform::Engine::Color color);

    // Saves this frame's picture as PNG once it is drawn; `done` gets the error text (empty when
    // the file was written).
    void RequestScreenshot(std::filesystem::path file, std::function<void(const std::string& error)> done = nullptr);

    // The frame's late work, for tests that drive the UI without engine frames: root sizing,
    // layout, fades, and drawing when a renderer is set.
    void LayoutNow();
    void DrawNow();

    // Graphics under `screenPoint` (y up) that take hits, top-most first.
    std::vector<RaycastResult> RaycastAll(Platform::Engine::Vector2 screenPoint);
    // The top-most of them (what RaycastAll gives first), without testing the ones below.
    std::optional<RaycastResult> RaycastTop(Platform::Engine::Vector2 screenPoint);
    // Whether the player cannot see the middle of the UI object `object`: a picture (an image at
    // full opacity, its groups' alpha included) of another part of the UI is drawn over it there,
    // as a form drawn over the whole screen covers the forms below it. Another copy of the same
    // template (a toast over a toast) stacks on it and does not count. False for an object that is
    // no UI object.
    bool IsCovered(const Platform::Engine::GameObject& object);

    EventSystem& eventSystem() { return m_EventSystem; }
    uint64_t framesDrawn() const { return m_FramesDrawn; }
    // Layout passes run and draw lists collected so far (tests: an unchanged UI makes none).
    uint64_t layoutPasses() const { return m_LayoutPasses; }
    uint64_t drawListsCollected() const { return m_DrawListsCollected; }
    size_t canvasCount() const { return m_Canvases.size(); }

    void Awake() override;
    void OnDestroy() override;

private:
    friend class Canvas;
    void registerCanvas(Canvas* canvas);
    void unregisterCanvas(Canvas* canvas);
    void lateFrame();

    struct DrawItem
    {
        Graphic* graphic;
        float alpha;
        int clip; // index into m_Clips; -1: not clipped
        bool blocksRaycasts;
        int filter; // index into m_Filters; -1: no filter above it
    };
    // A RectMask2D: its rectangle, inside its enclosing mask's (parent -1: none). Masks are listed
    // parents first.
    struct ClipNode
    {
        Platform::Engine::RectTransform* rect;
        int parent;
    };
    // A raycast filter on the graphic's object or above it, inside its enclosing one's (-1: none).
    struct FilterNode
    {
        const IRaycastFilter* filter;
        int parent;
    };
    // The versions the layout and the draw list were made at.
    struct LayoutKey
    {
        uint64_t hierarchy = 0;
        uint64_t sizes = 0; // Transform::sizingVersion(): moves alone need no pass
        uint64_t properties = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    struct DrawListKey
    {
        uint64_t hierarchy = 0;
        uint64_t properties = 0;
        bool operator==(const DrawListKey&) const = default;
    };
    static LayoutKey currentLayoutKey();
    static DrawListKey currentDrawListKey();
    bool drawListCurrent() const;
    // The mask rectangles (canvas coordinates, y up) from the transforms as they are now.
    void updateClipRects();
    struct Layer
    {
        int sortingOrder;
        int sequence;
        std::vector<DrawItem> items;
    };
    // Hits top-most first; stops after the first when `firstOnly`.
    void raycast(Platform::Engine::Vector2 screenPoint, bool firstOnly, std::vector<RaycastResult>& hits);
    void collect(float unscaledDelta);
    void collectNode(Platform::Engine::GameObject& node, size_t layer, float alpha, int clip, bool blocks, int filter,
                     float unscaledDelta);
    // Whether every filter from `filter` outwards lets a hit at `screenPoint` through.
    bool filtersPass(int filter, Platform::Engine::Vector2 screenPoint) const;
    void sizeRootCanvases();
    // Whether the place or activity of one of `root`'s parents changed after the hierarchy
    // version `version`.
    static bool parentsChangedSince(const Platform::Engine::GameObject& root, uint64_t version);
    uint64_t sizedRectsVersion() const;
    // The canvases without an enabled canvas above them, found again only when the tree or the
    // list of canvases changed (a walk up every canvas's parents each frame costs more than the
    // rest of a headless frame).
    const std::vector<Canvas*>& rootCanvases();

    struct PendingShot
    {
        std::filesystem::path File;
        std::function<void(const std::string&)> Done;
    };

    std::vector<Canvas*> m_Canvases;
    uint64_t m_CanvasListVersion = 0;
    std::vector<Canvas*> m_RootCanvases;
    uint64_t m_RootsHierarchyVersion = 0;
    uint64_t m_RootsCanvasListVersion = 0;
    bool m_RootsValid = false;
    std::vector<Layer> m_Layers;
    std::vector<size_t> m_LayerOrder;
    size_t m_LayerCount = 0;
    std::vector<ClipNode> m_Clips;
    std::vector<FilterNode> m_Filters;
    std::vector<Platform::Engine::Rect> m_ClipRects;
    bool m_DrawListValid = false;
    DrawListKey m_DrawListKey;
    bool m_LayoutValid = false;
    LayoutKey m_LayoutKey;
    std::vector<PendingShot> m_Shots;
    EventSystem m_EventSystem;
    Platform::Engine::CallbackId m_InputHook = 0;
    Platform::Engine::CallbackId m_LateHook = 0;
    uint64_t m_FramesDrawn = 0;
    uint64_t m_LayoutPasses = 0;
    // What the root canvases were last sized for.
    struct SizingKey
    {
        uint64_t Hierarchy = 0;
        uint64_t CanvasList = 0;
        uint64_t Properties = 0; // UIChanges::layoutVersion(): a scaler's settings
        uint64_t Rectangles = 0; // the newest shapeVersion() of the root canvases
        float Width = 0.0f;
        float Height = 0.0f;
        bool operator==(const SizingKey&) const = default;
    };
    SizingKey m_SizedFor;
    // The root canvases' rectangles as last sized (valid while the hierarchy and the canvas list
    // are as in m_SizedFor): sizing sets their own values alone, so only a change of those, of the
    // tree, of a scaler or of the screen needs it again.
    std::vector<const Platform::Engine::RectTransform*> m_SizedRects;
    // Whether a fade of the drawn graphics may still run, and the fades started when it was seen.
    bool m_TintsMayRun = true;
    uint64_t m_TintsStartedSeen = 0;
    bool m_Sized = false;
    // The transforms' layout version when the last pass began (valid after a first pass).
    uint64_t m_LayoutSince = 0;
    // The hierarchy version when the last pass began.
    uint64_t m_TreeSince = 0;
    bool m_LayoutSinceValid = false;
    uint64_t m_DrawListsCollected = 0;
};

} // namespace Platform::UI
