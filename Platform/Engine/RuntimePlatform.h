// The running platform's name, as the engine reports it ("Linux", "Android", ...). Features that
// exist on one platform only ask here. Tests force a name to walk another platform's road.
#pragma once

#include <string>

namespace Platform::Engine {

class RuntimePlatform
{
public:
    static constexpr const char* Android = "Android";

    // The forced name when one is set, else the platform this build runs on.
    static std::string Name();
    static bool IsAndroid() { return Name() == Android; }
    // An empty name goes back to the real platform.
    static void Force(std::string name);
};

} // namespace Platform::Engine
