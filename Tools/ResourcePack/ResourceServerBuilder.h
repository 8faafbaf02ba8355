// Builds a resource-server tree from an installation: under <out>/<admin>/<platform>/ the
// configuration list with the hashed table files, the resource version record, the base group's
// resource files with their list, and the compressed modules with the assembly list signed by the
// given Ed25519 key, so that an updatable installation can be served by any static file server.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace ResourcePack {

struct ModuleInput
{
    // The module's file name ("HotfixGamePlay.dll") and the file holding its bytes.
    std::string Name;
    std::filesystem::path File;
    std::string GroupName = "BaseAssets";
    // One folder under the assembly folder.
    std::string PathRoot = "Hotfix";
};

struct BuildOptions
{
    // The installation's read-only data (share/quorvale).
    std::filesystem::path Installation;
    // The server root; the tree goes to <Output>/<Admin>/<Platform>/.
    std::filesystem::path Output;
    std::string Admin = "Default0";
    std::string Platform = "Linux";
    // The configuration list's version text (empty: the installation's).
    std::string ConfigVersion;
    int32_t InternalResourceVersion = 1;
    int32_t ApplicableGameVersion = 0;
    std::string LatestGameVersion = "0.1";
    std::string GameUpdateUrl;
    // The base group whose resource files are served.
    std::string BaseAssetsRootName = "BaseAssets";
    std::vector<ModuleInput> Modules;
    // Metadata files merged into "Merged.dll" (name, file), sliced in this order.
    std::vector<std::pair<std::string, std::filesystem::path>> MetadataFiles;
    // The Ed25519 private key (PEM) that signs the assembly list.
    std::string SigningKeyPem;
};

struct BuildResult
{
    std::filesystem::path PlatformFolder;
    int TableFiles = 0;
    int ResourceFiles = 0;
    int Modules = 0;
};

// Throws std::runtime_error naming the file and the reason; writes nothing outside
// <Output>/<Admin>/<Platform>, which it replaces whole.
BuildResult BuildResourceServer(const BuildOptions& options);

// The Base64 of the raw public half of an Ed25519 private key (PEM): the installation's
// "AssemblyListPublicKey" setting. Throws std::runtime_error for another kind of key.
std::string PublicKeyBase64(const std::string& privateKeyPem);

// gzip of the bytes (the modules' stored form).
std::vector<uint8_t> Gzip(const std::vector<uint8_t>& bytes);

} // namespace ResourcePack
