// The behaviour of the notices demonstration template (the headless and windowed play-throughs):
// over the main menu's layout it asks a question in the dialog, whose confirm answer shows a toast,
// and shows a toast at once; the template itself carries two filling circles.
#pragma once

#include "Platform/Engine/Component.h"

namespace HotfixBusiness::UI {

class UINoticesDemo : public Platform::Engine::Component
{
public:
    static constexpr const char* kConfirmedToast = "已确认";

    void Start() override;

    int DialogSerialId() const { return m_Dialog; }

private:
    int m_Dialog = 0;
};

} // namespace HotfixBusiness::UI
