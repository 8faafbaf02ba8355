// Test support for forms: a fresh engine and framework per test, the launcher's form helper and
// the system's UI groups, form templates written into a temporary installation folder, and the
// fade clock back at its default.
#pragma once

#include "HotfixCommon/Constant/ConstantUI.h"
#include "Main.Runtime/Assembly.h"
#include "Main.Runtime/UI/UIExtension.h"
#include "Main.Runtime/UI/ZarnUIFormHelper.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Core/TypeRegistry.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/FrameworkRoot.h"
#include "Platform/Framework/UI/UIComponent.h"
#include "Platform/UI/UIComponentTypes.h"
#include "Platform/UI/UIDrawContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <vector>

namespace FormTests {

// The horizontal middle (screen pixels) of the shown ones among `parts`, as they are laid out now;
// none when none is shown.
inline std::optional<float> MiddleOfShown(const std::vector<std::shared_ptr<Platform::Engine::Component>>& parts)
{
    std::optional<float> left, right;
    for (const auto& part : parts) {
        auto object = part ? part->gameObject() : nullptr;
        auto rect = object ? std::dynamic_pointer_cast<Platform::Engine::RectTransform>(object->transform()) : nullptr;
        if (!rect || !object->activeInHierarchy()) {
            continue;
        }
        const auto r = Platform::UI::WorldRectOf(*rect);
        left = std::min(left.value_or(r.x), r.x);
        right = std::max(right.value_or(r.xMax()), r.xMax());
    }
    if (!left) {
        return std::nullopt;
    }
    return (*left + *right) / 2;
}

class FormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::Engine::Engine::Shutdown();
        Platform::Framework::FrameworkComponents::Clear();
        Platform::Engine::Engine::Start();
        m_Dir = std::filesystem::temp_directory_path() / ("quorvale-forms-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(m_Dir / "share");
        Platform::Core::AppPaths::SetReadWriteDataDir(m_Dir / "data");
        Platform::Core::TypeRegistry::Instance().Load(Main::Runtime::GetAssembly());
        Platform::Framework::FrameworkRoot::RegisterComponentTypes();
        Platform::UI::UIComponentTypes::Register();
        Main::Runtime::UIExtension::SetFadeClock(nullptr);
    }
    // After the test's own component registrations: the framework, the helper and the groups.
    void StartFramework()
    {
        Platform::Framework::FrameworkRoot::Create();
        Platform::Framework::FrameworkComponents::Get<Platform::Framework::ResourceComponent>()
            ->Manager()
            .SetReadOnlyPath(m_Dir / "share");
        UI = Platform::Framework::FrameworkComponents::Get<Platform::Framework::UIComponent>();
        ASSERT_TRUE(UI);
        auto helper = Platform::Framework::FrameworkHelper::Create<Platform::Framework::UIFormHelperBase>(
            Main::Runtime::ZarnUIFormHelper::kTypeName);
        ASSERT_TRUE(helper);
        UI->SetUIFormHelper(helper);
        for (const auto& [group, depth] : HotfixCommon::ConstantUI::UIGroups()) {
            ASSERT_TRUE(
                Main::Runtime::UIExtension::AddUIGroup(*UI, HotfixCommon::ConstantUI::GroupName(group), depth, false));
        }
    }
    void TearDown() override
    {
        Main::Runtime::UIExtension::SetFadeClock(nullptr);
        Platform::Engine::Engine::Shutdown();
        Platform::Framework::FrameworkComponents::Clear();
        std::error_code ec;
        std::filesystem::remove_all(m_Dir, ec);
    }
    // Writes an installation file (relative to share/).
    void WriteAsset(const std::filesystem::path& relative, const std::string& text) const
    {
        std::filesystem::create_directories((m_Dir / "share" / relative).parent_path());
        std::ofstream(m_Dir / "share" / relative, std::ios::binary) << text;
    }
    const std::filesystem::path& Dir() const { return m_Dir; }

    // A silent 16-bit mono WAV of `seconds` (the silent sound backend reads its length).
    static std::string SilentWav(double seconds)
    {
        const uint32_t dataBytes = static_cast<uint32_t>(seconds * 44100) * 2;
        std::string wav = "RIFF";
        auto put32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) {
                wav.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
            }
        };
        auto put16 = [&](uint16_t v) {
            wav.push_back(static_cast<char>(v & 0xFF));
            wav.push_back(static_cast<char>(v >> 8));
        };
        put32(36 + dataBytes);
        wav += "WAVEfmt ";
        put32(16);
        put16(1);
        put16(1);
        put32(44100);
        put32(88200);
        put16(2);
        put16(16);
        wav += "data";
        put32(dataBytes);
        wav.append(dataBytes, '\0');
        return wav;
    }

    std::shared_ptr<Platform::Framework::UIComponent> UI;

private:
    std::filesystem::path m_Dir;
};

} // namespace FormTests
