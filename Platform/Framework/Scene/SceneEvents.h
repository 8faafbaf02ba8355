// Framework events of scene loading and unloading.
#pragma once

#include "Platform/Framework/Event/GameEventArgs.h"

#include <string>

namespace Platform::Framework {

// Carries the outcome of a scene load or unload to event listeners, with Id giving the framework
// event id that tells the classes apart. The scene is named by its full asset name, and UserData
// hands back what the caller passed with the request.
class LoadSceneSuccessEventArgs : public GameEventArgs
{
public:
    static constexpr int EventId = FrameworkEventId::LoadSceneSuccess;
    int Id() const override { return EventId; }
    std::string SceneAssetName;
    // Includes the time the request waited in the scene component's queue.
    float Duration = 0.0f; // seconds
    Platform::Core::Object UserData;
};

class LoadSceneFailureEventArgs : public GameEventArgs
{
public:
    static constexpr int EventId = FrameworkEventId::LoadSceneFailure;
    int Id() const override { return EventId; }
    std::string SceneAssetName;
    // Starts with "Load scene failure: ", followed by the reason.
    std::string ErrorMessage;
    Platform::Core::Object UserData;
};

class UnloadSceneSuccessEventArgs : public GameEventArgs
{
public:
    static constexpr int EventId = FrameworkEventId::UnloadSceneSuccess;
    int Id() const override { return EventId; }
    std::string SceneAssetName;
    Platform::Core::Object UserData;
};

class UnloadSceneFailureEventArgs : public GameEventArgs
{
public:
    static constexpr int EventId = FrameworkEventId::UnloadSceneFailure;
    int Id() const override { return EventId; }
    std::string SceneAssetName;
    Platform::Core::Object UserData;
};

} // namespace Platform::Framework
