// The user data: DataManagerEntry owns the list of user data managers and drives their hooks
// (OnInit in its first frame, OnUpdate every frame, OnLeave when its object is destroyed). The main
// menu creates it on entry and clears it on leave. The two managers hold nothing yet: their hooks
// only write debug entries.
#pragma once

#include "Main.Runtime/Singleton/Singleton.h"
#include "Main.Runtime/Singleton/SingletonMono.h"

#include <functional>
#include <string>
#include <vector>

namespace HotfixBusiness::Data {

class IUserInfoManager
{
public:
    virtual ~IUserInfoManager() = default;
    virtual void OnInit() = 0;
    virtual void OnLeave() = 0;
    virtual void OnUpdate() = 0;
};

class DataLoginInfoManager : public Main::Runtime::Singleton<DataLoginInfoManager>, public IUserInfoManager
{
public:
    void OnInit() override;
    void OnLeave() override;
    void OnUpdate() override {}

private:
    friend class Main::Runtime::Singleton<DataLoginInfoManager>;
    DataLoginInfoManager() = default;
};

class DataLevelInfoManager : public Main::Runtime::Singleton<DataLevelInfoManager>, public IUserInfoManager
{
public:
    void OnInit() override;
    void OnLeave() override;
    void OnUpdate() override {}

private:
    friend class Main::Runtime::Singleton<DataLevelInfoManager>;
    DataLevelInfoManager() = default;
};

class DataManagerEntry : public Main::Runtime::SingletonMono<DataManagerEntry>
{
public:
    static DataLoginInfoManager* LoginInfo();
    static DataLevelInfoManager* LevelInfo();

    const std::vector<IUserInfoManager*>& Managers() const { return m_AllUserInfoManagers; }

    // Every hook's debug text also goes to this observer (tests); null for none.
    using HookObserver = std::function<void(const std::string&)>;
    static void SetHookObserver(HookObserver observer);
    static void NotifyHook(const std::string& text);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static DataLoginInfoManager* _loginInfo;
    static DataLevelInfoManager* _levelInfo;
    std::vector<IUserInfoManager*> m_AllUserInfoManagers;
};

} // namespace HotfixBusiness::Data
