// Short type names from demangled ones.
#include "HotfixCommon/Utils/ShortTypeName.h"

namespace HotfixCommon {

std::string ShortTypeName(std::string_view demangled)
{
    // Cut the template arguments first, then the namespaces.
    size_t angle = demangled.find('<');
    std::string_view head = demangled.substr(0, angle);
    size_t sep = head.rfind("::");
    return std::string(sep == std::string_view::npos ? head : head.substr(sep + 2));
}

} // namespace HotfixCommon
