// One entry of the configuration version list: a table file with its name parts, listed path
// (the entry's key), size in kilobytes and CRC-32 (signed decimal), all as the list holds them.
#pragma once

#include <string>

namespace Main::Runtime {

struct ConfigInfo
{
    std::string Name;
    std::string NameWithoutExtension;
    // With its leading dot (".bytes").
    std::string Extension;
    std::string Path;
    // Kilobytes, as text.
    std::string Size;
    // The file's CRC-32 as signed decimal text.
    std::string HashCode;
    // True: the packaged copy is read; false: the copy in the read-write folder.
    bool IsLoadReadOnly = true;
    int RetryCount = 0;
};

} // namespace Main::Runtime
