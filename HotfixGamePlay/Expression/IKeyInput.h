// The keyboard as the shortcut bindings see it: which keys went down in the current frame, by
// engine key code. The engine's input backend provides the real one; HeadlessKeyInput is fed by
// scripts and tests.
#pragma once

namespace HotfixGamePlay::Expression {

class IKeyInput
{
public:
    virtual ~IKeyInput() = default;
    // Whether any key went down in this frame.
    virtual bool AnyKeyDown() const = 0;
    // Whether this key went down in this frame (held keys count only in the frame they went down).
    virtual bool GetKeyDown(int keyCode) const = 0;
};

} // namespace HotfixGamePlay::Expression
