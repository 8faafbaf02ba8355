// LayoutElement: sizes an object states to the layout groups and size fitters above it
// (canvas units; a negative value states nothing), or keeps it out of layout altogether.
#pragma once

#include "Platform/Engine/Component.h"

namespace Platform::UI {

class LayoutElement : public Platform::Engine::Component
{
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

// ContentSizeFitter: makes its own rectangle as large as its content asks (the preferred or the
// minimum size), per axis.
class ContentSizeFitter : public Platform::Engine::Component
{
public:
    enum class FitMode
    {
        Unconstrained,
        MinSize,
        PreferredSize,
    };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

} // namespace Platform::UI
