// A routine that runs across frames for the UI (fades, smoothed values): its step runs once when
// it starts and then once at the end of every frame (after drawing) until the step reports that
// it is done, the routine is stopped, or the object that owns it is destroyed. It is what the
// forms keep as their fade handles.
#pragma once

#include "Platform/Engine/CallbackList.h"
#include "Platform/Engine/GameObject.h"

#include <functional>
#include <memory>

namespace Main::Runtime {

class UIRoutine : public std::enable_shared_from_this<UIRoutine>
{
public:
    // Returns true to run again at the end of the frame, false when done.
    using Step = std::function<bool()>;

    // Runs the first step at once. A routine whose first step finishes is never scheduled. With
    // an owner, the routine ends without a further step once that object is destroyed.
    static std::shared_ptr<UIRoutine> Start(Step step, std::weak_ptr<Platform::Engine::GameObject> owner = {});

    UIRoutine(const UIRoutine&) = delete;
    UIRoutine& operator=(const UIRoutine&) = delete;
    ~UIRoutine();

    // Ends the routine without another step; harmless when it already ended.
    void Stop();
    bool IsRunning() const { return m_Running; }

    // Where the end-of-frame step sits among the frame's late hooks: after everything else.
    static constexpr int kEndOfFrameOrder = 1'000'000;

private:
    struct Key
    {
    };

public:
    UIRoutine(Key, Step step, std::weak_ptr<Platform::Engine::GameObject> owner, bool hasOwner);

private:
    void onEndOfFrame();

    Step m_Step;
    std::weak_ptr<Platform::Engine::GameObject> m_Owner;
    bool m_HasOwner = false;
    bool m_Running = false;
    Platform::Engine::CallbackId m_Hook = 0;
};

} // namespace Main::Runtime
