// Framework events of showing entities.
#pragma once

#include "Platform/Framework/Event/GameEventArgs.h"

#include <memory>
#include <string>

namespace Platform::Framework {

// Two event types report how a show request ended: success hands over the entity, failure carries
// the names and the error message. Handlers tell them apart by event id.
class Entity;

class ShowEntitySuccessEventArgs : public GameEventArgs
{
public:
    // Static, so a handler can subscribe without an instance; Id() returns the same value, which
    // is what EventPool looks handlers up by.
    static constexpr int EventId = FrameworkEventId::ShowEntitySuccess;
    int Id() const override { return EventId; }
    int EntityId = 0;
    std::string EntityLogicTypeName;
    // Shared ownership keeps the entity object in memory while the event waits in the queue.
    std::shared_ptr<Entity> ShownEntity;
    float Duration = 0.0f; // seconds from the show request
    Platform::Core::Object UserData;
};

class ShowEntityFailureEventArgs : public GameEventArgs
{
public:
    static constexpr int EventId = FrameworkEventId::ShowEntityFailure;
    int Id() const override { return EventId; }
    int EntityId = 0;
    std::string EntityLogicTypeName;
    std::string EntityAssetName;
    std::string EntityGroupName;
    std::string ErrorMessage;
    Platform::Core::Object UserData;
};

} // namespace Platform::Framework
