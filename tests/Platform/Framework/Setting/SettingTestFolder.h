// A fresh folder under the system's temporary folder for one settings-store test, removed with
// everything in it when the test ends.
#pragma once

#include "Platform/Framework/Setting/SettingsDatabase.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

namespace Platform::Framework::Testing {

// Owns one uniquely named directory for its lifetime and opens databases on a fixed file name
// inside it, so a later Open finds what an earlier one saved. Copying is barred because two owners
// would delete the same directory.
class SettingTestFolder
{
public:
    SettingTestFolder()
    {
        static std::atomic<int> counter{0};
        std::random_device random;
        // The process id separates test processes running side by side, and the counter separates
        // folders within one process.
        m_Path = std::filesystem::temp_directory_path() / ("quorvale-settings-" + std::to_string(::getpid()) + "-" +
                                                           std::to_string(counter++) + "-" + std::to_string(random()));
        std::filesystem::create_directories(m_Path);
    }
    ~SettingTestFolder()
    {
        // With an error code passed in, a failed removal is ignored and does not throw out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    SettingTestFolder(const SettingTestFolder&) = delete;
    SettingTestFolder& operator=(const SettingTestFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    std::filesystem::path StoreFile() const { return m_Path / "settings.db"; }
    std::shared_ptr<SettingsDatabase> Open() const { return std::make_shared<SettingsDatabase>(StoreFile()); }

private:
    std::filesystem::path m_Path;
};

} // namespace Platform::Framework::Testing
