// Asset name to file mapping.
#include "Platform/Framework/Resource/AssetPath.h"

#include <array>

namespace Platform::Framework {

namespace {
// Turns a logical asset name into a relative file path by text alone, without looking at the disk.
// ToRelativeFile strips a known prefix, rejects what could leave the data folder, and asks
// IsTemplateName whether the file carries an extra ".json".
constexpr std::string_view kHotfixPrefix = "Assets/Zarn/AssetsHotfix/";
constexpr std::string_view kAssetsPrefix = "Assets/";

bool endsWith(std::string_view s, std::string_view suffix)
{
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
} // namespace

bool AssetPath::IsTemplateName(std::string_view assetName)
{
    static constexpr std::array<std::string_view, 3> kinds{".prefab", ".asset", ".unity"};
    for (auto k : kinds) {
        if (endsWith(assetName, k)) {
            return true;
        }
    }
    return false;
}

std::optional<std::filesystem::path> AssetPath::ToRelativeFile(std::string_view assetName)
{
    std::string_view rest = assetName;
    // The longer prefix goes first, because it also begins with "Assets/" and the shorter test
    // would leave "Zarn/AssetsHotfix/" in the path.
    if (rest.substr(0, kHotfixPrefix.size()) == kHotfixPrefix) {
        rest.remove_prefix(kHotfixPrefix.size());
    } else if (rest.substr(0, kAssetsPrefix.size()) == kAssetsPrefix) {
        rest.remove_prefix(kAssetsPrefix.size());
    }
    if (rest.empty() || rest.front() == '/' || rest.find('\\') != std::string_view::npos ||
        rest.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    // Every segment must be a plain name: the path stays inside the data folder.
    size_t start = 0;
    // Start may equal the size, so that a trailing slash is seen as an empty segment: "a/" gives
    // "a", then "" at start 2, and is refused.
    while (start <= rest.size()) {
        size_t end = rest.find('/', start);
        std::string_view seg = rest.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (seg.empty() || seg == "." || seg == "..") {
            return std::nullopt;
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    std::string file(rest);
    if (IsTemplateName(assetName)) {
        file += ".json";
    }
    return std::filesystem::path(file);
}

} // namespace Platform::Framework
