// CSliderCtrl: the track bar ("msctls_trackbar32"): a thumb on a channel
// within a range, with tick marks (TBS_AUTOTICKS at every SetTicFreq step,
// or set one by one with SetTic), moved by the mouse and the keys.
//
// Every move made by the user is reported to the parent as WM_HSCROLL
// (WM_VSCROLL with TBS_VERT) with a TB_* code and the track bar's window as
// lParam: TB_LINEUP / TB_LINEDOWN (arrow keys, by the line size),
// TB_PAGEUP / TB_PAGEDOWN (Page keys and clicks on the channel, by the page
// size), TB_TOP / TB_BOTTOM (Home, End), TB_THUMBTRACK while the thumb is
// dragged and TB_THUMBPOSITION when it is let go (both with the position in
// the high word), then TB_ENDTRACK when the key or the button is released.
// Positions set by the program (SetPos) are not reported.
#pragma once

#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Wnd.h"

class CSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    CSliderCtrl() = default;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetLineSize() const;
    int SetLineSize(int nSize);
    int GetPageSize() const;
    int SetPageSize(int nSize);
    int GetRangeMax() const;
    int GetRangeMin() const;
    void GetRange(int& nMin, int& nMax) const;
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    void GetSelection(int& nMin, int& nMax) const;
    void SetSelection(int nMin, int nMax);
    void ClearSel(BOOL bRedraw = FALSE);
    void GetChannelRect(LPRECT lprc) const;
    void GetThumbRect(LPRECT lprc) const;
    int GetPos() const;
    void SetPos(int nPos);
    // The ticks, counting the two at the ends of the range.
    UINT GetNumTics() const;
    // The positions of the ticks between the ends (GetNumTics() - 2 of them).
    DWORD* GetTicArray() const;
    int GetTic(int nTic) const;
    int GetTicPos(int nTic) const;
    BOOL SetTic(int nTic);
    void SetTicFreq(int nFreq);
    void ClearTics(BOOL bRedraw = FALSE);
    // fLocation TRUE: the buddy at the left (top), FALSE: at the right
    // (bottom). The previous buddy there.
    CWnd* SetBuddy(CWnd* pWndBuddy, BOOL fLocation = TRUE);
    CWnd* GetBuddy(BOOL fLocation = TRUE) const;
    void SetThumbLength(int nLength);
    int GetThumbLength() const;
};
