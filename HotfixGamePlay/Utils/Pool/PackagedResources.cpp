// Synchronous loading of packaged object templates.
#include "HotfixGamePlay/Utils/Pool/PackagedResources.h"

#include "Platform/Core/AppPaths.h"
#include "Platform/Framework/Resource/AssetPath.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace HotfixGamePlay::Utils {

std::string PackagedResources::AssetName(const std::string& path)
{
    return "Assets/Resources/" + path + ".prefab";
}

std::filesystem::path PackagedResources::FileOf(const std::string& path)
{
    auto relative = Platform::Framework::AssetPath::ToRelativeFile(AssetName(path));
    if (!relative) {
        // The empty path stands for an invalid name; LoadTemplate tests for it and answers null,
        // as for a file that is not there.
        return {};
    }
    return Platform::Core::AppPaths::ReadOnlyDataDir() / *relative;
}

std::shared_ptr<Platform::Framework::ObjectTemplate> PackagedResources::LoadTemplate(const std::string& path)
{
    auto file = FileOf(path);
    // With an error code, a failed status query makes is_regular_file return false instead of
    // throwing, so it too ends in null. A directory of that name does the same.
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    // From here on the file was found, so failures throw: callers treat null as a missing
    // template.
    if (!in) {
        throw std::runtime_error("cannot open " + file.string());
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return Platform::Framework::ObjectTemplate::Parse(AssetName(path), text, file.string());
}

} // namespace HotfixGamePlay::Utils
