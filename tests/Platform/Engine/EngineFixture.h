// Test helpers for the engine: a fixture that starts every test on a fresh engine, and a component
// that writes each callback it receives into a shared journal.
#pragma once

#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/SceneManager.h"
#include "Platform/Engine/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace EngineTests {

// Every entry is "<id>.<callback>", or a free text written by a test.
inline std::vector<std::string> g_Journal;

inline void Note(std::string entry)
{
    g_Journal.push_back(std::move(entry));
}

class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::Engine::Engine::Shutdown();
        Platform::Engine::Engine::Start();
        g_Journal.clear();
    }
    void TearDown() override
    {
        Platform::Engine::Engine::Shutdown();
        g_Journal.clear();
    }

    // The journal entries starting with `prefix` (e.g. one recorder's id), in order.
    static std::vector<std::string> JournalOf(const std::string& prefix)
    {
        std::vector<std::string> out;
        for (const auto& e : g_Journal) {
            if (e.rfind(prefix, 0) == 0) {
                out.push_back(e);
            }
        }
        return out;
    }
};

// Records every callback; copyable, so objects carrying it can be instantiated.
class Recorder : public Platform::Engine::Component
{
public:
    explicit Recorder(std::string id = "R") : Id(std::move(id)) {}

    std::string Id;
    int Updates = 0;

    void Awake() override { Note(Id + ".Awake"); }
    void OnEnable() override { Note(Id + ".OnEnable"); }
    void Start() override { Note(Id + ".Start"); }
    void Update() override
    {
        ++Updates;
        Note(Id + ".Update");
    }
    void LateUpdate() override { Note(Id + ".LateUpdate"); }
    void OnDisable() override { Note(Id + ".OnDisable"); }
    void OnDestroy() override { Note(Id + ".OnDestroy"); }
    void OnApplicationFocus(bool focus) override { Note(Id + ".Focus(" + (focus ? "true" : "false") + ")"); }
    void OnApplicationPause(bool paused) override { Note(Id + ".Pause(" + (paused ? "true" : "false") + ")"); }
};

} // namespace EngineTests
