// LayoutElement: sizes an object states to the layout groups and size fitters above it
// (canvas units; a negative or non-finite value states nothing), or keeps it out of layout
// altogether. Assigning a field marks the layout for a pass (see LayoutValue).
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/UI/UIChanges.h"

namespace Platform::UI {

class LayoutElement : public Platform::Engine::Component
{
public:
    LayoutValue<bool> ignoreLayout = false;
    LayoutValue<float> minWidth = -1.0f;
    LayoutValue<float> minHeight = -1.0f;
    LayoutValue<float> preferredWidth = -1.0f;
    LayoutValue<float> preferredHeight = -1.0f;
    LayoutValue<float> flexibleWidth = -1.0f;
    LayoutValue<float> flexibleHeight = -1.0f;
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
    LayoutValue<FitMode> horizontalFit = FitMode::Unconstrained;
    LayoutValue<FitMode> verticalFit = FitMode::Unconstrained;
};

} // namespace Platform::UI
