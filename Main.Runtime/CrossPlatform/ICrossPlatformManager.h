// A platform route of the native bridge: what the game asks of the host platform's own code.
#pragma once

namespace Main::Runtime {

class ICrossPlatformManager
{
public:
    virtual ~ICrossPlatformManager() = default;
    virtual void handelCamera() = 0;
};

// Phones: the camera request is only logged (switch off); the host side never answers it.
class CrossPlatformManagerAndroid final : public ICrossPlatformManager
{
public:
    void handelCamera() override;
};

// The iOS host's native "HandelCamera" exists only in an iOS build; here there is none to call.
class CrossPlatformManagerIOS final : public ICrossPlatformManager
{
public:
    void handelCamera() override {}
};

class CrossPlatformManagerPC final : public ICrossPlatformManager
{
public:
    void handelCamera() override {}
};

} // namespace Main::Runtime
