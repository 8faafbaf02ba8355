// Lines asked for while debugging (the launcher logger's DrawLine and DrawRay), in world units.
// Each line lasts the frame it was asked in: asking in a later frame starts that frame's list.
// Nothing draws them yet (the world view that would project them comes with the world scene), so
// a headless run and a windowed one alike keep them for the frame and show nothing.
#pragma once

#include "Platform/Engine/Geometry.h"
#include "Platform/Engine/Render/Color.h"
#include "Platform/Engine/Time.h"

#include <cstdint>
#include <vector>

namespace Platform::Engine {

class DebugLines
{
public:
    struct Line
    {
        Vector3 Start;
        Vector3 End;
        Color LineColor;
    };

    static void DrawLine(Vector3 start, Vector3 end, Color color) { current().Lines.push_back({start, end, color}); }
    // From `start` along `direction` (its length is the ray's).
    static void DrawRay(Vector3 start, Vector3 direction, Color color) { DrawLine(start, start + direction, color); }
    // This frame's lines, in the order asked.
    static std::vector<Line> Lines() { return current().Lines; }

private:
    struct FrameLines
    {
        int64_t Frame = -1;
        std::vector<Line> Lines;
    };
    static FrameLines& current()
    {
        static FrameLines lines;
        if (lines.Frame != Time::frameCount()) {
            lines.Frame = Time::frameCount();
            lines.Lines.clear();
        }
        return lines;
    }
};

} // namespace Platform::Engine
