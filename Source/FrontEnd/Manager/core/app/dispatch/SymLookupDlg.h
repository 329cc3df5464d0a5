// What the dispatcher needs of the symbol lookup dialog while it is open:
// its result map (symbol to description) and the refresh of its list.
#pragma once

#include "Platform/Core/Collections.h"

class CSymLookupDlg {
public:
    virtual ~CSymLookupDlg() = default;
    virtual void RefreshList() = 0;
    CMapStringToString Results;
};
