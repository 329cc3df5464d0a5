// CIPAddressCtrl: the IP address field ("SysIPAddress32"): four fields of
// 0 to 255 separated by dots. Digits go into the field with the caret; a
// third digit, '.' or a space moves on to the next field, Backspace at the
// start of a field back into the previous one. A value above a field's
// range (255, or SetFieldRange's upper end) becomes that upper end.
//
// The parent gets EN_CHANGE (WM_COMMAND) whenever the user changes the text
// (SetAddress and ClearAddress tell nothing), and
// IPN_FIELDCHANGED (WM_NOTIFY) when the caret leaves a field whose value
// changed, or when a typed value had to be brought into the range; the
// answer's iValue, when changed by the parent, becomes the field's value.
#pragma once

#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Wnd.h"

class CIPAddressCtrl : public CWnd {
    DECLARE_DYNAMIC(CIPAddressCtrl)
public:
    CIPAddressCtrl() = default;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL IsBlank() const;
    void ClearAddress();
    // The number of fields that are not blank (a blank field reads as 0).
    int GetAddress(BYTE& nField0, BYTE& nField1, BYTE& nField2, BYTE& nField3);
    int GetAddress(DWORD& dwAddress);
    void SetAddress(DWORD dwAddress);
    void SetAddress(BYTE nField0, BYTE nField1, BYTE nField2, BYTE nField3);
    // Field 0 to 3; another number gives the focus to the first blank field.
    void SetFieldFocus(WORD nField);
    void SetFieldRange(int nField, BYTE nLower, BYTE nUpper);
};

class CDataExchange;
// Dialog data of an IP address field: the four fields as one DWORD, the
// first in the top byte.
void DDX_IPAddress(CDataExchange* pDX, int nIDC, DWORD& value);
