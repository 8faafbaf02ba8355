// The system's UI group helper: the group's root object carries a drawing layer of its own that
// sorts at the group's depth + 10000, above every form of a lower group and below the group's
// own forms (which add 100 per place in the group on top, see UIBaseForm).
#pragma once

#include "Platform/Framework/UI/UIGroupHelperBase.h"

#include <memory>

namespace Platform::UI {
class Canvas;
}

namespace Main::Runtime {

class ZarnUIGroupHelper : public Platform::Framework::UIGroupHelperBase
{
public:
    static constexpr const char* kTypeName = "Main.Runtime.ZarnUIGroupHelper";
    static constexpr int DepthFactor = 10000;

    // Depth + 10000 on the root's drawing layer, which overrides the sorting of its parents.
    void SetDepth(int depth) override;
    // Once the group is in place: sorting as above, and the root stretched over its parent.
    void Start();

    int Depth() const { return m_Depth; }
    const std::shared_ptr<Platform::UI::Canvas>& CachedCanvas() const { return m_CachedCanvas; }

protected:
    // The root gets its drawing layer as soon as it exists. (The UI runtime hit-tests the graphics
    // of every canvas, so no separate pointer-hit receiver is added.)
    void OnAttached() override;

private:
    int m_Depth = 0;
    std::shared_ptr<Platform::UI::Canvas> m_CachedCanvas;
};

} // namespace Main::Runtime
