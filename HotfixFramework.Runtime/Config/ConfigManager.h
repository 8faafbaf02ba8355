// Turns a table's file name into the bytes of its file: the configuration version list in use
// says whether the packaged copy (stored under its name with the hash code) or the downloaded
// copy in the read-write folder (plain name) is current.
#pragma once

#include "HotfixCommon/Config/ConfigByteBuffer.h"
#include "HotfixCommon/Config/Tables.h"
#include "Main.Runtime/Config/ConfigInfo.h"
#include "Main.Runtime/Utils/FileUtils.h"
#include "Platform/Engine/Component.h"
#include "Platform/Tasks/Task.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace HotfixFramework::Runtime {

// A table file that cannot be had: not in the version list, unreadable, missing.
class ConfigLoadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class ConfigManager : public Platform::Engine::Component
{
public:
    // Yields a new container holding the basic group.
    Platform::Tasks::Task<std::shared_ptr<cfg::Tables>> LoadBasicConfigAsync();

    // The buffer over the table file `file` ("tbitem"); fails with ConfigLoadError.
    static Platform::Tasks::Task<std::shared_ptr<cfg::ConfigByteBuffer>> ConfigLoader(std::string file);

    // Where the file of `info` lies: the packaged folder and the hashed name, or the read-write
    // folder and the plain name.
    static std::filesystem::path StoredPath(const Main::Runtime::ConfigInfo& info);
    // The editor resource mode's folder of generated tables.
    static std::filesystem::path EditorConfigFolder();
    // Forgets the editor mode's version list (tests).
    static void ResetEditorConfigs();

private:
    static std::shared_ptr<cfg::ConfigByteBuffer> readTableFile(const std::filesystem::path& path);
};

} // namespace HotfixFramework::Runtime
