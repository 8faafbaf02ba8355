// The helper behind one UI group: its scene object is the group's root, under which the group's
// forms live. The launcher's helper gives that root its drawing layer.
#pragma once

#include "Platform/Framework/UI/FrameworkHelper.h"

namespace Platform::Framework {

class UIGroupHelperBase : public HelperBase
{
public:
    // The group's depth changed (also once when the group is added).
    virtual void SetDepth(int depth) = 0;
};

// The framework's own group helper: it only keeps the depth.
class DefaultUIGroupHelper : public UIGroupHelperBase
{
public:
    static constexpr const char* kTypeName = "Platform.Framework.DefaultUIGroupHelper";
    void SetDepth(int depth) override { m_Depth = depth; }
    int Depth() const { return m_Depth; }

private:
    int m_Depth = 0;
};

} // namespace Platform::Framework
