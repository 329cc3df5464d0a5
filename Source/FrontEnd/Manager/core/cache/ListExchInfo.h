// A listing exchange record of the listing-exchange file; the settings layer
// grows its fields.
#pragma once

#include "Platform/Core/String.h"

class CListExchInfo {
public:
    CListExchInfo() = default;
    CListExchInfo(const CListExchInfo&) = delete;
    CListExchInfo& operator=(const CListExchInfo&) = delete;
    virtual ~CListExchInfo() = default;

    CString Code;
    CString Name;
};
