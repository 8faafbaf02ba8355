// Framework events: an id and typed arguments. Each event kind is a class with its own id.
#pragma once

#include "Platform/Core/Object.h"

#include <cstdint>

namespace Platform::Framework {

class GameEventArgs : public Platform::Core::RefObject
{
public:
    virtual int Id() const = 0;
};

// The ids of the framework's own events. Launcher-side and game-side event kinds add theirs
// from 1000 up.
namespace FrameworkEventId {
inline constexpr int OpenUIFormSuccess = 1;
inline constexpr int OpenUIFormFailure = 2;
inline constexpr int ShowEntitySuccess = 3;
inline constexpr int ShowEntityFailure = 4;
inline constexpr int LoadSceneSuccess = 5;
inline constexpr int LoadSceneFailure = 6;
inline constexpr int UnloadSceneSuccess = 7;
inline constexpr int UnloadSceneFailure = 8;
inline constexpr int WebRequestSuccess = 9;
inline constexpr int WebRequestFailure = 10;
inline constexpr int DownloadStart = 11;
inline constexpr int DownloadUpdate = 12;
inline constexpr int DownloadSuccess = 13;
inline constexpr int DownloadFailure = 14;
inline constexpr int ResourceUpdateStart = 15;
inline constexpr int ResourceUpdateChanged = 16;
inline constexpr int ResourceUpdateSuccess = 17;
inline constexpr int ResourceUpdateFailure = 18;
inline constexpr int ResourceUpdateAllComplete = 19;
inline constexpr int FirstUserEvent = 1000;
} // namespace FrameworkEventId

} // namespace Platform::Framework
