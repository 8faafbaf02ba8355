// Asset look-up and asynchronous loads.
#include "Platform/Framework/Resource/ResourceManager.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/RefObject.h"
#include "Platform/Framework/Resource/AssetPath.h"
#include "Platform/Framework/Resource/FileCrc32.h"
#include "Platform/Framework/Template/ObjectTemplate.h"
#include "Platform/Tasks/DispatchScope.h"
#include "Platform/Tasks/ThreadPool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace Platform::Framework {

namespace {

// Serves asset loads from the read-write or read-only folder. LoadAsset queues a request; a later
// Update hands it to complete, which takes the asset from m_Loaded or finds its file, runs the
// loader of the requested type and reports through the callbacks. PreloadTemplates lets the thread
// pool parse templates ahead, and parsedTemplate collects the results when a load needs them.
// m_Loaded keeps assets by name, while m_ParsedTemplates keeps parses that are reused as long as
// the file's path, size and time match. Worker threads touch the jobs, not the manager's maps,
// which have no lock.
std::vector<uint8_t> readBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot open " + file.string());
    }
    // In blocks: a byte at a time through the stream's iterators costs more than the parse.
    std::vector<uint8_t> bytes;
    char block[64 * 1024];
    // The last, short block makes read fail but still has a count, hence the second test. A file
    // of 150000 bytes comes as 65536, 65536 and 18928; the next read gets 0 and ends the loop.
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        bytes.insert(bytes.end(), block, block + in.gcount());
    }
    if (in.bad()) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return bytes;
}

std::shared_ptr<ObjectTemplate> readTemplate(const std::string& name, const std::filesystem::path& file,
                                             const ComponentFactory& factory)
{
    auto bytes = readBytes(file);
    return ObjectTemplate::Parse(name, std::string(bytes.begin(), bytes.end()), file.string(), factory);
}

} // namespace

// One template read ahead. Whoever starts it first (a worker, or the main thread when a load needs
// it before any worker took it) runs it; the other waits for it or leaves it.
struct ResourceManager::TemplateJob
{
    // Moves one way, from Queued to Running to Done. Claim makes the first step and Run the
    // second.
    enum State
    {
        Queued,
        Running,
        Done,
    };
    std::string Name;
    std::filesystem::path File;
    // Taken before the file is read, so a change during or after the read shows up as a different
    // stamp in parsedTemplate.
    FileStamp Stamp;
    // The component types known when the job was made: the worker reads no state of the main
    // thread. Types are only ever added, so a template it accepts the live registry accepts too.
    std::shared_ptr<const ComponentFactory> Factory;
    std::atomic<int> Progress{Queued};
    std::mutex Mutex;
    std::condition_variable Finished;
    // Null when it could not be read: the load then reads it itself and reports what is wrong.
    std::shared_ptr<ObjectTemplate> Result;

    // Call it only after Claim has returned true; otherwise two threads could parse the same job.
    // It parses without the mutex and locks just to publish the result.
    void Run()
    {
        std::shared_ptr<ObjectTemplate> result;
        try {
            result = readTemplate(Name, File, *Factory);
        } catch (const std::exception&) {
            // Reported by the load that reads it again on the main thread.
        }
        std::lock_guard lock(Mutex);
        Result = std::move(result);
        // Set under the mutex: otherwise a waiter could test Progress, miss this notification and
        // then sleep for good.
        Progress = Done;
        Finished.notify_all();
    }
    // The exchange succeeds for one caller alone, the one that finds Queued; a later caller finds
    // Running or Done and gets false.
    bool Claim()
    {
        int queued = Queued;
        return Progress.compare_exchange_strong(queued, Running);
    }
    // Returns the parse, or null if it failed. A job no worker has taken runs here on the calling
    // thread, so a load does not wait behind other work in the pool's queue.
    std::shared_ptr<ObjectTemplate> Wait()
    {
        if (Claim()) {
            Run();
        }
        std::unique_lock lock(Mutex);
        Finished.wait(lock, [this] { return Progress == Done; });
        return Result;
    }
};

const char* LoadResourceStatusName(LoadResourceStatus status)
{
    switch (status) {
    case LoadResourceStatus::Success:
        return "Success";
    case LoadResourceStatus::NotExist:
        return "NotExist";
    case LoadResourceStatus::NotReady:
        return "NotReady";
    case LoadResourceStatus::DependencyError:
        return "DependencyError";
    case LoadResourceStatus::TypeError:
        return "TypeError";
    case LoadResourceStatus::AssetError:
        return "AssetError";
    }
    return "?";
}

ResourceManager::ResourceManager()
{
    RegisterLoader<TextAsset>([](const std::string& name, const std::filesystem::path& file) {
        auto bytes = readBytes(file);
        return std::make_shared<TextAsset>(name, std::string(bytes.begin(), bytes.end()));
    });
    RegisterLoader<BytesAsset>([](const std::string& name, const std::filesystem::path& file) {
        return std::make_shared<BytesAsset>(name, readBytes(file));
    });
    RegisterLoader<ObjectTemplate>([](const std::string& name, const std::filesystem::path& file) {
        return readTemplate(name, file, ComponentFactory::Instance());
    });
}

std::optional<ResourceManager::FileStamp> ResourceManager::stampOf(const std::filesystem::path& file)
{
    std::error_code ec;
    FileStamp stamp;
    stamp.Size = std::filesystem::file_size(file, ec);
    if (ec) {
        return std::nullopt;
    }
    stamp.Time = std::filesystem::last_write_time(file, ec);
    if (ec) {
        return std::nullopt;
    }
    return stamp;
}

// Starts background parses for templates that are not yet loaded, parsed or queued. A name without
// a readable file is passed over silently; the load that asks for it reports the failure.
void ResourceManager::PreloadTemplates(const std::vector<std::string>& assetNames)
{
    if (!m_OwnTemplateLoader) {
        return;
    }
    std::shared_ptr<const ComponentFactory> factory;
    for (const auto& name : assetNames) {
        // The job test also covers a name listed twice in one call: the second finds the first
        // one's job.
        if (m_Loaded.count(name) != 0 || m_ParsedTemplates.count(name) != 0 || m_TemplateJobs.count(name) != 0) {
            continue;
        }
        auto file = FindAssetFile(name);
        auto stamp = file.empty() ? std::nullopt : stampOf(file);
        if (!stamp) {
            continue;
        }
        // Copied once, at the first name that needs a job, and shared by all jobs of this call. A
        // call with nothing to read copies nothing.
        if (!factory) {
            factory = std::make_shared<const ComponentFactory>(ComponentFactory::Instance());
        }
        auto job = std::make_shared<TemplateJob>();
        job->Name = name;
        job->File = std::move(file);
        job->Stamp = *stamp;
        job->Factory = factory;
        m_TemplateJobs.emplace(name, job);
        // The lambda shares ownership of the job, so the job stays valid after parsedTemplate,
        // RegisterLoader or Shutdown drops it from the map. If a load has claimed it meanwhile,
        // the worker leaves it alone.
        Platform::Tasks::ThreadPool::Instance().Post([job] {
            if (job->Claim()) {
                job->Run();
            }
        });
    }
}

// Returns a parse that still matches the file, or null, upon which the caller reads the file
// itself. It can block while a worker finishes the job.
std::shared_ptr<Asset> ResourceManager::parsedTemplate(const std::string& name, const std::filesystem::path& file)
{
    if (auto jobIt = m_TemplateJobs.find(name); jobIt != m_TemplateJobs.end()) {
        auto job = jobIt->second;
        // A job is used up by the first load that asks, even if it failed, so a later load is not
        // held to an old failure.
        m_TemplateJobs.erase(jobIt);
        // The look-up may give another file than at preload time, for example after the listed
        // files changed; the result is then dropped.
        if (auto result = job->Wait(); result && job->File == file) {
            m_ParsedTemplates[name] = ParsedTemplate{job->File, job->Stamp, std::move(result)};
        }
    }
    auto it = m_ParsedTemplates.find(name);
    if (it == m_ParsedTemplates.end()) {
        return nullptr;
    }
    // A file that can no longer be stamped gives no value, which differs from any stored stamp, so
    // its entry goes too.
    if (it->second.File != file || stampOf(file) != it->second.Stamp) {
        m_ParsedTemplates.erase(it);
        return nullptr;
    }
    return it->second.Template;
}

void ResourceManager::RegisterLoader(std::type_index type, Loader loader)
{
    // The first loader registered for ObjectTemplate turns reading ahead on, and a replacement
    // turns it off. Parses made so far are dropped with it, as the new loader might give another
    // result.
    if (type == std::type_index(typeid(ObjectTemplate))) {
        // Templates read another way are not read ahead or kept by this manager.
        m_OwnTemplateLoader = m_Loaders.count(type) == 0;
        m_ParsedTemplates.clear();
        m_TemplateJobs.clear();
    }
    m_Loaders[type] = std::move(loader);
}

void ResourceManager::SetReadWriteFiles(std::optional<ListedFiles> files)
{
    m_ReadWriteFiles = std::move(files);
    // The cached verdicts were reached against the previous list's length and CRC-32, so they must
    // not outlive it.
    m_CopyChecks.clear();
}

// Checks from cheap to costly: the length first, then the cached verdict, and the CRC-32 of the
// whole file only when the size or time differs from the cached check. Any file system error
// counts as not listed.
bool ResourceManager::isListedCopy(const std::filesystem::path& file, const ListedFile& listed) const
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || static_cast<int64_t>(size) != listed.Length) {
        return false;
    }
    const auto time = std::filesystem::last_write_time(file, ec);
    if (ec) {
        return false;
    }
    auto& check = m_CopyChecks[file.string()];
    if (check.Size != size || check.Time != time) {
        auto got = FileCrc32(file);
        check = CopyCheck{size, time, got && got->Length == listed.Length && got->Crc32 == listed.Crc32};
    }
    return check.Listed;
}

// Looks in the read-write folder first, then in the read-only one, and returns an empty path when
// neither has the file. A listed copy that fails its check falls through to the read-only folder.
// The first look-up of a copy can be slow, since isListedCopy reads it whole.
std::filesystem::path ResourceManager::FindAssetFile(const std::string& assetName) const
{
    auto relative = AssetPath::ToRelativeFile(assetName);
    if (!relative) {
        return {};
    }
    std::error_code ec;
    // A downloaded copy the list in force does not describe (an older release's, one an update
    // cut off, one changed on disk) is never mixed with the installation's files.
    if (m_Mode != ResourceMode::Package && m_ReadWriteFiles && !m_ReadWritePath.empty()) {
        if (auto it = m_ReadWriteFiles->find(relative->generic_string()); it != m_ReadWriteFiles->end()) {
            auto candidate = m_ReadWritePath / *relative;
            if (isListedCopy(candidate, it->second)) {
                return candidate;
            }
        }
    }
    if (!m_ReadOnlyPath.empty()) {
        auto candidate = m_ReadOnlyPath / *relative;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    return {};
}

HasAssetResult ResourceManager::HasAsset(const std::string& assetName) const
{
    if (m_Loaded.count(assetName)) {
        return HasAssetResult::AssetOnDisk;
    }
    auto file = FindAssetFile(assetName);
    if (file.empty()) {
        return HasAssetResult::NotExist;
    }
    // Decided by the name's ending: "a.prefab" gives AssetOnDisk, "a.txt" gives BinaryOnDisk.
    return AssetPath::IsTemplateName(assetName) ? HasAssetResult::AssetOnDisk : HasAssetResult::BinaryOnDisk;
}

// Only queues: no callback runs inside this call, even for an asset already loaded. The sequence
// number keeps the request order among equal priorities.
void ResourceManager::LoadAsset(const std::string& assetName, std::type_index assetType, int priority,
                                LoadAssetCallbacks callbacks, Platform::Core::Object userData)
{
    m_Pending.push_back(Pending{assetName, assetType, priority, m_Sequence++, m_Frame, m_Now, std::move(callbacks),
                                std::move(userData)});
}

// Finishes one request with at most one callback, Success or Failure. What a callback throws
// passes through to Update, which logs it.
void ResourceManager::complete(Pending& p)
{
    auto fail = [&p](LoadResourceStatus status, const std::string& message) {
        if (p.Callbacks.Failure) {
            p.Callbacks.Failure(p.Name, status, message, p.UserData);
        }
    };
    std::shared_ptr<Asset> asset;
    // The cache is keyed by name alone, so a request for another type also gets the loaded object;
    // the CheckType test below is what refuses it.
    if (auto it = m_Loaded.find(p.Name); it != m_Loaded.end()) {
        asset = it->second;
    } else {
        auto loader = m_Loaders.find(p.Type);
        if (loader == m_Loaders.end()) {
            fail(LoadResourceStatus::TypeError, "Can not load asset '" + p.Name + "': no loader for type " +
                                                    Platform::Core::DemangledName(p.Type.name()));
            return;
        }
        auto file = FindAssetFile(p.Name);
        if (file.empty()) {
            fail(LoadResourceStatus::NotExist, "Can not load asset '" + p.Name + "': no such file in " +
                                                   m_ReadOnlyPath.string() +
                                                   (m_Mode != ResourceMode::Package && m_ReadWriteFiles
                                                        ? " or as a listed file in " + m_ReadWritePath.string()
                                                        : std::string()));
            return;
        }
        const bool isTemplate = m_OwnTemplateLoader && p.Type == std::type_index(typeid(ObjectTemplate));
        if (isTemplate) {
            asset = parsedTemplate(p.Name, file);
        }
        if (!asset) {
            // Stamped before the loader reads, so that a file written meanwhile does not match on
            // the next load and is parsed again.
            const auto stamp = isTemplate ? stampOf(file) : std::nullopt;
            try {
                asset = loader->second(p.Name, file);
            } catch (const std::exception& e) {
                fail(LoadResourceStatus::AssetError,
                     "Can not load asset '" + p.Name + "' from " + file.string() + ": " + e.what());
                return;
            }
            if (stamp && std::dynamic_pointer_cast<ObjectTemplate>(asset)) {
                m_ParsedTemplates[p.Name] = ParsedTemplate{file, *stamp, asset};
            }
        }
        // Kept before the type check, so a request refused there still leaves the asset loaded for
        // others.
        m_Loaded[p.Name] = asset;
    }
    // Compares the exact dynamic type: a class derived from the requested one is refused, while a
    // request for plain Asset accepts whatever was loaded.
    if (p.Callbacks.CheckType && std::type_index(typeid(*asset)) != p.Type &&
        p.Type != std::type_index(typeid(Asset))) {
        fail(LoadResourceStatus::TypeError, "Can not load asset '" + p.Name + "' as " +
                                                Platform::Core::DemangledName(p.Type.name()) + ": it is a " +
                                                Platform::Core::DemangledName(typeid(*asset).name()));
        return;
    }
    if (p.Callbacks.Success) {
        p.Callbacks.Success(p.Name, asset, static_cast<float>(m_Now - p.RequestTime), p.UserData);
    }
}

void ResourceManager::Update(float realElapseSeconds)
{
    m_Now += realElapseSeconds;
    // Counted up before the split: a request made in frame 5 is due once this reaches 6, while one
    // made by a callback now carries 6 and waits for 7.
    ++m_Frame;
    // Only loads requested before this frame; callbacks may request more, which wait a frame.
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (auto& p : m_Pending) {
        (p.Frame < m_Frame ? due : later).push_back(std::move(p));
    }
    // Must come before the callbacks run: their LoadAsset calls then append to this new list, not
    // to the one being worked through.
    m_Pending = std::move(later);
    // Higher priority first, then request order. Priorities 0, 5, 0 with sequences 4, 5, 6 finish
    // as 5, 4, 6.
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.Priority != b.Priority ? a.Priority > b.Priority : a.Sequence < b.Sequence;
    });
    // One failing load callback never drops the other loads finishing this frame. The callbacks
    // are a dispatch: tasks they complete resume once every load of the frame is reported.
    Platform::Tasks::DispatchScope dispatch;
    for (auto& p : due) {
        try {
            complete(p);
        } catch (const std::exception& e) {
            Platform::Core::Log::Error("A load callback of asset '" + p.Name + "' threw: " + e.what());
        } catch (...) {
            Platform::Core::Log::Error("A load callback of asset '" + p.Name + "' threw an exception of unknown type");
        }
    }
}

void ResourceManager::UnloadAsset(const std::shared_ptr<Asset>& asset)
{
    if (!asset) {
        return;
    }
    auto it = m_Loaded.find(asset->Name());
    // Compares the object as well as the name, so an older instance given back late does not evict
    // a newer one loaded under that name.
    if (it != m_Loaded.end() && it->second == asset) {
        m_Loaded.erase(it);
    }
}

void ResourceManager::UnloadUnusedAssets()
{
    for (auto it = m_Loaded.begin(); it != m_Loaded.end();) {
        // A count of 1 means the map holds the last reference, so erasing the entry destroys the
        // asset.
        if (it->second.use_count() == 1) {
            it = m_Loaded.erase(it);
        } else {
            ++it;
        }
    }
}

void ResourceManager::AddResourceGroup(const std::string& name, bool ready)
{
    // Adding a name that exists overwrites its ready flag.
    m_Groups[name] = ready;
}

bool ResourceManager::IsResourceGroupReady(const std::string& name) const
{
    auto it = m_Groups.find(name);
    // An unknown group counts as not ready, whereas SetResourceGroupReady throws for one.
    return it != m_Groups.end() && it->second;
}

void ResourceManager::SetResourceGroupReady(const std::string& name, bool ready)
{
    auto it = m_Groups.find(name);
    if (it == m_Groups.end()) {
        throw std::invalid_argument("Resource group '" + name + "' does not exist");
    }
    it->second = ready;
}

// Drops queued loads without calling their callbacks. Jobs already posted may still finish on a
// worker, which holds its own reference. Loaders, groups and the listed files stay.
void ResourceManager::Shutdown()
{
    m_Pending.clear();
    m_Loaded.clear();
    m_ParsedTemplates.clear();
    m_TemplateJobs.clear();
}

} // namespace Platform::Framework
