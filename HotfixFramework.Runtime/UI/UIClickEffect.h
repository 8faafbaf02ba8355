// The effect form (UIClickEffect, id 7, group Guide): a particle effect on the form's root that is
// moved to the touch on every open and refocus; its trail is switched on one frame after each move
// and off when a close is asked for, and the form closes a second after that unless a touch comes
// back first, which cancels the close and restarts the particles.
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <optional>

namespace Platform::UI {
class ParticleSystem;
}

namespace HotfixFramework::Runtime {

class UIClickEffect : public UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    // Game time from a close request to the close (ms).
    static constexpr int kCloseDelayMs = 1000;

    UIClickEffect() = default;
    UIClickEffect(const UIClickEffect& other) : UIFixBaseForm(other) {}

    std::vector<std::string> BindKinds() const override { return {}; }
    void GetBindComponents(Platform::Engine::GameObject&) override {}

    void OnInit(const Platform::Core::Object& userData) override;
    // The user data is the world position [x, y, z]; anything else leaves the effect where it is.
    void OnOpen(const Platform::Core::Object& userData) override;
    void OnRefocus(const Platform::Core::Object& userData) override;
    void CloseAsync();

    bool ClosePending() const { return autoCloseSource != nullptr; }

    std::shared_ptr<Platform::UI::ParticleSystem> particle;
    // The trail module is the particle system's (trails()).
    std::shared_ptr<Platform::Tasks::CancellationTokenSource> autoCloseSource;

private:
    void follow(const Platform::Core::Object& position);
    void resetParticleEffect();
    void cancelClose();
    void enableTrial();
    void closeFromDelay();
    static Platform::Tasks::Task<> closeAfter(std::weak_ptr<UIClickEffect> weak,
                                              std::shared_ptr<Platform::Tasks::CancellationTokenSource> source,
                                              int milliseconds);
};

} // namespace HotfixFramework::Runtime
