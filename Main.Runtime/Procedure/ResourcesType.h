// The kinds the version check and the resource update deal with, and each kind's state in them.
// The in-game asset check uses the same records.
#pragma once

#include <cstdint>

namespace Main::Runtime::Procedure {

enum class ResourcesType
{
    None = 0,
    Resources = 1,
    Config = 2,
    Assemblies = 3,
};

// One kind's state during the version check.
struct CheckVersionInfo
{
    Procedure::ResourcesType ResourcesType = Procedure::ResourcesType::None;
    // Failed downloads of its list so far.
    int32_t DownLoadCount = 0;
    // The kind is known to be current.
    bool LatestComplete = false;
    // The success of its list's download has been taken.
    bool UpdateVersionFlag = false;
};

// One kind's state during the resource update.
struct UpdateResourceInfo
{
    Procedure::ResourcesType ResourcesType = Procedure::ResourcesType::None;
    bool CheckComplete = false;
    bool UpdateComplete = false;
    bool NeedUpdate = false;
    int32_t UpdateCount = 0;
    int64_t UpdateLength = 0;
};

// What happened to one file being fetched.
enum class UpdateStateType
{
    Start = 0,
    Change = 1,
    Success = 2,
    Failure = 3,
};

} // namespace Main::Runtime::Procedure
