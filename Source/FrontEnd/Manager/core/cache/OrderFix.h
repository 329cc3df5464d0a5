// The extra FIX tags the server reported for one order, read from text of
// "tag=value|" fields. The broker algo order window grows the named fields.
#pragma once

#include "Platform/Core/String.h"

#include <map>

class COrderFix {
public:
    COrderFix() = default;
    COrderFix(const COrderFix&) = default;
    COrderFix& operator=(const COrderFix&) = default;
    virtual ~COrderFix() = default;

    void Clear() { Values.clear(); }
    // Reads the fields over the current values. A field without "=" or a
    // non-numeric tag stops the reading: false.
    bool Decode(const char* text);
    CStringA Get(int tag) const;

    std::map<int, CStringA> Values;
};
