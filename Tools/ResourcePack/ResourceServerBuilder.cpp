// The resource-server builder.
#include "Tools/ResourcePack/ResourceServerBuilder.h"

#include "Main.Runtime/Assemblies/AssembliesManager.h"
#include "Main.Runtime/Utils/FileUtils.h"
#include "Tools/TableTools/ConfigVersionList.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <zlib.h>

#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace ResourcePack {

namespace {

// Reads the whole file into memory in binary mode, so the sizes and CRCs taken later are those of
// the exact bytes on disk. A file that cannot be opened throws with its path; an empty one gives
// an empty vector.
std::vector<uint8_t> readAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error(file.string() + ": cannot be read");
    }
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Creates any missing parent folders first, so callers can name a path deep inside the new tree
// without preparing it. An existing file is replaced.
void writeAll(const fs::path& file, const void* data, size_t size)
{
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
        throw std::runtime_error(file.string() + ": cannot be written");
    }
}

void writeText(const fs::path& file, const std::string& text)
{
    writeAll(file, text.data(), text.size());
}

// Guards names that become a single path component, before they are joined to a folder that is
// written to or deleted. `what` only labels the error.
void requireSafe(const std::string& name, const std::string& what)
{
    if (!Main::Runtime::FileUtils::IsSafeFileName(name)) {
        throw std::runtime_error(what + " '" + name + "' is not a plain file name");
    }
}

} // namespace

// Derives the public half from the private key. It also serves as the key check: anything but an
// Ed25519 private key in PEM form throws.
std::string PublicKeyBase64(const std::string& privateKeyPem)
{
    BIO* bio = BIO_new_mem_buf(privateKeyPem.data(), static_cast<int>(privateKeyPem.size()));
    EVP_PKEY* key = bio ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    unsigned char raw[32];
    size_t length = sizeof raw;
    // The && chain stops at a null key, so a failed parse never reaches the EVP getters. The frees
    // before and after accept null too.
    bool ok = key && EVP_PKEY_id(key) == EVP_PKEY_ED25519 && EVP_PKEY_get_raw_public_key(key, raw, &length) == 1;
    EVP_PKEY_free(key);
    if (!ok || length != sizeof raw) {
        throw std::runtime_error("the signing key is not an Ed25519 private key in PEM form");
    }
    // 32 raw bytes encode to 44 base64 characters, and EVP_EncodeBlock adds a terminating zero, so
    // 45 bytes must fit. The resize to n then drops the zero and the spare space.
    std::string out(48, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), raw, static_cast<int>(length));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::vector<uint8_t> Gzip(const std::vector<uint8_t>& bytes)
{
    // Zeroed fields make zlib use its default allocators.
    z_stream zs{};
    // Adding 16 to the window bits selects a gzip header and trailer instead of the zlib wrapper.
    // That header carries no file name or time, so equal input gives equal bytes and the CRCs
    // taken over the result are repeatable.
    if (deflateInit2(&zs, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("cannot start compression");
    }
    // deflateBound covers the worst case for incompressible input, which lets a single Z_FINISH
    // call complete the stream without an output loop.
    std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(bytes.size())) + 64);
    zs.next_in = const_cast<Bytef*>(bytes.data());
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    // Checked only after deflateEnd, so the stream state is released on the failing path as well.
    if (rc != Z_STREAM_END) {
        throw std::runtime_error("compression failed");
    }
    return out;
}

namespace {
BuildResult build(const BuildOptions& options);
}

BuildResult BuildResourceServer(const BuildOptions& options)
{
    // These checks and the key check stand outside the try block: a refused name or key throws
    // before anything under the output folder is touched, and an earlier build survives.
    requireSafe(options.Admin, "admin folder");
    requireSafe(options.Platform, "platform folder");
    if (options.SigningKeyPem.empty()) {
        throw std::runtime_error(
            "a signing key is required: an unsigned assembly list is refused by every installation");
    }
    // Called only for its exception; the returned text is dropped.
    PublicKeyBase64(options.SigningKeyPem);
    try {
        return build(options);
    } catch (...) {
        // No half-built tree is left for a server to hand out.
        std::error_code ec;
        // The error_code overload does not throw on a file system error, so the build's own
        // exception is the one passed on.
        fs::remove_all(options.Output / options.Admin / options.Platform, ec);
        throw;
    }
}

namespace {

BuildResult build(const BuildOptions& options)
{
    requireSafe(options.Admin, "admin folder");
    requireSafe(options.Platform, "platform folder");
    requireSafe(options.BaseAssetsRootName, "base group");
    BuildResult result;
    const fs::path root = options.Output / options.Admin / options.Platform;
    result.PlatformFolder = root;
    std::error_code ec;
    // File names carry content hashes, so changed content gets a new name; without clearing, files
    // of an earlier build would stay beside the new ones. Other platform folders under the output
    // are left alone.
    fs::remove_all(root, ec);
    fs::create_directories(root);

    // Configuration: the installation's list, every file checked against it and served under
    // its hashed name.
    const fs::path configList = options.Installation / "LubanConfig" / "ConfigVersion.xml";
    auto xml = readAll(configList);
    std::string version;
    auto infos = Main::Runtime::FileUtils::AnalyConfigXml(Main::Runtime::FileUtils::BinToUtf8(xml), version,
                                                          configList.string(), true);
    std::vector<TableTools::ConfigFileEntry> entries;
    for (const auto& [key, info] : infos) {
        // The extension is appended without a dot and must bring its own: name tbitem, hash 123
        // and extension .json give tbitem.123.json.
        const fs::path packaged = options.Installation / "LubanConfig" / "Datas" /
                                  (info.NameWithoutExtension + "." + info.HashCode + info.Extension);
        auto bytes = readAll(packaged);
        TableTools::ConfigFileEntry entry{info.NameWithoutExtension, info.Extension, TableTools::Crc32Signed(bytes),
                                          bytes.size()};
        // The hashes are compared as decimal text, so a listed value with a leading zero or plus
        // sign is refused even when the number is equal.
        if (std::to_string(entry.HashCode) != info.HashCode) {
            throw std::runtime_error(packaged.string() + ": CRC-32 " + std::to_string(entry.HashCode) +
                                     " differs from the listed " + info.HashCode);
        }
        writeAll(root / "LubanConfig" / "Datas" / entry.PackagedName(), bytes.data(), bytes.size());
        entries.push_back(entry);
        ++result.TableFiles;
    }
    // Written after the loop, so the list names only files that passed the check. An empty
    // ConfigVersion option keeps the installation's own version.
    writeText(
        root / "LubanConfig" / "ConfigVersion.xml",
        TableTools::WriteConfigVersionXml(options.ConfigVersion.empty() ? version : options.ConfigVersion, entries));

    // The base group's resource files and their list (path, length, CRC-32).
    nlohmann::json resources = nlohmann::json::array();
    const fs::path group = options.Installation / options.BaseAssetsRootName;
    // Without a group folder the list is still written, as an empty array.
    if (fs::is_directory(group)) {
        std::vector<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(group)) {
            if (e.is_regular_file()) {
                files.push_back(e.path());
            }
        }
        // Directory iteration has no fixed order; sorting keeps the list's text, and so its CRC,
        // the same for the same files.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            auto bytes = readAll(file);
            // Taken relative to the installation, not the group, so the name keeps the group
            // folder in front. generic_string gives forward slashes on every platform.
            const std::string relative = fs::relative(file, options.Installation).generic_string();
            writeAll(root / relative, bytes.data(), bytes.size());
            resources.push_back({{"Name", relative},
                                 {"Length", static_cast<int64_t>(bytes.size())},
                                 {"HashCode", TableTools::Crc32Signed(bytes)}});
            ++result.ResourceFiles;
        }
    }
    // Dumped once: the same string is written and measured, because a second dump with another
    // indent would no longer match the length and CRC below.
    const std::string resourceList = resources.dump(2);
    writeText(root / "GameResourceVersion.json", resourceList);
    const std::vector<uint8_t> listBytes(resourceList.begin(), resourceList.end());
    const auto listZip = Gzip(listBytes);

    nlohmann::json versionInfo = {
        {"ForceUpdateGame", false},
        {"LatestGameVersion", options.LatestGameVersion},
        {"ApplicableGameVersion", options.ApplicableGameVersion},
        {"InternalResourceVersion", options.InternalResourceVersion},
        {"GameUpdateUrl", options.GameUpdateUrl},
        {"GameGatewayUrl", ""},
        {"VersionListLength", static_cast<int32_t>(listBytes.size())},
        {"VersionListHashCode", TableTools::Crc32Signed(listBytes)},
        {"VersionListZipLength", static_cast<int32_t>(listZip.size())},
        {"VersionListZipHashCode", TableTools::Crc32Signed(listZip)},
    };
    writeText(root / "ResourceVersion.txt", versionInfo.dump(2));

    // Modules, compressed, and the signed assembly list.
    nlohmann::json assemblies = nlohmann::json::array();
    // Writes one compressed module and appends its entry to `assemblies`, so every call must come
    // before the signed text is put together. The file name carries the CRC of the plain bytes
    // although the content is compressed.
    auto addModule = [&](const std::string& name, const std::vector<uint8_t>& plain, const std::string& groupName,
                         const std::string& pathRoot) {
        requireSafe(name, "module name");
        requireSafe(pathRoot, "module folder");
        const auto compressed = Gzip(plain);
        const int32_t hash = TableTools::Crc32Signed(plain);
        writeAll(root / "KavrixAssemblies" / pathRoot / (name + "." + std::to_string(hash) + ".bytes"),
                 compressed.data(), compressed.size());
        // HashCode and Length describe the unpacked module; the Compressed fields and Sha256
        // describe the file as served, so a download can be checked before it is unpacked.
        assemblies.push_back({{"Name", name},
                              {"PathRoot", pathRoot},
                              {"GroupName", groupName},
                              {"HashCode", hash},
                              {"Length", static_cast<int64_t>(plain.size())},
                              {"CompressedHashCode", TableTools::Crc32Signed(compressed)},
                              {"CompressedLength", static_cast<int64_t>(compressed.size())},
                              {"IsLoadReadOnly", true},
                              {"Sha256", Main::Runtime::AssembliesManager::Sha256Hex(compressed)}});
        ++result.Modules;
    };
    for (const auto& module : options.Modules) {
        addModule(module.Name, readAll(module.File), module.GroupName, module.PathRoot);
    }
    nlohmann::json slices = nlohmann::json::array();
    if (!options.MetadataFiles.empty()) {
        std::vector<uint8_t> merged;
        for (const auto& [name, file] : options.MetadataFiles) {
            auto bytes = readAll(file);
            // EndPosition is inclusive, so a slice needs at least one byte; an empty file would
            // end before it starts.
            if (bytes.empty()) {
                throw std::runtime_error(file.string() + ": an empty metadata file cannot be sliced");
            }
            // Positions are taken before the bytes are appended. Files of 100 and 50 bytes become
            // slices 0 to 99 and 100 to 149.
            slices.push_back({{"Name", name},
                              {"StartPosition", static_cast<int64_t>(merged.size())},
                              {"EndPosition", static_cast<int64_t>(merged.size() + bytes.size() - 1)}});
            merged.insert(merged.end(), bytes.begin(), bytes.end());
        }
        // The merged file goes through the same path as a module, so its hashes land in the signed
        // list and it counts as one more module.
        addModule(Main::Runtime::AssemblyFileData::GetMergedFileName(), merged, options.BaseAssetsRootName, "AOT");
    }
    // The signature covers this exact string, both lists and the separator between them. It must
    // be written unchanged, as dumping the JSON again with other formatting would break
    // verification. With no metadata the second part is an empty array.
    const std::string signedText = assemblies.dump() + Main::Runtime::AssemblyFileData::GetSeparator() + slices.dump();
    writeText(root / "KavrixAssemblies" / "AssembliesVersion.dat",
              signedText + Main::Runtime::AssemblyFileData::GetSeparator() +
                  Main::Runtime::AssembliesManager::SignText(signedText, options.SigningKeyPem));
    return result;
}

} // namespace

} // namespace ResourcePack
