// The interface of a keyboard shortcut handler, bound to one engine key code.
#pragma once

namespace HotfixGamePlay::Expression {

class IInputCommandResolver
{
public:
    virtual ~IInputCommandResolver() = default;
    // Runs on the main thread in the frame the key went down; longer work is started from here
    // and runs on by itself.
    virtual void Resolve(int code) = 0;
};

} // namespace HotfixGamePlay::Expression
