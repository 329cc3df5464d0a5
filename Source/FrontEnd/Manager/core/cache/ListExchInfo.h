// A listing exchange record of the listing-exchange file: the default
// destination and cover destination for symbols of one listing exchange
// ("*" for any) and instrument type. One record a line of tagged text:
// 1 exchange, 3 destination, 4 cover destination (each only when not
// empty), then 2 the instrument type when set.
#pragma once

#include "Platform/Core/String.h"

class CListExchInfo {
public:
    CListExchInfo() = default;
    CListExchInfo(const CListExchInfo& other) { Assign(other); }
    CListExchInfo& operator=(const CListExchInfo&) = delete;
    virtual ~CListExchInfo() = default;

    // Copies all four fields.
    void Assign(const CListExchInfo& other);
    // Empty texts and no instrument type.
    void Reset();

    CString ToTaggedText() const;
    // Reads tags 1 to 4 (2 as the first character of its value) and
    // ignores others; fields the text leaves out keep their values. False
    // for a malformed field.
    bool FromTaggedText(const wchar_t* text);
    // The map key "%s_%c": exchange and instrument type.
    CString Key() const;

    CString ListExch;
    wchar_t InstType = 0; // 'E', 'F', 'O', 'X', 'S'
    CString Dest;
    CString CoverDest;
};
