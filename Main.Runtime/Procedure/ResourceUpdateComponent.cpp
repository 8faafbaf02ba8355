// The resource version list and the resource groups of an updatable installation.
#include "Main.Runtime/Procedure/ResourceUpdateComponent.h"

#include "Main.Runtime/Log/Logger.h"
#include "Main.Runtime/Settings/ZarnSettingsUtils.h"
#include "Main.Runtime/Utils/FileUtils.h"
#include "Main.Runtime/Utils/VersionListUpdate.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Core/JsonText.h"
#include "Platform/Core/RefObject.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/Download/DownloadComponent.h"
#include "Platform/Framework/Download/DownloadEvents.h"
#include "Platform/Framework/Resource/FileCrc32.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <sstream>

namespace Main::Runtime::Procedure {

namespace fs = std::filesystem;
using Platform::Framework::DownloadComponent;
using Platform::Framework::DownloadFailureEventArgs;
using Platform::Framework::DownloadStartEventArgs;
using Platform::Framework::DownloadSuccessEventArgs;
using Platform::Framework::DownloadUpdateEventArgs;
using Platform::Framework::EventComponent;
using Platform::Framework::EventHandler;
using Platform::Framework::FrameworkComponents;
namespace EventId = Platform::Framework::FrameworkEventId;

// The user data of the component's downloads: how their events are told from others'.
class ResourceUpdateComponent::Ticket : public Platform::Core::RefObject
{
public:
    // The ticket travels as the download's user data. The flag sends an ending to the version list
    // branch or to the group branch, and for a group file the name is the key into m_Pending.
    Ticket(bool versionList, std::string name) : VersionList(versionList), Name(std::move(name)) {}
    bool VersionList;
    std::string Name;
};

namespace {

// The component and this name are what Check and Unsubscribe are given to find the subscription
// again, with an empty callable in place of the lambda, so the same constant has to be used for
// subscribing and for unsubscribing.
constexpr const char* kProgressHandler = "OnResourceDownloadProgress";

// The size is tested before the file is opened, so a file over the limit is not loaded into
// memory. A missing, oversized or unopenable file gives nullopt, while an empty file gives an
// empty string.
std::optional<std::string> readText(const fs::path& file, size_t maxBytes)
{
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    if (ec || size > maxBytes) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The CRC-32 needs the file's content, so each call costs a read of the file and not just a look
// at its size. A file whose CRC-32 cannot be worked out counts as not matching.
bool isFile(const fs::path& file, int64_t length, int32_t crc)
{
    auto got = Platform::Framework::FileCrc32(file);
    return got && got->Crc32 == crc && got->Length == length;
}

// Splits the name at '/' and puts each part to the file name check, so "base/ui/a.dat" is tested
// as "base", "ui" and "a.dat". A bare "a.dat" has one segment and is refused, because the first
// segment has to be a group.
bool isSafeRelativeName(const std::string& name)
{
    if (name.empty() || name.size() > ResourceUpdateComponent::kMaxNameLength) {
        return false;
    }
    size_t start = 0;
    int segments = 0;
    // The bound includes name.size() so that a trailing slash is not overlooked: for "a/" the
    // second round starts at 2, which equals the size, and puts the empty last part to the check.
    while (start <= name.size()) {
        auto slash = name.find('/', start);
        auto part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!FileUtils::IsSafeFileName(part)) {
            return false;
        }
        ++segments;
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    // A group folder and at least one file inside it.
    return segments >= 2;
}

// The error_code overload keeps remove from throwing. A file that is already gone is no error, and
// a file that cannot be removed stays without a report.
void removeQuietly(const fs::path& file)
{
    std::error_code ec;
    fs::remove(file, ec);
}

} // namespace

ResourceUpdateComponent::ResourceUpdateComponent() = default;

ResourceUpdateComponent::~ResourceUpdateComponent() = default;

// The progress lambda captures this component, so it has to leave the event component before the
// component goes away. The flag keeps a second call from unsubscribing again.
void ResourceUpdateComponent::OnDestroy()
{
    if (m_ProgressSubscribed) {
        if (auto events = FrameworkComponents::Get<EventComponent>()) {
            // Each event is checked on its own before it is unsubscribed, so a subscription that
            // is no longer there is skipped.
            if (events->Check(DownloadStartEventArgs::EventId, EventHandler(this, kProgressHandler, {}))) {
                events->Unsubscribe(DownloadStartEventArgs::EventId, EventHandler(this, kProgressHandler, {}));
            }
            if (events->Check(DownloadUpdateEventArgs::EventId, EventHandler(this, kProgressHandler, {}))) {
                events->Unsubscribe(DownloadUpdateEventArgs::EventId, EventHandler(this, kProgressHandler, {}));
            }
        }
        m_ProgressSubscribed = false;
    }
    FrameworkComponent::OnDestroy();
}

// The queue is moved into a local before it runs. A callback that queues more work then appends to
// the emptied member, which does not disturb this loop, and that work runs at the next Update.
void ResourceUpdateComponent::Update()
{
    auto due = std::move(m_DueNextFrame);
    // A moved-from vector is valid but its content is unspecified, so it is emptied explicitly.
    m_DueNextFrame.clear();
    for (auto& f : due) {
        f();
    }
}

// The callback is queued and not called here, so the caller has returned before it runs. An empty
// callback is accepted.
void ResourceUpdateComponent::InitResources(std::function<void()> onComplete)
{
    m_DueNextFrame.push_back([onComplete = std::move(onComplete)] {
        if (onComplete) {
            onComplete();
        }
    });
}

// The path operator drops its left side when the right side is absolute, so names from a list must
// have passed ParseList before they come here.
fs::path ResourceUpdateComponent::readWritePath(const std::string& relative) const
{
    return Platform::Core::AppPaths::ReadWriteDataDir() / relative;
}

// "base/ui/a.dat" gives "base". A name without a slash gives the whole name, since find then
// returns npos; ParseList does not let such a name through.
std::string ResourceUpdateComponent::GroupOf(const std::string& name)
{
    return name.substr(0, name.find('/'));
}

// Accepts either an object with a "Files" array or the bare array. The first bad entry throws, so
// a caller gets the complete list or nothing and can keep its old list until the call has
// returned.
std::vector<ResourceUpdateComponent::Entry> ResourceUpdateComponent::ParseList(const std::string& text,
                                                                               const std::string& source)
{
    nlohmann::json j;
    try {
        j = Platform::Core::JsonText::Parse(text);
    } catch (const std::exception& e) {
        throw std::runtime_error(source + ": " + e.what());
    }
    // Points into j to avoid copying the array, so j has to outlive the loop below.
    const nlohmann::json* files = &j;
    if (j.is_object()) {
        if (!j.contains("Files")) {
            throw std::runtime_error(source + ": no file list");
        }
        files = &j.at("Files");
    }
    if (!files->is_array() || files->size() > kMaxEntries) {
        throw std::runtime_error(source + ": not an array of at most " + std::to_string(kMaxEntries) + " files");
    }
    std::vector<Entry> out;
    for (const auto& f : *files) {
        if (!f.is_object() || !f.contains("Name") || !f.at("Name").is_string() || !f.contains("Length") ||
            !f.at("Length").is_number_integer() || !f.contains("HashCode") || !f.at("HashCode").is_number_integer()) {
            throw std::runtime_error(source + ": an entry lacks its name, length or CRC-32");
        }
        Entry e;
        e.Name = f.at("Name").get<std::string>();
        if (!isSafeRelativeName(e.Name)) {
            throw std::runtime_error(source + ": name '" + e.Name + "' is not a plain relative path");
        }
        e.Length = f.at("Length").get<int64_t>();
        if (e.Length < 0 || e.Length > kMaxFileLength) {
            throw std::runtime_error(source + ": length of '" + e.Name + "' is outside 0.." +
                                     std::to_string(kMaxFileLength));
        }
        // Read as 64 bits first so that a value too large for 32 bits is refused instead of cut.
        // The CRC is expected in signed form: the bits FFFFFFFF have to be written as -1, and
        // 4294967295 is rejected.
        auto hash = f.at("HashCode").get<int64_t>();
        if (hash < std::numeric_limits<int32_t>::min() || hash > std::numeric_limits<int32_t>::max()) {
            throw std::runtime_error(source + ": CRC-32 of '" + e.Name + "' is not a 32-bit number");
        }
        e.HashCode = static_cast<int32_t>(hash);
        out.push_back(std::move(e));
    }
    return out;
}

ResourceUpdateComponent::CheckVersionListResult
ResourceUpdateComponent::CheckVersionList(int32_t latestInternalResourceVersion)
{
    // Kept for onDownloadSuccess, which writes this number into the staged local list. The check
    // therefore has to come before UpdateVersionList.
    m_CheckedVersion = latestInternalResourceVersion;
    // A new check starts a new update: nothing of an earlier one is to be committed with it.
    m_Staged.Clear();
    // The limit is 64 * 1048576 = 67108864 bytes. A missing or larger list is answered with
    // NeedUpdate, like one that cannot be parsed.
    auto text = readText(readWritePath(kLocalVersionListName), 64u << 20);
    if (!text) {
        return CheckVersionListResult::NeedUpdate;
    }
    try {
        auto j = Platform::Core::JsonText::Parse(*text);
        // The list in force, whatever version it has: the downloads it describes are ours.
        auto entries = ParseList(*text, kLocalVersionListName);
        // Copied before the version is compared, because CommitUpdate needs the old list to find
        // the dropped files. With a local list of version 7 and a latest version of 8, m_InForce
        // holds list 7, the answer is NeedUpdate and m_Entries is left as it was.
        m_InForce = entries;
        // A bare array is a valid list but carries no version, so it ends here as NeedUpdate too.
        if (!j.is_object() || !j.contains("InternalResourceVersion") ||
            !j.at("InternalResourceVersion").is_number_integer() ||
            j.at("InternalResourceVersion").get<int64_t>() != latestInternalResourceVersion) {
            return CheckVersionListResult::NeedUpdate;
        }
        // Current: it is the list the check and the update go by (not one an earlier, failed
        // update of this run fetched).
        m_Entries = std::move(entries);
        m_ListLoaded = true;
    } catch (const std::exception&) {
        return CheckVersionListResult::NeedUpdate;
    }
    return CheckVersionListResult::Updated;
}

void ResourceUpdateComponent::UpdateVersionList(int32_t versionListLength, int32_t versionListHashCode, int32_t,
                                                int32_t, UpdateVersionListCallbacks callbacks)
{
    // Stored before anything can fail, since both the fail lambda and the download events take the
    // callbacks from this member. While one of them is set, IsBusy reports true.
    m_VersionListCallbacks = std::move(callbacks);
    m_VersionListLength = versionListLength;
    m_VersionListHashCode = versionListHashCode;
    const std::string uri = ZarnSettingsUtils::JoinPath({m_UpdatePrefixUri, kRemoteVersionListName});
    // The callbacks are moved out and the member reset before Failure is called. The component is
    // then no longer waiting for this list, and the callback may start another UpdateVersionList
    // without its new callbacks being wiped afterwards.
    auto fail = [this, uri](const std::string& message) {
        m_LastError = message;
        auto callbacks = std::move(m_VersionListCallbacks);
        m_VersionListCallbacks = {};
        if (callbacks.Failure) {
            callbacks.Failure(uri, message);
        }
    };
    if (!FrameworkComponents::Get<DownloadComponent>() || !m_DownloadEvents.Ensure()) {
        fail("no download component");
        return;
    }
    Platform::Framework::DownloadOptions options;
    // The download is checked against the length and CRC-32 the caller passed in, which is why
    // onDownloadSuccess goes straight to parsing.
    options.ExpectedLength = versionListLength;
    options.ExpectedCrc32 = versionListHashCode;
    // A list fetched before (a cut check) is never resumed: the server's may have changed since.
    DiscardStagedTry(StagedFiles::StagedPath(readWritePath(kRemoteVersionListName)).string());
    StageVerifiedDownload(readWritePath(kRemoteVersionListName), uri, options, {},
                          Platform::Core::Object(std::make_shared<Ticket>(true, kRemoteVersionListName)));
}

// The fallback for callers that come without a loaded list. ParseList throws before the
// assignment, so on failure m_Entries and m_ListLoaded keep their values and the reason is in
// m_LastError.
bool ResourceUpdateComponent::loadLocalList()
{
    auto text = readText(readWritePath(kLocalVersionListName), 64u << 20);
    if (!text) {
        m_LastError = readWritePath(kLocalVersionListName).string() + ": no resource version list";
        return false;
    }
    try {
        m_Entries = ParseList(*text, readWritePath(kLocalVersionListName).string());
    } catch (const std::exception& e) {
        m_LastError = e.what();
        return false;
    }
    m_ListLoaded = true;
    return true;
}

bool ResourceUpdateComponent::isReady(const Entry& entry) const
{
    // The read-write folder is tried first, and a match there saves hashing the installation's
    // copy. A stale copy there does not hide a good one in the installation: the file still counts
    // as ready, and CommitUpdate removes the stale copy.
    for (const auto& file : {readWritePath(entry.Name), Platform::Core::AppPaths::ReadOnlyDataDir() / entry.Name}) {
        if (isFile(file, entry.Length, entry.HashCode)) {
            return true;
        }
    }
    return false;
}

// Rebuilds the groups from nothing and hashes files as it goes, so it takes time in proportion to
// the listed data. With files of 100, 250 and 50 bytes of which the first is ready, the group gets
// 1 of 3 ready, the update count is 2 and the length 300.
void ResourceUpdateComponent::CheckResources(CheckResourcesCallback callback)
{
    m_Groups.clear();
    int32_t updateCount = 0;
    int64_t updateLength = 0;
    // A list that cannot be loaded is logged and the callback still comes, with counts of zero,
    // because m_Entries is filled only together with m_ListLoaded.
    if (!m_ListLoaded && !loadLocalList()) {
        Logger::Error(m_LastError, true);
    }
    for (const auto& entry : m_Entries) {
        // The group is created by its first entry, so a group in the map has at least one file and
        // an empty group cannot show up as ready.
        auto& group = m_Groups[GroupOf(entry.Name)];
        group.Name = GroupOf(entry.Name);
        ++group.TotalCount;
        group.TotalCompressedLength += entry.Length;
        if (isReady(entry)) {
            ++group.ReadyCount;
            group.ReadyCompressedLength += entry.Length;
        } else {
            ++updateCount;
            updateLength += entry.Length;
        }
    }
    for (auto& [name, group] : m_Groups) {
        group.Ready = group.ReadyCount == group.TotalCount;
    }
    if (callback) {
        // Nothing is moved or removed at this point, hence the two zeros. An entry carries a
        // single length, so the plain and the compressed totals are the same number.
        callback(0, 0, updateCount, updateLength, updateLength);
    }
}

// Returns a copy, which does not follow later changes. Until CheckResources has run there are no
// groups and the answer is nullopt.
std::optional<ResourceUpdateComponent::ResourceGroup>
ResourceUpdateComponent::GetResourceGroup(const std::string& name) const
{
    auto it = m_Groups.find(name);
    if (it == m_Groups.end()) {
        return std::nullopt;
    }
    return it->second;
}

// There is one slot for the group name, one for the callback and one for the pending files, so
// groups have to be updated one after another. A second call before the first has ended replaces
// its state.
void ResourceUpdateComponent::UpdateResources(const std::string& resourceGroupName, UpdateResourcesCallback callback)
{
    m_UpdatingGroup = resourceGroupName;
    m_UpdateCallback = std::move(callback);
    m_Pending.clear();
    m_UpdateFailed = false;
    auto events = FrameworkComponents::Get<EventComponent>();
    if (!m_DownloadEvents.Ensure() || !events) {
        m_LastError = "no event component";
        m_UpdateFailed = true;
        // Nothing is pending here, so the callback runs with false before this method returns.
        // Callers have to be ready for that.
        finishGroupIfDone();
        return;
    }
    // Subscribed at the first group and kept for later ones until OnDestroy. Without the flag each
    // further group would subscribe the handler again.
    if (!m_ProgressSubscribed) {
        auto handler =
            EventHandler(this, kProgressHandler,
                         [this](const Platform::Core::RefObject*, const Platform::Framework::GameEventArgs& e) {
                             onDownloadStartOrUpdate(e);
                         });
        events->Subscribe(DownloadStartEventArgs::EventId, handler);
        events->Subscribe(DownloadUpdateEventArgs::EventId, handler);
        m_ProgressSubscribed = true;
    }
    for (const auto& entry : m_Entries) {
        // Readiness is tested again and not taken from CheckResources, so files that have become
        // ready in the meantime are not fetched.
        if (GroupOf(entry.Name) == resourceGroupName && !isReady(entry)) {
            m_Pending[entry.Name] = Pending{entry, 0};
        }
    }
    if (m_Pending.empty()) {
        // Reported in the next frame, as every other ending is.
        m_DueNextFrame.push_back([this] { finishGroupIfDone(); });
        return;
    }
    // The names are copied because startOne can end in fileFailed, which erases from m_Pending.
    // Looping over the map itself would then go on from an erased element.
    std::vector<std::string> names;
    for (const auto& [name, pending] : m_Pending) {
        names.push_back(name);
    }
    for (const auto& name : names) {
        startOne(name);
    }
}

// The callback and the pending files are dropped first, so an event that still arrives for one of
// these downloads finds no pending entry and is ignored.
void ResourceUpdateComponent::StopUpdateResources()
{
    m_UpdateCallback = nullptr;
    m_Pending.clear();
    m_UpdateFailed = false;
    auto downloads = FrameworkComponents::Get<DownloadComponent>();
    if (!downloads) {
        return;
    }
    for (const auto& info : downloads->GetAllDownloadInfos()) {
        auto ticket = info.UserData.As<Ticket>();
        // User data that is not a Ticket belongs to someone else's download and is left alone, as
        // is a version list download of this component.
        if (ticket && !ticket->VersionList) {
            downloads->RemoveDownload(info.SerialId);
        }
    }
}

// Used for the first try and for each retry; the retry count lives in the pending entry, not here.
// A name that is no longer pending is ignored.
void ResourceUpdateComponent::startOne(const std::string& name)
{
    auto it = m_Pending.find(name);
    if (it == m_Pending.end()) {
        return;
    }
    const std::string uri = ZarnSettingsUtils::JoinPath({m_UpdatePrefixUri, name});
    Platform::Framework::DownloadOptions options;
    options.ExpectedLength = it->second.Item.Length;
    options.ExpectedCrc32 = it->second.Item.HashCode;
    // Fetched into the staging folder and checked there: the copy in force stays until the commit.
    if (!StageVerifiedDownload(readWritePath(name), uri, options, {},
                               Platform::Core::Object(std::make_shared<Ticket>(false, name)))) {
        // fileFailed may call startOne again at once. The recursion ends because the retry count
        // rises each time: with 3 retries there are at most 4 tries in a row.
        fileFailed(name, uri, "no download component");
    }
}

void ResourceUpdateComponent::fire(std::shared_ptr<ResourceUpdateEventArgs> e)
{
    if (auto events = FrameworkComponents::Get<EventComponent>()) {
        events->Fire(nullptr, std::move(e));
    }
}

void ResourceUpdateComponent::onDownloadStartOrUpdate(const Platform::Framework::GameEventArgs& e)
{
    // One handler serves both events, and the id decides which type the casts below may assume.
    const bool start = e.Id() == DownloadStartEventArgs::EventId;
    const Platform::Core::Object* userData = nullptr;
    std::string path, uri;
    int64_t length = 0;
    if (start) {
        const auto& s = static_cast<const DownloadStartEventArgs&>(e);
        userData = &s.UserData;
        path = s.DownloadPath;
        uri = s.DownloadUri;
        length = s.CurrentLength;
    } else {
        const auto& u = static_cast<const DownloadUpdateEventArgs&>(e);
        userData = &u.UserData;
        path = u.DownloadPath;
        uri = u.DownloadUri;
        length = u.CurrentLength;
    }
    auto ticket = userData->As<Ticket>();
    // The pending test also drops late progress of files that have finished or whose update was
    // stopped, and it makes the at() calls below valid.
    if (!ticket || ticket->VersionList || !m_Pending.contains(ticket->Name)) {
        return;
    }
    auto args = std::make_shared<ResourceUpdateEventArgs>(start ? EventId::ResourceUpdateStart
                                                                : EventId::ResourceUpdateChanged);
    args->Name = ticket->Name;
    args->DownloadPath = path;
    args->DownloadUri = uri;
    args->CurrentLength = length;
    args->CompressedLength = m_Pending.at(ticket->Name).Item.Length;
    args->TotalRetryCount = kUpdateRetryCount;
    args->RetryCount = m_Pending.at(ticket->Name).RetryCount;
    fire(std::move(args));
}

// Two kinds of download end here. The version list is rewritten under its local name and staged,
// and a group file is noted for the commit and taken off the pending files. Neither changes the
// files in force.
void ResourceUpdateComponent::onDownloadSuccess(const Platform::Framework::GameEventArgs& e)
{
    const auto& s = static_cast<const DownloadSuccessEventArgs&>(e);
    auto ticket = s.UserData.As<Ticket>();
    if (!ticket) {
        return;
    }
    const fs::path file = s.DownloadPath;
    if (ticket->VersionList) {
        // Taken out of the member before either callback runs, so each set is used once and a
        // callback may start a new list download.
        auto callbacks = std::move(m_VersionListCallbacks);
        m_VersionListCallbacks = {};
        auto failWith = [&](const std::string& message) {
            removeQuietly(file);
            m_LastError = message;
            if (callbacks.Failure) {
                callbacks.Failure(s.DownloadUri, message);
            }
        };
        // Its length and CRC-32 were checked against the resource version record before it was kept.
        auto text = readText(file, 64u << 20);
        try {
            auto entries = ParseList(text.value_or(std::string()), file.string());
            // The version of the last check is written with the entries, so that after the commit
            // CheckVersionList with the same number answers Updated.
            nlohmann::json local = {{"InternalResourceVersion", m_CheckedVersion.value_or(0)},
                                    {"Files", nlohmann::json::array()}};
            for (const auto& entry : entries) {
                local["Files"].push_back(
                    {{"Name", entry.Name}, {"Length", entry.Length}, {"HashCode", entry.HashCode}});
            }
            // The new list comes into force with the files it describes, at the commit.
            const fs::path staged = StagedFiles::StagedPath(readWritePath(kLocalVersionListName));
            if (!FileUtils::CreateFile(staged.string(), local.dump(1), true)) {
                throw std::runtime_error(staged.string() + ": cannot be written");
            }
            // Noted only after the file has been written, so the commit is not given a list that
            // is not there.
            m_Staged.Add(readWritePath(kLocalVersionListName));
            // Replaced last, when nothing before it has thrown: a failed parse or write leaves the
            // previous list in use. m_InForce stays the old list until CommitUpdate.
            m_Entries = std::move(entries);
            m_ListLoaded = true;
        } catch (const std::exception& ex) {
            failWith(ex.what());
            return;
        }
        // The content now lives in the staged local list, so the download is no longer needed. The
        // path given to Success therefore tells where the list was fetched to and is not a file to
        // open.
        removeQuietly(file);
        if (callbacks.Success) {
            callbacks.Success(s.DownloadPath, s.DownloadUri);
        }
        return;
    }
    // A ticket without a pending entry comes from an update that was stopped or replaced, and its
    // file is not added to the commit.
    auto it = m_Pending.find(ticket->Name);
    if (it == m_Pending.end()) {
        return;
    }
    // Checked (length, CRC-32) before it was kept; it waits in the staging folder for the commit.
    m_Staged.Add(readWritePath(ticket->Name));
    auto args = std::make_shared<ResourceUpdateEventArgs>(EventId::ResourceUpdateSuccess);
    args->Name = ticket->Name;
    args->DownloadPath = s.DownloadPath;
    args->DownloadUri = s.DownloadUri;
    args->CurrentLength = s.CurrentLength;
    args->CompressedLength = it->second.Item.Length;
    args->RetryCount = it->second.RetryCount;
    args->TotalRetryCount = kUpdateRetryCount;
    fire(std::move(args));
    // Erased before the check that follows, since an empty m_Pending is what ends the group.
    m_Pending.erase(it);
    finishGroupIfDone();
}

void ResourceUpdateComponent::onDownloadFailure(const Platform::Framework::GameEventArgs& e)
{
    const auto& f = static_cast<const DownloadFailureEventArgs&>(e);
    auto ticket = f.UserData.As<Ticket>();
    if (!ticket) {
        return;
    }
    // A failed list download is not retried by this component: the reason goes to m_LastError and
    // to the Failure callback. Group files go through fileFailed, which does retry.
    if (ticket->VersionList) {
        auto callbacks = std::move(m_VersionListCallbacks);
        m_VersionListCallbacks = {};
        m_LastError = f.ErrorMessage;
        if (callbacks.Failure) {
            callbacks.Failure(f.DownloadUri, f.ErrorMessage);
        }
        return;
    }
    fileFailed(ticket->Name, f.DownloadUri, f.ErrorMessage);
}

// Sends a failure event for each failed try, not just for the last. With 3 retries the events
// carry the retry counts 0, 1, 2 and 3, and a listener knows the final one by RetryCount being
// equal to TotalRetryCount.
void ResourceUpdateComponent::fileFailed(const std::string& name, const std::string& uri, const std::string& message)
{
    auto it = m_Pending.find(name);
    if (it == m_Pending.end()) {
        return;
    }
    auto args = std::make_shared<ResourceUpdateEventArgs>(EventId::ResourceUpdateFailure);
    args->Name = name;
    args->DownloadPath = StagedFiles::StagedPath(readWritePath(name)).string();
    args->DownloadUri = uri;
    args->RetryCount = it->second.RetryCount;
    args->TotalRetryCount = kUpdateRetryCount;
    args->ErrorMessage = message;
    fire(std::move(args));
    if (it->second.RetryCount < kUpdateRetryCount) {
        // Raised before the restart because startOne can come back into this method before it
        // returns, and an old count would let that go on without end.
        ++it->second.RetryCount;
        startOne(name);
        return;
    }
    m_LastError = "Update resource '" + name + "' from '" + uri + "' failed: " + message;
    m_Pending.erase(it);
    // One lost file decides the group's result, but the other downloads go on, and the callback
    // waits until they have ended too.
    m_UpdateFailed = true;
    finishGroupIfDone();
}

// Called after each ending, it acts just when nothing is pending and a callback is still set. That
// also makes a queued call harmless after StopUpdateResources has dropped the callback.
void ResourceUpdateComponent::finishGroupIfDone()
{
    if (!m_Pending.empty() || !m_UpdateCallback) {
        return;
    }
    // The member is cleared before the call so that the result is reported once and the callback
    // can start the next group from inside.
    auto callback = std::move(m_UpdateCallback);
    m_UpdateCallback = nullptr;
    const bool ok = !m_UpdateFailed;
    if (ok) {
        // The group is marked complete without hashing again, because its files were ready or have
        // passed the download check. find is used so that an unknown group name does not create an
        // empty group.
        if (auto group = m_Groups.find(m_UpdatingGroup); group != m_Groups.end()) {
            group->second.ReadyCount = group->second.TotalCount;
            group->second.ReadyCompressedLength = group->second.TotalCompressedLength;
            group->second.Ready = true;
        }
    }
    callback(m_UpdatingGroup, ok);
}

bool ResourceUpdateComponent::CommitUpdate(std::string& error)
{
    // The staged files are moved before anything is deleted. When that fails, the method returns
    // with the old downloads, m_InForce and the published list untouched.
    if (!m_Staged.Commit(error)) {
        m_LastError = "Resource update cannot be put in place: " + error;
        Logger::Error(m_LastError, false);
        return false;
    }
    if (!m_ListLoaded && !loadLocalList()) {
        // No list in force: nothing downloaded is used.
        publishListInForce();
        return true;
    }
    // The old downloads the list no longer describes go: a file the list reverted to the
    // installation's content, a file it dropped, a copy damaged on disk.
    std::map<std::string, const Entry*> listed;
    // An index by name, so the loop below does not search the whole list for each old entry. The
    // pointers stay valid because m_Entries is not changed in this method.
    for (const auto& entry : m_Entries) {
        listed[entry.Name] = &entry;
    }
    // Removes what the new list dropped. With old entries base/a and base/b and new entries base/a
    // and base/c, base/b is deleted.
    for (const auto& old : m_InForce) {
        if (!listed.contains(old.Name)) {
            removeQuietly(readWritePath(old.Name));
        }
    }
    for (const auto& entry : m_Entries) {
        const fs::path copy = readWritePath(entry.Name);
        std::error_code ec;
        // A copy can be out of date here although nothing failed: if the installation holds the
        // listed file of 100 bytes, isReady accepts it and nothing is fetched, while an older
        // download of 120 bytes still lies in the read-write folder. The regular file test comes
        // first and saves the hashing where there is no copy.
        if (fs::is_regular_file(copy, ec) && !isFile(copy, entry.Length, entry.HashCode)) {
            removeQuietly(copy);
        }
    }
    // Assigned after the removal loop, which still needs the old list for its comparison.
    m_InForce = m_Entries;
    publishListInForce();
    return true;
}

// Hands over m_InForce and not m_Entries, so a list that has been fetched but not committed does
// not reach the resource manager. Without a resource component nothing is published.
void ResourceUpdateComponent::publishListInForce()
{
    auto resources = FrameworkComponents::Get<Platform::Framework::ResourceComponent>();
    if (!resources) {
        return;
    }
    Platform::Framework::ListedFiles files;
    for (const auto& entry : m_InForce) {
        files[entry.Name] = Platform::Framework::ListedFile{entry.Length, entry.HashCode};
    }
    resources->Manager().SetReadWriteFiles(std::move(files));
}

} // namespace Main::Runtime::Procedure
