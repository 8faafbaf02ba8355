// The effect that follows the player's finger: each frame while a finger touches the screen it
// opens or refocuses the effect form (UIClickEffect) at the touch; once no finger touches, the
// form is asked to close, which it does a second later unless a touch comes back first. Mouse
// input is no touch. Nothing creates it in code: a template or scene that carries it enables it.
#pragma once

#include "Main.Runtime/Singleton/SingletonMono.h"
#include "Platform/Engine/Input/Input.h"

#include <memory>

namespace Platform::Engine {
class GameObject;
}

namespace HotfixFramework::Runtime {

class UIClickEffect;

class ClickEffect : public Main::Runtime::SingletonMono<ClickEffect>
{
public:
    // How long a touch waits for the effect form to appear (ms of game time).
    static constexpr int kFormWaitMs = 2000;
    // The depth the touch is projected to in front of the UI camera.
    static constexpr float kTouchDepth = 100.0f;

    int effectSerialID = 0;
    std::shared_ptr<UIClickEffect> clickEffect;
    std::shared_ptr<Platform::Engine::GameObject> uiCamera;

    void Awake() override;
    // Our input always reports touches; there is no separate touch mode to switch.
    void OnEnable() override {}
    void OnDisable() override {}
    void Update() override;

    // At least one touch that has not ended.
    static bool isTouchScreen();
    // Opens or refocuses the effect at the touch and, across frames, takes the form's logic once
    // it is there (at most 2000 ms of game time).
    void UpdateClickEffect(const Platform::Engine::Touch& touch);
};

} // namespace HotfixFramework::Runtime
