// The engine's graphics quality levels: 0 (lowest) to count - 1.
#pragma once

namespace Platform::Engine {

class QualitySettings
{
public:
    static int GetQualityLevel();
    // Clamped into range. applyExpensiveChanges is accepted for the callers' sake; levels here
    // change nothing that needs a reload.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static int LevelCount() { return 6; }
    // Frames per second the application aims at; -1 for none.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static void Reset();
};

} // namespace Platform::Engine
