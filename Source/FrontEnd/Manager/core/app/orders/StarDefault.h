// The default chain of the per-destination and per-exchange records: a
// field of the record found when it is set (not "*"), else the same field
// of the "*" record that holds the defaults, else empty.
#pragma once

#include "Platform/Core/String.h"

template <class Record, class Get>
CString StarDefault(const Record* own, const Record* defaults, Get get)
{
    if (own != nullptr) {
        const CString value = get(*own);
        if (value != _T("*"))
            return value;
    }
    return defaults != nullptr ? CString(get(*defaults)) : CString();
}
