// Reading JSON texts that come from outside the program or from its store (saves, settings, version
// lists, web replies, templates, list literals). The JSON library parses any depth, but writing,
// copying, comparing or walking a value recurses once per level, so a text nested a hundred
// thousand levels deep overflows the stack long after it was read. Every such text is measured
// before it is parsed, and one nested deeper than the game's own texts can be is refused as a
// parse error, the failure every reader already handles.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <istream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Core::JsonText {

// Saves, settings, lists and replies: the game's own saves nest about ten levels.
inline constexpr int MaxNesting = 64;
// Object templates: a form's tree of objects nests two levels per object (its list of children
// and the child), about two dozen levels in the deepest shipped form.
inline constexpr int MaxTemplateNesting = 128;

// The byte offset of the first "[" or "{" that opens a level deeper than `maxDepth`; none when the
// text never nests that deep. Brackets inside texts do not count. Linear, and reads nothing twice.
std::optional<std::size_t> TooDeepAt(std::string_view text, int maxDepth = MaxNesting);

// Throws the JSON library's parse_error (id 101) at that offset, naming the bound.
void CheckNesting(std::string_view text, int maxDepth = MaxNesting);

// Parses `text` once it is known to nest no deeper than `maxDepth`; throws the library's
// parse_error for a text too deep or not JSON.
template <class Json = nlohmann::json> Json Parse(std::string_view text, int maxDepth = MaxNesting)
{
    CheckNesting(text, maxDepth);
    return Json::parse(text);
}

template <class Json = nlohmann::json> Json Parse(std::istream& in, int maxDepth = MaxNesting)
{
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse<Json>(text, maxDepth);
}

} // namespace Platform::Core::JsonText
