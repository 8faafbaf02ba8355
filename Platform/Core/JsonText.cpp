// The nesting bound of the JSON texts the program reads.
#include "Platform/Core/JsonText.h"

namespace Platform::Core::JsonText {

std::optional<std::size_t> TooDeepAt(std::string_view text, int maxDepth)
{
    int depth = 0;
    bool inText = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inText = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            inText = true;
            break;
        case '[':
        case '{':
            if (++depth > maxDepth) {
                return i;
            }
            break;
        case ']':
        case '}':
            // A closing bracket too many is the parser's to report.
            if (depth > 0) {
                --depth;
            }
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

void CheckNesting(std::string_view text, int maxDepth)
{
    if (auto at = TooDeepAt(text, maxDepth)) {
        // The library counts bytes from 1.
        throw nlohmann::json::parse_error::create(
            101, *at + 1, "the text nests deeper than " + std::to_string(maxDepth) + " levels", nullptr);
    }
}

} // namespace Platform::Core::JsonText
