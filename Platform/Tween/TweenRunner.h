// TweenRunner: steps every active tween once per frame, in the Update stage. It lives on a
// hidden object ("[Tween]", kept across scene loads) made with the first tween since the engine
// started; the engine's shutdown takes it and its tweens away.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Tween/Tweener.h"

#include <memory>
#include <vector>

namespace Platform::Tween {

class TweenRunner : public Platform::Engine::Component
{
public:
    TweenRunner() = default;
    TweenRunner(const TweenRunner&) = delete;

    static TweenRunner& Ensure();
    static TweenRunner* Current();

    void Add(std::shared_ptr<Tweener> tween);
    // Every tween held, those that start next frame included.
    std::vector<std::shared_ptr<Tweener>> tweens() const;

    void Update() override;
    void OnDestroy() override;

private:
    std::vector<std::shared_ptr<Tweener>> m_Tweens;
    std::vector<std::shared_ptr<Tweener>> m_Added;
    bool m_Stepping = false;
};

} // namespace Platform::Tween
