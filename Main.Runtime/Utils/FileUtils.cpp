// The launcher's file helpers and the configuration version list parser (pugixml; digests through
// OpenSSL's libcrypto).
#include "Main.Runtime/Utils/FileUtils.h"

#include "Main.Runtime/Log/Logger.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Tasks/PlayerLoop.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace Main::Runtime {

namespace {

// Reports a missing folder (non-system, as the launcher's helpers do) and tells whether the
// create may go on.
bool prepareFolder(const fs::path& file, bool isCreateDir)
{
    // A bare name such as "a.txt" has an empty parent, which means the current directory, so there
    // is nothing to create or report.
    fs::path folder = file.parent_path();
    if (folder.empty() || fs::exists(folder)) {
        return true;
    }
    if (!isCreateDir) {
        Logger::Error("文件夹不存在 Path=" + folder.string(), false);
        return false;
    }
    // Creates every missing level at once. Without an error_code argument a failure throws
    // filesystem_error, so a true result means the folder is really there.
    fs::create_directories(folder);
    return true;
}

std::string lower(std::string_view s)
{
    std::string out(s);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// A single file-name component: not empty, no separator or NUL, not "." or "..".
bool isPlainFileName(std::string_view s)
{
    if (s.empty() || s == "." || s == "..") {
        return false;
    }
    // The length 3 is explicit because the set contains a NUL: built from the pointer alone, the
    // view would stop after the backslash and NUL would pass.
    return s.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// from_chars takes a leading minus but no plus sign or blanks, and reports overflow. "-12" passes,
// while "+12", " 12" and "2147483648" fail; "12x" parses as 12 but fails because the end pointer
// stops before the "x".
bool isInt32Text(std::string_view s)
{
    int32_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

// Why an entry cannot be used, or empty when it can.
std::string entryProblem(const ConfigInfo& info)
{
    // The checks run in order and the first problem found is returned, so an entry with several
    // faults is reported for one of them only.
    if (!isPlainFileName(info.Name)) {
        return "name '" + info.Name + "' is not a plain file name";
    }
    if (!isPlainFileName(info.NameWithoutExtension)) {
        return "nameWithoutExtension '" + info.NameWithoutExtension + "' is not a plain file name";
    }
    // The size test refuses "" and a lone "."; the plain-name test then refuses ".." and anything
    // with a separator. ".ab" passes, "ab" and "./b" do not.
    if (info.Extension.size() < 2 || info.Extension.front() != '.' || !isPlainFileName(info.Extension)) {
        return "extension '" + info.Extension + "' is not a dot followed by a plain file name";
    }
    // An entry without a hash is kept with an empty one; a hash that is there must be a number.
    if (!info.HashCode.empty() && !isInt32Text(info.HashCode)) {
        return "hashCode '" + info.HashCode + "' is not a 32-bit decimal integer";
    }
    return {};
}

// [[noreturn]] tells the compiler that control ends here, so callers need no return statement
// after a refusal. The detail is wrapped in one fixed message text for every parse failure.
[[noreturn]] void throwParseError(const std::string& detail)
{
    throw ConfigVersionError("解析配置文件出错，请检查！！errormessage:'" + detail + "'");
}

std::string sizeText(float value, const char* unit)
{
    return fmt::format("{:.2f} {}", value, unit);
}

} // namespace

bool FileUtils::CreateFile(const std::string& filePath, bool isCreateDir)
{
    // Any existing path counts as success, a folder included. The test must come before the stream
    // below, because opening for output truncates and would empty an existing file.
    if (fs::exists(filePath)) {
        return true;
    }
    if (!prepareFolder(filePath, isCreateDir)) {
        return false;
    }
    // The unnamed stream is destroyed at the end of the statement, which closes the file and
    // leaves it with zero bytes.
    std::ofstream(filePath, std::ios::binary);
    return true;
}

bool FileUtils::CreateFile(const std::string& filePath, const std::string& info, bool isCreateDir)
{
    // An existing file implies an existing folder, so the folder rule is applied only when the
    // file is missing.
    if (!fs::exists(filePath) && !prepareFolder(filePath, isCreateDir)) {
        return false;
    }
    // Append mode puts the text after whatever the file holds, and binary mode keeps the line
    // break a single "\n" byte on platforms that would otherwise translate it.
    std::ofstream(filePath, std::ios::binary | std::ios::app) << info << '\n';
    return true;
}

bool FileUtils::CreateFileByByte(const std::string& filePath, const std::vector<uint8_t>& info, bool isCreateDir)
{
    if (!fs::exists(filePath) && !prepareFolder(filePath, isCreateDir)) {
        return false;
    }
    // Truncation drops the old content first, so a shorter `info` leaves no tail of a longer
    // earlier file. An empty vector gives an empty file.
    std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(info.data()), static_cast<std::streamsize>(info.size()));
    return true;
}

std::vector<std::string> FileUtils::FindFiles(const std::string& path, bool subfolder)
{
    std::vector<std::string> files;
    std::error_code ec;
    // The error_code form turns a missing or unreadable path into an empty result. The iteration
    // below uses the throwing forms, so an error while listing still reaches the caller.
    if (!fs::is_directory(path, ec)) {
        return files;
    }
    // Folders are set aside so that the files directly in `path` come before those of any
    // subfolder. Within one folder the order is whatever the directory iterator yields; callers
    // needing a fixed order must sort.
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(path)) {
        if (entry.is_directory()) {
            folders.push_back(entry.path().string());
        } else {
            files.push_back(entry.path().string());
        }
    }
    if (subfolder) {
        for (const auto& folder : folders) {
            auto inner = FindFiles(folder, true);
            files.insert(files.end(), inner.begin(), inner.end());
        }
    }
    return files;
}

bool FileUtils::ExistsFile(const std::string& filePath)
{
    std::error_code ec;
    // False for a folder as well as for a missing path; errors are swallowed through `ec`, so the
    // call does not throw on an inaccessible path.
    return fs::is_regular_file(filePath, ec);
}

std::string FileUtils::GetStreamingAssetsPlatformPath(const std::string& filePath)
{
    return Platform::Core::AppPaths::ReadOnlyDataDir().string() + "/" + filePath;
}

std::string FileUtils::GetPersistentDataPlatformPath(const std::string& filePath)
{
    return Platform::Core::AppPaths::ReadWriteDataDir().string() + "/" + filePath;
}

std::string FileUtils::GetPath(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string FileUtils::Md5ByPathName(const std::string& pathName)
{
    // Binary mode matters: any line-break translation would change the digest.
    std::ifstream in(pathName, std::ios::binary);
    if (!in) {
        Logger::Error("to md5 fail,error:cannot open " + pathName, false);
        return "Error";
    }
    // The deleter frees the context on each return path below, including the error returns.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) {
        Logger::Error("to md5 fail,error:MD5 is not available", false);
        return "Error";
    }
    std::array<char, 64 * 1024> buffer{};
    // The last read normally hits the end of the file and fails the stream, yet still delivers
    // bytes, so gcount decides what is hashed rather than the stream state. A 100000-byte file is
    // hashed as 65536 and then 34464 bytes; an empty file adds nothing and gets the digest of no
    // data.
    while (in) {
        in.read(buffer.data(), buffer.size());
        if (in.gcount() > 0) {
            EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<size_t>(in.gcount()));
        }
    }
    // Reaching the end sets the eof and fail bits only; the bad bit marks a real read error, where
    // the digest would cover just part of the file.
    if (in.bad()) {
        Logger::Error("to md5 fail,error:read failed " + pathName, false);
        return "Error";
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(ctx.get(), digest, &length);
    std::string hex;
    // Two digits per byte with a leading zero, so 0x0a gives "0a" and the 16 bytes of an MD5 give
    // exactly 32 characters.
    for (unsigned int i = 0; i < length; ++i) {
        hex += fmt::format("{:02x}", digest[i]);
    }
    return hex;
}

std::string FileUtils::GetLengthString(int64_t length)
{
    // Negative lengths also end here and are printed as they are.
    if (length < 1024) {
        return std::to_string(length) + " Bytes";
    }
    float value = static_cast<float>(length);
    // 1048575 is 1024 * 1024 - 1, the last value shown in KB. 1536 gives "1.50 KB", and 1048575
    // itself rounds to "1024.00 KB".
    if (length <= 1048575) {
        return sizeText(value / 1024.0f, "KB");
    }
    if (length < 1073741824) {
        return sizeText(value / 1024.0f / 1024.0f, "MB");
    }
    // GB is the last unit here, so larger values just grow: 2199023255552 gives "2048.00 GB".
    return sizeText(value / 1024.0f / 1024.0f / 1024.0f, "GB");
}

std::string FileUtils::GetByteLengthString(int64_t byteLength)
{
    if (byteLength < 1024) {
        return std::to_string(byteLength) + " Bytes";
    }
    static constexpr const char* units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    int unit = 0;
    // Moves up one unit while the value reaches 1024 of the present one. 5242880 is at least 2^20
    // but below 2^30, so it stops at MB and gives "5.00 MB". The bound of 5 keeps the index inside
    // `units` and the shift at 60 or less, within int64_t; the largest int64_t gives "8.00 EB".
    while (unit < 5 && byteLength >= (int64_t{1} << (10 * (unit + 2)))) {
        ++unit;
    }
    float size = static_cast<float>(int64_t{1} << (10 * (unit + 1)));
    return sizeText(static_cast<float>(byteLength) / size, units[unit]);
}

std::string FileUtils::BinToUtf8(const std::vector<uint8_t>& total)
{
    // The size is tested first, so input shorter than three bytes is never indexed. The bytes are
    // copied as they are, without a check that they form valid UTF-8.
    size_t skip = (total.size() >= 3 && total[0] == 0xEF && total[1] == 0xBB && total[2] == 0xBF) ? 3 : 0;
    return std::string(reinterpret_cast<const char*>(total.data()) + skip, total.size() - skip);
}

ConfigInfoMap FileUtils::AnalyConfigXml(const std::string& xml, std::string& version, const std::string& sourceName,
                                        bool strict)
{
    // Cleared first, so a list that is too large, does not parse or has no "Root" leaves the
    // version empty instead of the caller's earlier value.
    version.clear();
    ConfigInfoMap infos;
    if (xml.size() > kMaxConfigXmlBytes) {
        throwParseError(
            fmt::format("{}: {} bytes, more than the {}-byte limit", sourceName, xml.size(), kMaxConfigXmlBytes));
    }
    pugi::xml_document doc;
    // DOCTYPE nodes are kept so that they can be refused: a version list has no DTD, and pugixml
    // never expands entities or fetches anything either way.
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_doctype);
    if (!result) {
        throwParseError(fmt::format("{}: {} at offset {}", sourceName, result.description(), result.offset));
    }
    // pugixml accepts several top-level elements, so the one-root rule has to be enforced here.
    // Only elements are counted; other node types do not add to the total.
    int elements = 0;
    for (pugi::xml_node node : doc.children()) {
        if (node.type() == pugi::node_doctype) {
            throwParseError(sourceName + ": a document type declaration is not allowed");
        }
        elements += node.type() == pugi::node_element ? 1 : 0;
    }
    if (elements > 1) {
        throwParseError(sourceName + ": more than one root element");
    }

    // This name is matched with its exact case, unlike the entry names below, which are
    // lower-cased first. A document whose root is "root" therefore ends here with an empty map.
    pugi::xml_node root = doc.child("Root");
    if (!root) {
        Logger::Error("Root node is null", false);
        return infos;
    }
    // The attribute is taken by position, whatever its name, so putting another attribute in front
    // of it in the list changes the version read.
    if (pugi::xml_attribute first = root.first_attribute()) {
        version = first.value();
    }
    for (pugi::xml_node node : root.children()) {
        if (node.type() != pugi::node_element || lower(node.name()) != "fileversion") {
            continue;
        }
        ConfigInfo info;
        // A missing attribute reads as "" in pugixml. A missing name, nameWithoutExtension or
        // extension is then refused by entryProblem, a missing hashCode is allowed, and file and
        // size are stored unchecked.
        info.Name = node.attribute("name").value();
        info.Path = node.attribute("file").value();
        info.HashCode = node.attribute("hashCode").value();
        info.Size = node.attribute("size").value();
        info.NameWithoutExtension = node.attribute("nameWithoutExtension").value();
        info.Extension = node.attribute("extension").value();
        // In strict mode the exception leaves before the map is returned, so the caller gets no
        // entries at all; `version` is already filled by then. Otherwise only this entry is
        // skipped and the loop goes on.
        if (std::string problem = entryProblem(info); !problem.empty()) {
            if (strict) {
                throwParseError(sourceName + ": entry file='" + info.Path + "' refused: " + problem);
            }
            Logger::Error<FileUtils>(sourceName + ": entry file='" + info.Path + "' refused: " + problem, true);
            continue;
        }
        // The first entry for a path wins. A duplicate is reported and dropped, in strict mode
        // too.
        if (infos.contains(info.Path)) {
            Logger::Error("config filePath already exists:" + info.Path, false);
            continue;
        }
        // The key is a copy of its own, because `info` and its Path are moved into the map by the
        // same call.
        std::string key = info.Path;
        infos.emplace(std::move(key), std::move(info));
    }
    return infos;
}

Platform::Tasks::Task<void> FileUtils::LoadBytesCo(std::string fileUri, LoadBytesCallbacks loadBytesCallbacks,
                                                   Platform::Core::Object userData)
{
    // Taken before the frame wait, so the seconds handed to Success include that wait as well as
    // the read.
    auto started = std::chrono::steady_clock::now();
    co_await Platform::Tasks::NextFrame();
    std::string path = fileUri.rfind("file://", 0) == 0 ? fileUri.substr(7) : fileUri;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (loadBytesCallbacks.Failure) {
            loadBytesCallbacks.Failure(fileUri, "Cannot open file " + path, userData);
        }
        co_return;
    }
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        if (loadBytesCallbacks.Failure) {
            loadBytesCallbacks.Failure(fileUri, "Cannot read file " + path, userData);
        }
        co_return;
    }
    float seconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
    // Called without a test, unlike Failure: an empty std::function would throw bad_function_call
    // inside the task. The callback gets the URI as passed in, not the stripped path, and `bytes`
    // belongs to this coroutine, so a callback that needs the data later must copy it.
    loadBytesCallbacks.Success(fileUri, bytes, seconds, userData);
}

bool FileUtils::IsSafeFileName(std::string_view name)
{
    // ".." is refused anywhere in the name, so "a..b" fails although it would be a legal file
    // name.
    if (name.empty() || name.size() > kMaxSafeNameLength || name.find("..") != std::string_view::npos ||
        name == ".") {
        return false;
    }
    // Spelled-out ranges keep the test independent of the locale; bytes of non-ASCII characters
    // fall outside all of them and are refused.
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
               c == '-';
    });
}

std::string FileUtils::Base64UrlNoPadding(std::string_view bytes)
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    // The exact unpadded length: 1, 2 and 3 bytes give 2, 3 and 4 characters.
    out.reserve((bytes.size() * 4 + 2) / 3);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // The uint8_t casts prevent sign extension of bytes above 127, which would overwrite the
        // higher bits of `n`. "Man" packs into 24 bits and comes out as "TWFu".
        uint32_t n = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += alphabet[(n >> 6) & 63];
        out += alphabet[n & 63];
    }
    // One or two bytes can remain. The missing low bits stay zero and only the characters that
    // carry data are written: "M" gives "TQ" and "Ma" gives "TWE".
    if (size_t rest = bytes.size() - i; rest > 0) {
        uint32_t n = uint8_t(bytes[i]) << 16;
        if (rest == 2) {
            n |= uint8_t(bytes[i + 1]) << 8;
        }
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        if (rest == 2) {
            out += alphabet[(n >> 6) & 63];
        }
    }
    return out;
}

std::optional<std::string> FileUtils::GetLocalPathByUri(const std::string& uri, const std::string& subDir)
{
    if (uri.empty()) {
        return std::nullopt;
    }
    // The encoding is reversible, so different URIs never share a name on a case-sensitive file
    // system. Asking for the path also creates the folder.
    return GetLocalFilePath(subDir) + "/" + Base64UrlNoPadding(uri);
}

std::string FileUtils::GetLocalFilePath(const std::string& subDir)
{
    // The parts are joined without a separator, so subDir must start with "/": "/a" gives a folder
    // below localFilePath, while "a" would lengthen the last folder's name to "xxxa".
    std::string path = Platform::Core::AppPaths::ReadWriteDataDir().string() + localFilePath + subDir;
    fs::create_directories(path);
    return path;
}

std::optional<std::string> FileUtils::GetAssetBundleNameByUrl(const std::string& url)
{
    if (url.empty()) {
        return std::nullopt;
    }
    // Without a slash the whole text is the name, and a trailing slash gives an empty one. A query
    // part is not cut off: "x/b.ab?v=1" gives "b.ab?v=1".
    size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

std::string FileUtils::GetAssetBundleLocalFilePath()
{
    std::string path = Platform::Core::AppPaths::ReadWriteDataDir().string() + localFilePath + "/" + "Android";
    fs::create_directories(path);
    return path;
}

std::optional<std::string> FileUtils::GetAssetBundleLocalPathByUrl(const std::string& url)
{
    if (url.empty()) {
        return std::nullopt;
    }
    // The name becomes a file in the bundle folder: it must be a plain file name, or the path
    // would point at the folder itself or above it.
    const std::string name = *GetAssetBundleNameByUrl(url);
    // The name above is dereferenced unchecked because GetAssetBundleNameByUrl returns none only
    // for an empty URL, which has already been turned away.
    if (!isPlainFileName(name)) {
        Logger::Error(fmt::format("The address '{0}' names no asset bundle file ('{1}')", url, name), false);
        return std::nullopt;
    }
    return GetAssetBundleLocalFilePath() + "/" + name;
}

std::optional<std::string> FileUtils::GetLocalFileNameWithoutExtension(const std::string& uri)
{
    if (uri.empty()) {
        return std::nullopt;
    }
    auto path = GetAssetBundleLocalPathByUrl(uri);
    if (!path) {
        return std::nullopt;
    }
    // Only the last extension is dropped: "x/b.tar.gz" gives "b.tar". The detour through the local
    // path applies the same name check, and creates the bundle folder on the way.
    return fs::path(*path).stem().string();
}

} // namespace Main::Runtime
