// Locating and reading table files.
#include "HotfixFramework.Runtime/Config/ConfigManager.h"

#include "Main.Runtime/Config/LubanConfigComponent.h"
#include "Main.Runtime/Log/Logger.h"
#include "Main.Runtime/Resource/ResourceComponentExtension.h"
#include "Main.Runtime/Settings/ZarnSettingsUtils.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Framework/Component/BaseComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace HotfixFramework::Runtime {

namespace {

std::string configFolderName()
{
    // Without global settings the built-in folder name applies, so paths can still be formed.
    auto g = Main::Runtime::ZarnSettingsUtils::GlobalSettings();
    return g ? g->ConfigFolderName() : "LubanConfig";
}

std::string configVersionFileName()
{
    auto g = Main::Runtime::ZarnSettingsUtils::GlobalSettings();
    return g ? g->ConfigVersionFileName() : "ConfigVersion.xml";
}

// The resource manager's folders, as the launcher's resource look-up gives them.
const Platform::Framework::ResourceManager* resources()
{
    auto component = Platform::Framework::FrameworkComponents::Get<Platform::Framework::ResourceComponent>();
    return component ? Main::Runtime::ResourceComponentExtension::GetResourceManager(*component) : nullptr;
}

std::filesystem::path readOnlyRoot()
{
    // An empty path is treated like a missing resource manager: both fall back to the platform's
    // own folder.
    if (auto r = resources(); r && !r->ReadOnlyPath().empty()) {
        return r->ReadOnlyPath();
    }
    return Platform::Core::AppPaths::ReadOnlyDataDir();
}

std::filesystem::path readWriteRoot()
{
    if (auto r = resources(); r && !r->ReadWritePath().empty()) {
        return r->ReadWritePath();
    }
    return Platform::Core::AppPaths::ReadWriteDataDir();
}

// The remote-path form of a local path, for the debug line.
std::string toUri(std::string path)
{
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    // A path that already has a scheme is returned with only its slashes changed.
    if (path.find("://") != std::string::npos) {
        return path;
    }
    std::string uri = "file:///" + path;
    if (uri.rfind("file:////", 0) == 0) {
        uri = "file:///" + uri.substr(9);
    }
    return uri;
}

Main::Runtime::ConfigInfoMap& editorConfigs()
{
    // Created on first use and shared by every ConfigLoader call in editor resource mode until
    // ResetEditorConfigs empties it.
    static Main::Runtime::ConfigInfoMap configs;
    return configs;
}

} // namespace

std::filesystem::path ConfigManager::StoredPath(const Main::Runtime::ConfigInfo& info)
{
    // For the name tbitem, hash ab12 and extension .bytes this gives tbitem.ab12.bytes in the
    // packaged folder, and tbitem.bytes in the read-write one. Only the hash gets a dot added
    // here, so Extension has to bring its own.
    if (info.IsLoadReadOnly) {
        return readOnlyRoot() / configFolderName() / "Datas" /
               (info.NameWithoutExtension + "." + info.HashCode + info.Extension);
    }
    return readWriteRoot() / configFolderName() / "Datas" / (info.NameWithoutExtension + info.Extension);
}

std::filesystem::path ConfigManager::EditorConfigFolder()
{
    // The folder lies beside the read-only root, not inside it; the ".." stays in the path
    // unresolved.
    return readOnlyRoot() / ".." / "LubanTools" / "GenerateDatas" / configFolderName();
}

void ConfigManager::ResetEditorConfigs()
{
    editorConfigs().clear();
}

std::shared_ptr<cfg::ConfigByteBuffer> ConfigManager::readTableFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ConfigLoadError("cannot read the table file " + path.string() + ": " + std::strerror(errno));
    }
    // Reads the whole file into memory; an empty file gives an empty buffer, not an error. The
    // extra parentheses keep the line from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw ConfigLoadError("cannot read the table file " + path.string());
    }
    return std::make_shared<cfg::ConfigByteBuffer>(std::move(bytes), path.string());
}

// Takes the name by value, so the coroutine owns its copy. It picks the path by resource mode,
// then hands it to readTableFile; anything thrown on the way reaches the caller through the task.
Platform::Tasks::Task<std::shared_ptr<cfg::ConfigByteBuffer>> ConfigManager::ConfigLoader(std::string file)
{
    // Both version lists are searched by full file name, so tbitem is looked up as tbitem.bytes.
    const std::string name = file + ".bytes";
    auto base = Platform::Framework::FrameworkComponents::Get<Platform::Framework::BaseComponent>();
    std::filesystem::path path;
    // A missing base component counts as normal mode, which relies on LubanConfigComponent's
    // version list.
    if (!base || !base->EditorResourceMode()) {
        auto luban = Platform::Framework::FrameworkComponents::Get<Main::Runtime::LubanConfigComponent>();
        if (!luban) {
            throw ConfigLoadError(name + ": the configuration version list is not available");
        }
        auto info = luban->FindConfigInfoByName(name);
        if (!info) {
            // Not logged: the caller's failure says it.
            throw ConfigLoadError(name + ": not in the configuration version list");
        }
        path = StoredPath(*info);
        Main::Runtime::Logger::Debug<ConfigManager>("fileLoadPath:" + toUri(path.string()), false);
    } else {
        auto& configs = editorConfigs();
        const auto folder = EditorConfigFolder();
        // The version file is parsed on the first request and reused afterwards. If the parse
        // throws, the map is not assigned, so the next request tries again.
        if (configs.empty()) {
            try {
                std::ifstream in(folder / configVersionFileName(), std::ios::binary);
                if (!in) {
                    throw std::runtime_error("cannot read " + (folder / configVersionFileName()).string());
                }
                std::stringstream text;
                text << in.rdbuf();
                std::string version;
                configs = Main::Runtime::FileUtils::AnalyConfigXml(text.str(), version,
                                                                   (folder / configVersionFileName()).string());
            } catch (const std::exception& e) {
                // Every failure to read or parse the version file is turned into ConfigLoadError,
                // with the original reason at the end of the message.
                throw ConfigLoadError(
                    std::string(
                        "请先执行菜单[ZarnTools/IOControls/Generate/GenerateConfig]生成Config表版本文件！,error: ") +
                    e.what());
            }
        }
        auto it = configs.find(name);
        // In this mode an unlisted name is logged and yields a null buffer, whereas the branch
        // above throws.
        if (it == configs.end()) {
            // The message names the file that was looked for.
            Main::Runtime::Logger::Error("filepath:" + (folder / "Datas" / name).string() + " not exists", false);
            co_return nullptr;
        }
        // Generated files always carry the hash in their name, so IsLoadReadOnly plays no part
        // here.
        path = folder / "Datas" / (file + "." + it->second.HashCode + it->second.Extension);
    }
    co_return readTableFile(path);
}

Platform::Tasks::Task<std::shared_ptr<cfg::Tables>> ConfigManager::LoadBasicConfigAsync()
{
    // Each call fills a fresh container, so a load that fails midway leaves the tables the caller
    // already holds untouched. The container gets ConfigLoader as a function and requests its
    // files through it.
    auto tables = std::make_shared<cfg::Tables>();
    co_await tables->LoadBasicConfigAsync(&ConfigManager::ConfigLoader);
    co_return tables;
}

} // namespace HotfixFramework::Runtime
