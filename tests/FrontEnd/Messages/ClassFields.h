// What a text frame carries behind its routing part ("12=1~"): the class
// fields the tests of the administrative messages compare.
#pragma once

#include "Platform/Core/String.h"

#include <string>

inline std::string ClassFields(const CStringA& frame)
{
    const std::string& f = frame.Std();
    const std::size_t at = f.find("12=1~");
    return at == std::string::npos ? std::string() : f.substr(at + 5);
}
