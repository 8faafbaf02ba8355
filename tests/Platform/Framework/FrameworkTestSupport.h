// Test support for framework components: a fresh engine per test and a temporary folder.
#pragma once

#include "Platform/Core/AppPaths.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Framework/Component/FrameworkComponent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace FrameworkTests {

class FrameworkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::Engine::Engine::Shutdown();
        Platform::Framework::FrameworkComponents::Clear();
        Platform::Engine::Engine::Start();
        m_Dir = std::filesystem::temp_directory_path() / ("quorvale-fw-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(m_Dir);
        // The player's data folder of every test is its own: the settings store opens there.
        Platform::Core::AppPaths::SetReadWriteDataDir(m_Dir / "data");
    }
    void TearDown() override
    {
        Platform::Engine::Engine::Shutdown();
        Platform::Framework::FrameworkComponents::Clear();
        std::error_code ec;
        std::filesystem::remove_all(m_Dir, ec);
    }
    const std::filesystem::path& Dir() const { return m_Dir; }
    void Write(const std::filesystem::path& relative, const std::string& text) const
    {
        std::filesystem::create_directories((m_Dir / relative).parent_path());
        std::ofstream(m_Dir / relative, std::ios::binary) << text;
    }

private:
    std::filesystem::path m_Dir;
};

} // namespace FrameworkTests
