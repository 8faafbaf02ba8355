// The records' diagnostic text form.
#include "HotfixCommon/Config/ConfigRecord.h"

#include "Platform/Core/Convert.h"

namespace cfg {

// Builds a record's text by appending one labelled field after another to the caller's string.
// Each overload ends with a comma, the last field's included, so calls can be chained without
// tracking position. Strings are not escaped, so a comma inside one looks like a field separator.
void AppendField(std::string& out, std::string_view label, int32_t value)
{
    out.append(label);
    out.push_back(':');
    out.append(std::to_string(value));
    out.push_back(',');
}

void AppendField(std::string& out, std::string_view label, float value)
{
    out.append(label);
    out.push_back(':');
    out.append(FloatToText(value));
    out.push_back(',');
}

void AppendField(std::string& out, std::string_view label, const std::string& value)
{
    out.append(label);
    out.push_back(':');
    out.append(value);
    out.push_back(',');
}

void AppendField(std::string& out, std::string_view label, const std::vector<int32_t>& value)
{
    out.append(label);
    out.append(":[");
    // Commas go only between elements: 1 and 2 give "[1,2],", an empty list "[],".
    for (size_t i = 0; i < value.size(); ++i) {
        if (i != 0) {
            out.push_back(',');
        }
        out.append(std::to_string(value[i]));
    }
    out.append("],");
}

std::string FloatToText(float value)
{
    // The same text as every other number the game shows ("30.5", "1E+20").
    return Platform::Core::Convert::FormatFloat(value);
}

} // namespace cfg
