// The user data managers and their owner.
#include "HotfixBusiness/Data/DataManagerEntry.h"

#include "Main.Runtime/Log/Logger.h"

namespace HotfixBusiness::Data {

namespace {

// Runs the user data managers through the life of one component: Awake collects them, Start,
// Update and OnDestroy call their hooks in list order. The managers' hooks report through hook(),
// which writes a debug entry and then tells the optional observer. The observer is a local static,
// shared by the whole process.
DataManagerEntry::HookObserver& observer()
{
    static DataManagerEntry::HookObserver o;
    return o;
}

void hook(const char* text)
{
    Main::Runtime::Logger::Debug(text, false);
    DataManagerEntry::NotifyHook(text);
}

} // namespace

void DataLoginInfoManager::OnInit()
{
    hook("DataLoginInfoManager:OnInit");
}

void DataLoginInfoManager::OnLeave()
{
    hook("DataLoginInfoManager:OnLeave");
}

void DataLevelInfoManager::OnInit()
{
    hook("DataLevelInfoManager:OnInit");
}

void DataLevelInfoManager::OnLeave()
{
    hook("DataLevelInfoManager:OnLeave");
}

// Filled by the first call of LoginInfo or LevelInfo and then kept, outliving any single
// DataManagerEntry object.
DataLoginInfoManager* DataManagerEntry::_loginInfo = nullptr;
DataLevelInfoManager* DataManagerEntry::_levelInfo = nullptr;

DataLoginInfoManager* DataManagerEntry::LoginInfo()
{
    if (!_loginInfo) {
        _loginInfo = &DataLoginInfoManager::Instance();
    }
    return _loginInfo;
}

DataLevelInfoManager* DataManagerEntry::LevelInfo()
{
    if (!_levelInfo) {
        _levelInfo = &DataLevelInfoManager::Instance();
    }
    return _levelInfo;
}

void DataManagerEntry::SetHookObserver(HookObserver o)
{
    observer() = std::move(o);
}

void DataManagerEntry::NotifyHook(const std::string& text)
{
    // An empty std::function throws when called, so having no observer must be tested first.
    if (observer()) {
        observer()(text);
    }
}

void DataManagerEntry::Awake()
{
    SingletonMono<DataManagerEntry>::Awake();
    // The list must be filled here, before Start walks it. It borrows the singletons' addresses
    // and deletes nothing; login comes before level in every later pass.
    m_AllUserInfoManagers.push_back(LoginInfo());
    m_AllUserInfoManagers.push_back(LevelInfo());
}

void DataManagerEntry::Start()
{
    for (auto* manager : m_AllUserInfoManagers) {
        manager->OnInit();
    }
}

void DataManagerEntry::Update()
{
    for (auto* manager : m_AllUserInfoManagers) {
        manager->OnUpdate();
    }
}

void DataManagerEntry::OnDestroy()
{
    for (auto* manager : m_AllUserInfoManagers) {
        manager->OnLeave();
    }
    // The instance is held weakly: a destroyed one reads as none, so the next use makes a new one.
}

} // namespace HotfixBusiness::Data
