// The packaged resources: object templates shipped inside the installation and loaded at once by a
// path without extension. A path P is the asset "Assets/Resources/" + P + ".prefab", that is the
// file Resources/P.prefab.json under the read-only data folder. Downloaded updates never replace
// them (the read-write folder is not looked at).
#pragma once

#include "Platform/Framework/Template/ObjectTemplate.h"

#include <filesystem>
#include <memory>
#include <string>

namespace HotfixGamePlay::Utils {

class PackagedResources
{
public:
    // "Assets/Resources/<path>.prefab".
    static std::string AssetName(const std::string& path);
    // The file of `path` under the read-only data folder; empty when the path is not a valid
    // asset path (absolute, "..", empty segments).
    static std::filesystem::path FileOf(const std::string& path);

    // The template at `path`, read and parsed now; null when there is no such file. A file that
    // cannot be read or is not a valid template throws, naming the file and what is wrong.
    static std::shared_ptr<Platform::Framework::ObjectTemplate> LoadTemplate(const std::string& path);
};

} // namespace HotfixGamePlay::Utils
