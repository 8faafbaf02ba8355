// resourcepack: builds a resource-server tree from an installation, for serving an updatable
// installation (any static file server will do, `python3 -m http.server` among them). The
// assembly list is signed with the given Ed25519 key; the public half it prints is the
// installation's "AssemblyListPublicKey" setting.
#include "Tools/ResourcePack/ResourceServerBuilder.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

std::pair<std::string, std::string> splitAssignment(const std::string& text)
{
    auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == text.size()) {
        throw std::runtime_error("'" + text + "' is not NAME=FILE");
    }
    return {text.substr(0, eq), text.substr(eq + 1)};
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Builds a resource-server tree (<out>/<admin>/<platform>/) from an installation"};
    ResourcePack::BuildOptions options;
    std::string installation, output, keyFile;
    std::vector<std::string> modules, metadata;
    app.add_option("--install", installation, "the installation's data folder (share/quorvale)")->required();
    app.add_option("--out", output, "the server root")->required();
    app.add_option("--signing-key", keyFile, "Ed25519 private key (PEM) that signs the assembly list")->required();
    app.add_option("--admin", options.Admin, "admin folder: resource admin type followed by its code");
    app.add_option("--platform", options.Platform, "platform folder");
    app.add_option("--config-version", options.ConfigVersion,
                   "version of the configuration list (default: the installation's)");
    app.add_option("--resource-version", options.InternalResourceVersion, "internal resource version");
    app.add_option("--applicable-version", options.ApplicableGameVersion,
                   "lowest internal application version that may go on");
    app.add_option("--update-url", options.GameUpdateUrl, "where a new application is fetched (http or https)");
    app.add_option("--module", modules, "a module to serve, NAME=FILE (group BaseAssets, folder Hotfix)");
    app.add_option("--metadata", metadata, "a metadata file merged into Merged.dll, NAME=FILE");
    CLI11_PARSE(app, argc, argv);
    try {
        options.Installation = installation;
        options.Output = output;
        std::ifstream key(keyFile, std::ios::binary);
        if (!key) {
            throw std::runtime_error(keyFile + ": cannot be read");
        }
        std::stringstream pem;
        pem << key.rdbuf();
        options.SigningKeyPem = pem.str();
        for (const auto& m : modules) {
            auto [name, file] = splitAssignment(m);
            options.Modules.push_back({name, file});
        }
        for (const auto& m : metadata) {
            options.MetadataFiles.push_back(splitAssignment(m));
        }
        auto result = ResourcePack::BuildResourceServer(options);
        std::cout << "Wrote " << result.PlatformFolder.string() << ": " << result.TableFiles << " table files, "
                  << result.ResourceFiles << " resource files, " << result.Modules << " modules\n"
                  << "AssemblyListPublicKey: " << ResourcePack::PublicKeyBase64(options.SigningKeyPem) << "\n";
    } catch (const std::exception& e) {
        std::cerr << "resourcepack: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
