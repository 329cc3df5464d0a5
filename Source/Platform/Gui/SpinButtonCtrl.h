// CSpinButtonCtrl: the up-down control ("msctls_updown32"), a pair of arrows
// that step a position within a range, usually beside a buddy window (an
// edit) whose text can show the position (UDS_SETBUDDYINT).
//
// A click or an auto-repeat step first sends UDN_DELTAPOS to the parent with
// the position and the step about to be taken; a non-zero answer refuses the
// step. Otherwise the position moves (clamped to the range, or wrapping with
// UDS_WRAP), the buddy's text is rewritten, and WM_VSCROLL (WM_HSCROLL with
// UDS_HORZ) goes to the parent with SB_THUMBPOSITION and the new position;
// releasing the button sends SB_ENDSCROLL. The up (right) arrow moves
// towards the upper end of the range, so with the default range of 100 to 0
// it makes the position smaller.
#pragma once

#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Wnd.h"

class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl() = default;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL SetAccel(int nAccel, UDACCEL* pAccel);
    UINT GetAccel(int nAccel, UDACCEL* pAccel) const;
    // 10 or 16; the previous base, 0 for any other.
    int SetBase(int nBase);
    UINT GetBase() const;
    CWnd* SetBuddy(CWnd* pWndBuddy);
    CWnd* GetBuddy() const;
    // The previous position.
    int SetPos(int nPos);
    // The position in the low word; the high word is non-zero when the
    // buddy's text (UDS_SETBUDDYINT) is not a number within the range.
    int GetPos() const;
    int SetPos32(int nPos);
    int GetPos32(BOOL* lpbError = nullptr) const;
    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    // The upper end in the low word, the lower end in the high word.
    DWORD GetRange() const;
    void GetRange(int& lower, int& upper) const;
    void GetRange32(int& lower, int& upper) const;
};
