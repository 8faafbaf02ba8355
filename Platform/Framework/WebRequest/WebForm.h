// A form to post as multipart/form-data: text fields and files, in the order they were added.
#pragma once

#include "Platform/Core/RefObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Platform::Framework {

class WebForm : public Platform::Core::RefObject
{
public:
    struct Field
    {
        std::string Name;
        std::string Value;
        // Set for files: the file name sent and its content type.
        bool IsFile = false;
        std::string FileName;
        std::string ContentType;
    };

    void AddField(std::string name, std::string value)
    {
        m_Fields.push_back({std::move(name), std::move(value), false, {}, {}});
    }
    void AddBinaryData(std::string name, std::vector<uint8_t> bytes, std::string fileName = "file.dat",
                       std::string contentType = "application/octet-stream")
    {
        m_Fields.push_back({std::move(name), std::string(bytes.begin(), bytes.end()), true, std::move(fileName),
                            std::move(contentType)});
    }
    const std::vector<Field>& Fields() const { return m_Fields; }

private:
    std::vector<Field> m_Fields;
};

} // namespace Platform::Framework
