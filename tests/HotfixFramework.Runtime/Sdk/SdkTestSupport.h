// Test support for the publisher services: a fresh engine, a holder object and the log captured.
#pragma once

#include "../../Platform/Framework/FrameworkTestSupport.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Tasks/Task.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SdkTests {

// Gives the service tests an engine that advances only when a test steps it, a holder object for
// components and a list of the messages logged meanwhile. SetUp prepares the base fixture first,
// then redirects the log, then creates the holder. Derived fixtures call this SetUp before adding
// components and drop their own pointers before this TearDown.
class SdkTest : public FrameworkTests::FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        m_PreviousSink =
            Platform::Core::Log::SetSink([this](const Platform::Core::LogEntry& e) { Logs.push_back(e.Message); });
        Holder = Platform::Engine::GameObject::Create("Publisher services");
    }
    void TearDown() override
    {
        Holder = nullptr;
        FrameworkTest::TearDown();
        // Restored last, so messages from the engine's teardown are still captured. The sink holds
        // this fixture's pointer and must not outlive it.
        Platform::Core::Log::SetSink(m_PreviousSink);
    }
    // Steps frames until the task is done, at most `frames`; true when it finished.
    template <typename T> bool StepUntilDone(const Platform::Tasks::Task<T>& task, int frames = 700)
    {
        // A finished task costs no frame. The default of 700 frames is over 11 s at 1/60 s each,
        // longer than the account check's time-out.
        for (int i = 0; i < frames && !task.IsCompleted(); ++i) {
            Platform::Engine::Engine::StepFrame();
        }
        return task.IsCompleted();
    }
    static void Step(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            Platform::Engine::Engine::StepFrame();
        }
    }
    bool Logged(const std::string& part) const
    {
        for (const auto& line : Logs) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<Platform::Engine::GameObject> Holder;
    std::vector<std::string> Logs;

private:
    Platform::Core::Log::Sink m_PreviousSink;
};

} // namespace SdkTests
