// What the file-download services hand their callers: the outcome of a size query and the
// progress, completion or failure of a download group. Both are reference-pooled and valid only
// for the duration of the callback.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Framework/Pool/ReferencePool.h"

#include <cstdint>
#include <functional>
#include <string>

namespace HotfixFramework::Runtime {

class FileSizeArgs : public Platform::Framework::IReference
{
public:
    int SerialId = 0;
    // The summed size in bytes.
    int64_t CurrentLength = 0;
    // Empty on success.
    std::string ErrorMessage;
    Platform::Core::Object UserData;

    void Clear() override
    {
        SerialId = 0;
        CurrentLength = 0;
        ErrorMessage.clear();
        UserData = {};
    }
};

class FileDownloadArgs : public Platform::Framework::IReference
{
public:
    // The framework download that caused the report (0 when none had started).
    int SerialId = 0;
    // The group's size in bytes, from its size query.
    int64_t TotalLength = 0;
    // Bytes so far: the summed progress for an update, the finished files' bytes otherwise.
    int64_t CurrentLength = 0;
    std::string ErrorMessage;
    Platform::Core::Object UserData;

    void Clear() override
    {
        SerialId = 0;
        TotalLength = 0;
        CurrentLength = 0;
        ErrorMessage.clear();
        UserData = {};
    }
};

using OnFilesSizeCallback = std::function<void(const FileSizeArgs&)>;
using OnFileDownloadEvent = std::function<void(const FileDownloadArgs&)>;

} // namespace HotfixFramework::Runtime
