// The common base of every table record, and the pieces of the records' diagnostic text form.
#pragma once

#include "Platform/Core/RefObject.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cfg {

class Tables;

// Every record type declares its `__ID__` (a type identifier that is never in the file) and
// returns it here.
class ConfigRecord : public Platform::Core::RefObject
{
public:
    virtual int32_t GetTypeId() const = 0;
};

// Appends "label:value," in the records' ToString form: ints and floats as decimal text, strings
// as they are, int lists as "[a,b]".
void AppendField(std::string& out, std::string_view label, int32_t value);
void AppendField(std::string& out, std::string_view label, float value);
void AppendField(std::string& out, std::string_view label, const std::string& value);
void AppendField(std::string& out, std::string_view label, const std::vector<int32_t>& value);

// Shortest text that reads back as the same float ("1", "0.5", "-2.5", "1E+20"), as the
// text conversion writes it.
std::string FloatToText(float value);

} // namespace cfg
