// The launcher's file helpers: creating and finding files, MD5 of a file, size texts, BOM-free
// UTF-8, local cache paths, reading a local file over a frame, and the parser of the
// configuration version list ("ConfigVersion.xml").
#pragma once

#include "Main.Runtime/Config/ConfigInfo.h"
#include "Platform/Core/Object.h"
#include "Platform/Tasks/Task.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Main::Runtime {

// The version list's entries by their "file" text.
using ConfigInfoMap = std::map<std::string, ConfigInfo>;

// A version list that is not a usable XML document.
class ConfigVersionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct LoadBytesCallbacks
{
    // (file URI, bytes, seconds taken, user data); required.
    std::function<void(const std::string&, const std::vector<uint8_t>&, float, const Platform::Core::Object&)> Success;
    // (file URI, error text, user data); optional.
    std::function<void(const std::string&, const std::string&, const Platform::Core::Object&)> Failure;
};

class FileUtils
{
public:
    // The cache folder below the read-write data folder.
    static constexpr const char* localFilePath = "/plxres/xxx";
    // Larger version lists are refused before parsing (bytes).
    static constexpr size_t kMaxConfigXmlBytes = 8u << 20;

    // True when the file exists or was created empty. A missing folder is created when
    // isCreateDir is true; otherwise the call reports it and returns false.
    static bool CreateFile(const std::string& filePath, bool isCreateDir);
    // Appends `info` and a line break (creating the file when missing, same folder rule).
    static bool CreateFile(const std::string& filePath, const std::string& info, bool isCreateDir);
    // Writes `info` as the whole content (same folder rule when the file is missing).
    static bool CreateFileByByte(const std::string& filePath, const std::vector<uint8_t>& info, bool isCreateDir);
    // Files directly in `path`, then those of each subfolder (recursively) when `subfolder`.
    static std::vector<std::string> FindFiles(const std::string& path, bool subfolder);
    static bool ExistsFile(const std::string& filePath);

    // Installed read-only data + "/" + filePath.
    static std::string GetStreamingAssetsPlatformPath(const std::string& filePath);
    // Read-write data + "/" + filePath.
    static std::string GetPersistentDataPlatformPath(const std::string& filePath);
    // Backslashes turned into "/".
    static std::string GetPath(std::string path);

    // 32 lower-case hexadecimal digits, or "Error" (reported) when the file cannot be read.
    static std::string Md5ByPathName(const std::string& pathName);
    // "1023 Bytes", "1.50 KB" ... up to GB.
    static std::string GetLengthString(int64_t length);
    // The same up to EB.
    static std::string GetByteLengthString(int64_t byteLength);
    // UTF-8 text of the bytes without a leading byte-order mark.
    static std::string BinToUtf8(const std::vector<uint8_t>& total);

    // Parses the version list. `version` gets the value of the root's first attribute. Text that
    // is not one XML document (or carries a DTD, or exceeds kMaxConfigXmlBytes) throws
    // ConfigVersionError; a missing "Root" gives an empty map (reported). An entry whose name
    // parts are not plain file names or whose hash code is not a 32-bit decimal integer is
    // refused with an error naming it, since those texts become local file names. `sourceName`
    // names the list in messages. `strict` (a downloaded list): a refused entry refuses the whole
    // list with ConfigVersionError instead, so nothing of a tampered list is used.
    static ConfigInfoMap AnalyConfigXml(const std::string& xml, std::string& version,
                                        const std::string& sourceName = "ConfigVersion.xml", bool strict = false);

    // Reads a local file ("file://" URI or path) on the next frame and hands the bytes, or the
    // error text, to the callbacks.
    static Platform::Tasks::Task<void> LoadBytesCo(std::string fileUri, LoadBytesCallbacks loadBytesCallbacks,
                                                   Platform::Core::Object userData);

    // GetLocalFilePath(subDir) + "/" + the URL-safe Base64 (no padding) of the URI's bytes, so the
    // name never holds "/" or "+"; none for an empty URI.
    static std::optional<std::string> GetLocalPathByUri(const std::string& uri, const std::string& subDir);
    // Read-write data + localFilePath + subDir, created when missing.
    static std::string GetLocalFilePath(const std::string& subDir);
    // The text after the last "/"; none for an empty URL.
    static std::optional<std::string> GetAssetBundleNameByUrl(const std::string& url);
    static std::string GetAssetBundleLocalFilePath();
    // GetAssetBundleLocalFilePath() + "/" + the URL's last part; none (reported) for an empty URL
    // or a last part that is not a plain file name ("", ".", "..", a backslash or NUL), which
    // would point at the folder or above it.
    static std::optional<std::string> GetAssetBundleLocalPathByUrl(const std::string& url);
    static std::optional<std::string> GetLocalFileNameWithoutExtension(const std::string& uri);

    // Longest name a downloaded list may give a file or folder.
    static constexpr size_t kMaxSafeNameLength = 128;
    // A name from a downloaded list that may become one local path part: 1..kMaxSafeNameLength
    // letters, digits, "_", "." and "-", neither "." nor "..", no ".." inside.
    static bool IsSafeFileName(std::string_view name);

    // URL-safe Base64 without padding ("-" and "_" for "+" and "/").
    static std::string Base64UrlNoPadding(std::string_view bytes);
};

} // namespace Main::Runtime
