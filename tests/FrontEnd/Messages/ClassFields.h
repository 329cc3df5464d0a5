// What the tests of the administrative messages compare: the class fields
// a text frame carries behind its routing part ("12=1~"), and their tags.
#pragma once

#include "Platform/Core/String.h"

#include <string>
#include <vector>

inline std::string ClassFields(const CStringA& frame)
{
    const std::string& f = frame.Std();
    const std::size_t at = f.find("12=1~");
    return at == std::string::npos ? std::string() : f.substr(at + 5);
}

// The tags of a field text, in order.
inline std::vector<int> TagsOf(const std::string& fields)
{
    std::vector<int> tags;
    for (std::size_t p = 0; p < fields.size();) {
        tags.push_back(std::stoi(fields.substr(p, fields.find('=', p) - p)));
        p = fields.find('~', p) + 1;
    }
    return tags;
}
