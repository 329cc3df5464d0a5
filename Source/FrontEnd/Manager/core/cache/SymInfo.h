// A symbol with an integer: the last quantity ordered in it, which the cache
// remembers across runs in the symbol information file, one record a line as
// tagged text: 1 the symbol (left out when empty), 2 the value.
#pragma once

#include "Platform/Core/String.h"

class CSymInfo {
public:
    CSymInfo() = default;
    explicit CSymInfo(const CSymInfo& other) : Symbol(other.Symbol) {} // the symbol only
    CSymInfo& operator=(const CSymInfo&) = delete;
    virtual ~CSymInfo() = default;

    void Reset()
    {
        Symbol.Empty();
        Value = 0;
    }
    CString ToText() const;
    // True unless a malformed field stopped the reading; unknown tags are
    // skipped and fields not in the text keep their values.
    bool FromText(const wchar_t* text);

    CString Symbol;
    int Value = 0;
};
