// Framework events of downloads. Lengths are bytes of the file so far (a resumed download
// counts the part it already had).
#pragma once

#include "Platform/Framework/Event/GameEventArgs.h"

#include <cstdint>
#include <string>

namespace Platform::Framework {

// Four argument types share the serial id, path, address and user data, so a listener can match a
// start, its updates and its ending by SerialId. The static EventId names an event without needing
// an object, and the virtual Id() gives the same number through a base pointer.
class DownloadStartEventArgs : public GameEventArgs
{
public:
    static constexpr int EventId = FrameworkEventId::DownloadStart;
    int Id() const override { return EventId; }
    int SerialId = 0;
    std::string DownloadPath;
    std::string DownloadUri;
    int64_t CurrentLength = 0;
    Platform::Core::Object UserData;
};

class DownloadUpdateEventArgs : public GameEventArgs
{
public:
    static constexpr int EventId = FrameworkEventId::DownloadUpdate;
    int Id() const override { return EventId; }
    int SerialId = 0;
    std::string DownloadPath;
    std::string DownloadUri;
    // A running total, not the bytes since the last event: updates of 300 and then 500 mean 200
    // new bytes.
    int64_t CurrentLength = 0;
    Platform::Core::Object UserData;
};

class DownloadSuccessEventArgs : public GameEventArgs
{
public:
    static constexpr int EventId = FrameworkEventId::DownloadSuccess;
    int Id() const override { return EventId; }
    int SerialId = 0;
    std::string DownloadPath;
    std::string DownloadUri;
    int64_t CurrentLength = 0;
    Platform::Core::Object UserData;
};

class DownloadFailureEventArgs : public GameEventArgs
{
public:
    static constexpr int EventId = FrameworkEventId::DownloadFailure;
    int Id() const override { return EventId; }
    int SerialId = 0;
    std::string DownloadPath;
    std::string DownloadUri;
    // Stands where the other three types carry CurrentLength, so a failure does not tell how far
    // the file got.
    std::string ErrorMessage;
    Platform::Core::Object UserData;
};

} // namespace Platform::Framework
