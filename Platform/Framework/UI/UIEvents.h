// Framework events of opening forms.
#pragma once

#include "Platform/Framework/Event/GameEventArgs.h"

#include <memory>
#include <string>

namespace Platform::Framework {

class UIForm;

class OpenUIFormSuccessEventArgs : public GameEventArgs
{
public:
    static constexpr int EventId = FrameworkEventId::OpenUIFormSuccess;
    int Id() const override { return EventId; }
    int SerialId = 0;
    std::string UIFormAssetName;
    std::shared_ptr<UIForm> Form;
    float Duration = 0.0f; // seconds from the open request
    Platform::Core::Object UserData;
};

class OpenUIFormFailureEventArgs : public GameEventArgs
{
public:
    static constexpr int EventId = FrameworkEventId::OpenUIFormFailure;
    int Id() const override { return EventId; }
    int SerialId = 0;
    std::string UIFormAssetName;
    std::string UIGroupName;
    bool PauseCoveredUIForm = false;
    std::string ErrorMessage;
    Platform::Core::Object UserData;
};

} // namespace Platform::Framework
