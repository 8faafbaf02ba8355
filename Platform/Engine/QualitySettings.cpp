// Graphics quality levels.
#include "Platform/Engine/QualitySettings.h"

#include <algorithm>

namespace Platform::Engine {

namespace {
// Keeps the quality level and target frame rate in file-wide variables that last until Reset
// restores these starting values.
int g_Level = 5;
int g_TargetFrameRate = 60;
} // namespace

int QualitySettings::GetQualityLevel()
{
    return g_Level;
}

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges)
{
    (void)applyExpensiveChanges;
    // With six levels the range is 0 to 5, so 9 becomes 5 and -2 becomes 0.
    g_Level = std::clamp(level, 0, LevelCount() - 1);
}

int QualitySettings::TargetFrameRate()
{
    return g_TargetFrameRate;
}

void QualitySettings::SetTargetFrameRate(int fps)
{
    g_TargetFrameRate = fps;
}

void QualitySettings::Reset()
{
    g_Level = 5;
    g_TargetFrameRate = 60;
}

} // namespace Platform::Engine
