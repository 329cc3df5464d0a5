// CHotKeyCtrl: the hot key field ("msctls_hotkey32"). It shows a key
// combination as text ("Ctrl + Shift + F", "None") and takes the next key
// pressed in it, with the modifiers held, as its value; Backspace, Delete
// and Escape without modifiers clear it, Tab and Shift+Tab move on. The
// value is a virtual key in the low byte and HOTKEYF_* flags in the high
// byte (HKM_SETHOTKEY, HKM_GETHOTKEY). HKM_SETRULES names combinations of
// modifiers that are not allowed (HKCOMB_*) and the modifiers that replace
// them. The parent gets EN_CHANGE when the user changes the value.
#pragma once

#include "Platform/Gui/Wnd.h"

#define HOTKEY_CLASS L"msctls_hotkey32"

#define HKM_SETHOTKEY (WM_USER + 1)
#define HKM_GETHOTKEY (WM_USER + 2)
#define HKM_SETRULES (WM_USER + 3)

#define HOTKEYF_SHIFT 0x01
#define HOTKEYF_CONTROL 0x02
#define HOTKEYF_ALT 0x04
#define HOTKEYF_EXT 0x08

#define HKCOMB_NONE 0x0001
#define HKCOMB_S 0x0002
#define HKCOMB_C 0x0004
#define HKCOMB_A 0x0008
#define HKCOMB_SC 0x0010
#define HKCOMB_SA 0x0020
#define HKCOMB_CA 0x0040
#define HKCOMB_SCA 0x0080

class CHotKeyCtrl : public CWnd {
    DECLARE_DYNAMIC(CHotKeyCtrl)
public:
    CHotKeyCtrl() = default;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetHotKey(WORD wVirtualKeyCode, WORD wModifiers);
    DWORD GetHotKey() const;
    void GetHotKey(WORD& wVirtualKeyCode, WORD& wModifiers) const;
    void SetRules(WORD wInvalidComb, WORD wModifiers);
    // The text the field shows.
    CString GetHotKeyName() const;
    // A key's name ("F", "F5", "Num 3", "Page Down").
    static CString GetKeyName(UINT vk, BOOL fExtended);
};

namespace qel::gui {
// Registers the class (EnsureCommonControls calls it).
void EnsureHotKeyClass();
// The text of a value: modifiers, then the key's name; "None" for none.
CString HotKeyText(WORD value);
} // namespace qel::gui

class CDataExchange;
// Dialog data of a hot key field: the key and the HOTKEYF_* flags.
void DDX_HotKey(CDataExchange* pDX, int nIDC, WORD& wVirtualKeyCode, WORD& wModifiers);
