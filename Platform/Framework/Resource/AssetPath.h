// The one rule from a logical asset name to a file: drop the "Assets/Zarn/AssetsHotfix/" (or
// "Assets/") prefix, and add ".json" to object templates (".prefab", ".asset", ".unity").
// "Assets/Zarn/AssetsHotfix/BaseAssets/UI/UIForms/UIDialog/UIDialogForm.prefab" is the file
// "BaseAssets/UI/UIForms/UIDialog/UIDialogForm.prefab.json" under the data folders.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Framework {

class AssetPath
{
public:
    // The relative file path of an asset name; none for names that would leave the data folders
    // (absolute paths, "..", empty segments, backslashes).
    static std::optional<std::filesystem::path> ToRelativeFile(std::string_view assetName);
    // Whether the asset kind is stored as a JSON template.
    static bool IsTemplateName(std::string_view assetName);
};

} // namespace Platform::Framework
