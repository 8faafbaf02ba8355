// The assembly version manager: the list format, its signature, the download set, downloads with
// retries into the staging folder (each checked before it is kept) and their commit, bounded
// decompression and slices.
#include "Main.Runtime/Assemblies/AssembliesManager.h"

#include "Main.Runtime/Log/Logger.h"
#include "Main.Runtime/Settings/ZarnSettingsUtils.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Core/JsonText.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Download/DownloadComponent.h"
#include "Platform/Framework/Download/DownloadEvents.h"
#include "Platform/Framework/Resource/FileCrc32.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <zlib.h>

#include <fmt/format.h>

#include <fstream>

namespace fs = std::filesystem;
using Platform::Framework::DownloadFailureEventArgs;
using Platform::Framework::DownloadSuccessEventArgs;

namespace Main::Runtime {

namespace {

// Keeps two lists of code modules, the packaged one and the downloaded one, and works out from
// them which files to fetch and where each module is read from. A list is parsed first; a
// downloaded one must then pass its signature check before its entries are stored. CheckAssemblies
// compares the lists and fills m_NeedUpdateAssemblies, UpdateAssemblies downloads one group of
// that set, and the download events shrink it until the group's callback fires. Loading then
// follows each entry's IsLoadReadOnly flag to the packaged or the writable copy, decompresses it
// and hands over the bytes. Asynchronous loads hold only a weak link to the manager, so they may
// outlast it.
std::shared_ptr<ZarnKavrixSettings> kavrix()
{
    auto s = ZarnSettingsUtils::KavrixSettings();
    return s ? s : std::make_shared<ZarnKavrixSettings>();
}

std::string listRelativePath()
{
    auto s = kavrix();
    return s->KavrixAssemblyPath + "/" + s->AssembliesVersionTextFileName;
}

// Gives a folder relative to a data root, with forward slashes, so the same text serves for local
// paths and for the remote path. An entry without a PathRoot lies directly in the assembly folder.
std::string assemblyFolder(const AssemblyInfo& info)
{
    auto s = kavrix();
    return info.PathRoot.empty() ? s->KavrixAssemblyPath : s->KavrixAssemblyPath + "/" + info.PathRoot;
}

// An empty optional means the file could not be opened; an existing file of zero bytes gives an
// empty vector, which callers can tell apart.
std::optional<std::vector<uint8_t>> readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int32_t crcOf(const std::vector<uint8_t>& bytes)
{
    return Platform::Framework::Crc32Signed(bytes.data(), bytes.size());
}

// Gives an empty vector for anything it cannot decode, so callers find bad input by checking the
// size they expect.
std::vector<uint8_t> base64Decode(const std::string& text)
{
    // EVP_DecodeBlock writes three bytes for every four characters, padding included, so the
    // buffer must hold more than the final result. A 44-character key gets 36 bytes of room, 33
    // are written and one is cut below, which leaves 32.
    std::vector<uint8_t> out((text.size() / 4 + 1) * 3);
    if (text.empty() || text.size() % 4 != 0) {
        return {};
    }
    int n =
        EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) {
        return {};
    }
    // The decoder counts padding as zero bytes in its result. Without this cut a 64-byte
    // signature, 88 characters ending in two equals signs, would come out as 66 bytes and fail the
    // size check in VerifySignature.
    size_t pad = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

std::string base64Encode(const std::vector<uint8_t>& bytes)
{
    // The extra byte is for the NUL that EVP_EncodeBlock writes after the text; the returned count
    // leaves it out and the resize drops it. For 64 bytes that is 4 * 22 + 1 = 89 characters of
    // room and 88 of text.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

} // namespace

// m_Self is a shared slot holding this object's address. Callbacks keep a weak pointer to the slot
// and never the bare address, which lets them find out that the manager is gone.
AssembliesManager::AssembliesManager()
    : VersionListUpdate("Assembly"), m_Self(std::make_shared<AssembliesManager*>(this))
{
    ensureSubscribed();
}

// Emptying the slot covers a callback that has already locked it: it then reads null. Callbacks
// that come later fail to lock it at all.
AssembliesManager::~AssembliesManager()
{
    *m_Self = nullptr;
}

void AssembliesManager::ensureSubscribed()
{
    m_DownloadEvents.Ensure();
}

// Splits the text at the separator into the entries, the slice table and an optional signature,
// and builds the list from them. It does not check the signature, since packaged lists are read
// through here too; the caller must do that. Any broken rule throws AssemblyListError with the
// source in its message, so a half-filled list is never returned.
AssembliesVersionList AssembliesManager::ParseAssembliesVersion(const std::string& rawText, const std::string& source)
{
    // Checked before the text is converted, split and parsed, so an oversized list costs no
    // further memory.
    if (rawText.size() > kMaxListBytes) {
        throw AssemblyListError(source + ": " + std::to_string(rawText.size()) + " bytes, more than the limit");
    }
    std::string text = FileUtils::BinToUtf8(std::vector<uint8_t>(rawText.begin(), rawText.end()));
    const std::string sep = AssemblyFileData::GetSeparator();
    std::vector<std::string> parts;
    size_t from = 0;
    // Collects the text before each separator; the remainder after the last one is added below the
    // loop. Text with two separators therefore gives three parts, and text with none gives one
    // part, which is refused.
    for (size_t at; (at = text.find(sep, from)) != std::string::npos; from = at + sep.size()) {
        parts.push_back(text.substr(from, at - from));
    }
    parts.push_back(text.substr(from));
    if (parts.size() < 2) {
        throw AssemblyListError(source + ": fewer than two parts");
    }
    AssembliesVersionList list;
    // The signature covers exactly this text: the first two parts with the separator between them,
    // byte for byte. Reformatting the JSON or trimming a part here would make valid lists fail to
    // verify.
    list.SignedText = parts[0] + sep + parts[1];
    if (parts.size() >= 3) {
        list.Signature = parts[2];
        // A line end after the signature would make its length no multiple of four, and
        // base64Decode would then return nothing.
        while (!list.Signature.empty() && (list.Signature.back() == '\n' || list.Signature.back() == '\r')) {
            list.Signature.pop_back();
        }
    }
    // JSON errors, such as a missing field or a wrong type, are turned into AssemblyListError, the
    // one type that the list handlers catch.
    try {
        auto assemblies = Platform::Core::JsonText::Parse(parts[0]);
        auto datas = Platform::Core::JsonText::Parse(parts[1]);
        if (!assemblies.is_array() || !datas.is_array() || assemblies.size() > kMaxEntries ||
            datas.size() > kMaxEntries) {
            throw AssemblyListError(source + ": the parts are not arrays of at most " + std::to_string(kMaxEntries) +
                                    " entries");
        }
        // Name and the two hash codes must be present, as at() throws without them. The other
        // fields fall back to defaults: lengths to 0, text to empty and IsLoadReadOnly to true.
        for (const auto& j : assemblies) {
            auto info = std::make_shared<AssemblyInfo>(
                j.at("Name").get<std::string>(), j.value("PathRoot", std::string()),
                j.value("GroupName", std::string()), j.at("HashCode").get<int32_t>(), j.value("Length", int64_t{0}),
                j.at("CompressedHashCode").get<int32_t>(), j.value("CompressedLength", int64_t{0}));
            info->IsLoadReadOnly = j.value("IsLoadReadOnly", true);
            info->Sha256 = j.value("Sha256", std::string());
            // Name and PathRoot become parts of local file paths and of the remote path, so
            // neither may carry folders of its own that would lead out of the assembly folder.
            if (!FileUtils::IsSafeFileName(info->Name)) {
                throw AssemblyListError(source + ": name '" + info->Name + "' is not a plain file name");
            }
            if (!info->PathRoot.empty() && !FileUtils::IsSafeFileName(info->PathRoot)) {
                throw AssemblyListError(source + ": path root '" + info->PathRoot + "' of '" + info->Name +
                                        "' is not one plain folder name");
            }
            // These bounds matter later: Length is the limit given to Decompress, and
            // CompressedLength is the size a download is expected to have.
            if (info->Length < 0 || info->Length > kMaxModuleLength || info->CompressedLength < 0 ||
                info->CompressedLength > kMaxModuleLength) {
                throw AssemblyListError(source + ": lengths of '" + info->Name + "' are outside 0.." +
                                        std::to_string(kMaxModuleLength));
            }
            list.Assemblies.push_back(std::move(info));
        }
        for (const auto& j : datas) {
            AssemblyFileData d{j.at("Name").get<std::string>(), j.at("StartPosition").get<int64_t>(),
                               j.at("EndPosition").get<int64_t>()};
            // EndPosition is the last byte of the slice, not the one after it, so 0..0 is a slice
            // of one byte. Keeping the difference below INT32_MAX keeps the slice's length,
            // difference plus one, within 32 bits. Whether the slice fits the merged file can only
            // be tested in Slice, where the bytes are at hand.
            if (d.StartPosition < 0 || d.EndPosition < d.StartPosition ||
                d.EndPosition - d.StartPosition >= INT32_MAX) {
                throw AssemblyListError(source + ": slice '" + d.Name + "' has bounds " +
                                        std::to_string(d.StartPosition) + ".." + std::to_string(d.EndPosition));
            }
            list.FileDatas.push_back(std::move(d));
        }
    } catch (const nlohmann::json::exception& e) {
        throw AssemblyListError(source + ": " + e.what());
    }
    return list;
}

// Returns true only for a good Ed25519 signature over SignedText; bad base64, a wrong size and an
// OpenSSL error all give false. The sizes are those of a raw Ed25519 public key, 32 bytes, and of
// a signature, 64 bytes.
bool AssembliesManager::VerifySignature(const AssembliesVersionList& list, const std::string& publicKeyBase64)
{
    auto key = base64Decode(publicKeyBase64);
    auto signature = base64Decode(list.Signature);
    if (key.size() != 32 || signature.size() != 64) {
        return false;
    }
    EVP_PKEY* pkey = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size());
    if (!pkey) {
        return false;
    }
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // Ed25519 hashes internally, so no digest is named, and OpenSSL offers it only as a one-shot
    // call over the whole text. The results are compared with 1 because errors can come back as
    // negative numbers, which would count as true.
    bool ok =
        ctx && EVP_DigestVerifyInit(ctx, nullptr, nullptr, nullptr, pkey) == 1 &&
        EVP_DigestVerify(ctx, signature.data(), signature.size(),
                         reinterpret_cast<const unsigned char*>(list.SignedText.data()), list.SignedText.size()) == 1;
    // Both free functions accept null, so this also cleans up when the context could not be
    // created.
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(pkey);
    return ok;
}

// The signing side of VerifySignature: it must be given the same text that ParseAssembliesVersion
// rebuilds as SignedText, separator included, and returns the base64 text for the third part of
// the list.
std::string AssembliesManager::SignText(const std::string& signedText, const std::string& privateKeyPem)
{
    BIO* bio = BIO_new_mem_buf(privateKeyPem.data(), static_cast<int>(privateKeyPem.size()));
    EVP_PKEY* pkey = bio ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    // The key type is checked here because the PEM reader accepts other kinds of private key as
    // well. The free call before the throw copes with a null key.
    if (!pkey || EVP_PKEY_id(pkey) != EVP_PKEY_ED25519) {
        EVP_PKEY_free(pkey);
        throw AssemblyListError("the signing key is not an Ed25519 private key in PEM form");
    }
    std::vector<uint8_t> signature(64);
    size_t length = signature.size();
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    bool ok = ctx && EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, pkey) == 1 &&
              EVP_DigestSign(ctx, signature.data(), &length, reinterpret_cast<const unsigned char*>(signedText.data()),
                             signedText.size()) == 1;
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(pkey);
    if (!ok) {
        throw AssemblyListError("signing the assembly list failed");
    }
    signature.resize(length);
    return base64Encode(signature);
}

// Inflates through a 64 KB buffer and stops as soon as the output would pass maxLength, so a small
// file cannot expand without bound. The stream has no destructor to release it, which is why each
// throw after inflateInit2 is preceded by inflateEnd.
std::vector<uint8_t> AssembliesManager::Decompress(const std::vector<uint8_t>& compressed, int64_t maxLength,
                                                   const std::string& source)
{
    z_stream zs{};
    // 16 + MAX_WBITS: gzip framing only.
    if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) {
        throw AssemblyListError(source + ": cannot start decompression");
    }
    std::vector<uint8_t> out;
    zs.next_in = const_cast<Bytef*>(compressed.data());
    zs.avail_in = static_cast<uInt>(compressed.size());
    std::vector<uint8_t> buffer(64 * 1024);
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = buffer.data();
        zs.avail_out = static_cast<uInt>(buffer.size());
        rc = inflate(&zs, Z_NO_FLUSH);
        // Input that is empty or cut off can end here with a buffer error, for which zlib sets no
        // message; the text then says "truncated".
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&zs);
            throw AssemblyListError(source + ": broken gzip data (" + std::string(zs.msg ? zs.msg : "truncated") + ")");
        }
        size_t got = buffer.size() - zs.avail_out;
        // Tested before the chunk is appended, so the output never grows past the limit. With a
        // limit of 100000 a first chunk of 65536 bytes is kept, and a second full one would make
        // 131072 and throws.
        if (static_cast<int64_t>(out.size() + got) > maxLength) {
            inflateEnd(&zs);
            throw AssemblyListError(source + ": decompresses to more than the listed " + std::to_string(maxLength) +
                                    " bytes");
        }
        out.insert(out.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got));
        // Catches a call that succeeds yet leaves neither output nor input, for example when the
        // data stops right after the gzip header.
        if (rc == Z_OK && got == 0 && zs.avail_in == 0) {
            inflateEnd(&zs);
            throw AssemblyListError(source + ": gzip data ends early");
        }
    }
    inflateEnd(&zs);
    return out;
}

// Copies one module out of the decompressed merged file. Both ends are inclusive: with 5 bytes,
// 2..4 is valid and gives 3 bytes, while 2..5 throws.
std::vector<uint8_t> AssembliesManager::Slice(const std::vector<uint8_t>& merged, const AssemblyFileData& slice)
{
    if (slice.StartPosition < 0 || slice.EndPosition < slice.StartPosition ||
        slice.EndPosition >= static_cast<int64_t>(merged.size())) {
        throw AssemblyListError(fmt::format("slice '{}' ({}..{}) lies outside the {} bytes of {}", slice.Name,
                                            slice.StartPosition, slice.EndPosition, merged.size(),
                                            AssemblyFileData::GetMergedFileName()));
    }
    // The plus one turns the inclusive end into the past-the-end position that the vector
    // constructor wants.
    return std::vector<uint8_t>(merged.begin() + slice.StartPosition, merged.begin() + slice.EndPosition + 1);
}

// Gives 64 lower-case hex digits. VerifyDownloaded compares them as plain text, so a list written
// with upper-case digits would not match.
std::string AssembliesManager::Sha256Hex(const std::vector<uint8_t>& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += fmt::format("{:02x}", digest[i]);
    }
    return hex;
}

// Packaged files carry the hash code in their name: name Core with hash code 77 gives "Core.77"
// plus the extension. RemoteRelativePath builds the same name, while ReadWriteFilePath leaves the
// hash out.
fs::path AssembliesManager::ReadOnlyFilePath(const AssemblyInfo& info)
{
    return Platform::Core::AppPaths::ReadOnlyDataDir() / assemblyFolder(info) /
           fmt::format("{0}.{1}{2}", info.Name, info.HashCode, kavrix()->AssemblyAssetExtension);
}

// Without a hash in the name, a newer version takes the place of the older one. The name therefore
// says nothing about the version, and the content has to be checked against the list.
fs::path AssembliesManager::ReadWriteFilePath(const AssemblyInfo& info)
{
    return Platform::Core::AppPaths::ReadWriteDataDir() / assemblyFolder(info) /
           (info.Name + kavrix()->AssemblyAssetExtension);
}

std::string AssembliesManager::RemoteRelativePath(const AssemblyInfo& info)
{
    return assemblyFolder(info) + "/" +
           fmt::format("{0}.{1}{2}", info.Name, info.HashCode, kavrix()->AssemblyAssetExtension);
}

// Starts the read and drops the task, so the outcome reaches the caller only through the
// callbacks.
void AssembliesManager::LoadBytes(const std::string& fileUri, LoadBytesCallbacks callbacks,
                                  Platform::Core::Object userData)
{
    FileUtils::LoadBytesCo(fileUri, std::move(callbacks), std::move(userData)).Forget();
}

// Start-up from the package alone: reads the packaged list directly, without LoadBytes, and passes
// it to the same handlers that CheckVersionList uses. The callback is stored first because those
// handlers hand it on.
void AssembliesManager::InitAssembliesVersion(OnInitAssembliesCompleteCallback callback)
{
    m_OnInitAssembliesCompleteCallback = std::move(callback);
    beginPackageMode();
    const fs::path file = Platform::Core::AppPaths::ReadOnlyDataDir() / listRelativePath();
    if (auto bytes = readFile(file)) {
        onReadOnlyListRead(*bytes, file.string());
    } else {
        onReadOnlyListFailed();
    }
}

// Starts reading the packaged and the downloaded list; the handlers take over from there. Neither
// read waits for the other here.
void AssembliesManager::CheckVersionList(CheckAssembliesVersionListCompleteCallback callback)
{
    beginVersionListCheck(std::move(callback));
    // Cleared for each check, so that a refusal from an earlier check is not taken for the result
    // of this one.
    m_SignatureRejected = false;
    std::weak_ptr<AssembliesManager*> self = m_Self;
    // Turns the weak link back into a pointer, or null once the manager is destroyed. The
    // callbacks below test it and do nothing in that case.
    auto alive = [self]() -> AssembliesManager* {
        auto s = self.lock();
        return s ? *s : nullptr;
    };
    LoadBytesCallbacks readOnly{
        [alive](const std::string& uri, const std::vector<uint8_t>& bytes, float, const Platform::Core::Object&) {
            if (auto m = alive()) {
                m->onReadOnlyListRead(bytes, uri);
            }
        },
        [alive](const std::string&, const std::string&, const Platform::Core::Object&) {
            if (auto m = alive()) {
                m->onReadOnlyListFailed();
            }
        }};
    LoadBytesCallbacks readWrite{
        [alive](const std::string& uri, const std::vector<uint8_t>& bytes, float, const Platform::Core::Object&) {
            if (auto m = alive()) {
                m->onReadWriteListRead(bytes, uri);
            }
        },
        [alive](const std::string& uri, const std::string& message, const Platform::Core::Object&) {
            if (auto m = alive()) {
                m->onReadWriteListFailed(uri, message);
            }
        }};
    // The file read here is the one readWriteListToRead picks for the list's path;
    // onReadWriteListRead later passes acceptReadWriteList the list's path itself.
    const fs::path readWriteList =
        readWriteListToRead(Platform::Core::AppPaths::ReadWriteDataDir() / listRelativePath());
    LoadBytes((Platform::Core::AppPaths::ReadOnlyDataDir() / listRelativePath()).string(), std::move(readOnly), {});
    LoadBytes(readWriteList.string(), std::move(readWrite), {});
}

// Takes the packaged list without a signature check, as it came with the installation. Parsing
// finishes before any member is assigned, so a broken list leaves the earlier entries alone and
// only sets the error flag and message. packagedListDone runs in both cases, so the flow goes on.
void AssembliesManager::onReadOnlyListRead(const std::vector<uint8_t>& bytes, const std::string& source)
{
    try {
        auto list = ParseAssembliesVersion(std::string(bytes.begin(), bytes.end()), source);
        m_ReadOnlyAssemblies = std::move(list.Assemblies);
        m_AotReadOnlyAssemblyFileDatas = std::move(list.FileDatas);
        m_ReadOnlyVersionError = false;
    } catch (const AssemblyListError& e) {
        m_LastError = e.what();
        Logger::Error(m_LastError, false);
        m_ReadOnlyVersionError = true;
    }
    packagedListDone(m_OnInitAssembliesCompleteCallback);
}

// Reached when the packaged list cannot be read. No entries are stored and no error flag is set
// here; the flow simply goes on through packagedListDone. A call after the packaged version is
// ready breaks the order of steps and throws.
void AssembliesManager::onReadOnlyListFailed()
{
    if (m_ReadOnlyVersionReady) {
        throw std::logic_error("Read-only version has been parsed.");
    }
    packagedListDone(m_OnInitAssembliesCompleteCallback);
}

// The order is fixed: parse, verify, check each entry, and only then store and accept. Parsing has
// to come first because it separates the signature from the text it covers. A throw at any of
// these steps leads to onReadWriteListFailed, so refusals share one path.
void AssembliesManager::onReadWriteListRead(const std::vector<uint8_t>& bytes, const std::string& source)
{
    try {
        auto list = ParseAssembliesVersion(std::string(bytes.begin(), bytes.end()), source);
        // Downloaded code is trusted only through the installation's key.
        if (!VerifySignature(list, kavrix()->AssemblyListPublicKey)) {
            m_SignatureRejected = true;
            throw AssemblyListError(source + ": the signature does not verify with the installation's key");
        }
        // VerifyDownloaded compares each file with this hash, so an entry without one could never
        // pass. Only the 64-character length is tested here; a packaged list may leave the field
        // out.
        for (const auto& info : list.Assemblies) {
            if (info->Sha256.size() != 64) {
                m_SignatureRejected = true;
                throw AssemblyListError(source + ": '" + info->Name + "' has no SHA-256");
            }
        }
        m_ReadWriteAssemblies = std::move(list.Assemblies);
        m_AotReadWriteAssemblyFileDatas = std::move(list.FileDatas);
        acceptReadWriteList(Platform::Core::AppPaths::ReadWriteDataDir() / listRelativePath());
    } catch (const AssemblyListError& e) {
        onReadWriteListFailed(source, e.what());
    }
}

void AssembliesManager::onReadWriteListFailed(const std::string& source, const std::string& message)
{
    // A refused list (a bad signature among the reasons) is never put in place.
    m_ReadWriteAssemblies.reset();
    // The slice table goes together with its entries, since its positions fit only the merged file
    // of that same list. With no entries left, a following CheckAssemblies finds nothing to
    // download and reports 0 and 0.
    m_AotReadWriteAssemblyFileDatas.clear();
    refuseReadWriteList("assembly list", source, message);
}

// Compares entry by entry in list order, and a missing list counts as different. Equal lists in
// another order also count as different; CheckAssemblies then takes the longer way, which matches
// entries by name.
bool AssembliesManager::versionListsEqual() const
{
    if (!m_ReadOnlyAssemblies || !m_ReadWriteAssemblies ||
        m_ReadOnlyAssemblies->size() != m_ReadWriteAssemblies->size()) {
        return false;
    }
    AssembliesComparer comparer;
    for (size_t i = 0; i < m_ReadOnlyAssemblies->size(); ++i) {
        if (!comparer.Equals((*m_ReadOnlyAssemblies)[i], (*m_ReadWriteAssemblies)[i])) {
            return false;
        }
    }
    return true;
}

// Works out what has to be downloaded and reports the file count and byte total for one group. It
// must run before UpdateAssemblies, which takes its files from the set filled here.
void AssembliesManager::CheckAssemblies(const std::string& groupName, CheckAssembliesCompleteCallback completeCallback)
{
    m_CheckCompleteCallback = std::move(completeCallback);
    if (m_ReadOnlyAssemblies && versionListsEqual()) {
        // With equal lists the packaged files are the current ones, so each entry is pointed at
        // its packaged copy and no file has to be read from disk.
        for (auto& info : *m_ReadOnlyAssemblies) {
            info->IsLoadReadOnly = true;
        }
        m_NeedUpdateAssemblies.clear();
        if (m_CheckCompleteCallback) {
            m_CheckCompleteCallback(0, 0);
        }
        return;
    }
    // Searches the entries of all groups although only one is reported, so other groups can be
    // updated afterwards from the same set.
    findUpdateAssemblies();
    auto group = FindUpdateAssembliesByGroupName(groupName);
    int64_t total = 0;
    for (const auto& info : group) {
        // An entry without a listed size counts as one byte, so a total above zero goes with any
        // pending file: sizes 0 and 500 give 501.
        total += std::max<int64_t>(info->CompressedLength, 1);
    }
    if (m_CheckCompleteCallback) {
        m_CheckCompleteCallback(static_cast<int32_t>(group.size()), total);
    }
}

// Sorts each downloaded-list entry into one of three cases: the package has the same content, the
// writable folder has it, or it must be downloaded. If the list gives Core the CRC 20 and the
// package holds Core with 10, the writable file is read: a CRC of 20 means nothing to fetch, while
// another value or no file puts Core in the set.
void AssembliesManager::findUpdateAssemblies()
{
    m_NeedUpdateAssemblies.clear();
    if (!m_ReadWriteAssemblies) {
        return;
    }
    for (auto& info : *m_ReadWriteAssemblies) {
        bool current = false;
        if (m_ReadOnlyAssemblies) {
            for (const auto& packaged : *m_ReadOnlyAssemblies) {
                current = current ||
                          (packaged->Name == info->Name && packaged->CompressedHashCode == info->CompressedHashCode);
            }
        }
        if (current) {
            info->IsLoadReadOnly = true;
            continue;
        }
        // Set even when the file is still to be downloaded, because this flag decides which path
        // readModule opens later.
        info->IsLoadReadOnly = false;
        auto bytes = readFile(ReadWriteFilePath(*info));
        // For a name listed twice the first entry is kept. The download handlers look entries up
        // by name, so one name must stand for one file.
        if ((!bytes || crcOf(*bytes) != info->CompressedHashCode) && !m_NeedUpdateAssemblies.contains(info->Name)) {
            m_NeedUpdateAssemblies.emplace(info->Name, info);
        }
    }
}

AssemblyInfoList AssembliesManager::FindUpdateAssembliesByGroupName(const std::string& groupName) const
{
    AssemblyInfoList out;
    for (const auto& [name, info] : m_NeedUpdateAssemblies) {
        if (info->GroupName == groupName) {
            out.push_back(info);
        }
    }
    return out;
}

// Starts the downloads of one group; the results arrive later through OnDownloadSuccess and
// OnDownloadFailure. A group with nothing pending is reported as a success at once, before this
// method returns.
void AssembliesManager::UpdateAssemblies(const std::string& groupName, UpdateAssembliesCompleteCallback callback)
{
    m_UpdateAssembliesCompleteCallback = std::move(callback);
    m_NeedDownloadAssemblies = FindUpdateAssembliesByGroupName(groupName);
    if (m_NeedDownloadAssemblies.empty()) {
        if (m_UpdateAssembliesCompleteCallback) {
            m_UpdateAssembliesCompleteCallback(groupName, true);
        }
        return;
    }
    ensureSubscribed();
    m_DownloadedAssemblies.clear();
    // The loop walks a copy because OnDownloadSuccess clears m_NeedDownloadAssemblies on the last
    // file, and doing that during a walk over the member would invalidate the iteration.
    auto all = m_NeedDownloadAssemblies;
    for (const auto& info : all) {
        // DownloadOne can fail at once and call fail, so the flag is looked at before each further
        // start.
        if (m_FailureFlag) {
            return;
        }
        DownloadOne(info);
    }
}

// Queues one file, for the first try and for retries alike. The shared entry travels along as user
// data, which is how the event handlers find out which module a result belongs to.
void AssembliesManager::DownloadOne(const std::shared_ptr<AssemblyInfo>& needUpdateAssembly)
{
    Platform::Framework::DownloadOptions options;
    options.ExpectedLength = needUpdateAssembly->CompressedLength;
    options.ExpectedCrc32 = needUpdateAssembly->CompressedHashCode;
    // The whole check of the signed list (SHA-256, decompression within the listed length) runs
    // before the file is kept, on a copy of the entry: the check runs on a worker thread.
    options.Verify = [entry = *needUpdateAssembly](const fs::path& file) { return VerifyDownloaded(entry, file); };
    auto problem = stageDownload(needUpdateAssembly->Name, ReadWriteFilePath(*needUpdateAssembly),
                                 RemoteRelativePath(*needUpdateAssembly), options, "Assemblies",
                                 Platform::Core::Object(needUpdateAssembly));
    // A non-empty text means that the download could not be queued. No event would follow, so the
    // failure is reported from here.
    if (!problem.empty()) {
        fail(needUpdateAssembly->GroupName, problem);
    }
}

// Returns an empty text when the file matches its entry, otherwise the reason. The cheap size and
// CRC tests come before the SHA-256 and the decompression, so a damaged file is usually refused
// early. It uses nothing but its arguments and the file, as it may run on a worker thread.
std::string AssembliesManager::VerifyDownloaded(const AssemblyInfo& info, const fs::path& file)
{
    auto bytes = readFile(file);
    if (!bytes) {
        return "cannot read " + file.string();
    }
    if (static_cast<int64_t>(bytes->size()) != info.CompressedLength) {
        return fmt::format("{} has {} bytes, the list says {}", file.string(), bytes->size(), info.CompressedLength);
    }
    if (crcOf(*bytes) != info.CompressedHashCode) {
        return fmt::format("{} has CRC-32 {}, the list says {}", file.string(), crcOf(*bytes), info.CompressedHashCode);
    }
    if (Sha256Hex(*bytes) != info.Sha256) {
        return file.string() + " has a SHA-256 the signed list does not give";
    }
    try {
        // The output is thrown away; this only proves that the data inflates and stays within the
        // listed length.
        Decompress(*bytes, info.Length, file.string());
    } catch (const AssemblyListError& e) {
        return e.what();
    }
    return {};
}

// Counts finished files and reports the group once as many have arrived as were asked for. The
// file is added to m_Staged under its final path, the one that readModule opens.
void AssembliesManager::OnDownloadSuccess(const Platform::Framework::GameEventArgs& e)
{
    const auto& args = static_cast<const DownloadSuccessEventArgs&>(e);
    auto info = args.UserData.As<AssemblyInfo>();
    // Download events can also concern other downloads, whose user data holds no AssemblyInfo. The
    // name test drops a repeated event, since the first success removes the name from the set.
    if (m_FailureFlag || !info || !m_NeedUpdateAssemblies.contains(info->Name)) {
        return;
    }
    // The download component checked it before it kept it; it waits for the commit.
    m_Staged.Add(ReadWriteFilePath(*info));
    m_NeedUpdateAssemblies.erase(info->Name);
    m_DownloadedAssemblies.push_back(info);
    if (m_DownloadedAssemblies.size() == m_NeedDownloadAssemblies.size()) {
        // Both lists are cleared before the callback runs, so that a callback starting the next
        // group does not have its new lists wiped afterwards.
        m_DownloadedAssemblies.clear();
        m_NeedDownloadAssemblies.clear();
        if (m_UpdateAssembliesCompleteCallback) {
            // Called through a copy, because the callback may start another update, which would
            // replace the member while it is still running.
            auto callback = m_UpdateAssembliesCompleteCallback;
            callback(info->GroupName, true);
        }
    }
}

// Filters as OnDownloadSuccess does. The entry stays in m_NeedUpdateAssemblies, so a retry can
// still be matched when its result arrives.
void AssembliesManager::OnDownloadFailure(const Platform::Framework::GameEventArgs& e)
{
    const auto& args = static_cast<const DownloadFailureEventArgs&>(e);
    auto info = args.UserData.As<AssemblyInfo>();
    if (m_FailureFlag || !info || !m_NeedUpdateAssemblies.contains(info->Name)) {
        return;
    }
    retryOrFail(info, args.DownloadPath, args.ErrorMessage);
}

// The number of tries is kept in the entry itself, so each file has its own. When no further try
// is granted, the whole group is reported as failed, not just this file.
void AssembliesManager::retryOrFail(const std::shared_ptr<AssemblyInfo>& info, const std::string& localPath,
                                    const std::string& reason)
{
    if (retryAfterFailedTry(info->RetryCount, info->Name, localPath, reason)) {
        DownloadOne(info);
        return;
    }
    fail(info->GroupName, info->Name + ": " + reason);
}

// Records the failure before the callback runs, so the callback already sees the recorded state.
// The callback is copied first for the same reason as in OnDownloadSuccess.
void AssembliesManager::fail(const std::string& groupName, const std::string& reason)
{
    recordUpdateFailure(reason);
    if (m_UpdateAssembliesCompleteCallback) {
        auto callback = m_UpdateAssembliesCompleteCallback;
        callback(groupName, false);
    }
}

// Picks the list in force, or null when that list has not been loaded. The pointer leads into the
// member itself, so it must not be kept across a step that replaces or resets the list.
const AssemblyInfoList* AssembliesManager::currentList() const
{
    const auto& list = m_IsLoadReadOnlyVersion ? m_ReadOnlyAssemblies : m_ReadWriteAssemblies;
    return list ? &*list : nullptr;
}

std::shared_ptr<AssemblyInfo> AssembliesManager::FindAssemblyInfoByName(const std::string& fileName) const
{
    if (const auto* list = currentList()) {
        for (const auto& info : *list) {
            if (info->Name == fileName) {
                return info;
            }
        }
    }
    return nullptr;
}

// Tells two failures apart: no entry for the merged file throws, while a merged file without this
// slice gives an empty optional.
std::optional<AssemblyFileData> AssembliesManager::FindAssemblyFileDataByName(const std::string& fileName) const
{
    auto merged = FindAssemblyInfoByName(AssemblyFileData::GetMergedFileName());
    if (!merged) {
        throw std::runtime_error("File not find! 文件名为" + AssemblyFileData::GetMergedFileName());
    }
    // The slice positions must come from the same source as the merged file that will be read. The
    // downloaded list can be in force while its merged file is still the packaged one, so the
    // entry's flag decides and not the list.
    const auto& datas = merged->IsLoadReadOnly ? m_AotReadOnlyAssemblyFileDatas : m_AotReadWriteAssemblyFileDatas;
    for (const auto& d : datas) {
        if (d.Name == fileName) {
            return d;
        }
    }
    return std::nullopt;
}

AssemblyInfoList AssembliesManager::GetHotUpdateAssemblies(const std::string& groupName) const
{
    AssemblyInfoList out;
    if (const auto* list = currentList()) {
        for (const auto& info : *list) {
            if (info->GroupName == groupName) {
                out.push_back(info);
            }
        }
    }
    return out;
}

// Reads one file and continues in the callbacks. With metadata set, the file is the merged one and
// is cut into slices; otherwise it is one module of a group load, and the last to finish delivers
// the group.
void AssembliesManager::readModule(const std::shared_ptr<AssemblyInfo>& info, bool metadata)
{
    const fs::path file = info->IsLoadReadOnly ? ReadOnlyFilePath(*info) : ReadWriteFilePath(*info);
    std::weak_ptr<AssembliesManager*> self = m_Self;
    LoadBytesCallbacks callbacks{
        [self, metadata](const std::string& uri, const std::vector<uint8_t>& bytes, float,
                         const Platform::Core::Object& userData) {
            auto s = self.lock();
            auto* m = s ? *s : nullptr;
            auto entry = userData.As<AssemblyInfo>();
            if (!m || !entry) {
                return;
            }
            try {
                // A downloaded copy is checked again when read: the file may have changed since.
                if (!entry->IsLoadReadOnly) {
                    if (auto problem = VerifyDownloaded(*entry, uri); !problem.empty()) {
                        throw AssemblyListError("Load assembly '" + uri + "' is invalid, error message is '" + problem +
                                                "'.");
                    }
                }
                // An entry without a listed length is held to kMaxModuleLength instead. This
                // concerns packaged copies, as downloaded ones were already tested against their
                // exact Length above.
                auto plain = Decompress(bytes, entry->Length > 0 ? entry->Length : kMaxModuleLength, uri);
                if (metadata) {
                    std::vector<std::pair<std::string, std::vector<uint8_t>>> out;
                    // Delivers in the order of the settings; a name without a slice is left out,
                    // so the result can be shorter than the configured list.
                    for (const auto& name : kavrix()->AOTMetaAssemblies) {
                        auto slice = m->FindAssemblyFileDataByName(name);
                        if (slice) {
                            m->m_LoadAotAssemblyBytes[slice->Name] = Slice(plain, *slice);
                            out.emplace_back(slice->Name, m->m_LoadAotAssemblyBytes[slice->Name]);
                        }
                    }
                    // The callback is moved out and the member set to null before the call, so a
                    // callback that starts a new load can store its own without losing it.
                    auto callback = std::move(m->m_OnLoadAotAssembliesCompleteCallback);
                    m->m_OnLoadAotAssembliesCompleteCallback = nullptr;
                    if (callback) {
                        callback(out);
                    }
                    return;
                }
                // Reached only after the module has decompressed, so a failed one is never counted
                // and the group is not reported as complete. With three modules the count goes 3,
                // 2, 1, 0, and the one that brings it to 0 delivers.
                --m->m_LoadHotfixAssemblyCount;
                m->m_LoadHotfixAssemblyBytes[entry->Name] = std::move(plain);
                if (m->m_LoadHotfixAssemblyCount <= 0) {
                    std::vector<std::pair<std::string, std::vector<uint8_t>>> out;
                    // Reads may finish in any order, so the result is put together in the order of
                    // m_LoadAssemblies, which callers can rely on.
                    for (const auto& name : m->m_LoadAssemblies) {
                        if (auto it = m->m_LoadHotfixAssemblyBytes.find(name);
                            it != m->m_LoadHotfixAssemblyBytes.end()) {
                            out.emplace_back(name, it->second);
                        }
                    }
                    auto callback = std::move(m->m_OnLoadHotfixAssembliesCompleteCallback);
                    m->m_OnLoadHotfixAssembliesCompleteCallback = nullptr;
                    if (callback) {
                        callback(out);
                    }
                }
            } catch (const AssemblyListError& e) {
                m->loadFailed(e);
            }
        },
        [self](const std::string& uri, const std::string& message, const Platform::Core::Object&) {
            AssemblyListError error("Load assembly '" + uri + "' is invalid, error message is '" +
                                    (message.empty() ? std::string("<Empty>") : message) + "'.");
            auto s = self.lock();
            if (auto* m = s ? *s : nullptr) {
                m->loadFailed(error);
                return;
            }
            throw error;
        }};
    LoadBytes(file.string(), std::move(callbacks), Platform::Core::Object(info));
}

// Ends a load with one report. Without a failure handler the error is thrown on to whoever ran the
// callback, and the completion callbacks stay set.
void AssembliesManager::loadFailed(const AssemblyListError& e)
{
    m_LastError = e.what();
    if (!m_OnLoadFailure) {
        throw e;
    }
    // Both completion callbacks are dropped, so a file that is still being read cannot report
    // success after the failure. This also ends a metadata load and a group load that run side by
    // side.
    m_OnLoadHotfixAssembliesCompleteCallback = nullptr;
    m_OnLoadAotAssembliesCompleteCallback = nullptr;
    auto callback = m_OnLoadFailure;
    callback(m_LastError);
}

// Loads the modules that the settings name for the group, not those that carry the group name in
// the list. Names, count and callback are single members, so one such load has to end before the
// next begins.
void AssembliesManager::LoadHotUpdateAssembliesByGroupName(const std::string& groupName,
                                                           OnLoadAssembliesCompleteCallback callback)
{
    m_LoadHotfixAssemblyBytes.clear();
    m_OnLoadHotfixAssembliesCompleteCallback = std::move(callback);
    m_LoadAssemblies = ZarnSettingsUtils::GetHotUpdateAssemblies(groupName);
    // Set before the first read starts, since each finished read counts it down.
    m_LoadHotfixAssemblyCount = static_cast<int32_t>(m_LoadAssemblies.size());
    // With no modules there would be no read to bring the count to zero, so the empty result is
    // delivered here.
    if (m_LoadAssemblies.empty()) {
        auto cb = std::move(m_OnLoadHotfixAssembliesCompleteCallback);
        m_OnLoadHotfixAssembliesCompleteCallback = nullptr;
        if (cb) {
            cb({});
        }
        return;
    }
    // A name without an entry would leave the load waiting for ever: it is refused instead.
    for (const auto& name : m_LoadAssemblies) {
        if (!FindAssemblyInfoByName(name)) {
            m_OnLoadHotfixAssembliesCompleteCallback = nullptr;
            throw AssemblyListError("Load assembly '" + name + "' is invalid, error message is 'not in the list'.");
        }
    }
    // Starts only after each name has been found, so a missing entry throws before any read is
    // under way.
    for (const auto& name : m_LoadAssemblies) {
        readModule(FindAssemblyInfoByName(name), false);
    }
}

// Loads the metadata modules, which lie together in one merged file, so a single read serves them
// all. With none configured, the callback gets an empty result at once and the merged file need
// not exist.
void AssembliesManager::LoadMetadataForAOTAssembly(OnLoadAssembliesCompleteCallback callback)
{
    m_LoadAotAssemblyBytes.clear();
    m_OnLoadAotAssembliesCompleteCallback = std::move(callback);
    if (kavrix()->AOTMetaAssemblies.empty()) {
        auto cb = std::move(m_OnLoadAotAssembliesCompleteCallback);
        m_OnLoadAotAssembliesCompleteCallback = nullptr;
        if (cb) {
            cb({});
        }
        return;
    }
    auto merged = FindAssemblyInfoByName(AssemblyFileData::GetMergedFileName());
    if (!merged) {
        // Dropped before the throw, so the callback of a refused load is not left behind.
        m_OnLoadAotAssembliesCompleteCallback = nullptr;
        throw AssemblyListError("File not find! 文件名为" + AssemblyFileData::GetMergedFileName());
    }
    readModule(merged, true);
}

} // namespace Main::Runtime
