// A label that animates trailing dots after its text: " ", " .", " ..", " ..." in turn, one step
// every half second of game time.
#pragma once

#include "Platform/Engine/Component.h"

#include <memory>
#include <string>

namespace Platform::UI {
class Text;
}

namespace HotfixFramework::Runtime {

class WaitingText : public Platform::Engine::Component
{
public:
    static constexpr float updateInterval = 0.5f; // seconds of game time

    std::shared_ptr<Platform::UI::Text> widget;
    float updateStamp = 0.0f; // game time of the last step, seconds
    int updateIdx = 0;
    std::string originText;

    void Awake() override;
    void Update() override;
    void SetText(const std::string& value) { originText = value; }
};

} // namespace HotfixFramework::Runtime
