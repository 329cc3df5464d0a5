// A position row of a spread: the leg's symbol and the row's own position
// record, which the row owns. The position windows grow it.
#pragma once

#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "Platform/Core/String.h"

class CPosRow {
public:
    CPosRow() = default;
    CPosRow(const CPosRow&) = delete;
    CPosRow& operator=(const CPosRow&) = delete;
    virtual ~CPosRow() { delete Position; }

    CString Sym;
    CPositionItemEx* Position = nullptr; // owned
};
